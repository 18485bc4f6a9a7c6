#pragma once

#include "net/packet/records/AccountPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"

namespace Lurewick {

/// Point1 is the tutorial fight, Point2 the guided walk that ends the tutorial.
NAMED_ENUM(TutorialPoint, None, Point1, Point2);

/// How far the player has come in the first-run tutorial, and the fish of its fight.
class TutorialViewModel : public BaseViewModel {
public:
    void Initialize() override { _completedPoint = TutorialPoint::None; }

    Packet::Common::FishSizeData FishSize;
    bool IsMovableFishController = false;

    void SetCompletePoint(int point) { _completedPoint = static_cast<TutorialPoint>(point); }
    bool IsCompleted(TutorialPoint point) const { return _completedPoint >= point; }
    bool IsAllCompleted() const { return IsCompleted(TutorialPoint::Point2); }
    WaitForResponse<Packet::TutorialStepPacket::Res> RequestCompletePoint(int64_t userSn, TutorialPoint point);

private:
    TutorialPoint _completedPoint = TutorialPoint::None;
};

}  // namespace Lurewick
