#pragma once

#include <functional>
#include <optional>
#include <string>

#include "BaseFrame/Utility/Singleton.h"

namespace BaseFrame {

/// An application's ids at the advertisement network, one pair a store.
struct AdMobDesc {
    std::string AppId = "unused";
    /// The rewarded video's ad unit.
    std::string RewardId = "unused";
};

/// Shows rewarded advertisements, and keeps one loaded ahead of time.
class AdsManager : public ComponentSingleton<AdsManager> {
public:
    enum class State { None, Pending, Loaded, Failure };

    /// This build's ids and test mode come from the settings "ads.app_id", "ads.reward_id", "ads.test_mode" and
    /// "ads.test_device_id".
    AdsManager();

    /// Asks the network for test advertisements on the test device.
    bool isTestMode = false;
    std::string testDeviceIdForAdmob;
    AdMobDesc androidAdMob;
    AdMobDesc iOSAdMob;
    AdMobDesc oneStoreAdMob;

    /// Only the first call does anything.
    void Init();
    /// `didReward` runs when the advertisement was watched to its end, `didShowFail` when none could be loaded, and
    /// neither when it was skipped or the owner has gone. The screen is guarded meanwhile.
    void Show(const Owner& owner, std::function<void()> didReward, std::function<void()> didShowFail = {});

protected:
    void OnUpdate() override;

private:
    /// The callbacks of the running Show. They end with it, so that nothing later can reach them.
    struct Showing {
        Owner owner;
        std::function<void()> didReward;
        std::function<void()> didShowFail;
    };

    void RequestAd();
    Routine ShowWhenLoaded();
    void HandleOnAdFailedToLoad();
    /// Calls the chosen callback, if any.
    void EndShow(std::function<void()> Showing::* outcome);

    std::string _adMobAppId = "unused";
    std::string _adMobRewardId = "unused";
    std::optional<Showing> _showing;
    State _rewardVideoAdState = State::None;
    bool _isInit = false;
    bool _adClosed = false;
    bool _adRewarded = false;
};

}  // namespace BaseFrame
