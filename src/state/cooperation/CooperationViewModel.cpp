/*
 * Runs the cooperation mode from the list of rounds to the payout. A data request brings the
 * stages and friends, from which the round models and the sorted friend list are built. Friends
 * are then seated in three slots, and beginning a round turns the player and the seated friends
 * into the angler list that keys the goal tally. Landed goal fish add to that tally, which decides
 * the goals and the MVP sent on completion. Seats and lists share the same angler objects, so
 * blanking one through a slot shows everywhere. Most round queries fall back on the selected round
 * and throw without one.
 */
#include "state/cooperation/CooperationViewModel.h"

#include <tuple>

#include "MasterData/FishTables.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "kit/FishUnitTool.h"
#include "kit/LocalizeHelper.h"
#include "online/Packet.h"
#include "state/BundleSystem.h"
#include "state/ItemViewModel.h"
#include "state/ModeGates.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/avatar/AvatarThumbnailGenerator.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/fight/BitingFishGenerator.h"
#include "state/fight/FightingViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

// Must equal the number of CooperationUserSlot names, since a slot's enum value is used as its
// index into the list of companions.
constexpr size_t SlotCount = 3;

enum class Measure { None, Length, Count, Weight };

// Groups the goal types by what a fish adds to them. Single and summed lengths share one measure,
// so both are added up alike; a goal type not listed here gives None, which contributes 0 and has
// no text.
Measure MeasureOf(const CooperateMode* round) {
    switch (round->GoalType) {
        case GoldBadgeRequire::GoalFishLength:
        case GoldBadgeRequire::GoalFishSumlength: return Measure::Length;
        case GoldBadgeRequire::GoalFishCounts: return Measure::Count;
        case GoldBadgeRequire::GoalFishSumweight:
        case GoldBadgeRequire::GetStar3: return Measure::Weight;
    }
    return Measure::None;
}

std::string AmountText(const CooperateMode* round, float value) {
    switch (MeasureOf(round)) {
        case Measure::Length: return FishUnitTool::ToFishLengthString(value);
        case Measure::Count: return FormatValue(value);
        case Measure::Weight: return FishUnitTool::ToWeightString(value);
        default: return "";
    }
}

// Puts the amount into the localized sentence for its measure. The early return matters because
// the choice of term below treats whatever is neither length nor weight as a count.
std::string GoalText(const CooperateMode* round, float value) {
    const Measure measure = MeasureOf(round);
    if (measure == Measure::None) return "";
    const char* term = measure == Measure::Length   ? "SUI000509"
                       : measure == Measure::Weight ? "SUI000510"
                                                    : "SUI000511";
    return Format(LocalizeHelper::FromUI(term), AmountText(round, value));
}

// Adds up the entries of one currency, which may occur several times: Gold 100, Exp 30 and Gold 50
// give 150 for Gold, and 0 for a currency that is not in the list.
int SumOf(const std::vector<Common::RewardCurrencyData>& rewards, CurrencyType type) {
    int sum = 0;
    for (const auto& reward : rewards) sum += reward.currency_type == type ? reward.currency_count : 0;
    return sum;
}

// Keeps the models with a serial number, in their order. It serves the friend list as well as the
// slots, because ResetOtherUserData can leave blanked models in both.
std::vector<UserCooperationModelPtr> Seated(const std::vector<UserCooperationModelPtr>& slots) {
    return Lists::Where(slots, std::not_fn(&UserCooperationModel::IsEmpty));
}

}  // namespace

/// A new visit of the title may bring another account: the rounds, friends and flags of the last one go. The saved
/// stage list is loaded after this.
void CooperationViewModel::Initialize() {
    RewardBox = {};
    Analytics = {};
    RoundModels.clear();
    SelectedRoundModel = nullptr;
    CooperateAllFriendDatas.clear();
    *MyUserCooperationModel = {};
    RemainCount = 0;
    StageIndexList.reset();
    IsShopRecommendPop = false;
    AllUserCooperationModelList.clear();
    // Resizing alone would leave null pointers in new places and the last visit's friends in old
    // ones. Each slot gets its own empty model, because the slot methods dereference the pointer
    // without a check.
    OtherUserCooperationModelList.resize(SlotCount);
    for (UserCooperationModelPtr& slot : OtherUserCooperationModelList) slot = std::make_shared<UserCooperationModel>();
}

// Without a saved list, the next data answer that offers a stage raises the notice about changed
// stages.
void CooperationViewModel::SetBundleData(Bundle::CooperationBundle bundle) {
    StageIndexList = std::move(bundle.LastStageIndexes);
}

Bundle::CooperationBundle CooperationViewModel::GetBundle() { return {.LastStageIndexes = StageIndexList}; }

// Rounds

/// The selected round's row for anything but a cooperation round.
const CooperateMode* CooperationViewModel::RowOf(const EpisodeRoundModelPtr& round) const {
    // A null pointer also fails this cast, which is how callers ask for the selected round with
    // RowOf(nullptr).
    if (const auto own = std::dynamic_pointer_cast<CooperateRoundModel>(round)) return own->Data;
    if (!SelectedRoundModel) throw std::logic_error("No cooperation round is selected");
    return SelectedRoundModel->Data;
}

// Walks the rounds by rising stage index. The first is taken whatever its state, then each
// unlocked one replaces it: with 1 and 4 locked and 2 and 3 unlocked the result is 3, and with all
// locked it is 1.
CooperateRoundModelPtr CooperationViewModel::PlayableLastRoundModel() const {
    CooperateRoundModelPtr last;
    for (const auto& [index, round] : RoundModels) {
        if (!last || round->IsUnlock) last = round;
    }
    return last;
}

// An index that is not on offer throws std::out_of_range from GetRound, and the selection stays as
// it was.
void CooperationViewModel::SetRound(int roundIndex) { SetRound(GetRound(roundIndex)); }

// Null or a round of another mode clears the selection, and the goal fish set before then remains.
void CooperationViewModel::SetRound(const EpisodeRoundModelPtr& roundModel) {
    SelectedRoundModel = std::dynamic_pointer_cast<CooperateRoundModel>(roundModel);
    if (SelectedRoundModel) SetTargetFishNameTerm(SelectedRoundModel);
}

void CooperationViewModel::SetTargetFishNameTerm(const EpisodeRoundModelPtr& round) {
    SetGoalFishParam(RowOf(round)->GoalFishIndex);
}

// Unlocks all rounds whose badge need is met, not just the following one. The flag is only ever
// switched on here, so a round that is already open stays open.
void CooperationViewModel::SetNextRound() {
    const int goldBadges = _episodeVm->GetTotalGoldBadgeAmount();
    for (const auto& [index, round] : RoundModels) round->IsUnlock |= round->Data->NeedGoldBadgeAmounts <= goldBadges;
}

std::string CooperationViewModel::GetSelectedEpisodeName() const {
    return LocalizeHelper::FromName(RowOf(nullptr)->NameTerm);
}

const Fish* CooperationViewModel::GetSelectedEpisodeRoundGoalFishData() const {
    return Fish::Manager.GetItemByIndex(RowOf(nullptr)->GoalFishIndex);
}

// The angler list has to be filled before this, since the tally gets one entry per serial number
// in it.
void CooperationViewModel::ResetRoundState() {
    RewardBox.Clear();
    Analytics.Reset(Lists::Map(AllUserCooperationModelList, &UserCooperationModel::UserSn));
}

// Reaching the required value exactly is enough.
bool CooperationViewModel::EnoughSkillValue(int skillValue) const {
    return _statusVm->UserStatusModel.SkillValue >= static_cast<float>(skillValue);
}

std::string CooperationViewModel::CompareSkillValueColorCode(int skillValue) const {
    return EnoughSkillValue(skillValue) ? EnoughSkillValueColorCode : NotEnoughSkillValueColorCode;
}

bool CooperationViewModel::CheckEnterableState() const {
    return _episodeVm->GetTotalGoldBadgeAmount() >= ModeGates::OpenCooperationPageBadgeCount;
}

// Goals

float CooperationViewModel::GetGoalContribution(const Common::FishSizeData& fish) const {
    switch (MeasureOf(RowOf(nullptr))) {
        case Measure::Length: return fish.fish_length;
        case Measure::Count: return 1;
        case Measure::Weight: return fish.fish_weight;
        default: return 0;
    }
}

// Requires an angler seeded by ResetRoundState; at() throws for another serial number, which also
// means the tally is not empty when the maximum is sought. With goals of 10, 20 and 30, a player
// at 8 and a friend at 5 make 13 together: the first goal is reached and the player is the MVP.
void CooperationViewModel::CheckRoundMissionState(int64_t userSn, float value) {
    Analytics.GoalValue.at(userSn) += value;
    const std::vector<float>& goals = RowOf(nullptr)->GoalValue;
    // Goals are measured against the sum of all anglers, and once reached they stay reached. The
    // two bounds allow for a row with fewer goals than flags, or more.
    for (size_t i = 0; i < Analytics.IsGoal.size() && i < goals.size(); ++i)
        Analytics.IsGoal[i] |= Analytics.TotalGoalValue() >= goals[i];

    // Of equals the first wins, and that is the player.
    const auto best = std::ranges::max_element(Analytics.GoalValue, {}, [](const auto& entry) { return entry.second; });
    // Until a goal is reached there is no MVP, however much the best angler has contributed.
    const bool anyGoal = Lists::Contains(Analytics.IsGoal, true);
    Analytics.MvpUserSn = anyGoal ? best->first : 0;
    Analytics.IsMvp = anyGoal && best->first == _playerVm->UserSerialNumber;
}

// A round without a measurable goal lists just the MVP mission.
std::vector<std::string> CooperationViewModel::RoundMissionString(const EpisodeRoundModelPtr& round) const {
    const CooperateMode* row = RowOf(round);
    std::vector<std::string> missions{LocalizeHelper::FromUI("SUI000518")};
    if (MeasureOf(row) == Measure::None) return missions;
    for (const float goal : row->GoalValue) missions.push_back(GoalText(row, goal));
    return missions;
}

std::string CooperationViewModel::GetRoundBadgeConditionString(const CooperateRoundModelPtr& round) const {
    const CooperateMode* row = RowOf(round);
    return row->GoalValue.empty() ? "" : GoalText(row, row->GoalValue.front());
}

// Picks the first goal not yet passed, or the last one when all are. With goals of 10, 20 and 30,
// a value of 12 gives 20, exactly 20 still gives 20, and 35 gives 30.
std::string CooperationViewModel::GetNextRoundMissionString(float missionValue) const {
    const CooperateMode* row = RowOf(nullptr);
    if (row->GoalValue.empty()) return "";
    const auto ahead = Lists::Where(row->GoalValue, [&](float goal) { return goal >= missionValue; });
    return GoalText(row, ahead.empty() ? row->GoalValue.back() : ahead.front());
}

std::string CooperationViewModel::NowMissionString() const {
    return AmountText(RowOf(nullptr), Analytics.TotalGoalValue());
}

// Companions

void CooperationViewModel::SetTopMostUserData() {
    // Blanked friends are left out, or an empty model could be marked as equipped and take up a
    // slot.
    auto strongest = Lists::SortedBy(Seated(CooperateAllFriendDatas),
                                     [](const auto& user) { return -user->StatusModel.SkillValue; });
    if (strongest.size() > SlotCount) strongest.resize(SlotCount);
    // Those who are seated already stand up first, or their old slot would take their new mark along.
    for (const CooperationUserSlot slot : EnumValues<CooperationUserSlot>()) {
        if (Lists::Contains(strongest, OtherUserCooperationModelList.at(ToInt(slot)))) RemoveOtherUser(slot);
    }
    for (int slot = 0; const UserCooperationModelPtr& user : strongest)
        ChangeOtherUser(static_cast<CooperationUserSlot>(slot++), user);
}

// The old occupant leaves before the new mark is set. In the other order, seating a friend again
// in the same slot would end with the friend unmarked.
void CooperationViewModel::ChangeOtherUser(CooperationUserSlot slot, UserCooperationModelPtr model) {
    RemoveOtherUser(slot);
    model->IsEquipped = true;
    OtherUserCooperationModelList.at(ToInt(slot)) = std::move(model);
}

// The slot receives a fresh model instead of having its occupant cleared, so the friend keeps all
// data in the friend list and loses just the mark.
void CooperationViewModel::RemoveOtherUser(CooperationUserSlot slot) {
    std::exchange(OtherUserCooperationModelList.at(ToInt(slot)), std::make_shared<UserCooperationModel>())->IsEquipped =
        false;
}

bool CooperationViewModel::IsEmptySpace() const { return ToInt(EmptySlot()) >= 0; }

// The -1 is no named slot. Test it through IsEmptySpace before using the result, because as an
// index it makes at() throw.
CooperationUserSlot CooperationViewModel::EmptySlot() const {
    const auto& slots = OtherUserCooperationModelList;
    const auto found = std::ranges::find_if(slots, &UserCooperationModel::IsEmpty);
    return static_cast<CooperationUserSlot>(found == slots.end() ? -1 : found - slots.begin());
}

// Compares serial numbers, not pointers, because SetFriends builds new objects for the same
// friends.
void CooperationViewModel::CheckOtehrUsers() {
    const auto offered = Lists::Map(CooperateAllFriendDatas, &UserCooperationModel::UserSn);
    for (const CooperationUserSlot slot : EnumValues<CooperationUserSlot>()) {
        const UserCooperationModelPtr user = OtherUserCooperationModelList.at(ToInt(slot));
        if (!user->IsEmpty() && !Lists::Contains(offered, user->UserSn)) RemoveOtherUser(slot);
    }
}

// Clears the shared objects themselves, so after a round the seated friends also lose their names
// and serial numbers in AllUserCooperationModelList. The tally has its own keys and is not
// affected.
void CooperationViewModel::ResetOtherUserData() {
    for (const UserCooperationModelPtr& user : OtherUserCooperationModelList) user->Clear();
}

// Takes a snapshot of the player for the angler list, which does not follow later changes. Gear,
// status and intimacy are not filled in.
void CooperationViewModel::SetUserCooperationData() {
    UserCooperationModel& me = *MyUserCooperationModel;
    me.UserSn = _playerVm->UserSerialNumber;
    me.Nickname = _playerVm->NickName().Value();
    me.Level = _playerVm->Level().Value();
    me.CountryCode = _playerVm->UserCountryCode;
    me.Avatar = _avatarVm->MyAvatar;
    me.SupporterModel = _supporterVm->GetEquipMc();
}

// Requests

WaitForResponse<CooperateDataPacket::Res> CooperationViewModel::RequestCooperationData(bool isFirst) {
    return Send<CooperateDataPacket>().OnSuccess(
        this, [=, this](const auto& response) { ApplyCooperationData(response, isFirst); });
}

void CooperationViewModel::ApplyCooperationData(const CooperateDataPacket::Res& response, bool isFirst) {
    const std::vector<int>& stages = response.stage_datas;
    // Has to run before StageIndexList is overwritten below. Only the first stage is looked up in
    // the old list: with 4 and 5 saved, an answer of 6 and 7 raises the notice, while 5 and 8 does
    // not.
    if (!stages.empty() && !(StageIndexList && Lists::Contains(*StageIndexList, stages.front()))) {
        NoticeVm->SetChangeCooperationStageIndexes(true);
    }
    RemainCount = response.ticket_count;
    StageIndexList = stages;
    SetFriends(response.friend_user_info_datas);
    // The friends just built are new objects that sit in no slot yet, so this blanks the earlier
    // companions and not the new list.
    ResetOtherUserData();

    RoundModels.clear();
    for (const CooperateMode* row : CooperateMode::Manager) {
        if (row->Type == WorldType::Cooperate && Lists::Contains(stages, row->Index)) {
            RoundModels[row->Index] = std::make_shared<CooperateRoundModel>(row);
        }
    }
    // The round models are new, so their unlock flags must be worked out before
    // PlayableLastRoundModel reads them.
    SetNextRound();
    // A later refresh keeps the player's choice. If no round is on offer, the pointer passed is
    // null and nothing is selected.
    if (isFirst || !SelectedRoundModel) SetRound(PlayableLastRoundModel());
    // Comes after the new stage list is stored, as that list is the content of GetBundle.
    _bundleSystem->SaveCooperationData();
}

void CooperationViewModel::SetFriends(const std::vector<Common::CooperateFriendInfoData>& friends) {
    const auto models = Lists::Map(friends, [this](const auto& info) {
        const auto user = std::make_shared<UserCooperationModel>(info);
        // The record's constructor leaves the status empty. It is worked out here, before the sort
        // that reads the skill value from it.
        user->StatusModel = _statusVm->GetUserStatusModel(info.health_grade, info.strength_grade, info.dexterity_grade,
                                                          info.charm_grade, info.luck_grade, info.gear_index,
                                                          info.gear_exp, info.gear_list, info.supporter_datas, false);
        return user;
    });
    // Negated keys put high values first. Two friends with skill 50 are ordered by level, 12
    // before 10, and at equal levels by nickname.
    CooperateAllFriendDatas = Lists::SortedBy(models, [](const auto& user) {
        return std::tuple(-user->StatusModel.SkillValue, -user->Level, user->Nickname);
    });
}

// The seats must not change until the answer arrives: the serial numbers are sent from the slots
// now, and ApplyRoundBegin reads the slots again to list the anglers.
WaitForResponse<CooperateBeginPacket::Res> CooperationViewModel::RequestStageBegin(bool isUsePearl) {
    SetUserCooperationData();
    return Send<CooperateBeginPacket>(
               {.stage_index = RowOf(nullptr)->Index,
                .friend_sn = Lists::Map(Seated(OtherUserCooperationModelList), &UserCooperationModel::UserSn),
                .is_pearl = isUsePearl})
        .OnSuccess(this, [this](const auto& response) { ApplyRoundBegin(response); });
}

void CooperationViewModel::ApplyRoundBegin(const CooperateBeginPacket::Res& response) {
    RemainCount = response.ticket_count;
    _playerVm->UpdateCurrency(CurrencyType::Energy, response.remain_energy);
    _playerVm->CheckMakeEnergy(CurrencyType::Energy, false, response.energy_make_date);
    // The player goes first, which the tie rule of the MVP relies on.
    AllUserCooperationModelList = {MyUserCooperationModel};
    Lists::Append(AllUserCooperationModelList, Seated(OtherUserCooperationModelList));
    for (const auto& angler : AllUserCooperationModelList)
        AvatarThumbnailGenerator::TryGenerate(angler->UserSn, angler->Avatar);
    // Last, because the tally is seeded from the angler list assembled above.
    ResetRoundState();
}

WaitForResponse<CooperateGetFishPacket::Res> CooperationViewModel::RequestCooperationMakeFish(
    CastingDecisionResult castingDecision) {
    return Send<CooperateGetFishPacket>(
        {.casting_value = Fighting::BitingFishGenerator::GetBitFishRate(castingDecision)});
}

// Sends the same casting value as for the player, along with the serial number of the friend who
// is to get the fish.
WaitForResponse<CooperateFriendGetFishPacket::Res> CooperationViewModel::RequestCooperationMakeFishForAi(
    CastingDecisionResult castingDecision, int64_t sn) {
    return Send<CooperateFriendGetFishPacket>(
        {.casting_value = Fighting::BitingFishGenerator::GetBitFishRate(castingDecision), .friend_sn = sn});
}

// The catch is tallied before the request goes out, so the goals are up to date without waiting,
// and a failed request does not take it back. Each fish of a goal catch counts by itself: two fish
// add 2 in a round that counts fish. The answer only brings the record data.
WaitForResponse<CooperateSuccessPacket::Res> CooperationViewModel::RequestRoundSuccess() {
    CountLandedFish();
    if (const auto& landed = FightingVm->BittenFish(); landed.IsGoalFish) {
        for (const auto& fish : landed.fishes)
            CheckRoundMissionState(_playerVm->UserSerialNumber, GetGoalContribution(fish));
    }
    return Send<CooperateSuccessPacket>().OnSuccess(this, [this](const auto& response) {
        RewardBox.MyFishingRecord = response.my_fishing_rank_data;
        RewardBox.FriendFishRecord = response.friend_fishing_rank_data;
        RewardBox.AreaBestFishRecord = response.fishing_rank_data;
    });
}

WaitForResponse<CooperateCompletePacket::Res> CooperationViewModel::RequestComplete(int rank) {
    return Send<CooperateCompletePacket>(
               {.mvp_user_sn = Analytics.MvpUserSn, .goal_value = Analytics.TotalGoalValue(), .round_rank = rank})
        .OnSuccess(this, [this](const auto& response) {
            // Listing comes before granting, because GrantRewards pays out the roulette from what
            // ListRewards put into RewardBox.
            ListRewards(response);
            GrantRewards(response);
            ResetOtherUserData();
        });
}

void CooperationViewModel::ListRewards(const CooperateCompletePacket::Res& response) {
    RewardBox.FriendExps = response.friend_get_exp;
    RewardBox.AccumulatedGold = SumOf(response.reward_currency, CurrencyType::Gold);
    RewardBox.AccumulatedExp = SumOf(response.reward_currency, CurrencyType::Exp);
    // The fixed currencies show only as the gold and exp totals; the list holds gear, the draws and the gift box.
    RewardBox.AddItems(response.reward_gear);
    RewardBox.AddItems(response.random_reward_currency);
    RewardBox.AddItems(response.random_reward_gear);
    RewardBox.AddGiftBoxes(response.reward_friendship_gift_count);
    // Appended and not assigned, so entries from before stay unless the box was cleared at the
    // start of the round.
    Lists::Append(RewardBox.SupporterExps, response.supporter_get_exp);
    RewardBox.SetRoulette(response.mvp_reward_index, response.mvp_reward_gear, response.mvp_reward_currency);
}

// Pays out from the answer itself and not from the displayed list, so gold and exp, which the list
// leaves out, are included. The roulette is the exception and is read from RewardBox.
void CooperationViewModel::GrantRewards(const CooperateCompletePacket::Res& response) {
    _playerVm->IncreaseCurrency(CurrencyType::FriendshipGiftBox, response.reward_friendship_gift_count);
    _playerVm->IncreaseCurrencies(response.reward_currency);
    _playerVm->IncreaseCurrencies(response.random_reward_currency);
    _itemVm->ObtainGears(response.reward_gear);
    _itemVm->ObtainGears(response.random_reward_gear);
    _supporterVm->SetEquippedSupporterExpListFromServer(response.supporter_get_exp);
    GrantRouletteReward(RewardBox);
}

}  // namespace Lurewick
