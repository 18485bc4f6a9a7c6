/*
 * Takes one rewarded video from request to reward. Load sets the loaded flag after a delay and
 * signals the outcome, and Show uses that flag up, plays the panel and signals how it ended.
 */
#include "platform/LocalAds.h"

#include "engine/core/PerRun.h"
#include "engine/scene/Runtime.h"
#include "platform/Device.h"
#include "platform/Sheets.h"

namespace Platform {

using namespace Engine;

namespace {

constexpr float LoadSeconds = 0.2f;

bool IsId(const std::string& id) { return !id.empty() && id != LocalRewardedVideo::UnusedId; }

}  // namespace

LocalRewardedVideo& LocalRewardedVideo::Instance() { return PerRun<LocalRewardedVideo>(); }

void LocalRewardedVideo::Initialize(std::string id) { appId = std::move(id); }

void LocalRewardedVideo::Load(std::string adUnitId, std::vector<std::string> testDeviceIds) {
    // Runs after Load has returned, hence the copied arguments; the network and the app id are
    // judged at that moment, not when Load is called.
    const auto answer = [this, adUnitId, testDeviceIds] {
        loaded = Device::HasNetwork() && IsId(appId) && IsId(adUnitId);
        isTest = std::ranges::count(testDeviceIds, Device::Identifier()) > 0;
        (loaded ? OnLoaded : OnFailedToLoad).Emit();
    };
    Timer::After(LoadSeconds, Runtime::Token(), answer, TimeMode::Unscaled);
}

void LocalRewardedVideo::Show() {
    // Cleared before playing, so a second Show does nothing until another Load succeeds.
    if (!std::exchange(loaded, false)) return;
    Sheets::PlayAdvertisement(isTest, [this](bool finished) {
        if (finished) OnRewarded.Emit();
        OnClosed.Emit();
    });
}

}  // namespace Platform
