/*
 * Runs queued routines on the thread that calls Update. Other threads may add to the queue under
 * its lock; Update takes out one routine at a time, calls it with the lock released, and keeps it
 * in the running list if it asks for a wait. That list has no lock, so Update must stay on one
 * thread.
 */
#include "net/zentrel/realtime/client/FrameRunner.h"

namespace Zentrel::Realtime::Client {

void FrameRunner::EnqueueRoutine(Routine routine) {
    const std::scoped_lock guard(_queueLock);
    _queue.push_back(std::move(routine));
}

void FrameRunner::Enqueue(std::function<void()> action) {
    EnqueueRoutine([action = std::move(action)] {
        action();
        return std::nullopt;
    });
}

std::future<void> FrameRunner::EnqueueAsync(std::function<void()> action) {
    const auto task = std::make_shared<std::packaged_task<void()>>(std::move(action));
    std::future<void> outcome = task->get_future();
    Enqueue([task] { (*task)(); });
    return outcome;
}

std::optional<FrameRunner::Routine> FrameRunner::Dequeue() {
    const std::scoped_lock guard(_queueLock);
    if (_queue.empty()) return std::nullopt;
    Routine routine = std::move(_queue.front());
    _queue.pop_front();
    return routine;
}

void FrameRunner::Update(float scaledSeconds, float unscaledSeconds) {
    _running.remove_if([&](Running& routine) {
        routine.wait.seconds -= routine.wait.isScaled ? scaledSeconds : unscaledSeconds;
        if (routine.wait.seconds > 0) return false;
        const std::optional<Wait> wait = routine.step();
        routine.wait = wait.value_or(Wait{});
        return !wait;
    });
    // Comes after the running routines, so this frame's time is not taken off a new routine's
    // first wait.
    while (std::optional<Routine> routine = Dequeue()) {
        if (const std::optional<Wait> wait = (*routine)()) _running.push_back({std::move(*routine), *wait});
    }
    Updated.Raise();
}

}  // namespace Zentrel::Realtime::Client
