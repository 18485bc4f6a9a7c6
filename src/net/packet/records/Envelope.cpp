/*
 * Turns a PurePacket into JSON and then into encrypted text, and back in the reverse order, with a
 * key and IV that the constructor has tried out once.
 */
#include "net/packet/records/Envelope.h"

#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "net/packet/records/AES.h"

namespace Lurewick::Packet {

using BaseFrame::AES;

Envelope::Envelope(std::string_view key, std::string_view iv) : key(key), iv(iv) {
    // Both arguments are string views, so a swap would compile: AES takes the IV first, this
    // constructor the key.
    if (AES::Encode("probe", iv, key).empty())
        throw std::invalid_argument("The envelope needs a key of 16, 24 or 32 bytes and an IV of 16, both in Base64");
}

Envelope Envelope::FromSettings() {
    return {Engine::Settings::GetString("envelope_key"), Engine::Settings::GetString("envelope_iv")};
}

std::string Envelope::Encode(const PurePacket& packet) const { return AES::Encode(Engine::ToJson(packet), iv, key); }

std::optional<PurePacket> Envelope::Decode(std::string_view payload) const {
    // A failed decryption is the empty text, which is no JSON either.
    return Engine::TryFromJson<PurePacket>(AES::Decode(payload, iv, key));
}

}  // namespace Lurewick::Packet
