/*
 * Fills a player's match profile from single values and ready-made avatar lists, with no need of
 * the avatar model.
 */
#include "net/match/records/MatchRecords.h"

namespace Lurewick {

// The record is replaced as a whole: running values such as skillPoint or totalFishWeight return
// to zero, and the two fields copied from the old record are kept. Strings and lists are taken by
// value and moved in, so a caller can move its own.
void MatchUserData::SetUserData(int64_t userSn, std::string nickName, std::string country, int level, int mcIndex,
                                int rank, int rankPoint, int winCount, float winRate, float skillValue,
                                std::vector<Packet::Common::AvatarPartsData> avatarParts,
                                std::vector<Packet::Common::AvatarScriptData> avatarScripts) {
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
             .avatarPartsList = std::move(avatarParts),
             .avatarScriptList = std::move(avatarScripts)};
}

}  // namespace Lurewick
