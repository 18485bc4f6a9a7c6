/*
 * Runs two repeating timers: one pulls the server's notices, and its first success starts the
 * other, which emits a ticker line on each tick.
 */
#include "state/notice/ServiceController.h"

#include "engine/scene/ComponentType.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {

using namespace Engine;

DESCRIBE(ServiceController, Component) {}

void ServiceController::StartNoticeMessagePull() {
    Timer::Every(0, ReferenceMinute * 60, this, [this] {
        _noticeVm->RequestNoticeData().OnSuccess(this, [this] {
            // The exchange clears the flag, so later pulls do not start a second ticker timer.
            if (std::exchange(_isReadyToSendMessage, false)) StartPushNoticeMessageSubScribe();
        });
    });
}

void ServiceController::StartPushNoticeMessageSubScribe() {
    Timer::Every(0, ReferenceSecond, this,
                 [this] { _noticeVm->SlideNoticeSubject.Emit(_noticeVm->GetSlideNoticeModel()); });
}

}  // namespace Lurewick
