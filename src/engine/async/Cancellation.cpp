/*
 * Keeps cancellation as a tree: a lifetime owns those nested in it, and tokens, sources and
 * subscriptions are handles on its nodes. Ending a node first marks the whole branch, then runs
 * callbacks and lets go of what was held. Nest adds nodes and from time to time clears out
 * forgotten ones.
 */
#include "engine/async/Cancellation.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace Engine {
namespace {

using Detail::Lifetime;

void MarkEnded(Lifetime& lifetime) {
    lifetime.ended = true;
    for (const auto& nested : lifetime.nested) MarkEnded(*nested);
}

void Release(Lifetime& lifetime) {
    // Each member is emptied before use, so a callback that comes back to this lifetime finds
    // nothing to run twice or to change under the loop.
    if (const auto onEnd = std::exchange(lifetime.onEnd, nullptr)) RunGuarded("cancellation callback", onEnd);
    std::exchange(lifetime.held, nullptr).reset();
    for (const auto& nested : std::exchange(lifetime.nested, {})) Release(*nested);
}

bool IsForgotten(const std::shared_ptr<Lifetime>& lifetime) {
    const bool idle = !lifetime->onEnd && !lifetime->held;
    if (idle && !lifetime->ended && lifetime.use_count() == 1) std::erase_if(lifetime->nested, IsForgotten);
    // A count of 1 means that only the parent's list holds it: with no callback, held object or
    // nested lifetime left, its end would have no effect.
    return idle && lifetime->nested.empty() && (lifetime->ended || lifetime.use_count() == 1);
}

}  // namespace

void LogCurrentFailure(const char* where) {
    try {
        throw;
    } catch (const OperationCancelled&) {
    } catch (const std::exception& failure) {
        Log::Error(fmt::format("{} failed: {}", where, failure.what()));
    } catch (...) {
        Log::Error(fmt::format("{} failed with an unknown exception", where));
    }
}

void Lifetime::End(std::shared_ptr<Lifetime> lifetime) {
    if (lifetime->ended) return;
    // Everything is marked before any callback runs, so that none of them can reach a half-ended handler.
    MarkEnded(*lifetime);
    Release(*lifetime);
}

CancellationToken::CancellationToken(const Object* object) {
    if (object) {
        *this = object->LifeToken();
    } else {
        lifetime = std::make_shared<Lifetime>(Lifetime{.ended = true});
    }
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCancelled{};
}

Subscription CancellationToken::Register(std::function<void()> callback) const {
    const auto nested = Nest();
    if (nested->ended) {
        RunGuarded("cancellation callback", callback);
    } else {
        nested->onEnd = std::move(callback);
    }
    return Subscription(nested);
}

std::shared_ptr<Lifetime> CancellationToken::Nest() const {
    auto nested = std::make_shared<Lifetime>();
    nested->ended = IsCancellationRequested();
    if (lifetime && !nested->ended) {
        auto& siblings = lifetime->nested;
        // Sweeping only when the list is full keeps adding cheap: if 6 of 8 remain, room for 12 is
        // reserved before the next sweep.
        if (siblings.size() == siblings.capacity()) {
            std::erase_if(siblings, IsForgotten);
            siblings.reserve(siblings.size() * 2);
        }
        siblings.push_back(nested);
    }
    return nested;
}

CancellationSource::CancellationSource(const CancellationToken& first, const CancellationToken& second)
    : CancellationSource(first) {
    const Subscription link = second.Register([weak = std::weak_ptr(lifetime)] {
        if (auto linked = weak.lock()) Lifetime::End(std::move(linked));
    });
    // Ends the link when this source ends first, so that it does not stay behind with the second
    // token.
    Token().Register([link] { link.Dispose(); });
}

CancellationToken CancellationSource::Renew(const CancellationToken& parent) {
    auto fresh = parent.Nest();
    // The new lifetime is in place before the old one ends, so a callback that asks for Token gets
    // the fresh one.
    Lifetime::End(std::exchange(lifetime, fresh));
    return CancellationToken(std::move(fresh));
}

void Subscription::Dispose() const {
    if (!lifetime) return;
    // Cleared first, because disposing must drop the callback without running it.
    lifetime->onEnd = nullptr;
    Lifetime::End(lifetime);
}

}  // namespace Engine
