/*
 * Collects a request's callbacks until its answer arrives, then runs those of the fitting stages
 * and ends the wait. Success, Error and DefaultError differ only in the stages they pass to
 * Deliver, which acts once.
 */
#include "online/WaitForResponse.h"

#include <algorithm>

namespace Lurewick {

// Once the wait has ended, a new callback is dropped without being run.
void PendingResponse::Add(Stage stage, Engine::Owner owner, Callback callback, SERVER_ERROR code) {
    if (!done.IsDone()) callbacks.push_back({stage, code, std::move(owner), std::move(callback)});
}

bool PendingResponse::Has(Stage stage) const { return std::ranges::count(callbacks, stage, &Entry::stage) > 0; }

void PendingResponse::Success(std::shared_ptr<const Body> value) {
    Deliver(std::move(value), {Stage::Success, Stage::AfterSuccess});
}

void PendingResponse::Error(std::shared_ptr<const Body> value) {
    Deliver(std::move(value), {Stage::ErrorWithId, Stage::Error, Stage::AfterError});
}

void PendingResponse::DefaultError(std::shared_ptr<const Body> value) { Deliver(std::move(value), {}); }

void PendingResponse::Cancel() {
    const auto dropped = std::exchange(callbacks, {});
    done.Cancel();
}

void PendingResponse::Deliver(std::shared_ptr<const Body> value, std::initializer_list<Stage> stages) {
    if (done.IsDone()) return;
    body = std::move(value);
    // Moving the list out keeps this loop valid even if a callback registers another one on the
    // same request.
    const auto registered = std::exchange(callbacks, {});
    try {
        for (const Stage stage : stages) {
            for (const Entry& entry : registered) {
                if (entry.stage != stage || entry.owner.IsCancellationRequested()) continue;
                // Only ErrorWithId entries are filtered by code; matching ones run first, then the
                // Error and AfterError entries run for whatever code.
                if (stage != Stage::ErrorWithId || Engine::ToInt(entry.code) == body->error_code) entry.callback(*body);
            }
        }
    } catch (const Engine::OperationCancelled&) {
        done.Cancel();
    } catch (...) {
        done.Fail(std::current_exception());
    }
    done.Complete();
}

}  // namespace Lurewick
