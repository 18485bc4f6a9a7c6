#include "screens/ads/RewardedAd.h"

#include "BaseFrame/services/AdsManager.h"
#include "app/common/ViewKit.h"

namespace Lurewick {
namespace {

Task<> Grant(CancellationToken token, std::function<void()> reward, bool wasShown) {
    if (!wasShown) {
        co_await FlowNavigationHelper::WaitForHidePushPopup(
            Popup::Message, {{"title", LocalizeHelper::FromUI("SUI000134")},
                             {"explain", LocalizeHelper::FromSystemMessage("SSC000065")}});
    }
    co_await NextFrame(token);
    AudioHelper::PlaySelectedMcBgm();
    reward();
}

}  // namespace

void WatchAdFor(CancellationToken token, std::function<void()> reward) {
    AudioHelper::StopSelectedMcBgm();
    AdsManager::Instance().Show(token, [=] { Grant(token, reward, true); }, [=] { Grant(token, reward, false); });
}

}  // namespace Lurewick
