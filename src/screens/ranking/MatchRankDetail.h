#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"

namespace Engine {
class Text;
}

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick {

class MatchViewModel;

/// `<matchRank>`: the player's tier and place with the season's countdown. A tap opens the ranking.
class MatchRankDetail : public SubViewController {
    COMPONENT(MatchRankDetail);

public:
    void UpdateRankInfo();
    /// The owning page calls it each second.
    void OnNext();

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void ShowCountdown();
    void RankButton_Click();

    Ref<GameObject> onNormalObj, onCalculateObj;
    Ref<AtlasImage> tierImage;
    Ref<Text> tierLabel, rankPointLabel, rankLabel, winRateLabel, remainTimeLabel, onCalculateRemainTimeLabel;
    Ref<Button> rankButton;

    Inject<MatchViewModel> _matchVm;
    bool _isCalculateRank = false;
};

}  // namespace Lurewick
