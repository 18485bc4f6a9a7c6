/*
 * Pairs the request and response bodies of the battle calls: reading the stage, buying cola,
 * starting, being given a battle server, and reading results and ranks. The records hold only
 * data, and each packet ties its Req and Res to one PacketList number through a compile-time Id.
 * FIELDS_AFTER is given the base record first and then the members by name, so a new member has to
 * be added to that list as well as declared.
 */
#pragma once

#include "net/packet/records/Common.h"
#include "net/packet/records/MatchResult.h"

namespace Lurewick::Packet {

struct BattleStageDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::BattleStageData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        // BattleStartPacket::Req has a field of the same name, so a start says which stage it is
        // for. SERVER_ERROR has a code for a stage index that has changed, so an index kept from
        // an earlier response may be out of date.
        int bs_index = 0;
        int target_fish_index = 0;
        int remain_cola = 0;
        Engine::DateTime cola_make_date;
        int remain_free_cola = 0;
        int free_play_count = 0;
        int cola_buy_count = 0;
        FIELDS_AFTER(ResponseBodyBase, bs_index, target_fish_index, remain_cola, cola_make_date, remain_free_cola,
                     free_play_count, cola_buy_count);
    };
};

struct BattleStartPacket {
    static constexpr int Id = static_cast<int>(PacketList::BattleStart);
    struct Req : RequestBodyBase {
        int bs_index = 0;
        bool is_pay = false;
        FIELDS_AFTER(RequestBodyBase, bs_index, is_pay);
    };
    // Adds no cola count; among these packets that count travels in BattleStageDataPacket::Res.
    struct Res : ResponseBodyBase {};
};

struct BuyColaPacket {
    static constexpr int Id = static_cast<int>(PacketList::BuyCola);
    struct Req : RequestBodyBase {
        bool is_pearl = false;
        FIELDS_AFTER(RequestBodyBase, is_pearl);
    };
    struct Res : ResponseBodyBase {
        // Both balances start at 0, so a 0 alone does not tell an empty balance from one that was
        // never filled in.
        int remain_pearl = 0;
        int remain_friendship_point = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_pearl, remain_friendship_point);
    };
};

struct BattleLastResultPacket {
    static constexpr int Id = static_cast<int>(PacketList::BattleLastResult);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        // The rows use the type that the battle server's announcement also uses, so a changed
        // field there affects both messages.
        List<Quillon::FinghtingResultData> rank;
        FIELDS_AFTER(ResponseBodyBase, rank);
    };
};

struct BattleMyRankDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::BattleMyRankData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int rank = 0;
        int win_count = 0;
        int play_count = 0;
        int rp = 0;  ///< rank points
        int achieve_tier_index = 0;
        Engine::DateTime season_end_date;
        FIELDS_AFTER(ResponseBodyBase, rank, win_count, play_count, rp, achieve_tier_index, season_end_date);
    };
};

struct BattleRankDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::BattleRankData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int64_t first_user_sn = 0;
        // Optional, so that having no gear record differs from having one full of default values.
        std::optional<Common::GearData> gear_data;
        List<Common::SupporterData> supporter_datas;
        List<Common::BattleRankData> all_rank;
        List<Common::BattleRankData> tier_rank;
        FIELDS_AFTER(ResponseBodyBase, first_user_sn, gear_data, supporter_datas, all_rank, tier_rank);
    };
};

struct BattleServerCheckPacket {
    static constexpr int Id = static_cast<int>(PacketList::BattleServerCheck);
    struct Req : RequestBodyBase {
        int is_retry = 0;
        int rp = 0;  ///< rank points
        FIELDS_AFTER(RequestBodyBase, is_retry, rp);
    };
    /// entry_key: the greeting of this game's next connection to the battle server, good once and for a short while.
    struct Res : ResponseBodyBase {
        int battle_port = 0;
        std::string entry_key;
        FIELDS_AFTER(ResponseBodyBase, battle_port, entry_key);
    };
};

}  // namespace Lurewick::Packet
