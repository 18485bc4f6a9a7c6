/*
 * Keeps reusable copies of templates in two ways. TemplatePoolSystem and its manager fill one
 * SpawnPool per category from a list, and later calls find the pool by its category name, so a
 * category must be loaded before anything is spawned from it. SimpleTemplatePool needs no list or
 * category: it clones one object and tracks the copies itself.
 */
#include "BaseFrame/Utility/TemplatePoolSystem.h"

#include "BaseFrame/Utility/EngineExtension.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/SpawnPool.h"
#include "engine/async/Wait.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Effects.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Scenes.h"

namespace BaseFrame {

std::vector<TemplatePoolData> TemplatePoolDataList::Read(const std::string& resourceName) {
    return FromJson<TemplatePoolDataList>(Catalog::Get<TextAsset>(resourceName)->Text).list;
}

DESCRIBE(TemplatePoolSystem, Component) {}

Task<> TemplatePoolSystem::LoadAsync(std::vector<TemplatePoolData> list, CancellationToken token,
                                     std::shared_ptr<ILoadingStepper> stepper, float startBarValue, float endBarValue) {
    float done = 0;
    for (const TemplatePoolData& entry : list) {
        if (GetAndCreateSpawnPool(entry.Category)->Has(entry.TemplateName)) continue;
        // A missing template is passed over here, but it still counts as progress and takes its
        // frame.
        AddToPool(entry);
        ++done;
        // With 4 entries and a bar from 0.2 to 0.6, the second one added moves it to 0.4.
        if (stepper) stepper->SetLoadingStep(Lerp(startBarValue, endBarValue, done / static_cast<float>(list.size())));
        co_await NextFrame(token);
    }
}

void TemplatePoolSystem::Load(const std::vector<TemplatePoolData>& list) {
    for (const TemplatePoolData& entry : list) AddToPool(entry);
}

bool TemplatePoolSystem::AddToPool(const TemplatePoolData& entry) {
    // The pool is made before the template is looked up, so the category exists even when its
    // templates are missing.
    SpawnPool* pool = GetAndCreateSpawnPool(entry.Category);
    const auto source = Template::Find(entry.Path + "/" + entry.TemplateName);
    if (!source) return false;
    PoolLimits limits{.Preload = entry.PreloadAmount, .RecycleOldest = entry.LimitFIFO};
    // LimitAmount counts only with the flag; otherwise the pool's default limit stays, and a 0 in
    // the list does not mean "none".
    if (entry.LimitInstances) limits.Limit = entry.LimitAmount;
    pool->Add(entry.TemplateName, source, limits);
    return true;
}

SpawnPool* TemplatePoolSystem::GetAndCreateSpawnPool(const std::string& category) {
    if (SpawnPool* pool = SpawnPool::Find(category)) return pool;
    // A scene object with the category's name becomes the host; a new one is made only when there
    // is none.
    GameObject* host = Scenes::Find(category);
    return SpawnPool::Create(category, host ? host : GameObject::Create(category, GetTransform()));
}

Transform* TemplatePoolSystem::Spawn(const std::string& category, const std::string& templateName, Transform* parent) {
    Transform* instance = SpawnPool::Get(category)->Spawn(templateName, parent);
    if (instance) ResetUnlessInterface(*instance);
    return instance;
}

Transform* TemplatePoolSystem::SpawnEffect(const std::string& category, const std::string& templateName, float duration,
                                           Vector3 position, Quaternion rotation, Transform* parent) {
    Transform* instance = Spawn(category, templateName, parent);
    if (!instance) return nullptr;
    // Placed before it plays, so that no particle starts at the reset position.
    instance->SetLocalPosition(position);
    instance->SetLocalRotation(rotation);
    if (auto* particles = instance->GetComponent<ParticleSystem>()) particles->Play();
    Despawn(category, instance, duration);
    return instance;
}

void TemplatePoolSystem::Despawn(const std::string& category, Transform* instance, float seconds) {
    SpawnPool::Get(category)->Despawn(instance, seconds);
}

void TemplatePoolSystem::Despawn(Transform* instance, float seconds) {
    // The caller does not say which pool the instance came from, so each is asked, and those that
    // did not spawn it ignore the call.
    for (SpawnPool* pool : SpawnPool::All()) pool->Despawn(instance, seconds);
}

void TemplatePoolSystem::DespawnAll(const std::string& category) {
    // Find instead of Get, so a category that was never loaded is ignored here rather than
    // throwing.
    if (SpawnPool* pool = SpawnPool::Find(category)) pool->DespawnAll();
}

DESCRIBE(TemplatePoolManager, TemplatePoolSystem) {}

Task<> TemplatePoolManager::Initialize(std::shared_ptr<ILoadingStepper> stepper, float startBarValue, float endBarValue,
                                       std::vector<TemplatePoolData> list) {
    const std::string tag = "[TemplatePoolManager] ";
    // The flag is set before the first wait, so a second call is turned away even while the first
    // is still loading.
    if (std::exchange(_isInitialized, true)) co_return Log::Warning(tag + "이미 프리팹들은 Pool에 로드 되어 있다.");
    Log::Info(tag + "Building the pools");
    const DateTime began = DateTime::UtcNow();
    float done = 0;
    for (const TemplatePoolData& entry : list) {
        if (!AddToPool(entry)) Log::Error(tag + "프리팹이 존재하지 않는다. : " + entry.Path + "/" + entry.TemplateName);
        ++done;
        // Every entry counts, found or not, so the last one brings the bar to endBarValue.
        if (stepper) stepper->SetLoadingStep(Lerp(startBarValue, endBarValue, done / static_cast<float>(list.size())));
        co_await NextFrame(this);
    }
    Log::Info(tag + Format("Pool 작업 시간 : {0}", (DateTime::UtcNow() - began).ToString()));
}

SimpleTemplatePool::SimpleTemplatePool(Transform* defaultParent, GameObject* source, int capacity)
    : _defaultParent(defaultParent), _source(source) {
    _source->SetActive(false);
    for (int i = 0; i < capacity; ++i) Grow();
}

// A copy stays in _instances for good and is in _idle only while it waits, so the difference of
// the two sizes is the number in use.
void SimpleTemplatePool::Grow() {
    _instances.emplace_back(Clone(_source, _defaultParent)->GetTransform());
    _idle.push_back(_instances.back());
}

Transform* SimpleTemplatePool::Spawn(Transform* parent) {
    // The capacity is only a starting size: when all copies are out, the pool grows by one instead
    // of refusing.
    if (_idle.empty()) Grow();
    // A copy of the reference, since pop_back destroys the element. The copy returned last is the
    // first to be used again.
    const Ref<Transform> instance = _idle.back();
    _idle.pop_back();
    // Counted after the pop, so this copy is included: 5 copies with 2 still idle give "Item 3".
    if (IsSmartName) instance->GetGameObject()->SetName(fmt::format("Item {}", _instances.size() - _idle.size()));
    SetParentLocalReset(*instance, parent);
    instance->SetAsLastSibling();
    instance->SetActive(true);
    return instance;
}

void SimpleTemplatePool::Despawn(Transform* instance) {
    // A copy returned twice would stand in the list twice and be handed to two callers.
    if (std::ranges::find(_idle, instance, &Ref<Transform>::Get) != _idle.end()) return;
    instance->SetActive(false);
    instance->SetParent(_defaultParent);
    _idle.emplace_back(instance);
}

void SimpleTemplatePool::ForceDespawnAll() {
    // With the list empty, Despawn's check lets the first return of every copy through, so each
    // ends up idle exactly once.
    _idle.clear();
    for (const auto& instance : _instances) Despawn(&*instance);
}

}  // namespace BaseFrame
