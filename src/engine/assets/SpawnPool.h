#pragma once

#include "engine/assets/Template.h"

#include <deque>
#include <map>

namespace Engine {

struct PoolLimits {
    int Preload = 0;
    /// The most instances of the template; none for no limit.
    std::optional<int> Limit;
    /// At the limit, the oldest live instance is used again; otherwise the spawn gives null.
    bool RecycleOldest = false;
};

/// Keeps instances of templates for reuse, under its own object while they are idle. Pools are known by name.
class SpawnPool : public Component {
public:
    /// Null when there is none.
    static SpawnPool* Find(const std::string& name);
    /// Throws std::out_of_range.
    static SpawnPool* Get(const std::string& name);
    static SpawnPool* Create(const std::string& name, GameObject* on);
    static std::vector<SpawnPool*> All();

    /// A template that the pool already has stays as it is.
    void Add(const std::string& name, TemplatePtr source, PoolLimits limits = {});
    bool Has(const std::string& name) const { return _stocks.contains(name); }

    /// An active instance, placed under the parent (or the pool) as its template has it. Throws std::out_of_range for
    /// an unknown name.
    Transform* Spawn(const std::string& name, Transform* parent = nullptr);
    bool IsSpawned(const Transform* instance) const;
    /// Ignores what it did not spawn. A delay holds only for this spawn of the instance, never for a later one.
    void Despawn(Transform* instance, float seconds = 0);
    void DespawnAll();

private:
    struct Live {
        Ref<Transform> instance;
        CancellationSource spawn;
    };
    struct Stock {
        TemplatePtr source;
        PoolLimits limits;
        std::vector<Ref<Transform>> idle;
        std::deque<Live> live;
        /// Gives an instance the template's own place, size and scale back.
        std::function<void(Transform&)> reset;
    };

    void Grow(Stock& stock);

    std::map<std::string, Stock> _stocks;
};

}  // namespace Engine
