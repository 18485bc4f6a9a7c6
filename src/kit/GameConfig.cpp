/*
 * Keeps the player's settings in fields, loads them from a file on construction and writes them
 * back only in Save. Loading fills the fields without touching the device, so ApplySettings has to
 * follow before sound and vibration obey them. The volume and vibration setters change field and
 * device together, while the notification flags are only stored.
 */
#include "kit/GameConfig.h"

#include "BaseFrame/Utility/FileHelper.h"
#include "engine/core/Math.h"
#include "kit/AudioHelper.h"
#include "kit/VibratorHelper.h"

namespace Lurewick {

// A load that yields no bundle falls back to the bundle's own defaults.
GameConfig::GameConfig() {
    SetBundleData(FileHelper::Load<Bundle::GameConfigBundle>(FileName).value_or(Bundle::GameConfigBundle{}));
}

void GameConfig::SetBundleData(Bundle::GameConfigBundle bundle) {
    // A stored volume of 1.4 becomes 1, and one below 0 becomes 0.
    BgmVolume = Clamp01(bundle.BgmVolume);
    FxVolume = Clamp01(bundle.FxVolume);
    VibrationEnable = bundle.Vibration;
    _allPush = bundle.AllPush;
    _nightPush = bundle.NightPush;
}

Bundle::GameConfigBundle GameConfig::GetBundle() {
    return {.BgmVolume = BgmVolume,
            .FxVolume = FxVolume,
            .Vibration = VibrationEnable,
            .AllPush = _allPush,
            .NightPush = _nightPush};
}

void GameConfig::Save() { FileHelper::Save(FileName, GetBundle()); }

void GameConfig::ApplySettings() const {
    AudioHelper::SetBgmVolume(BgmVolume);
    AudioHelper::SetFxVolume(FxVolume);
    VibratorHelper::Initialize(VibrationEnable);
}

void GameConfig::SetBgAudioVolume(float value) { AudioHelper::SetBgmVolume(BgmVolume = value); }
void GameConfig::SetFxAudioVolume(float value) { AudioHelper::SetFxVolume(FxVolume = value); }
void GameConfig::SetVibration(bool on) { VibratorHelper::SetActive(VibrationEnable = on); }

// The parentheses matter: without them the assignment would belong to the night flag alone, and a
// call for All would change nothing.
void GameConfig::SetEnableNotification(NotificationType type, bool enable) {
    (type == NotificationType::All ? _allPush : _nightPush) = enable;
}

bool GameConfig::IsEnableNotification(NotificationType type) const {
    return type == NotificationType::All ? _allPush : _nightPush;
}

}  // namespace Lurewick
