/*
 * Fills and moves a mission cell whose text box folds separately. SetNpcCellData writes the icon
 * and texts from the model and leaves the tweens alone. Showing and hiding play the cell's tween,
 * and the box's along with it when the box is unfolded; a tap plays only the box's. The unfolded
 * state outlasts hiding, so a box that was folded by a tap stays folded when the cell returns.
 */
#include "fighting/controls/InGameMissionGuideNoticeController.h"

#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/Util.h"
#include "MasterData/MissionTables.h"
#include "engine/animation/TweenAnimation.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "state/mission/MissionDisplay.h"
#include "state/mission/MissionHelper.h"

namespace Lurewick {

using namespace LocalizeHelper;

DESCRIBE(InGameMissionGuideNoticeController, Component) {
    BIND(cellButton, cellTween, dialogBoxTween, conditionImage, progressText, titleText, descriptionText);
}

void InGameMissionGuideNoticeController::OnCreate() {
    cellButton->OnClick.Subscribe(this, [this] { Cell_Click(); });
}

// Both tweens go back to their start, which is the hidden side, so the cell stays away until
// ShowInGameMission plays them forwards.
void InGameMissionGuideNoticeController::OnEnable() {
    _isShowed = _isFirstEnter = true;
    cellTween->DORewindAll();
    dialogBoxTween->DORewindAll();
}

// A null model or one of another kind fails both casts and leaves the cell as it was.
void InGameMissionGuideNoticeController::SetNpcCellData(const MissionStatusModel* statusModel) {
    if (const auto* story = dynamic_cast<const StoryMissionModel*>(statusModel)) {
        MissionHelper::SetTermParams(story->Row);
        story->IsReady() ? SetOfferText()
                         : SetMissionText(*story, story->Row->MissionNameTerm, story->Row->DescriptionTerm);
    } else if (const auto* accidental = dynamic_cast<const AccidentalMissionModel*>(statusModel)) {
        MissionHelper::SetTermParams(accidental->Row);
        SetMissionText(*accidental, accidental->Row->NameTerm, accidental->Row->DescriptionTerm);
    } else {
        return;
    }
    // A status without a condition keeps the icon that was there before.
    if (const auto condition = MissionCondition::Of(statusModel->Status))
        conditionImage->SetSpriteName(condition->SpriteName);
}

void InGameMissionGuideNoticeController::SetMissionText(const CountedMissionModel& model, const std::string& nameTerm,
                                                        const std::string& descriptionTerm) {
    // Outside these two states the earlier texts stay. A mission in progress with 3 of 10 done
    // shows "(3/10)".
    if (!model.IsComplete() && !model.IsProgress()) return;
    progressText->SetText(model.IsComplete() ? "(" + FromUI("SUI000027") + ")"
                                             : Format("({0}/{1})", model.NowProgressValue.Value(), model.TargetValue));
    // The same cell may have shown an offer before, and SetOfferText hides the title.
    titleText->SetActive(true);
    titleText->SetText(FromName(nameTerm));
    descriptionText->SetText(FromDescription(descriptionTerm));
}

void InGameMissionGuideNoticeController::SetOfferText() {
    progressText->SetText("(" + FromUI("SUI000350") + ")");
    titleText->SetActive(false);
    descriptionText->SetText(
        Util::CombineTextWithColorCode(ColorHelper::MissionConditionTextColorCode, FromUI("SUI000542")));
}

void InGameMissionGuideNoticeController::ShowInGameMission() {
    cellButton->SetInteractable(true);
    // The exchange stands first so that the flag is cleared on every call, even when `_isShowed`
    // alone would open the box.
    if (std::exchange(_isFirstEnter, false) || _isShowed) dialogBoxTween->DOPlayForwardsAll();
    cellTween->DOPlayForwardsAll();
}

void InGameMissionGuideNoticeController::HideInGameMission() {
    cellButton->SetInteractable(false);
    // A folded box is already at its start and has nothing to play back.
    if (_isShowed) dialogBoxTween->DOPlayBackwardsAll();
    cellTween->DOPlayBackwardsAll();
}

void InGameMissionGuideNoticeController::Cell_Click() {
    _isShowed ? dialogBoxTween->DOPlayBackwardsAll() : dialogBoxTween->DOPlayForwardsAll();
    _isShowed = !_isShowed;
}

}  // namespace Lurewick
