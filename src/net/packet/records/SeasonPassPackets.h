/*
 * Reads the season pass and claims its rewards. The season and the user's pass are separate
 * optionals, so either can be missing by itself. A claim names one step together with is_pay, and
 * what it yields comes back as a list of post entries.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct PassDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::PassData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        std::optional<Common::PassSeasonData> pass_season_data;
        std::optional<Common::UserPassData> user_pass_data;
        FIELDS_AFTER(ResponseBodyBase, pass_season_data, user_pass_data);
    };
};

struct PassRewardPacket {
    static constexpr int Id = static_cast<int>(PacketList::PassReward);
    struct Req : RequestBodyBase {
        bool is_pay = false;
        int reward_step = 0;
        FIELDS_AFTER(RequestBodyBase, is_pay, reward_step);
    };
    struct Res : ResponseBodyBase {
        List<Common::PostData> reward_post;
        FIELDS_AFTER(ResponseBodyBase, reward_post);
    };
};

}  // namespace Lurewick::Packet
