#pragma once

#include <memory>

namespace Engine {

namespace Detail {
void KeepForThisRun(std::shared_ptr<void> instance, void** slot);
}

/// The one T of this run of the application, made on first use. It takes the place of a mutable static, so that
/// the game can be started afresh inside one process. Main thread only.
template <class T>
T& PerRun() {
    static void* slot = nullptr;
    if (!slot) Detail::KeepForThisRun(std::make_shared<T>(), &slot);
    return *static_cast<T*>(slot);
}

/// Destroys every such instance, the newest first. The Runtime does this when it ends.
void EndPerRunInstances();

}  // namespace Engine
