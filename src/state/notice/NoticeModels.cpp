/*
 * Works out, for the areas whose answer takes more than a one-line test, whether the dot is on and
 * which alarms go to the navigation counter. NoticeViewModel writes the flags; the methods here
 * read them and build their result afresh on each call. The two constructors fill their maps up
 * front, because later lookups go through at and expect the entry to exist.
 */
#include "state/notice/NoticeModels.h"

#include "engine/core/Lists.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;

namespace {

// Keeps the alarms whose condition holds, in the order given; the length of the result is what the
// area adds to the counter.
NoticeModel::Alarms Raised(std::initializer_list<std::pair<bool, AlarmType>> candidates) {
    NoticeModel::Alarms alarms;
    for (const auto& [raised, alarm] : candidates) {
        if (raised) alarms.push_back(alarm);
    }
    return alarms;
}

}  // namespace

bool EquipmentNoticeModel::TotalState() const {
    return Lists::Any(UpgradableGears, [](int count) { return count > 0; }) || Lists::Contains(NewGears, true);
}

// A completed training hides the alarm for free points, so the two never come together: with both
// flags true the result is TrainingCompleted alone, which counts as 1.
NoticeModel::Alarms TrainingNoticeModel::CalculationNavigationNoticeCount() const {
    return Raised({{CompleteTraining, AlarmType::TrainingCompleted},
                   {AvailTraining && !CompleteTraining, AlarmType::NotUsingTrainingPoints}});
}

bool MailBoxNoticeModel::TotalState() const { return Lists::Contains(ReadMails, true); }

MissionNoticeModel::MissionNoticeModel()
    : NoticeModel(Menu | Navigation),
      MissionCompleteStateDict{{AlarmType::DailyCompleted, false},
                               {AlarmType::StoryCompleted, false},
                               {AlarmType::AccidentalCompleted, false},
                               {AlarmType::TutorialCompleted, false},
                               {AlarmType::AchievementsCompleted, false}} {}

bool MissionNoticeModel::TotalState() const { return Lists::Contains(MissionCompleteStateDict.Values(), true); }

// With DailyCompleted and StoryCompleted true and NewStoryMission set, the result holds three
// alarms.
NoticeModel::Alarms MissionNoticeModel::CalculationNavigationNoticeCount() const {
    Alarms alarms = Lists::Where(MissionCompleteStateDict.Keys(),
                                 [&](AlarmType type) { return MissionCompleteStateDict.at(type); });
    Lists::Append(alarms, Raised({{NewAccidentalMission, AlarmType::AcceptAccidental},
                                  {NewStoryMission, AlarmType::AcceptStory}}));
    return alarms;
}

// Max gets no entry, so a loop over the keys, such as the one in SetShopNoticeState, does not meet
// it.
ShopNoticeModel::ShopNoticeModel() : NoticeModel(Menu | Navigation) {
    for (const ShopTabCategory tab : EnumValues<ShopTabCategory>()) {
        if (tab != ShopTabCategory::Max) ShopNoticeDict[tab] = false;
    }
}

bool ShopNoticeModel::TotalState() const { return Lists::Contains(ShopNoticeDict.Values(), true); }

// A true value for any tab turns TotalState on, but just these two tabs add to the counter.
NoticeModel::Alarms ShopNoticeModel::CalculationNavigationNoticeCount() const {
    return Raised({{ShopNoticeDict.at(ShopTabCategory::Gear), AlarmType::ShopFreeGearBox},
                   {ShopNoticeDict.at(ShopTabCategory::Special), AlarmType::ShopSpecialReset}});
}

NoticeModel::Alarms MatchNoticeModel::CalculationNavigationNoticeCount() const {
    return Raised({{CanGetBoxReward, AlarmType::BattleBoxCompleted}});
}

NoticeModel::Alarms HomeEventNoticeModel::CalculationNavigationNoticeCount() const {
    return Raised(
        {{IsAvailCookingEvent, AlarmType::CookingExpBonus}, {IsAvailEpisodeReward, AlarmType::EpisodeReward}});
}

}  // namespace Lurewick
