#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace Lurewick::Packet {

/// What travels inside the cipher: a packet's id and its body as JSON text.
struct PurePacket {
    int packet_id = 0;
    std::string packet_data;
    FIELDS(packet_id, packet_data);
};

/// The wire form that the game and its server share: Base64 of the AES-CBC encryption of a PurePacket's JSON.
class Envelope {
public:
    /// Key and IV are Base64 texts. Throws std::invalid_argument when they are no AES key and IV.
    Envelope(std::string_view key, std::string_view iv);
    /// With the settings "envelope_key" and "envelope_iv".
    static Envelope FromSettings();

    std::string Encode(const PurePacket& packet) const;
    /// Nothing for a text that is not an envelope under this key.
    std::optional<PurePacket> Decode(std::string_view payload) const;

private:
    std::string key;  // Base64
    std::string iv;
};

}  // namespace Lurewick::Packet
