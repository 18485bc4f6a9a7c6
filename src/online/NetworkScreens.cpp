/*
 * Turns the network layer's wishes into calls to the game's navigation, sound and vibration
 * helpers. It keeps no state, so callers must pair each BeginIndicator with an EndIndicator
 * themselves.
 */
#include "online/NetworkScreens.h"

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "kit/AudioHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/LocalizeHelper.h"
#include "kit/VibratorHelper.h"

namespace Lurewick {

// The matching EndIndicator needs the same flag, because the lazy and the plain indicator go
// through separate pairs of calls.
void NetworkScreens::BeginIndicator(bool lazy) {
    if (lazy)
        TreeNavigation::Instance().BeginLazyNetworkProgress();
    else
        TreeNavigation::Instance().BeginNetworkProgress();
}

void NetworkScreens::EndIndicator(bool lazy) {
    if (lazy)
        TreeNavigation::Instance().EndLazyNetworkProgress();
    else
        TreeNavigation::Instance().EndNetworkProgress();
}

// An end by anything but Cancel gives false, so closing with OK does too.
Task<bool> NetworkScreens::Alert(Parameters parameters) {
    co_return co_await FlowNavigationHelper::WaitForPopPushSystemAsync(System::Alert, parameters) ==
        PopupEndCode::Cancel;
}

void NetworkScreens::Silence() {
    VibratorHelper::Cancel();
    AudioHelper::StopBusAll();
}

void NetworkScreens::ReturnToTitle() { FlowNavigationHelper::ChangeScene(Scene::Title, {}, TransitionType::Fade); }

Parameters NetworkScreens::Notice(std::string explain) {
    return {{"title", LocalizeHelper::FromUI("SUI000134")}, {"ok", true}, {"explain", std::move(explain)}};
}

}  // namespace Lurewick
