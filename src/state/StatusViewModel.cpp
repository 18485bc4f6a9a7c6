/*
 * Keeps the player's stat levels, unspent points and the one running training, and works out the
 * full status and skill value of any user. Server data fills the levels and the training; from
 * there a training moves through Waiting, Start, Training and Complete, driven by the server's
 * responses and a countdown to its end date. The status calculation is separate: both
 * GetUserStatusModel overloads pack their input into an Outfit and hand it to CompleteUserStatus,
 * whose steps build on each other. Only SetMyUserStatus stores the result and announces it.
 */
#include "state/StatusViewModel.h"

#include "MasterData/Constants.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "kit/GameTexts.h"
#include "kit/LocalizeHelper.h"
#include "kit/TimeCheckHelper.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/BuffEffectionViewModel.h"
#include "state/ItemViewModel.h"
#include "state/LocalPushServiceController.h"
#include "state/PlayerViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

constexpr double TrainingTickSeconds = 0.1;

}  // namespace

StatusViewModel::StatusViewModel() {
    // Slot i holds the type whose value is i + 1, so the first slot gets type 1. Lookups by type
    // subtract that 1 again.
    for (int i = 0; i < StatusCount(); ++i) _statusModels[i].TrainingType = static_cast<TrainingType>(i + 1);
}

void StatusViewModel::Initialize() {
    for (PlayerStatusModel& model : _statusModels) model.Level = 0;
    _remainStatusPoint.Set(0);
    // The countdown goes before the model is cleared, so that an old timer can't later mark the
    // emptied training as Complete.
    TimeCheckHelper::Unregister(TimeCheckKey);
    TrainingModel = {};
    UserStatusModel = {};
}

// Stats and points

const PlayerStatusModel& StatusViewModel::GetPlayerStatusModel(TrainingType trainingType) const {
    return _statusModels.at(ToInt(trainingType) - 1);
}

PlayerStatusModel& StatusViewModel::StatusModel(TrainingType trainingType) {
    return _statusModels.at(ToInt(trainingType) - 1);
}

std::string StatusViewModel::GetStatusName(TrainingType trainingType) {
    // The order must follow the values of TrainingType, as type 1 reads the first entry. A value
    // outside 1 to 5 makes at() throw.
    constexpr std::array Terms{"SUI000161", "SUI000187", "SUI000162", "SUI000163", "SUI000164"};
    return LocalizeHelper::FromUI(Terms.at(ToInt(trainingType) - 1));
}

bool StatusViewModel::IsTrained() const {
    // Level 1 is the untrained state, the one a reset returns to, so any other level counts as
    // trained.
    return Lists::Any(_statusModels, [](const PlayerStatusModel& model) { return model.Level != 1; });
}

void StatusViewModel::IncreaseStatPoint(int amount) {
    // Turns gained levels into points: two levels pay twice STAT_POINTS_PER_LEVEL. The other
    // method adds its amount as it is.
    IncreasePostalTrainingPoints(Constants::STAT_POINTS_PER_LEVEL * amount);
}

void StatusViewModel::IncreasePostalTrainingPoints(int amount) {
    _remainStatusPoint.Set(_remainStatusPoint.Value() + amount);
}

void StatusViewModel::IncreaseStatus(TrainingType trainingType, int value) {
    StatusModel(trainingType).Level += value;
    // A change of Health makes the player take the energy cap anew, after the new level is stored;
    // the other stats leave the cap alone.
    if (trainingType == TrainingType::Health) _playerVm->SetMaxEnergy();
}

void StatusViewModel::RequestUserDataStatus(const Common::UserData& userData) {
    // user_params must hold a value here. The levels and points are totals that replace the local
    // ones, so applying the same data twice does no harm.
    const Common::UserParamData& params = userData.user_params.value();
    StatusModel(TrainingType::Health).Level = params.health_grade;
    StatusModel(TrainingType::Strength).Level = params.strength_grade;
    StatusModel(TrainingType::Dexterity).Level = params.dexterity_grade;
    StatusModel(TrainingType::Charm).Level = params.charm_grade;
    StatusModel(TrainingType::Luck).Level = params.luck_grade;
    _remainStatusPoint.Set(params.remain_point);
}

// Training

void StatusViewModel::RequestUserDataTraining(const Common::UserData& userData) {
    const Common::UserParamData& params = userData.user_params.value();
    // Stored before the state is chosen, because IsCompleteTraining measures against it. With a
    // target set, an end date 30 seconds ahead gives Training and one 5 seconds past gives
    // Complete; without a target the state stays Waiting.
    TrainingModel.CompleteTrainingTime = params.end_date;
    TrainingState state = TrainingState::Waiting;
    if (params.proc_target != TrainingType::None) {
        state = IsCompleteTraining() ? TrainingState::Complete : TrainingState::Training;
    }
    TrainingModel.TrainingStatus.SetAndNotify({params.proc_target, state});
    // An idle or finished training has no end left to wait for, so it gets neither a push message
    // nor a countdown.
    if (state != TrainingState::Training) return;
    ScheduleTrainingNotification();
    CheckTrainingTime();
}

TrainingModel::Status StatusViewModel::GetTrainingStatus() const { return TrainingModel.TrainingStatus.Value(); }

// Measured against the network service's clock. The result is negative once the end date has
// passed.
double StatusViewModel::RemainTotalProgressSeconds() const {
    return (TrainingModel.CompleteTrainingTime - NetworkService::Now()).TotalSeconds();
}

// Exactly 0 seconds left still counts as running.
bool StatusViewModel::IsCompleteTraining() const { return RemainTotalProgressSeconds() < 0; }

bool StatusViewModel::AvailImmediatelyTraining() const {
    return RemainTotalProgressSeconds() < Constants::FREE_TRAINING_FINISH_SECONDS;
}

int StatusViewModel::GetTrainingReducePrice() const {
    // Each begun block of SECONDS_PER_PEARL costs one pearl, and an exact multiple costs one more:
    // 2.5 blocks left give 3.5, cut to 3, and exactly 2 blocks give 3 as well.
    return TruncateToInt(RemainTotalProgressSeconds() / Constants::SECONDS_PER_PEARL + 1);
}

void StatusViewModel::StartTraining(TrainingType trainingType) {
    // Start is an interim state that lasts until EndWaitTraining turns it into Training; the
    // countdown is registered apart from it.
    TrainingModel.TrainingStatus.Set({trainingType, TrainingState::Start});
}

void StatusViewModel::EndWaitTraining() {
    const auto [type, state] = GetTrainingStatus();
    // Moves on from Start only, so a training that the countdown has already set to Complete is
    // not put back to Training.
    if (state == TrainingState::Start) TrainingModel.TrainingStatus.Set({type, TrainingState::Training});
}

void StatusViewModel::ConfirmCompleteTraining(TrainingType trainingType) {
    IncreaseStatus(trainingType, 1);
    TrainingModel.TrainingStatus.Set({TrainingType::None, TrainingState::Waiting});
    // A training finished early still has its countdown running. Left registered, it would later
    // set Complete on a training whose type is already None.
    TimeCheckHelper::Unregister(TimeCheckKey);
}

void StatusViewModel::CheckTrainingTime() {
    TimeCheckHelper::RegisterRemainingTimeEvent(
        TimeCheckKey, RemainTotalProgressSeconds(), this, {},
        [this] { TrainingModel.TrainingStatus.Set({GetTrainingStatus().first, TrainingState::Complete}); },
        TrainingTickSeconds);
}

void StatusViewModel::ScheduleTrainingNotification() const {
    LocalPushServiceController::Instance()->RegisterPushMessage(LocalPushCallType::TrainingPage,
                                                                static_cast<float>(RemainTotalProgressSeconds()));
}

WaitForResponse<TrainingstartPacket::Res> StatusViewModel::RequestStartTraining(TrainingType trainingType, bool isAd) {
    return Send<TrainingstartPacket>({.training_type = trainingType, .is_ad = isAd})
        .OnSuccess(this, [this, trainingType](const auto& response) {
            // The point is taken off locally, since only the end date is read from the response.
            // That date must be stored before the countdown and the push message, which both
            // derive their delay from it.
            _remainStatusPoint.Set(_remainStatusPoint.Value() - 1);
            TrainingModel.CompleteTrainingTime = response.end_date;
            CheckTrainingTime();
            StartTraining(trainingType);
            ScheduleTrainingNotification();
        });
}

WaitForResponse<TrainingCompletePacket::Res> StatusViewModel::RequestCompleteTraining(bool isNow) {
    return Send<TrainingCompletePacket>({.is_now = isNow}).OnSuccess(this, [this] {
        // The type is read before the call, which resets the status to None. The push message is
        // cancelled because an early finish would leave it pending.
        ConfirmCompleteTraining(GetTrainingStatus().first);
        LocalPushServiceController::Instance()->CancelPushMessage(LocalPushCallType::TrainingPage);
    });
}

WaitForResponse<TrainingResetPacket::Res> StatusViewModel::RequestResetTraining() {
    return Send<TrainingResetPacket>().OnSuccess(this, [this](const auto& response) {
        // Pearls and points are the server's new totals, not differences. The levels go back to 1
        // before the energy cap is taken again.
        _playerVm->UpdateCurrency(CurrencyType::WhitePearl, response.remain_pearl);
        for (PlayerStatusModel& model : _statusModels) model.Level = 1;
        _playerVm->SetMaxEnergy();
        _remainStatusPoint.Set(response.remain_stat_point);
    });
}

// Status and skill value

/// What a user brings along, wherever that is known from.
struct StatusViewModel::Outfit {
    // Null when nothing is equipped or the index has no row. Gear options, gear stats and the
    // skill value then drop out.
    const Gear* gear = nullptr;
    int gearExp = 0;
    std::vector<int> ownedGearIndexes;
    std::vector<int> supporterIndexes;
    // The overload taking an item model sets this to isMine; the one taking server data keeps the
    // default, so other users get their details there too.
    bool listsDetails = true;

    std::vector<int> GearOptions() const {
        return gear ? ItemViewModel::GetGearOptionIndexes(gear->Index, ownedGearIndexes) : std::vector<int>();
    }
};

void StatusViewModel::SetMyUserStatus() {
    UserStatusModel =
        GetUserStatusModel(Health().Level, Strength().Level, Dexterity().Level, Charm().Level, Luck().Level,
                           _itemVm->SelectedEquipment.Value(), _itemVm->GetHaveGearIndexes(),
                           _supporterVm->GetAllEquippedSupporterModelsQuery(), true);
    // Emitted after the assignment, so a listener that reads UserStatusModel finds the status this
    // value belongs to.
    OnSkillValueChanged.Emit(UserStatusModel.SkillValue);
}

UserStatusModel StatusViewModel::GetUserStatusModel(int health, int strength, int dexterity, int charm, int luck,
                                                    const ItemModelPtr& itemModel, const std::vector<int>& gearIndexes,
                                                    const SupporterModelList& supporterModels, bool isMine) const {
    Lurewick::UserStatusModel model(health, strength, dexterity, charm, luck);
    CompleteUserStatus(model,
                       {.gear = itemModel ? itemModel->Data : nullptr,
                        .gearExp = itemModel ? itemModel->Exp : 0,
                        .ownedGearIndexes = gearIndexes,
                        .supporterIndexes = Lists::Map(supporterModels, &SupporterModel::Index),
                        .listsDetails = isMine},
                       isMine);
    return model;
}

UserStatusModel StatusViewModel::GetUserStatusModel(int health, int strength, int dexterity, int charm, int luck,
                                                    int gearIndex, int gearExp, const std::vector<int>& gearIndexes,
                                                    const std::vector<Common::SupporterData>& supporterDatas,
                                                    bool isMine) const {
    Lurewick::UserStatusModel model(health, strength, dexterity, charm, luck);
    CompleteUserStatus(model,
                       {.gear = Gear::Manager.TryGet(gearIndex),
                        .gearExp = gearExp,
                        .ownedGearIndexes = gearIndexes,
                        .supporterIndexes = Lists::Map(supporterDatas, &Common::SupporterData::supporter_index)},
                       isMine);
    return model;
}

void StatusViewModel::CompleteUserStatus(Lurewick::UserStatusModel& model, const Outfit& outfit, bool isMine) const {
    // The order matters: added stats go in before the totals are calculated, and the detail sums
    // and total gear stats must be ready before the skill value, which reads all of them.
    CheckAddedBaseStatus(model, outfit);
    model.CalculateTotalStatus();
    if (outfit.listsDetails) model.OptionIndexes = GetUserDetailOptions(outfit, isMine);
    for (const auto& [type, sum] : StatusUtil::GetUserDetailOptions(model.OptionIndexes)) {
        model.DetailStatusAmount[type] = sum;
    }

    // Without gear the model keeps the gear stats and skill value it was constructed with.
    if (!outfit.gear) return;
    const int level = ItemViewModel::SetItemLevel(outfit.gearExp, outfit.gear->Grade);
    model.BaseGearStatus = ItemViewModel::GetEquipmentBaseStats(outfit.gear, level);
    model.AdditionalGearStatus = _itemVm->GetEquipmentStatsAdditional(outfit.gear, level, isMine);
    model.TotalGearStatus = model.BaseGearStatus + model.AdditionalGearStatus;
    model.SkillValue = CalculateSkillValue(model, outfit.gear->Index);
}

void StatusViewModel::CheckAddedBaseStatus(Lurewick::UserStatusModel& model, const Outfit& outfit) {
    std::vector<int> options = outfit.GearOptions();
    for (const int index : outfit.supporterIndexes) {
        if (index != 0) Lists::Append(options, SupporterViewModel::GetStatusIndexes(index));
    }
    // Index 0 stands for no option and is removed before the table lookup.
    std::erase(options, 0);
    for (const int index : options) {
        const Option* option = Option::Manager.GetItemByIndex(index);
        // Types that AdditionalStatusAmount does not keep are passed over. Each value is truncated
        // before it is added, so two options of 1.6 add 2, not 3.
        if (int* amount = model.AdditionalStatusAmount.TryGet(option->Type)) *amount += TruncateToInt(option->Value);
    }
}

std::vector<int> StatusViewModel::GetUserDetailOptions(const Outfit& outfit, bool isMine) const {
    std::vector<int> options;
    for (const int index : outfit.supporterIndexes) {
        const SupporterModelPtr supporter = _supporterVm->GetModelBySupporterIndex(index);
        // A supporter the view model doesn't know adds nothing to the details.
        if (!supporter) continue;
        Lists::Append(options, SupporterViewModel::GetSupporterIndexes(supporter));
        Lists::Append(options, SupporterViewModel::GetStatusIndex(supporter, supporter->Level));
    }
    // Gear options count only if the list of owned gear is not empty, even when a gear is set.
    // Buffs are added for the player alone.
    if (!outfit.ownedGearIndexes.empty()) Lists::Append(options, outfit.GearOptions());
    if (isMine) Lists::Append(options, _buffVm->GetAllOptionIndexes());
    std::erase(options, 0);
    return options;
}

float StatusViewModel::CalculateSkillValue(const Lurewick::UserStatusModel& model, int gearIndex) {
    using enum OptionType;
    const auto detail = [&](OptionType type) { return model.GetDetailStatusValue(type); };
    const auto total = [&](OptionType type) { return model.GetTotalStatusValue(type); };
    const GearStats& gear = model.TotalGearStatus;

    // The weights are the designers'; the order of the operations decides the last digit.
    const float damage =
        static_cast<float>(gear.AttackDamage) * 0.000215f * gear.ReelSpeed * (gear.StrikeDamageRate + 100);
    const float tension = detail(TensionUpValueDecrease) * 8;
    const float gauges = (detail(StrikeDamageUp) + detail(MaxStirkeGaugeDecrease) + detail(SkillGaugeChargeIncrease) +
                          static_cast<float>(total(HealthIncrease))) *
                         4;
    const float distance = (detail(PullingDistanceUp) + detail(EscapeDistanceUp)) * 5;
    const float stats = static_cast<float>(total(DexterityIncrease) + total(StrengthIncrease)) * 13;
    // Grade 1 gives (0.3 + 0.7) * 15 = 15 and grade 3 gives 24. The factor scales the bonuses
    // only; damage is added outside it. gearIndex must have a row in the gear table.
    const float gradeFactor = (static_cast<float>(Gear::Manager.GetItemByIndex(gearIndex)->Grade) * 0.3f + 0.7f) * 15;
    return damage + (tension + gauges + distance + stats) * gradeFactor;
}

}  // namespace Lurewick
