/*
 * Settles tasks and drives the coroutines that wait for them. WaitFor puts a coroutine on the list
 * of a TaskState; TaskState::Finish settles that state once and resumes its waiters. Stopping sets
 * a flag and resumes a waiting coroutine, and ThrowIfStopped turns the flag into
 * OperationCancelled. Unfinished coroutines are also linked in one list for StopAll. These lists
 * are changed without a lock, so all of this must run on one thread.
 */
#include "engine/async/Task.h"

#include "engine/async/Routine.h"
#include "engine/scene/Runtime.h"

namespace Engine {
namespace Detail {
namespace {

/// The head of the list of all coroutines that have not finished.
Coroutine* newest = nullptr;

}  // namespace

TaskState::~TaskState() {
    if (status == Status::Failed && !observed) RunGuarded("a task", [this] { std::rethrow_exception(failure); });
}

void TaskState::ThrowUnlessSucceeded() {
    observed = true;
    switch (status) {
        case Status::Succeeded: return;
        case Status::Failed: std::rethrow_exception(failure);
        case Status::Cancelled: throw OperationCancelled{};
        case Status::Pending: throw std::logic_error("the task has not finished yet");
    }
}

// The first outcome counts; later calls return false. Resume takes its coroutine off the waiters,
// which is what ends the loop.
bool TaskState::Finish(std::shared_ptr<TaskState> state, Status status, std::exception_ptr failure) {
    if (state->status != Status::Pending) return false;
    state->status = status;
    state->failure = std::move(failure);
    // One at a time, because a waiter may stop another.
    while (!state->waiters.empty()) state->waiters.front()->Resume();
    return true;
}

Returning<void>::Returning() : Coroutine(std::make_shared<TaskStateOf<void>>()) {}

Coroutine::Coroutine(std::shared_ptr<TaskState> state) : state(std::move(state)), older(std::exchange(newest, this)) {
    if (older) older->newer = this;
}

Coroutine::~Coroutine() {
    state->routine = nullptr;
    if (older) older->newer = newer;
    (newer ? newer->older : newest) = older;
}

void Coroutine::Stop() {
    stopped = true;
    // Not waiting means that it is running or not started: the flag takes effect at its next wait.
    if (!awaited) return;
    if (awaited->routine && awaited->waiters.size() == 1 && awaited->routine->awaited) {
        // The nested routine's end resumes this one.
        awaited->routine->Stop();
    } else {
        // Others wait for the nested routine too, or it is running itself: it is only marked, and
        // this one goes on at once.
        if (awaited->routine) awaited->routine->stopped = true;
        Resume();
    }
}

void Coroutine::StopAll() {
    for (Coroutine* coroutine = newest; coroutine;) {
        if (coroutine->awaited) {
            coroutine->stopped = true;
            coroutine->Resume();
            // Resuming may have destroyed other coroutines in the list, so the walk starts over. A
            // stopped one is not met waiting again, because WaitFor no longer suspends it.
            coroutine = newest;
        } else {
            coroutine = coroutine->older;
        }
    }
}

bool Coroutine::WaitFor(const std::shared_ptr<TaskState>& awaitedState) {
    stopped = stopped || Runtime::IsEnding();
    if (stopped && awaitedState->routine) awaitedState->routine->Stop();
    if (stopped || awaitedState->status != TaskState::Status::Pending) return false;
    awaited = awaitedState;
    awaited->waiters.push_back(this);
    return true;
}

void Coroutine::ThrowIfStopped() const {
    if (stopped) throw OperationCancelled{};
}

void Coroutine::Resume() {
    // The wait must be cleared before resuming, which may start another wait or destroy this
    // object.
    std::erase(awaited->waiters, this);
    awaited.reset();
    handle.resume();
}

void Coroutine::unhandled_exception() {
    outcome = TaskState::Status::Cancelled;
    try {
        throw;
    } catch (const OperationCancelled&) {
        return;
    } catch (const DeadReference&) {
        // A dead reference counts as cancellation only once selfLife has ended; otherwise it is a
        // failure.
        if (selfLife.IsCancellationRequested()) return;
    } catch (...) {
    }
    outcome = TaskState::Status::Failed;
    failure = std::current_exception();
}

void Coroutine::Finish() noexcept {
    // destroy ends this object, so what is still needed moves to locals first. The waiters are
    // resumed last and find the coroutine gone from the list.
    auto finished = state;
    const auto status = outcome;
    auto error = std::move(failure);
    const auto keptAlive = std::move(self);
    handle.destroy();
    TaskState::Finish(std::move(finished), status, std::move(error));
}

SourceGuard::SourceGuard(std::shared_ptr<TaskState> state, const Owner& owner) : state(state) {
    if (owner == Owner()) return;
    ownerWatch = owner.Register([state] { TaskState::Finish(state, TaskState::Status::Cancelled); });
}

SourceGuard::~SourceGuard() {
    ownerWatch.Dispose();
    TaskState::Finish(state, TaskState::Status::Cancelled);
}

}  // namespace Detail

namespace {

Task<> ReportEnd(Task<> task, CompletionSource<int> first, int index) {
    try {
        co_await task;
    } catch (...) {
        // The winner's failure is for the caller to read; a later one would be lost.
        if (first.IsDone()) LogCurrentFailure("a task");
    }
    first.Complete(index);
}

Task<> DisposeAfter(Task<> task, Subscription subscription) {
    const Finally dispose([&] { subscription.Dispose(); });
    co_await task;
}

}  // namespace

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // The failure kept is the first in the order of the list, not in time; the remaining
            // tasks are still awaited.
            if (first) {
                LogCurrentFailure("a task");
            } else {
                first = std::current_exception();
            }
        }
    }
    if (first) std::rethrow_exception(first);
}

Task<int> WhenAny(std::vector<Task<>> tasks) {
    const CompletionSource<int> first;
    for (int index = 0; const Task<>& task : tasks) ReportEnd(task, first, index++);
    return first.GetTask();
}

Task<bool> UnlessCancelled(Task<> task) {
    try {
        co_await task;
    } catch (const OperationCancelled&) {
        // When the runtime ends, the caller must be cancelled too, not carry on with false.
        if (Runtime::IsEnding()) throw;
        co_return false;
    }
    co_return true;
}

void RoutineHandle::Stop() const {
    if (IsRunning()) state->routine->Stop();
}

Routine::~Routine() {
    if (!unstarted) return;
    unstarted.destroy();
    Detail::TaskState::Finish(state, Detail::TaskState::Status::Cancelled);
}

RoutineHandle Routine::Start(const Owner& owner) {
    const RoutineHandle running = Handle();
    if (!unstarted || owner.IsCancellationRequested()) return running;
    // Registered before the first step, so that an owner ending during it stops the routine as
    // well.
    if (owner != Owner()) DisposeAfter(running.GetTask(), owner.Register([running] { running.Stop(); }));
    // Emptied before resuming, since from here on the coroutine destroys itself and the destructor
    // of Routine must not.
    std::exchange(unstarted, nullptr).resume();
    return running;
}

}  // namespace Engine
