#pragma once

#include <array>
#include <functional>
#include <map>

#include "engine/async/Task.h"
#include "engine/core/OrderedMap.h"
#include "net/packet/records/MissionPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/ItemModel.h"
#include "state/mission/MissionModels.h"
#include "state/mission/MissionUpdateListModel.h"

namespace Lurewick {

class EpisodeViewModel;
class FightingViewModel;
class FishCollectionViewModel;
class ItemViewModel;
class NoticeViewModel;
class PlayerViewModel;
class SeasonPassViewModel;
class SupporterModel;
class SupporterViewModel;
namespace Fighting {
struct BiteFishInfo;
}

/// The player's missions. Every feature reports its events here; they change the models at once and wait in two
/// batches until the feature flushes them. The server's snapshot at login is the state: nothing is saved locally.
class MissionViewModel : public BaseViewModel {
public:
    using MissionType = MasterData::MissionType;
    using Update = Packet::Common::MissionUpdateData;
    static constexpr int AccidentalSlotCount = 4;
    using AccidentalSlots = std::array<AccidentalMissionModelPtr, AccidentalSlotCount>;

    MissionViewModel();
    void Initialize() override;
    /// Builds the missions of the current season pass.
    void SetupPassMission();

    /// Set by the game scene, which shows the toasts.
    std::function<void(const MissionCompletedNotificationMessage&)> OnCompleteNotification;
    /// An offer that waits to be shown.
    std::optional<Packet::Common::AccidentalMissionData> NewAccidentalMissionData;

    WaitForResponse<Packet::MissionDataPacket::Res> RequestMissionData();
    WaitForResponse<Packet::MissionAcceptPacket::Res> RequestAcceptMissionData(StoryMissionModelPtr model);
    WaitForResponse<Packet::MissionAcceptPacket::Res> RequestAcceptMissionData(AccidentalMissionModelPtr model);
    WaitForResponse<Packet::MissionAcceptPacket::Res> RequestAcceptMissionData(TutorialMissionModelPtr model);
    /// The caller marks a daily mission or empties an accidental slot, and applies mails, supporter and ad date.
    WaitForResponse<Packet::MissionRewardPacket::Res> RequestRewardMissionData(int index, MissionCategory category,
                                                                               bool isAds = false);
    /// The caller empties the slot.
    WaitForResponse<Packet::MissionAbandonPacket::Res> RequestMissionAbandon(int index);
    WaitForResponse<Packet::MissionUpdatePacket::Res> RequestMissionUpdateAsync(const MissionUpdateListModel& list);

    // Events. None of them sends anything: flush afterwards.
    void AddMissionProgress(MissionType missionType, int value1, float value2 = 0, int referenceIndex = 0);
    void AddMissionProgressByGetCurrency(MasterData::CurrencyType type, int amount);
    void AddMissionProgressByUseCurrency(MasterData::CurrencyType type, int amount);
    void AddMissionProgressByBuyCurrency(MasterData::CurrencyType type, int amount);
    void AddMissionProgressBySupporter(const std::shared_ptr<SupporterModel>& model);
    void AddMissionProgressByBroadcastResult();
    void AddMissionProgressByCatchFish(const Fighting::BiteFishInfo& biteFishInfo);
    void AddMissionProgressByGearEvolution(const ItemModelPtr& item);
    void AddMissionProgressByGearUpgrade(const ItemModelPtr& item, int amount);
    void AddMissionProgressByMatchResult();
    void AddMissionProgressByLevelUp(int amount);
    static std::optional<Update> CheckMission(MissionType type, int missionIndex, int tableIndex, int value1,
                                              float value2, int targetTableIndex, int targetValue1, float targetValue2);

    // Flushes: the updates that completed a mission, the others, or both. A refused batch is not sent again.
    void RequestCompletedMission();
    void RequestProgressMission();
    void RequestAllMissionUpdate();
    Engine::Task<> RequestCompletedMissionAsync();
    Engine::Task<> RequestProgressMissionAsync();
    Engine::Task<> RequestAllMissionUpdateAsync();

    // Missions that measure a state of the player are brought up to date by the mission screens.
    /// The state's whole value, for a mission that measures one.
    std::optional<Update> CheckPreviousProgressStoryMissionData(const StoryMissionModelPtr& storyModel) const;
    std::vector<AchievementsModelPtr> GetTargetAchievementsModelList() const;
    /// What each model lacks of the state's value.
    std::vector<Update> GetOutOfSyncAchievementsMissionUpdateData(
        const std::vector<AchievementsModelPtr>& models) const;
    void AddMissionProgressToStoryMissionUpdateList(Update update, const StoryMissionModelPtr& model);
    void AddMissionProgressToAchievementsMissionUpdateList(const std::vector<Update>& updates,
                                                           const std::vector<AchievementsModelPtr>& models);
    void AddMissionProgressToTutorialMissionUpdateList(Update update, const TutorialMissionModelPtr& model);

    // Queries. Lists come in the order in which they are shown; a single model is null when there is none.
    std::vector<DailyMissionModelPtr> GetDailyMissionModels() const;
    bool HasCompleteDailyMission() const;
    std::vector<std::shared_ptr<StoryMissionModelGroup>> GetStoryMissionModelGroups() const;
    /// The one in progress.
    StoryMissionModelPtr GetCurrentStoryMission() const;
    /// Each chain's current mission.
    std::vector<StoryMissionModelPtr> GetCurrentStoryMissionQuery() const;
    StoryMissionModelPtr GetInGameNoticeableStoryMissionModel() const;
    bool HasCompleteStoryMission() const;
    bool HasReadyStoryMission() const;
    /// Empties the expired slots first.
    AccidentalSlots GetCurrentAccidentalMissionModels();
    AccidentalMissionModelPtr GetInGameNoticeableAccidentalMissionModel() const;
    bool HasProgressAccidentalMission() const;
    bool HasCompleteAccidentalMission() const;
    std::vector<AchievementsModelPtr> GetCurrentAchievementsModels() const;
    bool HasCompleteAchievementsMission() const;
    std::vector<std::shared_ptr<TutorialMissionModelGroup>> GetTutorialMissionModelGroups() const;
    TutorialMissionModelPtr GetTutorialMissionModelByMissionType(MissionType type) const;
    bool HasCompleteTutorialMission() const;
    bool IsAllTutorialMissionClear() const;
    /// By MissionCategory. The accidental tab replaces the tutorial tab once that is done.
    std::array<bool, 5> GetMissionTabsActive() const;
    const std::vector<PassMissionModelPtr>& GetSeasionPassMissionModels() const { return _seasonPassMissionArr; }
    /// Whether the step is also an achievement of the platform, and its id there.
    static std::pair<bool, std::string> CheckGoogleAchievements(const MasterData::Achievements* row);

    // Accidental offers.
    /// Null when the offer is unknown or no slot is free.
    AccidentalMissionModelPtr AddAccidentalMission(const Packet::Common::AccidentalMissionData& data);
    void SetNewAccidentalMissionData(std::optional<Packet::Common::AccidentalMissionData> data);
    void DeleteAccidentalMission(const AccidentalMissionModelPtr& model);

private:
    struct MissionEvent;
    /// A mission and what its state is measured for: an episode, a level, a row.
    struct PreviousMissionProgress {
        int MissionIndex;
        int ConditionValue;
    };

    void ApplyDailySnapshot(const std::vector<Packet::Common::MissionData>& entries);
    void ApplyStorySnapshot(const std::optional<Packet::Common::MissionData>& entry);
    void ApplyAccidentalSnapshot(const std::vector<Packet::Common::AccidentalMissionData>& entries);
    void ApplyAchievementsSnapshot(const std::vector<Packet::Common::MissionData>& entries);
    void ApplyTutorialSnapshot(const std::vector<Packet::Common::MissionData>& entries);
    void SetNextStory(int index);
    void SetNextTutorialMission(int index);
    void SetNextAchievements(int index);
    void UpdateResponseMission(const std::vector<int>& indexes);

    void DailyMissionUpdateProcess(const MissionEvent& event);
    void StoryMissionUpdateProcess(const MissionEvent& event);
    void AccidentalMissionUpdateProcess(const MissionEvent& event);
    void AchievementsMissionUpdateProcess(const MissionEvent& event);
    void TutorialMissionUpdateProcess(const MissionEvent& event);
    void SeasonPassMissionUpdateProcess(MissionType missionType);
    void AddMissionProgressToDailyMissionUpdateList(int value1, const std::vector<DailyMissionModelPtr>& models);
    void MakeRoom(MissionUpdateListModel& batch, const MissionUpdateListModel::Slot& slot, const Update& update);
    Engine::Task<> Flush(MissionUpdateListModel batch);

    // Each is true when the count completed the mission, and has then told the player.
    bool AddMissionProgressToDailyMissionModel(const DailyMissionModelPtr& model, int count);
    bool AddStoryMissionModelProgress(const Update& update, const StoryMissionModelPtr& model);
    bool AddAccidentalMissionModelProgress(const Update& update, const AccidentalMissionModelPtr& model);
    bool AddMissionProgressToAchievementsMissionModel(const AchievementsModelPtr& model, int count);
    bool AddMissionProgressToTutorialMissionModel(const TutorialMissionModelPtr& model, int count);
    template <class Row>
    void NotifyCompleted(MissionCategory category, const Row* row, const std::string& nameTerm);

    std::optional<Update> CheckPreviousProgress(MissionType type, PreviousMissionProgress progress) const;
    std::optional<int> GetStateValue(MissionType type, int conditionValue) const;

    std::vector<DailyMissionModelPtr> CurrentDailyModels() const;
    std::vector<AchievementsModelPtr> CurrentAchievementsModels() const;
    std::vector<TutorialMissionModelPtr> CurrentTutorialModels() const;
    StoryMissionModelPtr FindStoryModel(int index) const;

    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<EpisodeViewModel> _episodeVm;
    Engine::Inject<ItemViewModel> _itemVm;
    Engine::Inject<FightingViewModel> _fightingVm;
    Engine::Inject<SupporterViewModel> _supporterVm;
    Engine::Inject<NoticeViewModel> _noticeVm;
    Engine::Inject<FishCollectionViewModel> _fishCollectionVm;
    Engine::Inject<SeasonPassViewModel> _seasonPassVm;

    Engine::OrderedMap<int, std::shared_ptr<DailyMissionModelGroup>> _dailyMissionGroups;
    int _currentDailyMissionGroupId = 1;
    std::map<int, std::shared_ptr<StoryMissionModelGroup>> _storyMissionGroups;
    AccidentalMissionModelPtr _emptyAccidentalMissionModel;
    AccidentalSlots _accidentalMissionModels;
    Engine::OrderedMap<int, std::shared_ptr<AchievementsModelGroup>> _achievementsModelGroups;
    Engine::OrderedMap<int, std::shared_ptr<TutorialMissionModelGroup>> _tutorialMissionModelGroupDictionary;
    std::vector<PassMissionModelPtr> _seasonPassMissionArr;
    MissionUpdateListModel _completeMissionList;
    MissionUpdateListModel _progressMissionList;
};

}  // namespace Lurewick
