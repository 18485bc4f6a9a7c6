#pragma once

#include "engine/async/Task.h"
#include "engine/inject/Inject.h"
#include "engine/scene/Component.h"

namespace Lurewick {

class NoticeViewModel;

/// Lives in the game scene: keeps the server's notices fresh and feeds the home page's ticker at a steady pace.
class ServiceController : public Engine::Component {
    COMPONENT(ServiceController);

public:
    static constexpr float ReferenceMinute = 5;
    static constexpr float ReferenceSecond = 5;

    /// The ticker starts after the first pull that succeeds.
    void StartNoticeMessagePull();
    void StartPushNoticeMessageSubScribe();

private:
    Engine::Inject<NoticeViewModel> _noticeVm;
    bool _isReadyToSendMessage = true;
};

}  // namespace Lurewick
