#pragma once

#include <map>
#include <set>

#include "engine/core/Enum.h"
#include "kit/Bundles.h"
#include "state/BaseViewModel.h"

namespace Lurewick {

namespace MasterData {
struct Guide;
}

/// The broadcast preparation and the fishing result.
NAMED_ENUM(GuidePoint, None, 방송준비, 낚시결과);

/// Which pages have a guide, and whose guide the player has already seen. A page is named by its view name.
class GuideViewModel final : public BaseViewModel, public Bundle::IBundleInterface<Bundle::GuideBundle> {
public:
    using Guides = std::vector<const MasterData::Guide*>;

    void Initialize() override;
    void SetBundleData(Bundle::GuideBundle bundle) override { _guideBundle = std::move(bundle); }
    Bundle::GuideBundle GetBundle() override { return _guideBundle; }

    bool IsGuide(const std::string& pageName) const { return _guidePointDict.contains(pageName); }
    bool IsFirstGuide(const std::string& pageName) const;
    void AddGuidedPageName(const std::string& pageName);
    /// Throws for a page without a guide.
    const Guides& GetGuide(const std::string& pageName) const { return _guidePointDict.at(pageName); }

    /// Marks that the tutorial trees keep for this run.
    bool IsCompleted(GuidePoint point) const { return _completePoints.contains(point); }
    void SetComplete(GuidePoint point) { _completePoints.insert(point); }

private:
    std::set<GuidePoint> _completePoints;
    std::map<std::string, Guides> _guidePointDict;
    Bundle::GuideBundle _guideBundle;
};

}  // namespace Lurewick
