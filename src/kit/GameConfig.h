#pragma once

#include "engine/core/Enum.h"
#include "kit/Bundles.h"

namespace Lurewick {

/// The player's settings, read on construction. Changes apply at once and are stored by Save.
class GameConfig final : public Bundle::IBundleInterface<Bundle::GameConfigBundle> {
public:
    NESTED_ENUM(NotificationType, All, Night);
    static constexpr const char* FileName = "game.json";

    GameConfig();

    void SetBundleData(Bundle::GameConfigBundle bundle) override;
    Bundle::GameConfigBundle GetBundle() override;
    void Save();

    /// Hands the volumes and the vibration switch to the device.
    void ApplySettings() const;
    void SetBgAudioVolume(float value);
    void SetFxAudioVolume(float value);
    void SetVibration(bool on);
    void SetEnableNotification(NotificationType type, bool enable);
    bool IsEnableNotification(NotificationType type) const;

    float BgmVolume = 1;
    float FxVolume = 1;
    bool VibrationEnable = true;

private:
    bool _allPush = false;
    bool _nightPush = false;
};

}  // namespace Lurewick
