#include "online/AccountLink.h"

#include "BaseFrame/services/PlatformService.h"
#include "kit/AudioHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/LocalizeHelper.h"
#include "online/NetworkService.h"
#include "online/Packet.h"

namespace Lurewick::AccountLink {

namespace Flow = FlowNavigationHelper;

Task<bool> SignInAndLinkAsync() {
    IGameService& service = PlatformService::Instance().Game();
    Flow::BeginNetworkProgress();
    const CompletionSource<bool> signedIn;
    service.Login([signedIn](bool success) { signedIn.Complete(success); });
    if (!co_await signedIn.GetTask()) {
        Flow::EndNetworkProgress();
        co_return false;
    }
    const auto market = static_cast<std::uint8_t>(NetworkService::GetMarketType());
    co_await Packet::Send<Packet::UserLinkPacket>({.market_uid = service.PlayerId(), .market_type = market});
    Flow::EndNetworkProgress();
    Flow::ChangeScene(Scene::Title, {}, TransitionType::Fade);
    co_return true;
}

Task<> OfferToGuestAsync() {
    const PopupEndCode answer = co_await Flow::WaitForHidePushPopup(
        Popup::Message, {{"title", LocalizeHelper::FromUI("SUI000594")},
                         {"explain", LocalizeHelper::FromSystemMessage("SSE000049")},
                         {"cancel", true}});
    if (answer != PopupEndCode::Ok) co_return;
    AudioHelper::StopSelectedMcBgm();
    // Whoever declines the sign-in goes on to the same music.
    if (!co_await SignInAndLinkAsync()) AudioHelper::PlaySelectedMcBgm();
}

}  // namespace Lurewick::AccountLink
