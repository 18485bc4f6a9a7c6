/*
 * Keeps the notice state of the features in one place: a tuple holds one model per feature, and a
 * model is looked up by its type. Features write through the setters or through the model
 * references, while screens read the TotalState accessors and the reactive properties. The ticker
 * is driven from outside: ServiceController calls RequestNoticeData on a timer, then emits what
 * GetSlideNoticeModel returns through SlideNoticeSubject. The notice state also goes in and out as
 * a NotificationBundle.
 */
#pragma once

#include <deque>
#include <tuple>

#include "engine/reactive/ReactiveProperty.h"
#include "kit/Bundles.h"
#include "net/packet/records/AccountPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/notice/NoticeModels.h"
#include "state/notice/SlideNoticeModel.h"

namespace Lurewick {

// Declaring the names is enough here, because this header uses the classes only inside Inject or
// as a reference parameter. Code that calls into them needs their own headers.
class BundleSystem;
class MailViewModel;
class MissionViewModel;
class PlayerViewModel;
class ShopViewModel;
class StatusViewModel;
// The fixed underlying type lets the setters below take the enum by value without its header. It
// has to match the type in the definition, or the build fails.
enum class MailCategory : int;
enum class MissionCategory : int;

/// Every red dot of the game, and the lines of the home page's ticker. Features set the flags; screens only read.
class NoticeViewModel : public BaseViewModel, public Bundle::IBundleInterface<Bundle::NotificationBundle> {
public:
    void Initialize() override;
    // Takes a whole bundle by value, and GetBundle gives a whole one back by value; neither hands
    // out access to the member _notificationBundle.
    void SetBundleData(Bundle::NotificationBundle bundle) override;
    Bundle::NotificationBundle GetBundle() override;

    Engine::ReactiveProperty<bool> MenuReactiveProperty;
    /// On while the mailbox holds any mail.
    Engine::ReactiveProperty<bool> MailReactiveProperty;
    /// The navigation bar's counter, and the notices that it counts.
    Engine::ReactiveProperty<int> NavigationNoticeCount;
    // A plain vector signals nothing when it changes; of the pair, only the counter above can be
    // observed.
    std::vector<MasterData::AlarmType> AlarmTypes;
    // ServiceController emits one line here on each tick of its ticker timer.
    Engine::Subject<SlideNoticeModel> SlideNoticeSubject;

    template <class T>
    T& GetNoticeModel() {
        // The lookup is by type, so a model type may stand only once in _models; a second entry of
        // that type, or a type that is not there, fails to compile. The result is a reference into
        // the tuple: a change made through it changes the view model's own state, and it is valid
        // as long as the view model lives.
        return std::get<T>(_models);
    }
    template <class T>
    bool GetNoticeTotalState() const {
        // The route for readers: it works on a const view model and gives the summary without
        // exposing the model. T needs a const TotalState.
        return std::get<T>(_models).TotalState();
    }

    void CheckMenuState();
    void CheckNavigationNoticeAmount();
    /// Both of the above.
    void CheckMissionState();

    // ServiceController calls this every ReferenceMinute * 60, that is 300 seconds, and uses the
    // returned object to start the ticker on the first success.
    WaitForResponse<Packet::NoticeDataPacket::Res> RequestNoticeData();
    WaitForResponse<Packet::AlarmCheckPacket::Res> RequestAlarmCheck();
    /// The next server notice, or else the next game tip.
    SlideNoticeModel GetSlideNoticeModel();

    // Broadcast.
    BroadcastNoticeModel& BroadcastModeNoticeModel() { return GetNoticeModel<BroadcastNoticeModel>(); }
    // Reads BroadcastNoticeModel; the tuple has no model of its own for single mode.
    bool SingleModeNoticeModelTotalState() const { return GetNoticeTotalState<BroadcastNoticeModel>(); }
    void SetNewBroadcastNoticeState(bool value);
    void SetReceivableRewardBroadcastNoticeState(bool value);
    /// Whether its new mark was seen.
    bool CheckedBroadcastRoundIndex(int index) const;
    // Records that the round's new mark was seen, which CheckedBroadcastRoundIndex then reports.
    void AddCheckedBroadcastRoundIndex(int index);

    // Match and cooperation.
    Lurewick::MatchNoticeModel& MatchNoticeModel() { return GetNoticeModel<Lurewick::MatchNoticeModel>(); }
    // Inside this class the plain name MatchNoticeModel means the accessor above, so the type has
    // to be written with its namespace. The same goes for the other models whose accessor shares
    // the type's name.
    bool MatchNoticeModelTotalState() const { return GetNoticeTotalState<Lurewick::MatchNoticeModel>(); }
    void SetNewTargetFishState(bool value);
    void SetRewardBoxState(bool value);
    CooperationNoticeModel& CooperationNotice() { return GetNoticeModel<CooperationNoticeModel>(); }
    bool CooperationNoticeModelTotalState() const { return GetNoticeTotalState<CooperationNoticeModel>(); }
    void SetChangeCooperationStageIndexes(bool value);

    // Gear; `index` is the FishType minus 1.
    Lurewick::EquipmentNoticeModel& EquipmentNoticeModel() { return GetNoticeModel<Lurewick::EquipmentNoticeModel>(); }
    bool EquipmentNoticeModelTotalState() const { return GetNoticeTotalState<Lurewick::EquipmentNoticeModel>(); }
    // Takes a change, where the next setter takes a state; a caller passes the difference and not
    // the new total.
    void SetEquipmentUpgradableState(int index, int delta);
    void SetEquipmentNewGearState(int index, bool value);
    // A FishType of 3, for example, is asked about with index 2.
    bool HasEquipmentNotice(int index) const;

    // Training; it follows the status view model by itself.
    Lurewick::TrainingNoticeModel& TrainingNoticeModel() { return GetNoticeModel<Lurewick::TrainingNoticeModel>(); }
    bool TrainingNoticeModelTotalState() const { return GetNoticeTotalState<Lurewick::TrainingNoticeModel>(); }

    // Supporters.
    Lurewick::SupporterNoticeModel& SupporterNoticeModel() { return GetNoticeModel<Lurewick::SupporterNoticeModel>(); }
    bool SupporterNoticeModelTotalState() const { return GetNoticeTotalState<Lurewick::SupporterNoticeModel>(); }
    void SetSuppoterNewNpcState(bool value);
    // The mark belongs to one supporter; its counterpart is RemoveSupporterUpgradableState with
    // the same index.
    void SetSupporterUpgradableState(int index);
    void RemoveSupporterUpgradableState(int index);

    // Missions.
    Lurewick::MissionNoticeModel& MissionNoticeModel() { return GetNoticeModel<Lurewick::MissionNoticeModel>(); }
    bool MissionNoticeModelTotalState() const { return GetNoticeTotalState<Lurewick::MissionNoticeModel>(); }
    void SetMissionNotice(const MissionViewModel& missionVm);
    void SetCompletedMissionNoticeState(MissionCategory category, bool value);
    // Static, since the mapping needs nothing from the view model and can be used without one.
    static MissionCategory AlarmTypeToMissionCategory(MasterData::AlarmType alarmType);
    void SetNewAccidentalMissionNotice(bool value);
    void SetNewStoryMissionNotice(bool value);

    // Mail.
    Lurewick::MailBoxNoticeModel& MailBoxNoticeModel() { return GetNoticeModel<Lurewick::MailBoxNoticeModel>(); }
    bool MailBoxNoticeModelTotalState() const { return GetNoticeTotalState<Lurewick::MailBoxNoticeModel>(); }
    void SetMailBoxNoticeState(bool value);
    /// The category None has no tab, and so no dot.
    void SetMailBoxState(MailCategory category, bool value);
    void CheckMailState();

    // Profile and friends.
    Lurewick::UserInfoNoticeModel& UserInfoNoticeModel() { return GetNoticeModel<Lurewick::UserInfoNoticeModel>(); }
    bool UserInfoNoticeModelTotalState() const { return GetNoticeTotalState<Lurewick::UserInfoNoticeModel>(); }
    void SetUserInfoNoticeState(bool value);
    Lurewick::FriendNoticeModel& FriendNoticeModel() { return GetNoticeModel<Lurewick::FriendNoticeModel>(); }
    bool FriendNoticeModelTotalState() const { return GetNoticeTotalState<Lurewick::FriendNoticeModel>(); }
    void SetFriendNoticeState(bool value);
    void SetFriendMissionCompleteState(bool value);
    void SetFriednResponseState(bool value);
    void CheckFriendState();

    // Fish collection.
    Lurewick::FishCollectionNoticeModel& FishCollectionNoticeModel() {
        return GetNoticeModel<Lurewick::FishCollectionNoticeModel>();
    }
    bool FishCollectionNoticeModelTotalState() const {
        return GetNoticeTotalState<Lurewick::FishCollectionNoticeModel>();
    }
    // Broadcast and oversea rewards have a setter and a remover each, so an episode has to be
    // cleared with the method of the kind that it was set with.
    void SetFishCollectionRewardBroadcast(int episode);
    void SetFishCollectionRewardOversea(int episode);
    void RemoveFishCollectionRewardBroadcast(int episode);
    void RemoveFishCollectionRewardOversea(int episode);

    // Cooking.
    Lurewick::CookingNoticeModel& CookingNoticeModel() { return GetNoticeModel<Lurewick::CookingNoticeModel>(); }
    bool CookingNoticeModelTotalState() const { return GetNoticeTotalState<Lurewick::CookingNoticeModel>(); }
    // Takes both keys, because IsNewMaterial asks by index and DisableNewMaterialType goes by
    // type. Asking IsNewMaterial uses up the mark, so a caller should keep the answer rather than
    // ask twice.
    void SetNewMaterial(int index, MasterData::FoodMaterialType type);
    /// True once for each time that the material was new.
    bool IsNewMaterial(int index);
    void DisableNewMaterialType(MasterData::FoodMaterialType type);

    // Shop.
    Lurewick::ShopNoticeModel& ShopNoticeModel() { return GetNoticeModel<Lurewick::ShopNoticeModel>(); }
    bool ShopNoticeModelTotalState() const { return GetNoticeTotalState<Lurewick::ShopNoticeModel>(); }
    /// Works out every tab's dot from the catalogue.
    void SetShopNoticeState();
    // Takes no value, unlike SetShopTabCategoryNotice, whose caller decides the state.
    void SetTabCategoryNotice(ShopTabCategory tab);
    void SetShopTabCategoryNotice(ShopTabCategory tab, bool value);
    bool GetShopCategoryNotice(ShopTabCategory tab) const;

    // Home events. A dot that was switched off stays off for the game day, unless it is activated.
    Lurewick::HomeEventNoticeModel& HomeEventNoticeModel() { return GetNoticeModel<Lurewick::HomeEventNoticeModel>(); }
    // The argument says only whether the event is available; the dot may still stay off because it
    // was switched off earlier in the game day.
    void SetCookingExpEventNotice(bool available);
    void SetEpisodeRewardEventNotice(bool available);
    void ActiveCookingExpEventNotice();
    void ActiveEpisodeRewardEventNotice();

private:
    // Only declared here. The functions below may still return it or take it by value, because the
    // type must be complete only where they are defined or called. One type describes the dot of
    // either event, so SetDailyDot and ActivateDailyDot serve both.
    struct DailyDot;

    void SubscribeTrainingPoint();
    // Hands out the models by their common base, so that a loop over them needs no list of types.
    // The pointers carry no ownership.
    std::vector<const NoticeModel*> AllModels() const;
    // The flag comes by reference, so one function can serve different flags and write to the
    // caller's own variable.
    void SetSavedFlag(bool& flag, bool value);
    DailyDot CookingEventDot();
    DailyDot EpisodeRewardDot();
    void SetDailyDot(DailyDot dot, bool available);
    void ActivateDailyDot(DailyDot dot);

    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<StatusViewModel> _statusVm;
    Engine::Inject<MailViewModel> _mailVm;
    Engine::Inject<ShopViewModel> _shopVm;
    Engine::Inject<BundleSystem> _bundleSystem;

    /// In the order of the navigation tooltip.
    std::tuple<BroadcastNoticeModel, Lurewick::EquipmentNoticeModel, Lurewick::TrainingNoticeModel,
               Lurewick::SupporterNoticeModel, Lurewick::FishCollectionNoticeModel, Lurewick::MailBoxNoticeModel,
               Lurewick::UserInfoNoticeModel, Lurewick::FriendNoticeModel, CooperationNoticeModel,
               Lurewick::MissionNoticeModel, Lurewick::ShopNoticeModel, Lurewick::MatchNoticeModel,
               Lurewick::CookingNoticeModel, Lurewick::HomeEventNoticeModel>
        _models;
    Bundle::NotificationBundle _notificationBundle;
    // GetSlideNoticeModel moves on to the next line with each call, so it must not be called just
    // to look.
    std::deque<SlideNoticeModel> _slideList;
    // Has to persist between calls, as it decides which tip comes next when no server notice is
    // waiting.
    int _gameTipRowIndex = 1;
    Engine::CancellationSource _trainingWatch;
};

}  // namespace Lurewick
