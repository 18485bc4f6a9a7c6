/*
 * Reports a finished tutorial point to the server and records it only once the answer succeeds, so
 * a failed request leaves the progress unchanged.
 */
#include "state/tutorial/TutorialViewModel.h"

#include "online/Packet.h"

namespace Lurewick {

using Packet::TutorialStepPacket;

WaitForResponse<TutorialStepPacket::Res> TutorialViewModel::RequestCompletePoint(int64_t userSn, TutorialPoint point) {
    return Packet::Send<TutorialStepPacket>({.user_sn = userSn, .tutorial_index = Engine::ToInt(point)})
        .OnSuccess(this, [this, point] { _completedPoint = point; });
}

}  // namespace Lurewick
