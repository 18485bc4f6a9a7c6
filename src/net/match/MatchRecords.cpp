/*
 * Fills a player's match profile from single values and an avatar model, which supplies the part
 * and script lists.
 */
#include "net/match/MatchRecords.h"

#include "screens/avatar/AvatarModel.h"

namespace Lurewick {

// Assigns a whole new record, so fields not named, such as fishCount and isLoaded, fall back to
// their defaults. m_equipType and hostMemberId survive because they are read before the assignment
// happens.
void MatchUserData::SetUserData(int64_t userSn, std::string nickName, std::string country, int level, int mcIndex,
                                int rank, int rankPoint, int winCount, float winRate, float skillValue,
                                const AvatarModel& avatar) {
    *this = {.userSn = userSn,
             .nickName = std::move(nickName),
             .country = std::move(country),
             .level = level,
             .m_equipType = m_equipType,
             .mcIndex = mcIndex,
             .hostMemberId = hostMemberId,
             .rank = rank,
             .rankPoint = rankPoint,
             .winCount = winCount,
             .winRate = winRate,
             .isConnected = true,
             .skillValue = skillValue,
             .avatarPartsList = avatar.ToPartsList(),
             .avatarScriptList = avatar.ToScriptList()};
}

}  // namespace Lurewick
