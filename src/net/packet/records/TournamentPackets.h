/*
 * Covers a tournament from its schedule and the player's own standing, through tickets, starting
 * and catching fish, to the ranking and the reward. Several steps, such as start, success,
 * complete and leave, answer with nothing beyond the base response. Figures they may affect, such
 * as ticket_count or my_rank, are therefore carried by the user data response instead.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct TournamentStageDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::TournamentStageData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int season_sn = 0;
        // Two date ranges travel side by side. All four values have the same type, so mixing up
        // the pairs still compiles.
        Engine::DateTime start_dt;
        Engine::DateTime end_dt;
        Engine::DateTime schedule_start_dt;
        Engine::DateTime schedule_end_dt;
        int reward_index = 0;
        // The braces value-initialise the field. Without them an enum member would hold an
        // indeterminate value in a default-initialised record.
        MasterData::TournamentState state{};
        MasterData::TournamentUserEntryState user_state{};
        List<Common::TournamentRankData> tournament_ranker;
        int rating = 0;
        // TournamentRankPacket::Res carries the same field beside its own ranking, so a ranking
        // and its refresh time can be renewed together without the rest of the stage data.
        Engine::DateTime rank_refresh_time;
        List<Common::TournamentScheduleData> schedule_datas;
        FIELDS_AFTER(ResponseBodyBase, season_sn, start_dt, end_dt, schedule_start_dt, schedule_end_dt, reward_index,
                     state, user_state, tournament_ranker, rating, rank_refresh_time, schedule_datas);
    };
};

struct TournamentUserDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::TournamentUserData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int target_fish_index = 0;
        int ticket_count = 0;
        Engine::DateTime ticket_make_date;
        int ticket_free_count = 0;
        int ticket_free_play_count = 0;
        int my_rank = 0;
        float fish_length = 0;
        float fish_weight = 0;
        int count = 0;
        int buy_count = 0;
        // The same row type as the rankings, so code that shows a ranking row can show a rival
        // too.
        List<Common::TournamentRankData> tournament_rival_info;
        int rating = 0;
        FIELDS_AFTER(ResponseBodyBase, target_fish_index, ticket_count, ticket_make_date, ticket_free_count,
                     ticket_free_play_count, my_rank, fish_length, fish_weight, count, buy_count, tournament_rival_info,
                     rating);
    };
};

struct TournamentStartPacket {
    static constexpr int Id = static_cast<int>(PacketList::TournamentStart);
    struct Req : RequestBodyBase {
        bool is_pay = false;
        FIELDS_AFTER(RequestBodyBase, is_pay);
    };
    struct Res : ResponseBodyBase {};
};

struct TournamentSuccessPacket {
    static constexpr int Id = static_cast<int>(PacketList::TournamentSuccess);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {};
};

struct TournamentGetFishPacket {
    static constexpr int Id = static_cast<int>(PacketList::TournamentGetFish);
    struct Req : RequestBodyBase {
        float casting_value = 0;  ///< the bite rate of the cast
        FIELDS_AFTER(RequestBodyBase, casting_value);
    };
    struct Res : ResponseBodyBase {
        // The request gives only the casting value and names no fish; the sizes come from the
        // server, and the list can hold none or several.
        List<Common::FishSizeData> fish_size;
        FIELDS_AFTER(ResponseBodyBase, fish_size);
    };
};

struct TournamentCompletePacket {
    static constexpr int Id = static_cast<int>(PacketList::TournamentComplete);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {};
};

struct TournamentLeavePacket {
    static constexpr int Id = static_cast<int>(PacketList::TournamentLeave);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {};
};

struct TournamentRankPacket {
    static constexpr int Id = static_cast<int>(PacketList::TournamentRank);
    struct Req : RequestBodyBase {
        // Season and state are sent together. A default-built request holds season 0 and the
        // state's zero value, so a sender has to fill in both.
        int season_sn = 0;
        MasterData::TournamentState tournament_state{};
        FIELDS_AFTER(RequestBodyBase, season_sn, tournament_state);
    };
    struct Res : ResponseBodyBase {
        List<Common::TournamentRankData> rank_data;
        Engine::DateTime rank_refresh_time;
        FIELDS_AFTER(ResponseBodyBase, rank_data, rank_refresh_time);
    };
};

// Neither body has members: the request does not say which reward is meant, and the response does
// not list what was given, unlike MissionRewardPacket.
struct TournamentGetRewardPacket {
    static constexpr int Id = static_cast<int>(PacketList::TournamentGetReward);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {};
};

struct TournamentBuyTicketPacket {
    static constexpr int Id = static_cast<int>(PacketList::TournamentBuyTicket);
    struct Req : RequestBodyBase {
        bool is_pearl = false;
        FIELDS_AFTER(RequestBodyBase, is_pearl);
    };
    struct Res : ResponseBodyBase {
        // The same two balances as in BuyColaPacket::Res, so both purchases can update a wallet in
        // one way.
        int remain_pearl = 0;
        int remain_friendship_point = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_pearl, remain_friendship_point);
    };
};

}  // namespace Lurewick::Packet
