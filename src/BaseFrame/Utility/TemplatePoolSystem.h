#pragma once

#include "BaseFrame/Navigation/Configuration.h"
#include "engine/core/Fields.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class SpawnPool;
}

namespace BaseFrame {

struct TemplatePoolData {
    /// The name of the pool.
    std::string Category;
    bool LimitInstances = false;
    /// At the limit the oldest live instance is used again, instead of refusing.
    bool LimitFIFO = false;
    int LimitAmount = 0;
    std::string Path;
    std::string TemplateName;
    int PreloadAmount = 0;
    FIELDS(Category, LimitInstances, LimitFIFO, LimitAmount, Path, TemplateName, PreloadAmount);
};

/// A pool list, as its JSON file has it.
struct TemplatePoolDataList {
    std::vector<TemplatePoolData> list;
    FIELDS(list);

    /// From the text resource of that name.
    static std::vector<TemplatePoolData> Read(const std::string& resourceName = "pool_prefab_particle");
};

/// The pools of short-lived effects. A category without a pool, or a name that is not in it, throws std::out_of_range.
class TemplatePoolSystem : public Component {
    COMPONENT(TemplatePoolSystem);

public:
    /// One template a frame; those already pooled cost none. Progress runs between the two bar values.
    Task<> LoadAsync(std::vector<TemplatePoolData> list, CancellationToken token = {},
                     std::shared_ptr<ILoadingStepper> stepper = {}, float startBarValue = 0, float endBarValue = 0);
    void Load(const std::vector<TemplatePoolData>& list);
    SpawnPool* GetAndCreateSpawnPool(const std::string& category);

    /// Null when the pool is at its limit.
    Transform* Spawn(const std::string& category, const std::string& templateName, Transform* parent);
    template <class T>
    T* Spawn(const std::string& category, const std::string& templateName, Transform* parent) {
        const Transform* instance = Spawn(category, templateName, parent);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    /// Placed relative to the parent; plays, and goes back after the duration.
    Transform* SpawnEffect(const std::string& category, const std::string& templateName, float duration,
                           Vector3 position, Quaternion rotation, Transform* parent);

    /// What no pool spawned is ignored.
    void Despawn(const std::string& category, Transform* instance, float seconds = 0);
    void Despawn(Transform* instance, float seconds = 0);
    void DespawnAll(const std::string& category);

protected:
    /// False when there is no such template.
    bool AddToPool(const TemplatePoolData& entry);
};

/// The same pools, built once and without a way to cancel. It logs its work, and each template that is missing.
class TemplatePoolManager : public TemplatePoolSystem {
    COMPONENT(TemplatePoolManager);

public:
    Task<> Initialize(std::shared_ptr<ILoadingStepper> stepper, float startBarValue, float endBarValue,
                      std::vector<TemplatePoolData> list);

private:
    bool _isInitialized = false;
};

/// Copies of one object, for use without a pool list. The original is deactivated.
class SimpleTemplatePool {
public:
    SimpleTemplatePool(Transform* defaultParent, GameObject* source, int capacity);

    Transform* Spawn(Transform* parent);
    void Despawn(Transform* instance);
    void ForceDespawnAll();

    /// Names each spawned copy "Item n", by the number that are out.
    bool IsSmartName = false;

private:
    void Grow();

    Ref<Transform> _defaultParent;
    Ref<GameObject> _source;
    std::vector<Ref<Transform>> _instances, _idle;
};

}  // namespace BaseFrame
