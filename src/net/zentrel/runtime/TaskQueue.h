#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

namespace Zentrel {

using TaskAction = std::function<void()>;

/// Runs actions on worker threads, in order. A serial action runs alone; parallel ones that wait next to each other
/// start together. An action that throws is logged and the queue goes on. Safe from any thread, and work that was
/// queued outlives the queue.
class TaskQueue {
public:
    TaskQueue();

    void Enqueue(TaskAction task, bool isParallel, std::string debugName = {}, std::stop_token cancellationToken = {});
    void EnqueueSerial(TaskAction task, std::string debugName = {}, std::stop_token cancellationToken = {}) {
        Enqueue(std::move(task), false, std::move(debugName), std::move(cancellationToken));
    }
    void EnqueueParallel(TaskAction task, std::string debugName = {}, std::stop_token cancellationToken = {}) {
        Enqueue(std::move(task), true, std::move(debugName), std::move(cancellationToken));
    }
    /// The actions that have not started.
    int Count() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

/// A TaskQueue for each named group: order holds within a group, and groups do not wait for each other.
class GroupedTaskQueue {
public:
    GroupedTaskQueue();

    void Enqueue(const std::string& group, TaskAction task, bool isParallel, std::string debugName = {});
    void EnqueueSerial(const std::string& group, TaskAction task, std::string debugName = {}) {
        Enqueue(group, std::move(task), false, std::move(debugName));
    }
    void EnqueueParallel(const std::string& group, TaskAction task, std::string debugName = {}) {
        Enqueue(group, std::move(task), true, std::move(debugName));
    }
    void Enqueue(TaskAction task, bool isParallel, std::string debugName = {}) {
        Enqueue(defaultGroup, std::move(task), isParallel, std::move(debugName));
    }
    void EnqueueSerial(TaskAction task, std::string debugName = {}) {
        Enqueue(std::move(task), false, std::move(debugName));
    }
    void EnqueueParallel(TaskAction task, std::string debugName = {}) {
        Enqueue(std::move(task), true, std::move(debugName));
    }

    int PendingTaskCount() const;
    int GetPendingTaskCount(const std::string& group) const;
    bool IsBusy() const { return PendingTaskCount() > 0; }

    /// For good: running actions finish, and nothing else starts.
    void Cancel() { cancellation.request_stop(); }
    bool IsCancelled() const { return cancellation.stop_requested(); }

private:
    struct State;
    std::shared_ptr<State> state;
    std::string defaultGroup;
    std::stop_source cancellation;
};

}  // namespace Zentrel
