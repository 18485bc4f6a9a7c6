/*
 * Stops the music and hands the ad manager two callbacks, which both end in one coroutine that
 * restarts the same music and runs the reward.
 */
#include "screens/ads/RewardedAd.h"

#include "BaseFrame/Utility/CallSafe.h"
#include "BaseFrame/services/AdsManager.h"
#include "kit/ViewKit.h"

namespace Lurewick {
namespace {

void StopMusic(Bgm music) {
    if (music == Bgm::None) return AudioHelper::StopSelectedMcBgm();
    AudioHelper::Stop(music);
}

void PlayMusic(Bgm music) {
    if (music == Bgm::None) return AudioHelper::PlaySelectedMcBgm();
    AudioHelper::Play(music);
}

// The arguments come by value because the coroutine outlives the callback that starts it. The
// popup is waited for first, so music and reward do not start underneath the explanation.
Task<> Grant(CancellationToken token, std::function<void()> reward, WatchAdOptions options, bool wasShown) {
    if (!wasShown) {
        CallSafe(options.beforeExplaining);
        co_await FlowNavigationHelper::WaitForHidePushPopup(
            Popup::Message, {{"title", LocalizeHelper::FromUI("SUI000134")},
                             {"explain", LocalizeHelper::FromSystemMessage("SSC000065")}});
    }
    co_await NextFrame(token);
    PlayMusic(options.music);
    reward();
}

}  // namespace

void WatchAdFor(CancellationToken token, std::function<void()> reward, WatchAdOptions options) {
    StopMusic(options.music);
    AdsManager::Instance().Show(
        token, [=] { Grant(token, reward, options, true); }, [=] { Grant(token, reward, options, false); });
}

}  // namespace Lurewick
