/*
 * Keeps the notice models current and publishes their combined result as the menu dot, the
 * navigation counter and the mail dot. Other features report through the setters, which write a
 * flag; many then run one of the Check methods to recompute what is published. Flags that outlast
 * a session come in through SetBundleData and go out through GetBundle, while the home event dots
 * work on the saved bundle directly. The server's notices wait in a queue that GetSlideNoticeModel
 * empties before it turns to game tips.
 */
#include "state/notice/NoticeViewModel.h"

#include "MasterData/HomeTables.h"
#include "MasterData/TextTables.h"
#include "engine/core/Lists.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "online/TimeTool.h"
#include "state/BundleSystem.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/mail/MailViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

// Daily has no pair here: both lookups that use this table fall back to it when nothing matches.
constexpr std::array<std::pair<MissionCategory, AlarmType>, 4> CompletedAlarms{{
    {MissionCategory::Story, AlarmType::StoryCompleted},
    {MissionCategory::Accidental, AlarmType::AccidentalCompleted},
    {MissionCategory::Tutorial, AlarmType::TutorialCompleted},
    {MissionCategory::Achievements, AlarmType::AchievementsCompleted},
}};

/// Nothing for the tabs whose dot the catalogue does not decide.
std::optional<bool> HasSomethingNew(const ShopViewModel& shop, ShopTabCategory tab) {
    switch (tab) {
        case ShopTabCategory::Recommend:
            return !Lists::Any(shop.GetShopList(tab), [](const ShopModelPtr& product) {
                return product->Data->Category == ShopCategory::Recommend && product->IsLimit;
            });
        case ShopTabCategory::Special:
            return !Lists::Any(shop.GetSpecialShopList(), [](const SpecialShopModelPtr& product) {
                return product->SpecialState == SpecialTabStateType::Current &&
                       product->PurchaseLimitCnt != product->Data->PurchaseLimitCounts;
            });
        // One product of the cooldown kind that is not at its limit is enough to light the dot.
        case ShopTabCategory::Gear:
            return Lists::Any(shop.GetShopList(tab), [](const ShopModelPtr& product) {
                return product->Data->PurchaseLimitConditionType == PurchaseLimitConditionType::CooltimeFreePurchase &&
                       !product->IsLimit;
            });
        // False rather than nothing, so a refresh of these tabs switches off a dot that
        // SetShopTabCategoryNotice had turned on.
        case ShopTabCategory::Currency:
        case ShopTabCategory::Consumable:
        case ShopTabCategory::Cook: return false;
        // SetTabCategoryNotice skips a tab without an answer, which leaves the value last set for
        // it in place.
        default: return std::nullopt;
    }
}

}  // namespace

// The models are reset before the training subscriptions are made, so nothing a callback writes is
// wiped afterwards. Assigning to the tuple replaces the contents in place.
void NoticeViewModel::Initialize() {
    _models = {};
    _slideList.clear();
    _gameTipRowIndex = 1;
    MailReactiveProperty.Set(false);
    SubscribeTrainingPoint();
}

// Both subscriptions belong to one owner, which is renewed on each call. The points and the
// training state arrive separately, so the second callback reads the current points itself.
void NoticeViewModel::SubscribeTrainingPoint() {
    const Owner owner = _trainingWatch.Renew(this);
    _statusVm->RemainStatusPoint().Subscribe(owner, [this](int points) {
        TrainingNoticeModel().AvailTraining = points != 0;
        CheckMenuState();
    });
    _statusVm->TrainingModel.TrainingStatus.Subscribe(owner, [this](const TrainingModel::Status& status) {
        const bool running = status.second == TrainingState::Start || status.second == TrainingState::Training;
        // With 3 points left, a status of Training gives false here, while Complete gives true
        // together with CompleteTraining; the alarm list then reports the completed training
        // alone.
        TrainingNoticeModel().AvailTraining = !running && _statusVm->RemainStatusPoint().Value() != 0;
        TrainingNoticeModel().CompleteTraining = status.second == TrainingState::Complete;
        // The training area carries both bits, so the menu dot and the counter are recomputed
        // together.
        CheckMissionState();
    });
}

void NoticeViewModel::SetBundleData(Bundle::NotificationBundle bundle) {
    BroadcastModeNoticeModel().ShowedRoundNumber = bundle.Indexes;
    UserInfoNoticeModel().IsNotification = bundle.IsUserInfoNotification;
    FriendNoticeModel().IsNotification = bundle.IsFriendsInfoNotification;
    MailBoxNoticeModel().IsNotification = bundle.IsMailBoxNotification;
    // Moved last, because the lines above still read from the parameter. The member also keeps the
    // fields that no model holds, such as the dates of the home event dots.
    _notificationBundle = std::move(bundle);
    CheckMenuState();
    CheckMailState();
}

// Writes the live flags back over the stored bundle before returning it, since setters change the
// models and not the bundle. The home event fields need no copy: their dots refer straight into
// the bundle.
Bundle::NotificationBundle NoticeViewModel::GetBundle() {
    _notificationBundle.Indexes = BroadcastModeNoticeModel().ShowedRoundNumber;
    _notificationBundle.IsUserInfoNotification = UserInfoNoticeModel().IsNotification;
    _notificationBundle.IsFriendsInfoNotification = FriendNoticeModel().IsNotification;
    _notificationBundle.IsMailBoxNotification = MailBoxNoticeModel().IsNotification;
    return _notificationBundle;
}

// The reference must point at the flag inside its model, not at a copy. exchange stores the new
// value before the save starts and returns the old one, so setting true over true writes nothing
// to storage.
void NoticeViewModel::SetSavedFlag(bool& flag, bool value) {
    if (std::exchange(flag, value) != value) _bundleSystem->SaveNoticeData();
}

// The menu dot and the navigation counter

std::vector<const NoticeModel*> NoticeViewModel::AllModels() const {
    // The pointers refer to the elements of _models, so they are for immediate use and end with
    // this object. The order is that of the tuple, which is also the order in which areas add
    // their alarms.
    return std::apply([](const auto&... models) { return std::vector<const NoticeModel*>{&models...}; }, _models);
}

void NoticeViewModel::CheckMenuState() {
    MenuReactiveProperty.Set(Lists::Any(
        AllModels(), [](const NoticeModel* model) { return model->IsMenuPopupNotice() && model->TotalState(); }));
}

// The list is rebuilt from nothing and is complete before the count is published, so a subscriber
// that reads AlarmTypes finds it in step with the number. A completed training, a completed daily
// mission and a new story mission give 3.
void NoticeViewModel::CheckNavigationNoticeAmount() {
    AlarmTypes.clear();
    for (const NoticeModel* model : AllModels()) {
        if (model->IsNavigationNotice()) Lists::Append(AlarmTypes, model->CalculationNavigationNoticeCount());
    }
    NavigationNoticeCount.Set(static_cast<int>(AlarmTypes.size()));
}

void NoticeViewModel::CheckMissionState() {
    CheckMenuState();
    CheckNavigationNoticeAmount();
}

// The server's notices

WaitForResponse<NoticeDataPacket::Res> NoticeViewModel::RequestNoticeData() {
    // Both lists of the answer are merged and ordered by create_date, then replace the queue. A
    // failed request leaves the old queue as it was.
    return Send<NoticeDataPacket>().OnSuccess(this, [this](const auto& response) {
        std::vector<Common::NoticeData> notices = response.notice_datas;
        Lists::Append(notices, response.slide_notice_datas);
        _slideList.clear();
        for (const auto& notice : Lists::SortedBy(notices, &Common::NoticeData::create_date)) {
            // A notice whose type has no row in the Notice table is dropped here.
            const auto isItsRow = [&](const Notice* row) { return row->NoticeType == notice.notice_type; };
            if (Notice::Manager.Find(isItsRow)) _slideList.emplace_back(notice);
        }
    });
}

WaitForResponse<AlarmCheckPacket::Res> NoticeViewModel::RequestAlarmCheck() {
    return Send<AlarmCheckPacket>({.user_sn = _playerVm->UserSerialNumber})
        .OnSuccess(this, [this](const auto& response) {
            // These three setters save only when their flag changes, so an answer equal to the
            // present state causes no save.
            SetUserInfoNoticeState(response.guest_book);
            SetFriendNoticeState(response.friend_);
            SetMailBoxNoticeState(response.post);
        });
}

// Each call takes one notice out of the queue, so a notice is returned once. With the queue empty,
// the game tips take over.
SlideNoticeModel NoticeViewModel::GetSlideNoticeModel() {
    if (!_slideList.empty()) {
        SlideNoticeModel notice = std::move(_slideList.front());
        _slideList.pop_front();
        return notice;
    }
    // Tips form a chain: each row names the next, and the stored index moves on with every tip
    // returned. Initialize sets it back to 1, and notices in between do not move it.
    const Gametip* tip = Gametip::Manager.GetItemByIndex(_gameTipRowIndex);
    _gameTipRowIndex = tip->NextGametipId;
    return SlideNoticeModel(tip);
}

// Broadcast, match and cooperation

void NoticeViewModel::SetNewBroadcastNoticeState(bool value) {
    // No refresh follows, because the broadcast area carries neither the menu nor the navigation
    // bit.
    BroadcastModeNoticeModel().IsBroadcastNewEpisode = value;
}

void NoticeViewModel::SetReceivableRewardBroadcastNoticeState(bool value) {
    BroadcastModeNoticeModel().IsBroadcastReceivableReward = value;
}

bool NoticeViewModel::CheckedBroadcastRoundIndex(int index) const {
    return Lists::Contains(std::get<BroadcastNoticeModel>(_models).ShowedRoundNumber, index);
}

void NoticeViewModel::AddCheckedBroadcastRoundIndex(int index) {
    // Saves only when AddOnce reports a new entry, so showing the same round again costs nothing.
    if (Lists::AddOnce(BroadcastModeNoticeModel().ShowedRoundNumber, index)) _bundleSystem->SaveNoticeData();
}

// IsNewFish feeds neither the menu dot nor the alarm list, so nothing is recomputed.
void NoticeViewModel::SetNewTargetFishState(bool value) { MatchNoticeModel().IsNewFish = value; }

void NoticeViewModel::SetRewardBoxState(bool value) {
    MatchNoticeModel().CanGetBoxReward = value;
    // The match area is not part of the menu, so the counter is enough.
    CheckNavigationNoticeAmount();
}

void NoticeViewModel::SetChangeCooperationStageIndexes(bool value) { CooperationNotice().IsNewStage = value; }

// Gear and supporters

void NoticeViewModel::SetEquipmentUpgradableState(int index, int delta) {
    // A change to the count, not a new value: +1 twice and then -1 leaves 1, and the dot stays on.
    // The index is the FishType minus 1, from 0 to 3; at throws outside that range.
    EquipmentNoticeModel().UpgradableGears.at(index) += delta;
    CheckMenuState();
}

void NoticeViewModel::SetEquipmentNewGearState(int index, bool value) {
    EquipmentNoticeModel().NewGears.at(index) = value;
    CheckMenuState();
}

bool NoticeViewModel::HasEquipmentNotice(int index) const {
    // The type is written with its namespace because inside this class the bare name means the
    // accessor method. Reading the tuple directly also suits a const method.
    const auto& model = std::get<Lurewick::EquipmentNoticeModel>(_models);
    return model.UpgradableGears.at(index) != 0 || model.NewGears.at(index);
}

void NoticeViewModel::SetSuppoterNewNpcState(bool value) {
    SupporterNoticeModel().IsNewSupporters = value;
    CheckMenuState();
}

void NoticeViewModel::SetSupporterUpgradableState(int index) {
    if (Lists::AddOnce(SupporterNoticeModel().UpgradableSupporters, index)) CheckMenuState();
}

void NoticeViewModel::RemoveSupporterUpgradableState(int index) {
    // erase returns how many entries it removed, so an index that was not listed leaves the menu
    // dot alone.
    if (std::erase(SupporterNoticeModel().UpgradableSupporters, index)) CheckMenuState();
}

// Missions

void NoticeViewModel::SetMissionNotice(const MissionViewModel& missionVm) {
    // Asks the mission view model for all five states and refreshes once at the end, instead of
    // once for each category.
    auto& states = MissionNoticeModel().MissionCompleteStateDict;
    states[AlarmType::DailyCompleted] = missionVm.HasCompleteDailyMission();
    states[AlarmType::StoryCompleted] = missionVm.HasCompleteStoryMission();
    // Unlike the other categories, an accidental mission also counts while it is still in
    // progress.
    states[AlarmType::AccidentalCompleted] =
        missionVm.HasCompleteAccidentalMission() || missionVm.HasProgressAccidentalMission();
    states[AlarmType::TutorialCompleted] = missionVm.HasCompleteTutorialMission();
    states[AlarmType::AchievementsCompleted] = missionVm.HasCompleteAchievementsMission();
    CheckMissionState();
}

// Changes one category without asking the mission view model again. Story finds StoryCompleted in
// the table; Daily finds nothing and so lands on DailyCompleted.
void NoticeViewModel::SetCompletedMissionNoticeState(MissionCategory category, bool value) {
    const auto found = std::ranges::find(CompletedAlarms, category, &decltype(CompletedAlarms)::value_type::first);
    MissionNoticeModel()
        .MissionCompleteStateDict[found == CompletedAlarms.end() ? AlarmType::DailyCompleted : found->second] = value;
    CheckMissionState();
}

// The reverse of the lookup above: an alarm without a pair in the table, DailyCompleted among
// them, gives Daily.
MissionCategory NoticeViewModel::AlarmTypeToMissionCategory(AlarmType alarmType) {
    const auto found = std::ranges::find(CompletedAlarms, alarmType, &decltype(CompletedAlarms)::value_type::second);
    return found == CompletedAlarms.end() ? MissionCategory::Daily : found->first;
}

void NoticeViewModel::SetNewAccidentalMissionNotice(bool value) {
    MissionNoticeModel().NewAccidentalMission = value;
    CheckMissionState();
}

void NoticeViewModel::SetNewStoryMissionNotice(bool value) {
    MissionNoticeModel().NewStoryMission = value;
    CheckMissionState();
}

// Mail, profile and friends

void NoticeViewModel::SetMailBoxNoticeState(bool value) {
    SetSavedFlag(MailBoxNoticeModel().IsNotification, value);
    CheckMailState();
}

void NoticeViewModel::SetMailBoxState(MailCategory category, bool value) {
    // Categories start at 1 and the array at 0, hence the subtraction. None would give -1, so it
    // skips the write and just refreshes the mail dot.
    if (category != MailCategory::None) MailBoxNoticeModel().ReadMails.at(ToInt(category) - 1) = value;
    CheckMailState();
    if (!MailBoxNoticeModelTotalState()) MailBoxNoticeModel().IsNotification = false;
}

// The mail dot follows the number of mails held, not the flags in the model.
void NoticeViewModel::CheckMailState() { MailReactiveProperty.Set(_mailVm->TotalMailCount() != 0); }

void NoticeViewModel::SetUserInfoNoticeState(bool value) {
    SetSavedFlag(UserInfoNoticeModel().IsNotification, value);
    CheckMenuState();
}

void NoticeViewModel::SetFriendNoticeState(bool value) {
    SetSavedFlag(FriendNoticeModel().IsNotification, value);
    CheckMenuState();
}

void NoticeViewModel::SetFriendMissionCompleteState(bool value) {
    FriendNoticeModel().IsMissionComplete = value;
    CheckFriendState();
}

void NoticeViewModel::SetFriednResponseState(bool value) {
    FriendNoticeModel().NewRequestFriends = value;
    CheckFriendState();
}

// Can only switch the saved flag off, and only once both reasons are gone: with a completed
// mission still waiting, clearing the friend request keeps it on.
void NoticeViewModel::CheckFriendState() {
    if (!FriendNoticeModel().IsMissionComplete && !FriendNoticeModel().NewRequestFriends) SetFriendNoticeState(false);
}

// Fish collection and cooking

void NoticeViewModel::SetFishCollectionRewardBroadcast(int episode) {
    // Added once however often it is reported, so a repeated report does not lengthen the list.
    Lists::AddOnce(FishCollectionNoticeModel().RewardableBroadcastEpisode, episode);
}

void NoticeViewModel::SetFishCollectionRewardOversea(int episode) {
    Lists::AddOnce(FishCollectionNoticeModel().RewardableOverseaEpisode, episode);
}

void NoticeViewModel::RemoveFishCollectionRewardBroadcast(int episode) {
    std::erase(FishCollectionNoticeModel().RewardableBroadcastEpisode, episode);
}

void NoticeViewModel::RemoveFishCollectionRewardOversea(int episode) {
    std::erase(FishCollectionNoticeModel().RewardableOverseaEpisode, episode);
}

// Records the material itself and, separately, that its kind has something new. Types other than
// Fish all share the general flag.
void NoticeViewModel::SetNewMaterial(int index, FoodMaterialType type) {
    auto& model = CookingNoticeModel();
    model.NewMaterialIndexes.push_back(index);
    (type == FoodMaterialType::Fish ? model.IsNewFishMaterial : model.IsNewGeneralMaterial) = true;
}

// A query that uses up its answer: with index 7 added twice, two calls return true and the third
// false. Call it once for each display and keep the result.
bool NoticeViewModel::IsNewMaterial(int index) {
    auto& indexes = CookingNoticeModel().NewMaterialIndexes;
    const auto found = std::ranges::find(indexes, index);
    if (found == indexes.end()) return false;
    indexes.erase(found);
    return true;
}

void NoticeViewModel::DisableNewMaterialType(FoodMaterialType type) {
    auto& model = CookingNoticeModel();
    (type == FoodMaterialType::Fish ? model.IsNewFishMaterial : model.IsNewGeneralMaterial) = false;
}

// Shop

void NoticeViewModel::SetShopNoticeState() {
    // The keys are fixed at construction, and the loop changes values only.
    for (const ShopTabCategory tab : ShopNoticeModel().ShopNoticeDict.Keys()) SetTabCategoryNotice(tab);
}

void NoticeViewModel::SetTabCategoryNotice(ShopTabCategory tab) {
    if (const auto state = HasSomethingNew(*_shopVm, tab)) SetShopTabCategoryNotice(tab, *state);
}

// Sets the value whatever the catalogue says; the next SetTabCategoryNotice for this tab can
// overwrite it. The tab must have an entry, which Max has not.
void NoticeViewModel::SetShopTabCategoryNotice(ShopTabCategory tab, bool value) {
    ShopNoticeModel().ShopNoticeDict.at(tab) = value;
    CheckMissionState();
    _bundleSystem->SaveNoticeData();
}

bool NoticeViewModel::GetShopCategoryNotice(ShopTabCategory tab) const {
    return std::get<Lurewick::ShopNoticeModel>(_models).ShopNoticeDict.at(tab);
}

// Home events

/// A dot that shows once in each game day.
struct NoticeViewModel::DailyDot {
    // The members are references: isOn lies in the home event model, the other two in the saved
    // bundle. Passing the struct by value therefore still changes the originals.
    bool& isOn;
    bool& isDismissed;
    DateTime& dismissDate;
};

NoticeViewModel::DailyDot NoticeViewModel::CookingEventDot() {
    return {HomeEventNoticeModel().IsAvailCookingEvent, _notificationBundle.IsCheckedCookingEventNotice,
            _notificationBundle.CookingEventNoticeCheckDate};
}

NoticeViewModel::DailyDot NoticeViewModel::EpisodeRewardDot() {
    return {HomeEventNoticeModel().IsAvailEpisodeReward, _notificationBundle.IsEpisodeRewardEventNotification,
            _notificationBundle.EpisodeRewardEventNoticeCheckDate};
}

void NoticeViewModel::SetDailyDot(DailyDot dot, bool available) {
    // A report that matches what is shown ends here, so repeated calls neither save nor recount.
    if (available == dot.isOn) return;
    if (available) {
        if (!dot.isDismissed || !TimeTool::IsOverDay(dot.dismissDate)) ActivateDailyDot(dot);
        return;
    }
    // The date is stamped only when the dot goes from not dismissed to dismissed; one that is
    // already dismissed keeps its earlier date.
    if (!std::exchange(dot.isDismissed, true)) dot.dismissDate = NetworkService::Now();
    dot.isOn = false;
    CheckNavigationNoticeAmount();
    _bundleSystem->SaveNoticeData();
}

// Turns the dot on without looking at an earlier dismissal, and clears that mark. SetDailyDot
// makes its checks before it calls this; the two Active methods come here directly.
void NoticeViewModel::ActivateDailyDot(DailyDot dot) {
    dot.isDismissed = false;
    dot.isOn = true;
    CheckNavigationNoticeAmount();
    _bundleSystem->SaveNoticeData();
}

void NoticeViewModel::SetCookingExpEventNotice(bool available) { SetDailyDot(CookingEventDot(), available); }

void NoticeViewModel::SetEpisodeRewardEventNotice(bool available) { SetDailyDot(EpisodeRewardDot(), available); }

void NoticeViewModel::ActiveCookingExpEventNotice() { ActivateDailyDot(CookingEventDot()); }

void NoticeViewModel::ActiveEpisodeRewardEventNotice() { ActivateDailyDot(EpisodeRewardDot()); }

}  // namespace Lurewick
