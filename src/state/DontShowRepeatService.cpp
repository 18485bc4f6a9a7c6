/*
 * Holds the dismissed popups and guides in _saved; the setters for them write the record out at
 * once through BundleSystem, which also delivers it to SetBundleData at loading. The once-a-run
 * marks stay outside that record and start again with a new object.
 */
#include "state/DontShowRepeatService.h"

#include "MasterData/ShopTables.h"
#include "engine/inject/Inject.h"
#include "online/TimeTool.h"
#include "state/BundleSystem.h"

namespace Lurewick {

void DontShowRepeatService::SetBundleData(Bundle::DontShowRepeatBundle bundle) {
    const Bundle::DontShowRepeatBundle defaults;
    // A list saved too short is replaced whole by the default, dropping its entries, so that the
    // later lookups with at find a place for each type and occasion.
    if (bundle.EquipUpgradeGuideList.size() < defaults.FishTypeCount) {
        bundle.EquipUpgradeGuideList = defaults.EquipUpgradeGuideList;
    }
    if (bundle.RecommendEventList.size() < defaults.OccasionCount)
        bundle.RecommendEventList = defaults.RecommendEventList;
    _saved = std::move(bundle);
}

void DontShowRepeatService::Save() { Resolve<BundleSystem>().SaveGameData(); }

void DontShowRepeatService::SetEquipmentUpgradeGuide(MasterData::FishType type, bool done) {
    _saved.EquipUpgradeGuideList.at(ToInt(type) - 1) = done;
    Save();
}

bool DontShowRepeatService::IsEquipUpgradeGuide(MasterData::FishType type) const {
    return _saved.EquipUpgradeGuideList.at(ToInt(type) - 1);
}

void DontShowRepeatService::SetShopRecommendListPopup(int index, DateTime now) {
    _saved.RecommendEventList.at(index) = now;
    Save();
}

bool DontShowRepeatService::GetShopRecommendListPopupTime(int index) {
    for (const MasterData::RecommendPopup* row : MasterData::RecommendPopup::Manager) {
        if (ToInt(row->OccurCondition) != index + 1) continue;
        if (row->DisplayCondition == MasterData::DisplayCondition::TurnOnGame) {
            // exchange returns the old mark: the first question gets false, so the offer may be
            // shown, and later ones get true.
            return std::exchange(_isFirstRecommendPop.at(index), true);
        }
        return TimeTool::IsOverDay(_saved.RecommendEventList.at(index));
    }
    return false;
}

void DontShowRepeatService::SetRoundFailurePopup(DateTime now) {
    _saved.RoundFailurePopupDate = now;
    Save();
}

}  // namespace Lurewick
