/*
 * Builds an angler from a friend's server record and resets what a round gathers: the tally of
 * goal values and the rewards. A serial number of 0 marks an angler as an empty slot, and the
 * tally is keyed by the same serial numbers.
 */
#include "state/cooperation/CooperationModels.h"

#include "MasterData/AccountTables.h"
#include "kit/LocalizeHelper.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

UserCooperationModel::UserCooperationModel(const Common::CooperateFriendInfoData& info)
    : UserSn(info.friend_sn),
      Nickname(info.user_nickname),
      CountryCode(info.country.empty() ? "kr" : info.country),
      Avatar(info.avatar_parts_datas, info.avatar_script_datas),
      GearIndex(info.gear_index),
      GearExp(info.gear_exp),
      Intimacy(info.intimacy),
      CooperateFriendInfo(info) {
    if (const Account* level = TableExtension::GetItemByExp(Account::Manager, info.user_exp)) Level = level->Level;
    // The first supporter of the Mc category is taken. A friend without one gets the first row of
    // the supporter table instead, so the pointer is set either way.
    const auto mc =
        std::ranges::find(info.supporter_datas, SupporterCategory::Mc, &Common::SupporterData::supporter_type);
    SupporterModel = mc != info.supporter_datas.end()
                         ? std::make_shared<Lurewick::SupporterModel>(*mc)
                         : std::make_shared<Lurewick::SupporterModel>(Supporter::Manager.Values().at(0));
}

// IsEmpty looks at the serial number alone, so level, avatar and the other fields keep their old
// values.
void UserCooperationModel::Clear() {
    UserSn = 0;
    Nickname.clear();
    IsEquipped = false;
}

std::string CooperateRoundModel::GetRoundName() const { return LocalizeHelper::FromName(Data->NameTerm); }

void CooperateAnalytics::Reset(const std::vector<int64_t>& userSn) {
    // The MVP goes too: a round in which nobody reaches a goal must not report the last round's.
    *this = {};
    // Each angler needs an entry from the start, because CheckRoundMissionState looks it up with
    // at(), which throws for a missing key.
    for (const int64_t angler : userSn) GoalValue[angler] = 0;
}

float CooperateAnalytics::TotalGoalValue() const {
    float total = 0;
    for (const auto& [angler, value] : GoalValue) total += value;
    return total;
}

void CooperateFightingRewards::Clear() {
    ClearRewards();
    FriendExps.clear();
}

}  // namespace Lurewick
