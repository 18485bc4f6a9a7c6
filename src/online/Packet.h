#pragma once

#include "engine/core/Json.h"
#include "engine/core/PerRun.h"
#include "online/WaitForResponse.h"

namespace Lurewick::Packet {

/// A request as the pipeline sees it.
class PacketBase : public std::enable_shared_from_this<PacketBase> {
public:
    virtual ~PacketBase() = default;

    virtual int Id() const = 0;
    virtual RequestBodyBase& RequestBody() = 0;
    virtual std::string WriteRequest() const = 0;
    /// Throws Engine::JsonError.
    virtual std::shared_ptr<const ResponseBodyBase> ReadResponse(std::string_view json) const = 0;
    /// Back to the pool. Only the pipeline calls it.
    virtual void Despawn() = 0;

protected:
    std::shared_ptr<PendingResponse> Submit(bool lazyIndicator, std::optional<Engine::TimeSpan> timeout);
};

template <class Record>
class PooledPacket;

/// The idle packets of each type. A recycled packet still holds the body of its last use.
class PacketPool {
public:
    template <class Record>
    static std::shared_ptr<PooledPacket<Record>> Spawn() {
        auto& idle = Engine::PerRun<Idle<Record>>();
        if (idle.empty()) return std::make_shared<PooledPacket<Record>>();
        auto packet = std::static_pointer_cast<PooledPacket<Record>>(idle.back());
        idle.pop_back();
        return packet;
    }

    template <class Record>
    static void Despawn(PooledPacket<Record>& packet) {
        Engine::PerRun<Idle<Record>>().push_back(packet.shared_from_this());
    }

private:
    template <class Record>
    struct Idle : std::vector<std::shared_ptr<PacketBase>> {};
};

/// A packet of the catalogue (net/packet/records), ready to be filled and sent. After Send it belongs to the pipeline.
template <class Record>
class PooledPacket final : public PacketBase {
public:
    using Res = typename Record::Res;

    typename Record::Req Body;

    /// The lazy indicator guards the screen at once but shows its spinner only after a second.
    WaitForResponse<Res> Send(bool lazyIndicator = true, std::optional<Engine::TimeSpan> timeout = {}) {
        return WaitForResponse<Res>(Submit(lazyIndicator, timeout));
    }

    int Id() const override { return Record::Id; }
    RequestBodyBase& RequestBody() override { return Body; }
    std::string WriteRequest() const override { return Engine::ToJson(Body); }
    std::shared_ptr<const ResponseBodyBase> ReadResponse(std::string_view json) const override {
        const auto body = std::make_shared<Res>();
        Engine::FromJson(json, *body);
        return body;
    }
    void Despawn() override { PacketPool::Despawn(*this); }
};

/// For the second argument of Send: guard and spinner at once.
inline constexpr bool HardIndicator = false;

/// Spawns, fills and sends in one: `Packet::Send<Packet::NickNameUpdatePacket>({.nickname = name})`.
template <class Record>
WaitForResponse<typename Record::Res> Send(typename Record::Req body = {}, bool lazyIndicator = true) {
    const auto packet = PacketPool::Spawn<Record>();
    packet->Body = std::move(body);
    return packet->Send(lazyIndicator);
}

}  // namespace Lurewick::Packet
