#include "engine/core/PerRun.h"

#include <vector>

namespace Engine {
namespace {

struct Kept {
    std::shared_ptr<void> instance;
    void** slot;
};

std::vector<Kept>& Instances() {
    static auto* instances = new std::vector<Kept>;
    return *instances;
}

}  // namespace

void Detail::KeepForThisRun(std::shared_ptr<void> instance, void** slot) {
    *slot = instance.get();
    Instances().push_back({std::move(instance), slot});
}

void EndPerRunInstances() {
    // A destructor may ask for an instance that is already gone, which is then made and ended again.
    while (!Instances().empty()) {
        Kept newest = std::move(Instances().back());
        Instances().pop_back();
        newest.instance.reset();
        *newest.slot = nullptr;
    }
}

}  // namespace Engine
