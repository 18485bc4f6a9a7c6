#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"
#include "net/packet/records/TrainingPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/UserStatusModel.h"

namespace Lurewick {

class BuffEffectionViewModel;
class ItemViewModel;
class PlayerViewModel;
class SupporterModel;
class SupporterViewModel;

NAMED_ENUM(TrainingState, Waiting, Start, Training, Complete);

/// The one training that can run at a time.
struct TrainingModel : Model {
    using Status = std::pair<MasterData::TrainingType, TrainingState>;

    Engine::ReactiveProperty<Status> TrainingStatus;
    Engine::DateTime CompleteTrainingTime;
};

/// Carries the player's new skill value.
using SkillValueChangeEvent = Engine::Subject<float>;

/// The player's five stats, their training, and the status that follows from stats, gear, supporters and buffs.
class StatusViewModel : public BaseViewModel {
public:
    using TrainingType = MasterData::TrainingType;

    static constexpr const char* TimeCheckKey = "PlayerViewModel_Training";

    StatusViewModel();
    void Initialize() override;

    Lurewick::TrainingModel TrainingModel;
    /// Rebuilt by SetMyUserStatus. Without an equipped gear it holds the stats alone.
    Lurewick::UserStatusModel UserStatusModel;
    SkillValueChangeEvent OnSkillValueChanged;

    // Stats and points.
    const PlayerStatusModel& Health() const { return GetPlayerStatusModel(TrainingType::Health); }
    const PlayerStatusModel& Strength() const { return GetPlayerStatusModel(TrainingType::Strength); }
    const PlayerStatusModel& Dexterity() const { return GetPlayerStatusModel(TrainingType::Dexterity); }
    const PlayerStatusModel& Charm() const { return GetPlayerStatusModel(TrainingType::Charm); }
    const PlayerStatusModel& Luck() const { return GetPlayerStatusModel(TrainingType::Luck); }
    /// Throws for None.
    const PlayerStatusModel& GetPlayerStatusModel(TrainingType trainingType) const;
    const std::array<PlayerStatusModel, 5>& GetPlayerStatusModels() const { return _statusModels; }
    int StatusCount() const { return static_cast<int>(_statusModels.size()); }
    static std::string GetStatusName(TrainingType trainingType);
    bool IsTrained() const;
    const Engine::ReactiveProperty<int>& RemainStatusPoint() const { return _remainStatusPoint; }
    /// The points of `amount` account levels.
    void IncreaseStatPoint(int amount);
    void IncreasePostalTrainingPoints(int amount);
    void IncreaseStatus(TrainingType trainingType, int value);

    // Training.
    Lurewick::TrainingModel::Status GetTrainingStatus() const;
    /// Negative once the end has passed.
    double RemainTotalProgressSeconds() const;
    bool IsCompleteTraining() const;
    /// Near its end a training can be finished for nothing.
    bool AvailImmediatelyTraining() const;
    /// White pearls.
    int GetTrainingReducePrice() const;
    void StartTraining(TrainingType trainingType);
    void EndWaitTraining();
    void ConfirmCompleteTraining(TrainingType trainingType);
    void CheckTrainingTime();
    WaitForResponse<Packet::TrainingstartPacket::Res> RequestStartTraining(TrainingType trainingType, bool isAd);
    /// The caller applies remain_pearl.
    WaitForResponse<Packet::TrainingCompletePacket::Res> RequestCompleteTraining(bool isNow);
    WaitForResponse<Packet::TrainingResetPacket::Res> RequestResetTraining();

    // These two apply the login's user data; they send nothing.
    void RequestUserDataStatus(const Packet::Common::UserData& userData);
    void RequestUserDataTraining(const Packet::Common::UserData& userData);

    // Status and skill value.
    void SetMyUserStatus();
    /// From the player's live gear and supporters.
    Lurewick::UserStatusModel GetUserStatusModel(int health, int strength, int dexterity, int charm, int luck,
                                                 const ItemModelPtr& itemModel, const std::vector<int>& gearIndexes,
                                                 const std::vector<std::shared_ptr<SupporterModel>>& supporterModels,
                                                 bool isMine) const;
    /// From the server's data of a user.
    Lurewick::UserStatusModel GetUserStatusModel(int health, int strength, int dexterity, int charm, int luck,
                                                 int gearIndex, int gearExp, const std::vector<int>& gearIndexes,
                                                 const std::vector<Packet::Common::SupporterData>& supporterDatas,
                                                 bool isMine) const;
    static float CalculateSkillValue(const Lurewick::UserStatusModel& model, int gearIndex);

private:
    struct Outfit;

    PlayerStatusModel& StatusModel(TrainingType trainingType);
    void ScheduleTrainingNotification() const;
    void CompleteUserStatus(Lurewick::UserStatusModel& model, const Outfit& outfit, bool isMine) const;
    static void CheckAddedBaseStatus(Lurewick::UserStatusModel& model, const Outfit& outfit);
    std::vector<int> GetUserDetailOptions(const Outfit& outfit, bool isMine) const;

    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<ItemViewModel> _itemVm;
    Engine::Inject<SupporterViewModel> _supporterVm;
    Engine::Inject<BuffEffectionViewModel> _buffVm;

    std::array<PlayerStatusModel, 5> _statusModels;
    Engine::ReactiveProperty<int> _remainStatusPoint;
};

}  // namespace Lurewick
