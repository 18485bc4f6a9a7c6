/*
 * Holds the state behind the red dots, one small struct for each area, under a common base that
 * lets NoticeViewModel loop over them. The view model writes the public fields; TotalState folds
 * them into one on or off answer, and the areas in the navigation bar also list their alarms.
 * Where an area shows is decided by the bits its constructor hands to the base. The structs tell
 * nobody of a change, so the code that writes a field also has to refresh the menu dot or the
 * counter where the area takes part in them.
 */
#pragma once

#include <array>
#include <vector>

#include "MasterData/Enums.h"
#include "engine/core/OrderedMap.h"
#include "kit/ShopTabCategory.h"
#include "state/Model.h"

namespace Lurewick {

/// The red dot of one area of the game.
class NoticeModel : public Model {
public:
    using Alarms = std::vector<MasterData::AlarmType>;

    virtual ~NoticeModel() = default;

    // CheckMenuState asks this of areas with the Menu bit; the navigation counter goes by the
    // alarm list instead.
    virtual bool TotalState() const = 0;
    /// What the area adds to the navigation bar's notice counter.
    virtual Alarms CalculationNavigationNoticeCount() const { return {}; }

    bool IsMenuPopupNotice() const { return _shownIn & Menu; }
    bool IsNavigationNotice() const { return _shownIn & Navigation; }

protected:
    // Bits to be combined: Menu | Navigation is 3, and 3 & 2 is not zero, so IsNavigationNotice
    // holds. OwnArea sets no bit and fails both tests, which keeps an area out of the menu dot and
    // the counter.
    enum Place { OwnArea = 0, Menu = 1, Navigation = 2 };

    explicit NoticeModel(int shownIn) : _shownIn(shownIn) {}

private:
    int _shownIn;
};

struct BroadcastNoticeModel : NoticeModel {
    BroadcastNoticeModel() : NoticeModel(OwnArea) {}
    bool TotalState() const override { return IsBroadcastNewEpisode || IsBroadcastReceivableReward; }

    std::vector<int> ShowedRoundNumber;  ///< Those whose new mark was seen. Saved.
    bool IsBroadcastNewEpisode = false;
    bool IsBroadcastReceivableReward = false;
};

/// Both arrays go by the gear's FishType minus 1.
struct EquipmentNoticeModel : NoticeModel {
    EquipmentNoticeModel() : NoticeModel(Menu) {}
    bool TotalState() const override;

    std::array<int, 4> UpgradableGears{};  ///< Ready to evolve.
    std::array<bool, 4> NewGears{};
};

struct TrainingNoticeModel : NoticeModel {
    TrainingNoticeModel() : NoticeModel(Menu | Navigation) {}
    bool TotalState() const override { return AvailTraining || CompleteTraining; }
    Alarms CalculationNavigationNoticeCount() const override;

    bool AvailTraining = false;
    bool CompleteTraining = false;
};

struct SupporterNoticeModel : NoticeModel {
    SupporterNoticeModel() : NoticeModel(Menu) {}
    bool TotalState() const override { return IsNewSupporters || !UpgradableSupporters.empty(); }

    bool IsNewSupporters = false;
    // The view model adds an index once at most, so the list empties when each has been removed
    // once.
    std::vector<int> UpgradableSupporters;
};

struct FishCollectionNoticeModel : NoticeModel {
    FishCollectionNoticeModel() : NoticeModel(Menu) {}
    bool TotalState() const override {
        return !RewardableBroadcastEpisode.empty() || !RewardableOverseaEpisode.empty();
    }

    // TotalState stays true until this list and the next are both empty.
    std::vector<int> RewardableBroadcastEpisode;
    std::vector<int> RewardableOverseaEpisode;
};

// TotalState goes by the unseen mail in each category and leaves IsNotification out, so the two
// can differ.
struct MailBoxNoticeModel : NoticeModel {
    MailBoxNoticeModel() : NoticeModel(OwnArea) {}
    bool TotalState() const override;

    std::array<bool, 3> ReadMails{};  ///< True while unseen mail waits, by MailCategory minus 1.
    bool IsNotification = false;      ///< Saved.
};

struct UserInfoNoticeModel : NoticeModel {
    UserInfoNoticeModel() : NoticeModel(Menu) {}
    bool TotalState() const override { return IsNotification; }

    bool IsNotification = false;  ///< Saved.
};

struct FriendNoticeModel : NoticeModel {
    FriendNoticeModel() : NoticeModel(Menu) {}
    bool TotalState() const override { return NewRequestFriends || IsMissionComplete || IsNotification; }

    bool NewRequestFriends = false;
    bool IsMissionComplete = false;
    bool IsNotification = false;  ///< Saved.
};

struct CooperationNoticeModel : NoticeModel {
    CooperationNoticeModel() : NoticeModel(OwnArea) {}
    bool TotalState() const override { return IsNewStage; }

    bool IsNewStage = false;
};

struct MissionNoticeModel : NoticeModel {
    MissionNoticeModel();
    bool TotalState() const override;
    Alarms CalculationNavigationNoticeCount() const override;

    // Has a key for each of the five completed alarms from construction on, because the alarm list
    // reads it with at.
    Engine::OrderedMap<MasterData::AlarmType, bool> MissionCompleteStateDict;
    bool NewAccidentalMission = false;
    bool NewStoryMission = false;
};

struct ShopNoticeModel : NoticeModel {
    ShopNoticeModel();
    bool TotalState() const override;
    Alarms CalculationNavigationNoticeCount() const override;

    Engine::OrderedMap<ShopTabCategory, bool> ShopNoticeDict;
};

// The two flags act apart: IsNewFish decides TotalState, while CanGetBoxReward adds the alarm to
// the counter.
struct MatchNoticeModel : NoticeModel {
    MatchNoticeModel() : NoticeModel(Navigation) {}
    bool TotalState() const override { return IsNewFish; }
    Alarms CalculationNavigationNoticeCount() const override;

    bool IsNewFish = false;
    bool CanGetBoxReward = false;
};

struct CookingNoticeModel : NoticeModel {
    CookingNoticeModel() : NoticeModel(Menu) {}
    bool TotalState() const override { return IsNewGeneralMaterial || IsNewFishMaterial; }

    // Can hold an index more than once: SetNewMaterial appends without a check, and IsNewMaterial
    // takes one entry out at a time.
    std::vector<int> NewMaterialIndexes;
    // Does not follow the index list: it stays on after the last index is taken out, until
    // DisableNewMaterialType clears it.
    bool IsNewGeneralMaterial = false;
    bool IsNewFishMaterial = false;
};

struct HomeEventNoticeModel : NoticeModel {
    HomeEventNoticeModel() : NoticeModel(Navigation) {}
    bool TotalState() const override { return IsAvailCookingEvent; }
    Alarms CalculationNavigationNoticeCount() const override;

    bool IsAvailCookingEvent = false;
    bool IsAvailEpisodeReward = false;
};

}  // namespace Lurewick
