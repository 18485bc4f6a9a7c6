#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/packet/records/Common.h"
#include "net/packet/records/MatchResult.h"

// The records that messages of the match protocol carry as JSON. Field names are the keys, misspelt ones included.
namespace Lurewick {

class AvatarModel;

/// One player's profile and, where it is received, that player's running state.
struct MatchUserData {
    /// Starts a match's profile; keeps m_equipType and hostMemberId.
    void SetUserData(int64_t userSn, std::string nickName, std::string country, int level, int mcIndex, int rank,
                     int rankPoint, int winCount, float winRate, float skillValue, const AvatarModel& avatar);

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

/// The final ranking, in the server's order.
struct RankInfo {
    std::vector<Quillon::FinghtingResultData> rank;
    FIELDS(rank);
};

}  // namespace Lurewick
