#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/packet/records/Common.h"
#include "net/packet/records/MatchResult.h"

// The records that messages of the match protocol carry as JSON. Field names are the keys, misspelt ones included.
namespace Lurewick {

/// One player's profile and, where it is received, that player's running state.
struct MatchUserData {
    /// Starts a match's profile, with the avatar's parts and lines; keeps m_equipType and hostMemberId.
    void SetUserData(int64_t userSn, std::string nickName, std::string country, int level, int mcIndex, int rank,
                     int rankPoint, int winCount, float winRate, float skillValue,
                     std::vector<Packet::Common::AvatarPartsData> avatarParts,
                     std::vector<Packet::Common::AvatarScriptData> avatarScripts);

    int64_t userSn = 0;
    std::string nickName;
    std::string country;
    int level = 0;
    int m_equipType = 0;
    int mcIndex = 0;
    int hostMemberId = 0;
    int rank = 0;
    int rankPoint = 0;
    int winCount = 0;
    float winRate = 0;
    bool isLoaded = false;
    bool isConnected = false;
    int skillPoint = 0;
    int fightingState = 0;
    int fishCount = 0;
    float fishMaxWeight = 0;
    float fishMaxLength = 0;
    float totalFishWeight = 0;
    float totalFishLength = 0;
    float skillValue = 0;
    std::vector<Packet::Common::AvatarPartsData> avatarPartsList;
    std::vector<Packet::Common::AvatarScriptData> avatarScriptList;
    FIELDS(userSn, nickName, country, level, m_equipType, mcIndex, hostMemberId, rank, rankPoint, winCount, winRate,
           isLoaded, isConnected, skillPoint, fightingState, fishCount, fishMaxWeight, fishMaxLength, totalFishWeight,
           totalFishLength, skillValue, avatarPartsList, avatarScriptList);
};

/// One matched player, as the server lists it.
struct UserNickname {
    int64_t user_sn = 0;
    std::string nick_name;
    std::string country;
    FIELDS(user_sn, nick_name, country);
};

/// Every player of a formed match, the receiver included.
struct MatchingUserInfo {
    std::vector<UserNickname> nickname_datas;
    FIELDS(nickname_datas);
};

/// fish_index, fish_length and fish_weight, as in the game server's answers.
using SpwanFishData = Packet::Common::FishSizeData;

/// The fish of one bite. The first decides whether it counts as the target fish.
struct SpwanFishInfo {
    std::vector<SpwanFishData> fish_datas;
    FIELDS(fish_datas);
};

/// The final ranking, in the server's order.
struct RankInfo {
    std::vector<Quillon::FinghtingResultData> rank;
    FIELDS(rank);
};

}  // namespace Lurewick
