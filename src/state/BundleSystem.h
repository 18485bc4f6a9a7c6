#pragma once

#include "kit/Bundles.h"

namespace Lurewick {

/// Reads all save files during the title flow and writes each when its owner asks. Owners are looked up at each use,
/// because a logout replaces the view models. All are IBundleInterface of their record.
class BundleSystem {
public:
    void Load();

    void SaveGameData();
    void SaveMatchData();
    void SaveNoticeData();
    void SaveContinuityFishingData();
    void SaveCooperationData();
    void SaveLocalPushData();
    void SaveMailData();
    void SaveGuideData();
    void SaveInviteSupporterData();

    /// For a logout. The planned reminders belong to the device and stay.
    static void DeleteSaveFiles();
};

}  // namespace Lurewick
