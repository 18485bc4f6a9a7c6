#include "net/packet/records/Envelope.h"

#include <stdexcept>

#include "engine/core/Crypto.h"
#include "engine/core/Json.h"
#include "engine/core/Settings.h"

namespace Lurewick::Packet {

namespace Crypto = Engine::Crypto;

Envelope::Envelope(std::string_view key, std::string_view iv)
    : key(Crypto::FromBase64(key).value_or("")), iv(Crypto::FromBase64(iv).value_or("")) {
    if (!Crypto::AesCbcEncrypt("probe", this->key, this->iv))
        throw std::invalid_argument("The envelope needs a key of 16, 24 or 32 bytes and an IV of 16, both in Base64");
}

Envelope Envelope::FromSettings() {
    return {Engine::Settings::GetString("envelope_key"), Engine::Settings::GetString("envelope_iv")};
}

std::string Envelope::Encode(const PurePacket& packet) const {
    return Crypto::ToBase64(Crypto::AesCbcEncrypt(Engine::ToJson(packet), key, iv).value());
}

std::optional<PurePacket> Envelope::Decode(std::string_view payload) const {
    const auto cipher = Crypto::FromBase64(payload);
    const auto plain = cipher ? Crypto::AesCbcDecrypt(*cipher, key, iv) : std::nullopt;
    return plain ? Engine::TryFromJson<PurePacket>(*plain) : std::nullopt;
}

}  // namespace Lurewick::Packet
