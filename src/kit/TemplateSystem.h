#pragma once

#include <map>

#include "BaseFrame/Namespace.h"
#include "engine/assets/Catalog.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace Lurewick {

/// The first folder of a template's key.
NAMED_ENUM(TemplateCategory, View, SpecialView, Map, Fish, Gear, Object, Skill, SkyBox, HomeEvent);

struct TemplateDesc {
    std::string TemplateName;
    std::string Path;
    int LimitAmount = 0;
    FIELDS(TemplateName, Path, LimitAmount);

    std::string GetFullPath() const { return Path + "/" + TemplateName; }
};

/// A template list, as its JSON file has it.
struct TemplateDescDataList {
    std::vector<TemplateDesc> list;
    FIELDS(list);
};

/// Turns a category and a name into a live object: through the catalog, or at once by the loaded template lists.
class TemplateSystem : public Component {
    COMPONENT(TemplateSystem);

public:
    static std::string KeyOf(TemplateCategory category, std::string_view templateName);

    /// Null when the token was cancelled meanwhile; nothing is left behind then.
    Task<Ref<Transform>> SpawnAsync(TemplateCategory category, std::string templateName, Transform* parent,
                                    bool defaultActive = true, CancellationToken token = {});
    template <class T>
    Task<Ref<T>> SpawnAsync(TemplateCategory category, std::string templateName, Transform* parent,
                            bool defaultActive = true) {
        const Ref<Transform> instance = co_await SpawnAsync(category, templateName, parent, defaultActive);
        co_return instance->GetComponent<T>();
    }
    /// A skill effect goes at once, anything else at the end of the frame.
    void Despawn(TemplateCategory category, Transform* instance);
    void Despawn(Transform* instance);

    LoadListHandle<Template> LoadAsync(TemplateCategory category, const std::vector<std::string>& templateNames);
    void Unload(const LoadListHandle<Template>& handle) { handle.Release(); }

    void Initialize() { _descriptors.clear(); }
    void Load(TemplateCategory category, const std::vector<TemplateDesc>& descriptors);
    /// Loads the list in the text resource of that name.
    void LoadList(TemplateCategory category, const std::string& resourceName);
    /// The first of that name. Throws std::out_of_range.
    const TemplateDesc& GetTemplateDesc(TemplateCategory category, const std::string& templateName) const;
    /// A 3D object starts at its parent's origin, an interface object where its template puts it.
    Transform* Spawn(TemplateCategory category, const std::string& templateName, Transform* parent);
    template <class T>
    T* Spawn(TemplateCategory category, const std::string& templateName, Transform* parent) {
        return Spawn(category, templateName, parent)->GetComponent<T>();
    }

private:
    std::map<TemplateCategory, std::vector<TemplateDesc>> _descriptors;
};

}  // namespace Lurewick
