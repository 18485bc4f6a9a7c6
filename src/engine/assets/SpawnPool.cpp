/*
 * Keeps a stock per template name, in which an instance moves between an idle list and a live
 * queue. Add and Spawn make instances through Grow; Spawn takes one from idle to live, and Despawn
 * brings it back under the pool's object. A Ref goes null when its object dies, so Spawn clears
 * out dead entries before it counts. A cancellation source per spawn ties a delayed Despawn to
 * that one use.
 */
#include "engine/assets/SpawnPool.h"

#include "engine/async/Time.h"
#include "engine/core/PerRun.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

struct Pools {
    std::map<std::string, Ref<SpawnPool>> byName;
};

std::function<void(Transform&)> RememberPlace(const Transform& fresh) {
    const auto* box = dynamic_cast<const RectTransform*>(&fresh);
    // The values are copied out, since the instance they come from is itself moved and changed in
    // use.
    return
        [position = box ? Vector3(box->AnchoredPosition(), 0) : fresh.LocalPosition(), rotation = fresh.LocalRotation(),
         scale = fresh.LocalScale(), size = box ? box->SizeDelta() : Vector2()](Transform& used) {
            used.SetLocalRotation(rotation);
            used.SetLocalScale(scale);
            if (auto* usedBox = dynamic_cast<RectTransform*>(&used)) {
                usedBox->SetSizeDelta(size);
                usedBox->SetAnchoredPosition(position);
            } else {
                used.SetLocalPosition(position);
            }
        };
}

}  // namespace

SpawnPool* SpawnPool::Find(const std::string& name) {
    const auto& pools = PerRun<Pools>().byName;
    const auto found = pools.find(name);
    return found == pools.end() ? nullptr : found->second.Get();
}

SpawnPool* SpawnPool::Get(const std::string& name) {
    SpawnPool* pool = Find(name);
    if (!pool) throw std::out_of_range("There is no spawn pool '" + name + "'");
    return pool;
}

SpawnPool* SpawnPool::Create(const std::string& name, GameObject* on) {
    return PerRun<Pools>().byName[name] = on->AddComponent<SpawnPool>();
}

std::vector<SpawnPool*> SpawnPool::All() {
    std::vector<SpawnPool*> pools;
    for (const auto& [name, pool] : PerRun<Pools>().byName) {
        if (pool) pools.push_back(pool);
    }
    return pools;
}

void SpawnPool::Add(const std::string& name, TemplatePtr source, PoolLimits limits) {
    const auto [stock, isNew] = _stocks.try_emplace(name, std::move(source), limits);
    // Preloading stops at the limit: Preload 10 with Limit 4 makes four instances.
    for (int i = 0; isNew && i < std::min(limits.Preload, limits.Limit.value_or(limits.Preload)); ++i)
        Grow(stock->second);
}

void SpawnPool::Grow(Stock& stock) {
    Transform* instance = stock.source->Instantiate(GetTransform(), false)->GetTransform();
    // The first instance is still untouched here, so its place can serve for the later ones as
    // well.
    if (!stock.reset) stock.reset = RememberPlace(*instance);
    stock.idle.push_back(instance);
}

Transform* SpawnPool::Spawn(const std::string& name, Transform* parent) {
    if (!Has(name)) throw std::out_of_range("The spawn pool has no template '" + name + "'");
    Stock& stock = _stocks.at(name);
    // An instance dies with the parent that it was given.
    std::erase_if(stock.live, [](const Live& live) { return !live.instance; });
    std::erase(stock.idle, nullptr);

    // With nothing idle, the live queue is the whole stock, so its length is held against the
    // limit. New entries join at the back: with A and B live at a limit of two, recycling takes A
    // from the front and leaves B, A.
    if (stock.idle.empty() && stock.limits.Limit && std::ssize(stock.live) >= *stock.limits.Limit) {
        if (!stock.limits.RecycleOldest || stock.live.empty()) return nullptr;
        Despawn(stock.live.front().instance);
    }
    if (stock.idle.empty()) Grow(stock);
    Transform* instance = stock.idle.back();
    stock.idle.pop_back();
    stock.live.push_back({instance, CancellationSource(this)});
    // The reset writes local values, so it comes after the new parent. Activation is last, when
    // the instance is in place.
    instance->SetParent(parent ? parent : GetTransform());
    stock.reset(*instance);
    instance->SetActive(true);
    return instance;
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
    // Dead entries equal null, so a null instance has to be turned away first.
    return instance && std::ranges::any_of(_stocks, [&](const auto& entry) {
               return std::ranges::any_of(entry.second.live,
                                          [&](const Live& live) { return live.instance == instance; });
           });
}

void SpawnPool::Despawn(Transform* instance, float seconds) {
    if (!instance) return;
    for (auto& [name, stock] : _stocks) {
        const auto live =
            std::ranges::find_if(stock.live, [&](const Live& entry) { return entry.instance == instance; });
        if (live == stock.live.end()) continue;
        if (seconds > 0) {
            // An earlier Despawn cancels the token, so this timer cannot end a later spawn. If the
            // instance dies first, the Ref is null and the call returns at once.
            Timer::After(seconds, live->spawn.Token(), [this, late = Ref(instance)] { Despawn(late); });
            return;
        }
        live->spawn.Cancel();
        stock.live.erase(live);
        instance->SetActive(false);
        instance->SetParent(GetTransform());
        stock.idle.push_back(instance);
        return;
    }
}

void SpawnPool::DespawnAll() {
    for (auto& [name, stock] : _stocks) {
        // Despawn erases from the live queue, so the loop walks a copy.
        for (const Live& live : std::deque(stock.live)) Despawn(live.instance);
    }
}

}  // namespace Engine
