/*
 * Runs the account-linking flow: a guest's consent, the platform sign-in, the link packet and a
 * return to the title.
 */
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
    // Turns the sign-in callback into a task, so the coroutine can wait for its answer.
    const CompletionSource<bool> signedIn;
    service.Login([signedIn](bool success) { signedIn.Complete(success); });
    if (!co_await signedIn.GetTask()) {
        // Both outcomes must end the progress begun above, as nothing else here does.
        Flow::EndNetworkProgress();
        co_return false;
    }
    const auto market = static_cast<std::uint8_t>(NetworkService::GetMarketType());
    // The player id is read only after a successful sign-in. The reply is awaited but not
    // examined.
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
    // Any answer but Ok leaves the music and the account untouched.
    if (answer != PopupEndCode::Ok) co_return;
    // The platform's sign-in takes the screen with the music off, and a declined one leaves it off.
    AudioHelper::StopSelectedMcBgm();
    co_await SignInAndLinkAsync();
}

}  // namespace Lurewick::AccountLink
