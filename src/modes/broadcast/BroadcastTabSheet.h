/*
 * Lays out the season browser: a strip of episode tabs, the sheet that the strip drives, and the
 * cells for the rounds inside that sheet. The strip reaches its sheet through Sheet(), and the
 * sheet keeps the list of episodes, the chosen episode and the selected round. The selected round
 * is a reactive property that the sheet's virtual questions read when they are asked, so a derived
 * sheet can change the rules without keeping a state of its own.
 */
#pragma once

#include "engine/inject/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "kit/widgets/ScrollViews.h"
#include "state/broadcast/EpisodeModels.h"

namespace Engine {
class Image;
class TweenAnimation;
}  // namespace Engine

// The broadcast page's strip of episodes, and the sheet of the chosen one.
namespace Lurewick {

class BroadcastGoldBadgeRewardDetailController;
class BroadcastStarRewardDetailController;
class EpisodeViewModel;
class NoticeViewModel;

class BroadcastRoundCellController : public Component {
    COMPONENT(BroadcastRoundCellController);

public:
    struct BroadcastRoundCellClickMsg {
        int Index = 0;  ///< The round's place, from 0.
    };

    void Initialize(int selectedRound, BroadcastRoundModelPtr roundModel);
    void UpdateRoundCell();
    // The lock picture is the inverse of IsUnlock. The cell must already hold a round, because the
    // model is read without a null test.
    void UpdateLockState() { lockedImage->SetActive(!_roundModel->IsUnlock); }
    void ChangeSelectStatus(bool active);
    void CheckNewRound();

protected:
    void OnCreate() override;

private:
    Ref<Button> selectButton;
    Ref<GameObject> selectObj, newObj, lockedImage;
    Ref<Image> progressImage;
    Ref<Text> roundLabel;
    // Both colours are white and differ only in alpha: 1 against 0.5.
    Color selectedColor = Color::White(), deSelectedColor{1, 1, 1, 0.5f};
    BroadcastRoundModelPtr _roundModel;
};

/// One episode: its rounds, the selected round's details, and its rewards.
class BroadcastTabSheet : public TabSheetController {
    COMPONENT(BroadcastTabSheet);

public:
    /// Published when the player goes on to the ready page.
    struct BroadcastReadyMsg {};

    using TabSheetController::OnChangedTab;
    // The using declaration above keeps the base's other overloads visible, which this override
    // would otherwise hide.
    void OnChangedTab(int index) override;
    // Replaces the whole list but neither redraws nor touches selectedEpisodeModel, which can
    // still point to an episode of the former list until another is chosen.
    void SetEpisodeData(std::vector<BroadcastEpisodeModelPtr> episodes) {
        _broadcastEpisodeModels = std::move(episodes);
    }
    /// For the next change of tab only; -1 leaves the choice to the episode.
    void SetDefaultRoundArrayIndex(int index) { _shortCutRoundArrayIndex = index; }
    void UpdateTabSheet();
    void DeleteNoticeObj();

    ReactiveProperty<BroadcastRoundModelPtr> SelectedRoundModel;

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    virtual int RoundArrayIndex() const;
    // Needs a selected round, as does ReplayableEpisodeDialog. An unlocked round that is not yet
    // cleared gives true here and false there.
    virtual bool EnterableRound() const { return SelectedRoundModel.Value()->IsUnlock; }
    virtual bool ReplayableEpisodeDialog() const { return SelectedRoundModel.Value()->IsCleared(); }
    virtual void UpdateRoundInfo();

private:
    void ChangeEpisodeInformation(int episodeArrayIndex);
    void ChangeEpisodePicture();
    void ChangeRoundInformation(int selectedRound);
    void ShowGoal(const BroadcastRoundModelPtr& round);
    void ShowRewards();
    void OnClickReadyButton();
    void OnClickDialog();
    void OnClickInfo();

    Ref<Image> animatedBgImage, backGroundImage, roundImage;
    Ref<TweenAnimation> backgroundFadeTween;
    Ref<Text> episodeNameText, roundText, tagText, targetFishLabel, targetFishAmountLabel, readyCaption;
    std::vector<Ref<GameObject>> starObjs;
    Ref<GameObject> goldenBadgeObj, allReceiveReward;
    Ref<Button> readyButton, dialogButton, infoButton;
    std::vector<Ref<BroadcastRoundCellController>> broadcastRoundCellController;
    Ref<BroadcastGoldBadgeRewardDetailController> broadcastGoldBadgeRewardDetail;
    Ref<BroadcastStarRewardDetailController> broadcastStarRewardDetail;
    Inject<EpisodeViewModel> _episodeVm;

    std::vector<BroadcastEpisodeModelPtr> _broadcastEpisodeModels;
    BroadcastEpisodeModelPtr selectedEpisodeModel;
    // Place 0 is a valid round, so -1 has to stand for no request.
    int _shortCutRoundArrayIndex = -1;
};

class BroadcastScrollTabCellController : public ScrollTabCellController {
    COMPONENT(BroadcastScrollTabCellController);

public:
    // The base's constructors are inherited, so a cell is built from the base's arguments with
    // both marks off; they have to be set afterwards.
    struct BroadcastScrollTabCellInfo : ScrollTabCellInfo {
        using ScrollTabCellInfo::ScrollTabCellInfo;

        bool IsNew = false;
        bool IsReceivable = false;
    };

    void SetupCell(int index, const std::any& content) override;

private:
    Ref<GameObject> newNotiObj, rewardNotiObj;
};

/// A season's episodes. Parameters beside its base's: "episode_models" and "round_array_index".
class BroadcastScrollTabViewController : public ScrollTabViewController {
    COMPONENT(BroadcastScrollTabViewController);

public:
    using CellInfo = BroadcastScrollTabCellController::BroadcastScrollTabCellInfo;

    // No tab index can exceed this value, so as an upper limit it holds no tab back.
    int ClickableIndex() override { return std::numeric_limits<int>::max(); }
    void ChangeScrollTab(Parameters parameters) override;
    void UpdateTabView() { Sheet().UpdateTabSheet(); }
    /// Takes the mark off the new episode's tab and rounds.
    void DeleteNoticeObj();
    void DeleteRewardNoticeObj(const BroadcastEpisodeModelPtr& episode);
    /// Null when there is no such tab.
    CellInfo* GetScrollCell(int arrIndex) const;
    int LastIndex() const { return _lastIndex; }

private:
    // The cast to a reference throws std::bad_cast for another kind of sheet and never gives null,
    // so this view has to be bound to a BroadcastTabSheet or a class derived from it.
    BroadcastTabSheet& Sheet() const { return dynamic_cast<BroadcastTabSheet&>(*tabSheetController); }

    Inject<NoticeViewModel> _noticeVm;
};

}  // namespace Lurewick
