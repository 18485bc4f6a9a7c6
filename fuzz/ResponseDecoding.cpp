#include <cstdlib>

#include "engine/core/Json.h"
#include "net/packet/records/AccountPackets.h"
#include "net/packet/records/CooperationPackets.h"
#include "net/packet/records/Envelope.h"
#include "net/packet/records/EventPackets.h"
#include "net/packet/records/MailPackets.h"

namespace {

using namespace Lurewick::Packet;

/// Whatever reads as a response must survive being written and read again.
template <class Record>
void ReadResponse(std::string_view json) {
    using Res = typename Record::Res;
    const auto body = Engine::TryFromJson<Res>(json);
    if (body && !Engine::TryFromJson<Res>(Engine::ToJson(*body))) std::abort();
}

/// Between them these have every kind of field: numbers, texts, dates, enumerations, nested records and lists.
template <class... Records>
void ReadAsOneOf(size_t choice, std::string_view json) {
    constexpr void (*readers[])(std::string_view) = {ReadResponse<Records>...};
    readers[choice % sizeof...(Records)](json);
}

}  // namespace

/// Random bytes never get past the cipher, so the input is tried at each layer: as the answer's text, as the decrypted
/// envelope and as the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Envelope envelope = Envelope::FromSettings();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    envelope.Decode(text);
    const auto packet = Engine::TryFromJson<PurePacket>(text);
    ReadAsOneOf<GetEnergyPacket, GetUserDataPacket, GetUserInfoPacket, CooperateDataPacket, EventListPacket,
                PostRewardPacket>(data[0], packet && !packet->packet_data.empty() ? packet->packet_data : text);
    return 0;
}
