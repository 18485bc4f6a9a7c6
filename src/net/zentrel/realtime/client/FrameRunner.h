#pragma once

#include <future>
#include <list>
#include <optional>

#include "net/zentrel/base/Event.h"

namespace Zentrel::Realtime::Client {

/// The application's frame loop, as far as a client needs it. The application calls Update once a frame.
class FrameRunner {
public:
    /// How long a routine rests; at least until the next frame.
    struct Wait {
        float seconds = 0;
        bool isScaled = false;
    };
    /// Called again after each wait that it asks for, and done when it asks for none.
    using Routine = std::function<std::optional<Wait>()>;

    Event<bool> ApplicationPaused;
    Event<> ApplicationQuit;
    Event<> Updated;

    /// Safe from any thread. The first step runs in the next Update.
    void EnqueueRoutine(Routine routine);
    void Enqueue(std::function<void()> action);
    std::future<void> EnqueueAsync(std::function<void()> action);

    /// Steps the routines that are due, then raises Updated.
    void Update(float scaledSeconds, float unscaledSeconds);

private:
    struct Running {
        Routine step;
        Wait wait;
    };

    std::optional<Routine> Dequeue();

    std::mutex _queueLock;
    std::list<Routine> _queue;
    std::list<Running> _running;
};

}  // namespace Zentrel::Realtime::Client
