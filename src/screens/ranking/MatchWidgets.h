#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "state/RewardModel.h"
#include "state/match/MatchViewModel.h"

namespace Engine {
class Text;
}

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick::MasterData {
struct Rank;
}

// What several of the match's screens share.
namespace Lurewick {

class ItemCellController;

namespace MatchTier {

const MasterData::Rank* Row(MasterData::RankType tier);
std::string Name(MasterData::RankType tier);
void Show(MasterData::RankType tier, AtlasImage* badge, Text* name = nullptr);
/// For reaching the tier for the first time.
std::vector<RewardModel> OneTimeRewards(MasterData::RankType tier);
/// For a day in one of the ranking's bands.
std::vector<RewardModel> DailyRewards(MasterData::RankType tier, int band);
/// Cells without a reward are hidden.
void ShowRewards(const std::vector<Ref<ItemCellController>>& cells, const std::vector<RewardModel>& rewards);

}  // namespace MatchTier

/// A page that has to be left when the season ends.
class MatchSeasonPageController : public PageController {
    COMPONENT(MatchSeasonPageController);

protected:
    void OnShow() override;
    void OnHid() override;
    void OnPop() override;
    /// Each second while the page is shown, until the season's end has been noticed.
    virtual void NextMatchRemainTime();

    Inject<MatchViewModel> _matchVm;

private:
    Task<> LeaveFinishedSeasonAsync();

    bool IsCalculateState = false;
};

}  // namespace Lurewick
