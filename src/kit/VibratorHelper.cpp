#include "kit/VibratorHelper.h"

#include "BaseFrame/services/Vibrator.h"
#include "engine/core/Math.h"

namespace Lurewick {

using BaseFrame::Vibrator2;

void VibratorHelper::Initialize(bool active) { Vibrator2::Initialize(active); }
void VibratorHelper::SetActive(bool active) { Vibrator2::SetActive(active); }
void VibratorHelper::Cancel() { Vibrator2::Cancel(); }

void VibratorHelper::ReelPress(MasterData::FishType rodType) {
    using enum MasterData::FishType;
    Tick(rodType == Small ? 450 : rodType == Large ? 650 : 550, 30);
}

void VibratorHelper::TensionUp(float rate) { Pulse(Engine::TruncateToInt(rate * 200)); }

void VibratorHelper::Pulse(int milliseconds) {
    Cancel();
    Vibrator2::Vibrate(milliseconds);
}

void VibratorHelper::Tick(int pauseMilliseconds, int tickMilliseconds) {
    Cancel();
    Vibrator2::CreateWaveform({pauseMilliseconds, tickMilliseconds}, false);
}

}  // namespace Lurewick
