#pragma once

#include <optional>
#include <string>
#include <vector>

#include "BaseFrame/Namespace.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "net/packet/records/Common.h"

// The little state that the game keeps on the device. Each record is one JSON file in the data folder.
namespace Lurewick::Bundle {

struct BaseBundle {};

/// The owner of one record.
template <class T>
class IBundleInterface {
public:
    virtual void SetBundleData(T bundle) = 0;
    /// The record with the present state, for saving.
    virtual T GetBundle() = 0;

protected:
    ~IBundleInterface() = default;
};

struct GameConfigBundle : BaseBundle {
    float BgmVolume = 1;
    float FxVolume = 1;
    bool Vibration = true;
    bool AllPush = false;
    bool NightPush = true;
    FIELDS(BgmVolume, FxVolume, Vibration, AllPush, NightPush);
};

struct DontShowRepeatBundle : BaseBundle {
    static constexpr std::size_t FishTypeCount = 4;
    static constexpr std::size_t OccasionCount = 5;

    /// By fish type - 1.
    std::vector<bool> EquipUpgradeGuideList = std::vector(FishTypeCount, false);
    /// By occasion - 1: when that recommendation was dismissed for the day.
    std::vector<DateTime> RecommendEventList = std::vector(OccasionCount, DateTime(1000, 1, 1));
    DateTime RoundFailurePopupDate;
    FIELDS(EquipUpgradeGuideList, RecommendEventList, RoundFailurePopupDate);
};

struct MatchBundle : BaseBundle {
    int LastFishIndex = 0;
    FIELDS(LastFishIndex);
};

struct NotificationBundle : BaseBundle {
    std::vector<int> Indexes;
    bool IsUserInfoNotification = false;
    bool IsFriendsInfoNotification = false;
    bool IsMailBoxNotification = false;
    bool IsCheckedCookingEventNotice = false;
    DateTime CookingEventNoticeCheckDate;
    bool IsEpisodeRewardEventNotification = false;
    DateTime EpisodeRewardEventNoticeCheckDate;
    FIELDS(Indexes, IsUserInfoNotification, IsFriendsInfoNotification, IsMailBoxNotification,
           IsCheckedCookingEventNotice, CookingEventNoticeCheckDate, IsEpisodeRewardEventNotification,
           EpisodeRewardEventNoticeCheckDate);
};

struct ContinuityFishingBundle : BaseBundle {
    /// 0 while no run is in progress.
    int RoundIndex = 0;
    double InterpolateSeconds = 0;
    std::vector<Packet::Common::ContinuityFishingReward> RewardsBundleData;
    /// Which fish each reward belongs to; absent in older files.
    std::vector<int> RewardFishNumbers;
    /// Tells two runs on the same round apart; absent in older files.
    std::optional<Engine::DateTime> StartTime;
    FIELDS(RoundIndex, InterpolateSeconds, RewardsBundleData, RewardFishNumbers, StartTime);
};

struct CooperationBundle : BaseBundle {
    std::optional<std::vector<int>> LastStageIndexes;
    FIELDS(LastStageIndexes);
};

struct MailBundle : BaseBundle {
    std::vector<std::int64_t> CheckedMailSnList;
    FIELDS(CheckedMailSnList);
};

struct GuideBundle : BaseBundle {
    /// These two pages never show a first-visit guide.
    std::vector<std::string> CheckedPageNameList{"Broadcast", "FishingReady"};
    FIELDS(CheckedPageNameList);
};

struct InviteSupporterBundle : BaseBundle {
    std::vector<std::string> InviteSupporterList;
    FIELDS(InviteSupporterList);
};

struct LocalPushBundle : BaseBundle {
    /// One for each LocalPushCallType. Those that are missing count as already due.
    std::vector<DateTime> LocalPushDateTimes;
    FIELDS(LocalPushDateTimes);
};

}  // namespace Lurewick::Bundle
