#include "net/zentrel/runtime/TaskQueue.h"

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <deque>
#include <map>

#include "net/zentrel/base/Logging.h"
#include "net/zentrel/base/Values.h"

namespace Zentrel {
namespace {

asio::thread_pool& Workers() {
    constexpr unsigned FewestWorkers = 4;
    static asio::thread_pool pool(std::max(FewestWorkers, std::thread::hardware_concurrency()));
    return pool;
}

struct TaskItem {
    bool IsCancelled() const { return Token.stop_requested(); }

    TaskAction Task;
    bool IsParallel;
    std::string DebugName;
    std::stop_token Token;
};

void RunLogged(const TaskAction& task, const std::string& debugName) {
    const auto report = [&](const char* reason) {
        if (CoreLogging::IsEnabled(LoggingLevel::Error)) {
            CoreLogging::LogError(fmt::format("The queued task '{}' failed: {}", debugName, reason));
        }
    };
    try {
        task();
    } catch (const std::exception& error) {
        report(error.what());
    } catch (...) {
        report("unknown error");
    }
}

}  // namespace

struct TaskQueue::State : std::enable_shared_from_this<State> {
    /// Under the lock. Cancelled items stay queued until one behind them has to run.
    void SubmitTasks() {
        if (runningTaskCount > 0 || std::ranges::all_of(tasks, &TaskItem::IsCancelled)) return;
        while (!tasks.empty() && tasks.front().IsParallel) StartFirst();
        if (runningTaskCount == 0) StartFirst();
    }

    void StartFirst() {
        ++runningTaskCount;
        asio::post(Workers(), [self = shared_from_this(), item = std::move(tasks.front())] {
            if (!item.IsCancelled()) RunLogged(item.Task, item.DebugName);
            const std::scoped_lock guard(self->lock);
            --self->runningTaskCount;
            self->SubmitTasks();
        });
        tasks.pop_front();
    }

    std::mutex lock;
    std::deque<TaskItem> tasks;
    int runningTaskCount = 0;
};

TaskQueue::TaskQueue() : state(std::make_shared<State>()) {}

void TaskQueue::Enqueue(TaskAction task, bool isParallel, std::string debugName, std::stop_token cancellationToken) {
    if (cancellationToken.stop_requested()) return;
    const std::scoped_lock guard(state->lock);
    state->tasks.push_back({std::move(task), isParallel, std::move(debugName), std::move(cancellationToken)});
    state->SubmitTasks();
}

int TaskQueue::Count() const {
    const std::scoped_lock guard(state->lock);
    return static_cast<int>(state->tasks.size());
}

struct GroupedTaskQueue::State {
    struct Group {
        TaskQueue queue;
        /// Waiting or running. The queue is recycled only at zero, or the group's next action could overtake them.
        int unfinished = 0;
    };

    Group& GetOrAdd(const std::string& name) {
        if (!groups.contains(name) && !queuePool.empty()) {
            groups.emplace(name, Group{std::move(queuePool.back())});
            queuePool.pop_back();
        }
        return groups[name];
    }

    void Complete(const std::string& name) {
        const std::scoped_lock guard(lock);
        Group& group = groups.at(name);
        if (--group.unfinished > 0) return;
        queuePool.push_back(std::move(group.queue));
        groups.erase(name);
    }

    /// Taken before a queue's own lock, never after.
    std::mutex lock;
    std::map<std::string, Group> groups;
    std::vector<TaskQueue> queuePool;
};

GroupedTaskQueue::GroupedTaskQueue() : state(std::make_shared<State>()), defaultGroup(Guid::NewGuid().ToString()) {}

void GroupedTaskQueue::Enqueue(const std::string& group, TaskAction task, bool isParallel, std::string debugName) {
    if (IsCancelled()) return;
    auto runAndComplete = [owner = std::weak_ptr(state), group, task = std::move(task), debugName] {
        RunLogged(task, debugName);
        if (const auto groups = owner.lock()) groups->Complete(group);
    };
    const std::scoped_lock guard(state->lock);
    State::Group& entry = state->GetOrAdd(group);
    ++entry.unfinished;
    entry.queue.Enqueue(std::move(runAndComplete), isParallel, std::move(debugName), cancellation.get_token());
}

int GroupedTaskQueue::PendingTaskCount() const {
    const std::scoped_lock guard(state->lock);
    int count = 0;
    for (const auto& [name, group] : state->groups) count += group.queue.Count();
    return count;
}

int GroupedTaskQueue::GetPendingTaskCount(const std::string& group) const {
    const std::scoped_lock guard(state->lock);
    const auto found = state->groups.find(group);
    return found == state->groups.end() ? 0 : found->second.queue.Count();
}

}  // namespace Zentrel
