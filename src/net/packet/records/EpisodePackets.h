/*
 * Defines the message bodies for fishing episodes, in two flows. A played episode runs from begin
 * through catches to success, complete or leave; a continuity run goes from its start through data
 * requests to its completion. The requests after a begin or start name no episode, so they rely on
 * the one opened before. EpisodeDataPacket loads the state for both flows, and the star badge
 * reward stands outside them, which is why its request carries an episode_index of its own.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct EpisodeDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::EpisodeData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::EpisodeData> episode_datas;
        // Starts at 0 like the counts below, so a new response cannot be told from one that really
        // carries zeros.
        int continuity_index = 0;
        Engine::DateTime start_time;
        int remain_count = 0;
        // Empty until a reward is filled in, so test it before reading.
        std::optional<Common::EpisodeRewardData> reward_data;
        int max_continuity_count = 0;
        int ad_count = 0;
        FIELDS_AFTER(ResponseBodyBase, episode_datas, continuity_index, start_time, remain_count, reward_data,
                     max_continuity_count, ad_count);
    };
};

struct EpisodeBeginPacket {
    static constexpr int Id = static_cast<int>(PacketList::EpisodeBegin);
    struct Req : RequestBodyBase {
        int episode_index = 0;
        FIELDS_AFTER(RequestBodyBase, episode_index);
    };
    struct Res : ResponseBodyBase {
        int remain_energy = 0;
        Engine::DateTime energy_make_date;  ///< start of the running recharge period
        FIELDS_AFTER(ResponseBodyBase, remain_energy, energy_make_date);
    };
};

struct EpisodeGetFishPacket {
    static constexpr int Id = static_cast<int>(PacketList::EpisodeGetFish);
    struct Req : RequestBodyBase {
        // Held as a float, so most decimal fractions are approximate: 0.1 stored here does not
        // compare equal to the double 0.1. Compare with a tolerance or a threshold.
        float casting_value = 0;  ///< the bite rate of the cast
        FIELDS_AFTER(RequestBodyBase, casting_value);
    };
    struct Res : ResponseBodyBase {
        List<Common::FishSizeData> fish_size;
        FIELDS_AFTER(ResponseBodyBase, fish_size);
    };
};

struct EpisodeSuccessPacket {
    static constexpr int Id = static_cast<int>(PacketList::EpisodeSuccess);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        bool get_box = false;
        int get_gold = 0;
        int get_exp = 0;
        // The player's own record has a type of its own, while the two below share FishRecordData
        // and are told apart by name only. Each of them can be missing without the others.
        std::optional<Common::FishMyData> my_fishing_rank_data;
        std::optional<Common::FishRecordData> fishing_rank_data;
        std::optional<Common::FishRecordData> friend_fishing_rank_data;
        // The same optional record also appears in the response to EpisodeCompletePacket, so code
        // that picks up a new mission has to look in both.
        std::optional<Common::AccidentalMissionData> get_mission;
        FIELDS_AFTER(ResponseBodyBase, get_box, get_gold, get_exp, my_fishing_rank_data, fishing_rank_data,
                     friend_fishing_rank_data, get_mission);
    };
};

struct EpisodeLeavePacket {
    static constexpr int Id = static_cast<int>(PacketList::EpisodeLeave);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {};
};

struct EpisodeCompletePacket {
    static constexpr int Id = static_cast<int>(PacketList::EpisodeComplete);
    struct Req : RequestBodyBase {
        // Nothing here derives this flag from round_rank, so whoever fills the request has to set
        // both and keep them in agreement.
        bool is_first_rank = false;
        // Three separate flags and not a count, so gaps can be expressed: stars 1 and 3 without
        // star 2 is true, false, true.
        bool get_star_1 = false;
        bool get_star_2 = false;
        bool get_star_3 = false;
        bool get_gold_badge = false;
        int round_rank = 0;
        FIELDS_AFTER(RequestBodyBase, is_first_rank, get_star_1, get_star_2, get_star_3, get_gold_badge, round_rank);
    };
    struct Res : ResponseBodyBase {
        int fixed_gold = 0;
        int fixed_exp = 0;
        List<Common::RewardCurrencyData> reward_currency;
        List<Common::RewardGearData> reward_gear;
        int reward_friendship_gift_count = 0;
        // An index of 0 is also the initial value, so use the two optionals below to find out
        // whether there is a prize and of which kind.
        int roulette_reward_index = 0;
        std::optional<Common::RewardCurrencyData> roulette_reward_currency;
        std::optional<Common::RewardGearData> roulette_reward_gear;
        List<Common::SupporterExp> supporter_get_exp;
        std::optional<Common::AccidentalMissionData> get_mission;
        int pass_point = 0;
        FIELDS_AFTER(ResponseBodyBase, fixed_gold, fixed_exp, reward_currency, reward_gear,
                     reward_friendship_gift_count, roulette_reward_index, roulette_reward_currency,
                     roulette_reward_gear, supporter_get_exp, get_mission, pass_point);
    };
};

struct GetStarBadgeRewardPacket {
    static constexpr int Id = static_cast<int>(PacketList::GetStarBadgeReward);
    struct Req : RequestBodyBase {
        int episode_index = 0;
        int reward_index = 0;
        // The empty braces matter: they value-initialise the member, which gives zero for an enum,
        // where a plain declaration would leave it indeterminate.
        StarBadgeType get_type{};
        FIELDS_AFTER(RequestBodyBase, episode_index, reward_index, get_type);
    };
    struct Res : ResponseBodyBase {
        List<Common::RewardCurrencyData> reward_currency;
        List<Common::RewardGearData> reward_gear;
        List<Common::PostData> reward_post;
        // Check for 0 before looking the supporter up, since 0 stands for no unlock and not for an
        // entry.
        int reward_suppoter = 0;  ///< a supporter that the reward unlocks, or 0
        FIELDS_AFTER(ResponseBodyBase, reward_currency, reward_gear, reward_post, reward_suppoter);
    };
};

struct EpisodeContinuityStartPacket {
    static constexpr int Id = static_cast<int>(PacketList::EpisodeContinuityStart);
    struct Req : RequestBodyBase {
        int index = 0;
        // The count is fixed in the request that starts the run and is 0 unless set, so the caller
        // has to fill it in.
        int continuity_count = 0;
        FIELDS_AFTER(RequestBodyBase, index, continuity_count);
    };
    struct Res : ResponseBodyBase {
        // EpisodeDataPacket's response has a field of the same name and type, so the start of a
        // run can also be read when the state is loaded again.
        Engine::DateTime start_time;
        int remain_energy = 0;
        Engine::DateTime energy_make_date;  ///< start of the running recharge period
        FIELDS_AFTER(ResponseBodyBase, start_time, remain_energy, energy_make_date);
    };
};

struct EpisodeContinuityDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::EpisodeContinuityData);
    struct Req : RequestBodyBase {
        // The first value is therefore 0 and the third is 2; a caller that counts from one has to
        // subtract 1.
        int min = 0;  ///< counted from zero
        int round_count = 0;
        FIELDS_AFTER(RequestBodyBase, min, round_count);
    };
    struct Res : ResponseBodyBase {
        List<Common::ContinuityFishingReward> continuity_fishing_rewards;
        int reward_gold = 0;
        int reward_exp = 0;
        // One number for supporter experience, where the completion below lists it per supporter.
        // Likewise gear is only counted here, while the completion brings the gear records.
        int reward_supporter_exp = 0;
        int reward_gear_count = 0;
        // Declared as plain text, so its layout is not described by this body, and whoever uses it
        // has to interpret it. It starts out empty.
        std::string event_value;
        FIELDS_AFTER(ResponseBodyBase, continuity_fishing_rewards, reward_gold, reward_exp, reward_supporter_exp,
                     reward_gear_count, event_value);
    };
};

struct EpisodeContinuityCompletePacket {
    static constexpr int Id = static_cast<int>(PacketList::EpisodeContinuityComplete);
    struct Req : RequestBodyBase {
        // False unless the caller sets it, so an untouched request does not ask for immediate
        // completion.
        bool is_now = false;
        FIELDS_AFTER(RequestBodyBase, is_now);
    };
    struct Res : ResponseBodyBase {
        List<Common::RewardGearData> reward_gear;
        int reward_gold = 0;
        int reward_exp = 0;
        List<Common::SupporterExp> supporter_get_exp;
        int remain_energy = 0;
        int remain_pearl = 0;
        int remain_count = 0;
        std::string event_value;
        FIELDS_AFTER(ResponseBodyBase, reward_gear, reward_gold, reward_exp, supporter_get_exp, remain_energy,
                     remain_pearl, remain_count, event_value);
    };
};

// Adds nothing to either base, so neither the request nor the response says which fish is meant.
struct EpisodeHoldFishPacket {
    static constexpr int Id = static_cast<int>(PacketList::EpisodeHoldFish);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {};
};

}  // namespace Lurewick::Packet
