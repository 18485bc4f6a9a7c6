#pragma once

#include <array>

#include "MasterData/Enums.h"
#include "kit/Bundles.h"

namespace Lurewick {

/// What the player has dismissed for good, for the day or for this run.
class DontShowRepeatService final : public Bundle::IBundleInterface<Bundle::DontShowRepeatBundle> {
public:
    void SetBundleData(Bundle::DontShowRepeatBundle bundle) override;
    Bundle::DontShowRepeatBundle GetBundle() override { return _saved; }
    void Save();

    void SetEquipmentUpgradeGuide(MasterData::FishType type, bool done);
    bool IsEquipUpgradeGuide(MasterData::FishType type) const;

    /// The index is the occasion's value - 1.
    void SetShopRecommendListPopup(int index, DateTime now);
    /// True when that occasion's recommendation must not be shown now. Asking uses up a once-a-run offer.
    bool GetShopRecommendListPopupTime(int index);

    void SetRoundFailurePopup(DateTime now);
    DateTime IsRoundFailurePopupCloseDate() const { return _saved.RoundFailurePopupDate; }

    bool IsFirstQethNotice = false;
    bool IsFirstHomeEventPop = false;

private:
    Bundle::DontShowRepeatBundle _saved;
    std::array<bool, Bundle::DontShowRepeatBundle::OccasionCount> _isFirstRecommendPop{};
};

}  // namespace Lurewick
