/*
 * Implements event streams without knowing their item types: an item travels as a pointer to const
 * void through a chain of handlers. The operators build streams that do nothing until someone
 * attaches, and then wrap the handler and pass it on to their source. Listeners is where such a
 * chain can end: it stores the subscribers and delivers to them. A subscription is a Lifetime
 * whose ended flag stops delivery at once, while its entry may be removed later.
 */
#include "engine/reactive/Observable.h"

#include <algorithm>

namespace Engine {
namespace Detail {
namespace {

struct FunctionStream : Stream {
    void Attach(const LifetimePtr& lifetime, ItemHandler handler) override { attach(lifetime, std::move(handler)); }
    std::function<void(const LifetimePtr&, ItemHandler)> attach;
};

void DeliverTo(const Lifetime& entry, const void* item) {
    if (entry.ended) return;
    // The handler may end its own subscription, which releases it.
    const auto handler = std::static_pointer_cast<ItemHandler>(entry.held);
    RunGuarded("an event handler", [&] { (*handler)(item); });
}

}  // namespace

// With an owner that has already ended, nothing is attached and the returned subscription is
// inactive.
Subscription Stream::Subscribe(const Owner& owner, ItemHandler handler) {
    const auto lifetime = owner.Nest();
    if (!lifetime->ended) Attach(lifetime, std::move(handler));
    return Subscription(lifetime);
}

StreamPtr MakeStream(std::function<void(const LifetimePtr&, ItemHandler)> attach) {
    const auto stream = std::make_shared<FunctionStream>();
    stream->attach = std::move(attach);
    return stream;
}

StreamPtr SkipItems(StreamPtr source, int count) {
    return MakeStream([source, count](const LifetimePtr& lifetime, ItemHandler handler) {
        // The count is copied into the handler, so each subscription skips its own items: with a
        // count of 2, the third is the first to pass.
        source->Attach(lifetime, [left = count, handler = std::move(handler)](const void* item) mutable {
            if (left > 0) {
                --left;
            } else {
                handler(item);
            }
        });
    });
}

StreamPtr TakeItems(StreamPtr source, int count) {
    return MakeStream([source, count](const LifetimePtr& lifetime, ItemHandler handler) {
        if (count <= 0) return;
        // Only the source's side ends with the last item: a delay further down must still deliver it.
        const auto upstream = Owner(lifetime).Nest();
        source->Attach(upstream, [left = count, upstream, handler = std::move(handler)](const void* item) mutable {
            // Ended before the handler runs, so an item emitted from within the handler of the
            // last one is not taken as well.
            if (--left == 0) Lifetime::End(upstream);
            handler(item);
        });
    });
}

StreamPtr TakeItemsUntil(StreamPtr source, StreamPtr stop) {
    return MakeStream([source, stop](const LifetimePtr& lifetime, ItemHandler handler) {
        // The stop comes first: if it replays an item on subscribing, the lifetime has ended
        // before the source is reached.
        stop->Subscribe(Owner(lifetime), [lifetime](const void*) { Lifetime::End(lifetime); });
        source->Subscribe(Owner(lifetime), std::move(handler));
    });
}

StreamPtr MergeItems(StreamPtr first, StreamPtr second) {
    return MakeStream([first, second](const LifetimePtr& lifetime, ItemHandler handler) {
        // Both sources share one handler, because a copy would duplicate its state: taking 3 items
        // of a merged stream means 3 in total, not 3 from each side. They need separate lifetimes,
        // since a lifetime holds a single handler.
        const auto next = [shared = std::make_shared<ItemHandler>(std::move(handler))](const void* item) {
            (*shared)(item);
        };
        first->Subscribe(Owner(lifetime), next);
        second->Subscribe(Owner(lifetime), next);
    });
}

void Listeners::Attach(const LifetimePtr& lifetime, ItemHandler handler) {
    if (closed) Lifetime::End(lifetime);
    if (lifetime->ended) return;
    // Sweeping just before the vector would grow lets ended entries make room, without a search at
    // every subscription.
    if (entries.size() == entries.capacity()) DropEnded();
    lifetime->held = std::make_shared<ItemHandler>(std::move(handler));
    entries.push_back(lifetime);
}

void Listeners::AttachAndReplay(const LifetimePtr& lifetime, ItemHandler handler, const void* item) {
    // The qualified call bypasses any override of Attach, so an override can use this method
    // without recursing. If the list is closed, the lifetime has ended and nothing is replayed.
    Listeners::Attach(lifetime, std::move(handler));
    DeliverTo(*lifetime, item);
}

void Listeners::Deliver(const void* item) {
    if (entries.empty()) return;
    const auto self = shared_from_this();
    bool sawEnded = false;
    // Handlers may publish again or subscribe. While this is above zero DropEnded removes nothing,
    // so the indexes of all running loops stay valid; new entries only go to the end.
    ++deliveries;
    // Those who subscribe meanwhile get the next item, not this one.
    for (std::size_t index = 0, count = entries.size(); index < count; ++index) {
        DeliverTo(*entries[index], item);
        sawEnded = sawEnded || entries[index]->ended;
    }
    --deliveries;
    if (sawEnded) DropEnded();
}

void Listeners::Name(const Owner& owner, std::string id, Subscription subscription) {
    std::erase_if(named, [](const Named& entry) { return !entry.subscription.IsActive(); });
    named.push_back({owner, std::move(id), std::move(subscription)});
}

void Listeners::RemoveNamed(const Owner& owner, const std::string& id) {
    const auto found = std::ranges::find_if(named, [&](const Named& entry) {
        return entry.owner == owner && entry.id == id && entry.subscription.IsActive();
    });
    // Disposes of the oldest active match. It works on a copy of the subscription, so the entry in
    // the list may change or vanish meanwhile.
    if (found != named.end()) Subscription(found->subscription).Dispose();
}

void Listeners::Clear() {
    // Loops over a copy, because ending a subscription may change the list. Whoever subscribes
    // during the loop is kept, unless Close has set its flag first.
    for (const auto& entry : std::vector(entries)) Lifetime::End(entry);
    DropEnded();
}

void Listeners::Close() {
    closed = true;
    Clear();
}

bool Listeners::HasAny() const {
    // Ended entries can linger until the next sweep, so the size alone does not tell.
    return std::ranges::any_of(entries, [](const LifetimePtr& entry) { return !entry->ended; });
}

void Listeners::DropEnded() {
    if (deliveries == 0) std::erase_if(entries, [](const LifetimePtr& entry) { return entry->ended; });
}

}  // namespace Detail

Observable<> EveryFrame(FramePhase phase) {
    return Observable<>(Detail::MakeStream([phase](const Detail::LifetimePtr& lifetime, Detail::ItemHandler handler) {
        // Static, so that the pointer given to the handlers stays valid.
        static constexpr Unit unit;
        Timer::EachFrame(Owner(lifetime), [handler = std::move(handler)] { handler(&unit); }, phase);
    }));
}

}  // namespace Engine
