/*
 * Creates and removes template objects in two ways. SpawnAsync and LoadAsync form catalog keys
 * from category and name and need no preparation here. The direct Spawn looks the name up in
 * _descriptors, so Load or LoadList must have filled that category first.
 */
#include "kit/TemplateSystem.h"

#include "BaseFrame/Utility/EngineExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/scene/ComponentType.h"
#include "kit/ResourcesLoadHelper.h"

namespace Lurewick {

DESCRIBE(TemplateSystem, Component) {}

std::string TemplateSystem::KeyOf(TemplateCategory category, std::string_view templateName) {
    return Format("{0}/{1}.prefab", category, templateName);
}

Task<Ref<Transform>> TemplateSystem::SpawnAsync(TemplateCategory category, std::string templateName, Transform* parent,
                                                bool defaultActive, CancellationToken token) {
    const Ref<GameObject> instance =
        co_await ResourcesLoadHelper::InstantiateAsyncSimplifyName(KeyOf(category, templateName), parent, false);
    if (token.IsCancellationRequested()) {
        ResourcesLoadHelper::ReleaseInstance(instance);
        co_return nullptr;
    }
    instance->SetActive(defaultActive);
    co_return instance->GetTransform();
}

void TemplateSystem::Despawn(TemplateCategory category, Transform* instance) {
    if (category == TemplateCategory::Skill) return Despawn(instance);
    if (instance) ResourcesLoadHelper::ReleaseInstance(instance->GetGameObject());
}

void TemplateSystem::Despawn(Transform* instance) {
    if (instance) DestroyImmediate(instance->GetGameObject());
}

LoadListHandle<Template> TemplateSystem::LoadAsync(TemplateCategory category,
                                                   const std::vector<std::string>& templateNames) {
    std::vector<std::string> keys;
    for (const std::string& name : templateNames) keys.push_back(KeyOf(category, name));
    // The whole batch is recorded for crash reports under the category's name, not key by key.
    return ResourcesLoadHelper::LoadAssetsAsync<Template>(keys, EnumName(category));
}

void TemplateSystem::Load(TemplateCategory category, const std::vector<TemplateDesc>& descriptors) {
    // Adds to what the category already holds. A later duplicate of a name stays hidden behind the
    // first.
    auto& list = _descriptors[category];
    list.insert(list.end(), descriptors.begin(), descriptors.end());
}

void TemplateSystem::LoadList(TemplateCategory category, const std::string& resourceName) {
    Load(category, FromJson<TemplateDescDataList>(Catalog::Get<TextAsset>(resourceName)->Text).list);
}

// The reference points into the stored list, so do not keep it across Initialize or another Load
// of that category.
const TemplateDesc& TemplateSystem::GetTemplateDesc(TemplateCategory category, const std::string& templateName) const {
    const auto list = _descriptors.find(category);
    if (list == _descriptors.end()) throw std::out_of_range(Format("{0} 는 존재하지 않는 카테고리이다.", category));
    const auto found = std::ranges::find(list->second, templateName, &TemplateDesc::TemplateName);
    if (found == list->second.end()) throw std::out_of_range(templateName + " 는 존재하지 않는 프리팹이다.");
    return *found;
}

Transform* TemplateSystem::Spawn(TemplateCategory category, const std::string& templateName, Transform* parent) {
    // This path has no ".prefab" ending, unlike KeyOf: Path "Fish" and TemplateName "Carp" give
    // "Fish/Carp".
    const auto source = Template::Get(GetTemplateDesc(category, templateName).GetFullPath());
    Transform* instance = source->Instantiate(parent)->GetTransform();
    ResetUnlessInterface(*instance);
    return instance;
}

}  // namespace Lurewick
