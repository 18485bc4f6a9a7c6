#include "platform/LocalAds.h"

#include "engine/core/PerRun.h"
#include "engine/scene/Runtime.h"
#include "platform/Device.h"
#include "platform/Sheets.h"

namespace Platform {

using namespace Engine;

namespace {

constexpr float LoadSeconds = 0.2f;

}  // namespace

LocalRewardedVideo& LocalRewardedVideo::Instance() { return PerRun<LocalRewardedVideo>(); }

void LocalRewardedVideo::Load() {
    const auto answer = [this] {
        loaded = Device::HasNetwork();
        (loaded ? OnLoaded : OnFailedToLoad).Emit();
    };
    Timer::After(LoadSeconds, Runtime::Token(), answer, TimeMode::Unscaled);
}

void LocalRewardedVideo::Show() {
    if (!std::exchange(loaded, false)) return;
    Sheets::PlayAdvertisement([this](bool finished) {
        if (finished) OnRewarded.Emit();
        OnClosed.Emit();
    });
}

}  // namespace Platform
