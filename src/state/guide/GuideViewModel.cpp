/*
 * Groups the guide rows by page when initialised and remembers, in a saved bundle, which pages'
 * guides the player has seen.
 */
#include "state/guide/GuideViewModel.h"

#include "MasterData/TextTables.h"
#include "state/BundleSystem.h"

namespace Lurewick {

void GuideViewModel::Initialize() {
    _completePoints.clear();
    _guidePointDict.clear();
    for (const MasterData::Guide* row : MasterData::Guide::Manager) {
        _guidePointDict[EnumName(row->LocationType)].push_back(row);
    }
    // GetGuide returns these lists as they are, so the Index order is settled here once.
    for (auto& [page, rows] : _guidePointDict) std::ranges::sort(rows, {}, &MasterData::Guide::Index);
}

bool GuideViewModel::IsFirstGuide(const std::string& pageName) const {
    return IsGuide(pageName) && std::ranges::count(_guideBundle.CheckedPageNameList, pageName) == 0;
}

void GuideViewModel::AddGuidedPageName(const std::string& pageName) {
    // Guards against pages without a guide and against duplicate names.
    if (!IsFirstGuide(pageName)) return;
    _guideBundle.CheckedPageNameList.push_back(pageName);
    Resolve<BundleSystem>().SaveGuideData();
}

}  // namespace Lurewick
