#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "kit/Bundles.h"

namespace Lurewick {

NAMED_ENUM(LocalPushCallType, TrainingPage, ContinuityFishing, ChargeEnergy, ShopSpecialGoods);

/// One planned reminder. Its time is on the game clock, and goes to the device on the device's.
struct PushMessageModel {
    Lurewick::LocalPushCallType LocalPushCallType{};
    DateTime FireTime;

    bool IsExpired() const;
    bool IsNight() const;
    void Clear();
};

/// Plans the reminders while the game runs, and hands them to the device when the game goes to the background.
class LocalPushServiceController final : public Component, public Bundle::IBundleInterface<Bundle::LocalPushBundle> {
public:
    static LocalPushServiceController* Instance();
    static bool CheckNightTime(DateTime date);

    void Initialize();
    void SetBundleData(Bundle::LocalPushBundle bundle) override;
    Bundle::LocalPushBundle GetBundle() override;

    void RegisterPushMessage(LocalPushCallType type, float fireSeconds);
    void CancelPushMessage(LocalPushCallType type);

private:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { SendPushMessage(); }
    void SendPushMessage();
    void SendLocalPushEvent();

    /// By kind; empty until the save files are read.
    std::vector<PushMessageModel> _localPushDict;
};

}  // namespace Lurewick
