/*
 * Carries missions both ways: their full state, progress reports, reward claims, and accepting or
 * abandoning one. The data response and the update request split missions into the same five kinds
 * but use different record types. Claiming, accepting and abandoning each name a single mission by
 * mission_index.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct MissionDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::MissionData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::MissionData> daily_mission_datas;
        std::optional<Common::MissionData> story_mission_data;
        List<Common::MissionData> achievements_mission_datas;
        List<Common::AccidentalMissionData> accidental_mission_datas;
        List<Common::MissionData> tutorial_mission_datas;
        FIELDS_AFTER(ResponseBodyBase, daily_mission_datas, story_mission_data, achievements_mission_datas,
                     accidental_mission_datas, tutorial_mission_datas);
    };
};

struct MissionUpdatePacket {
    static constexpr int Id = static_cast<int>(PacketList::MissionUpdate);
    struct Req : RequestBodyBase {
        // A kind with nothing to report stays an empty list or an unset optional, so one request
        // may carry, say, the story mission alone.
        List<Common::MissionUpdateData> daily_mission_datas;
        std::optional<Common::MissionUpdateData> story_mission_data;
        List<Common::MissionUpdateData> achievements_mission_datas;
        // Room for one accidental mission, although MissionDataPacket::Res lists several: progress
        // on two of them does not fit in one request.
        std::optional<Common::MissionUpdateData> accidental_mission_data;
        List<Common::MissionUpdateData> tutorial_mission_datas;
        FIELDS_AFTER(RequestBodyBase, daily_mission_datas, story_mission_data, achievements_mission_datas,
                     accidental_mission_data, tutorial_mission_datas);
    };
    struct Res : ResponseBodyBase {};
};

struct MissionRewardPacket {
    static constexpr int Id = static_cast<int>(PacketList::MissionReward);
    struct Req : RequestBodyBase {
        int mission_index = 0;
        bool is_ad = false;
        FIELDS_AFTER(RequestBodyBase, mission_index, is_ad);
    };
    struct Res : ResponseBodyBase {
        // One claim can pay in several forms at once, so a reader has to go through all three
        // lists and reward_suppoter, not stop at the first that is filled.
        List<Common::RewardCurrencyData> reward_currency;
        List<Common::RewardGearData> reward_gear;
        List<Common::PostData> reward_post;
        int reward_suppoter = 0;  ///< a supporter that the reward unlocks, or 0
        // Holds only numbers, not the new progress; the mission records themselves travel in
        // MissionDataPacket::Res.
        List<int> update_index;   ///< missions that the server advanced by this claim
        Engine::DateTime ad_next_date;
        FIELDS_AFTER(ResponseBodyBase, reward_currency, reward_gear, reward_post, reward_suppoter, update_index,
                     ad_next_date);
    };
};

struct MissionAcceptPacket {
    static constexpr int Id = static_cast<int>(PacketList::MissionAccept);
    struct Req : RequestBodyBase {
        int mission_index = 0;
        FIELDS_AFTER(RequestBodyBase, mission_index);
    };
    struct Res : ResponseBodyBase {};
};

struct MissionAbandonPacket {
    static constexpr int Id = static_cast<int>(PacketList::MissionAbandon);
    struct Req : RequestBodyBase {
        int mission_index = 0;
        FIELDS_AFTER(RequestBodyBase, mission_index);
    };
    struct Res : ResponseBodyBase {};
};

}  // namespace Lurewick::Packet
