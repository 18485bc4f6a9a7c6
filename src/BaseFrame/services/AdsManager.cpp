/*
 * Runs one rewarded advertisement at a time on top of the video service's events. Show stores the
 * callbacks and starts a routine that polls until the load has finished, then plays the video.
 * Load events change the state, while a close is only noted and settled in the next update. Each
 * running show ends through EndShow, which lifts the screen guard that the routine put up.
 */
#include "BaseFrame/services/AdsManager.h"

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "engine/async/Wait.h"
#include "engine/core/Settings.h"
#include "platform/LocalAds.h"

namespace BaseFrame {

using Platform::LocalRewardedVideo;

namespace {

constexpr float LoadPollSeconds = 0.5f;

}  // namespace

AdsManager::AdsManager()
    : isTestMode(Settings::GetBool("ads.test_mode")),
      testDeviceIdForAdmob(Settings::GetString("ads.test_device_id")),
      androidAdMob{Settings::GetString("ads.app_id"), Settings::GetString("ads.reward_id")} {}

void AdsManager::Init() {
    if (std::exchange(_isInit, true)) return;
    _adMobAppId = androidAdMob.AppId;
    _adMobRewardId = androidAdMob.RewardId;
    auto& video = LocalRewardedVideo::Instance();
    video.Initialize(_adMobAppId);
    video.OnLoaded.Subscribe(this, [this] { _rewardVideoAdState = State::Loaded; });
    video.OnFailedToLoad.Subscribe(this, [this] { HandleOnAdFailedToLoad(); });
    video.OnRewarded.Subscribe(this, [this] { _adRewarded = true; });
    video.OnClosed.Subscribe(this, [this] {
        // Set before the new request, because a load that fails at once must already count as the
        // next advertisement's.
        _adClosed = true;
        RequestAd();
    });
    RequestAd();
}

void AdsManager::RequestAd() {
    auto& video = LocalRewardedVideo::Instance();
    // Written before Load, so that a result reported during the call is not overwritten.
    _rewardVideoAdState = video.IsLoaded() ? State::Loaded : State::Pending;
    if (video.IsLoaded()) return;
    std::vector<std::string> testDevices;
    if (isTestMode) testDevices.push_back(testDeviceIdForAdmob);
    video.Load(_adMobRewardId, testDevices);
}

void AdsManager::Show(const Owner& owner, std::function<void()> didReward, std::function<void()> didShowFail) {
    Init();
    // A second call during a running show is dropped, and neither of its callbacks runs.
    if (_showing) return;
    if (_rewardVideoAdState == State::Failure) {
        // The failure is reported once; from None, the next call requests a new load.
        _rewardVideoAdState = State::None;
        if (didShowFail) didShowFail();
        return;
    }
    _showing = Showing{owner, std::move(didReward), std::move(didShowFail)};
    if (_rewardVideoAdState == State::None) RequestAd();
    StartRoutine(ShowWhenLoaded());
}

Routine AdsManager::ShowWhenLoaded() {
    _adRewarded = false;
    TreeNavigation::Instance().BeginNetworkProgress();
    while (_rewardVideoAdState == State::Pending) co_await DelayUnscaled(LoadPollSeconds);
    if (_rewardVideoAdState == State::Loaded) LocalRewardedVideo::Instance().Show();
}

void AdsManager::HandleOnAdFailedToLoad() {
    _rewardVideoAdState = State::Failure;
    // After a close, the load that failed was for the next advertisement.
    if (!_adClosed) EndShow(&Showing::didShowFail);
}

void AdsManager::OnUpdate() {
    // Settling here lets a reward still count when its event follows the close but precedes this
    // update.
    if (std::exchange(_adClosed, false)) EndShow(_adRewarded ? &Showing::didReward : nullptr);
}

void AdsManager::EndShow(std::function<void()> Showing::* outcome) {
    // Emptied, and the routine stopped, before the callback runs, so that the callback can start
    // another show.
    const auto showing = std::exchange(_showing, std::nullopt);
    if (!showing) return;
    StopAllRoutines();
    TreeNavigation::Instance().EndNetworkProgress();
    if (outcome && (*showing).*outcome && !showing->owner.IsCancellationRequested()) ((*showing).*outcome)();
}

}  // namespace BaseFrame
