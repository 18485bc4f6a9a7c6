/*
 * Fills the mission cards of recycled lists: chains of story and tutorial missions, and slots for
 * timed offers. Each SetupCell unpacks its content, stores the model in the base's _shownModel and
 * sets texts, colours, portrait and badge through helpers of the base class. A tap opens the
 * detail popup with that stored model. An offer not yet accepted also runs a countdown, which
 * redraws the time and, on expiry, resets the model and publishes a message to have the offers
 * sorted again.
 */
#include "screens/mission/MissionCardCells.h"

#include "BaseFrame/UI/Images.h"
#include "MasterData/MissionTables.h"
#include "engine/animation/TweenAnimation.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "online/TimeTool.h"
#include "state/mission/MissionHelper.h"

namespace Lurewick {

using namespace ColorHelper;
using namespace LocalizeHelper;

namespace {

constexpr Color GreyedClient{0.5f, 0.5f, 0.5f, 1};
constexpr double EmergencySeconds = 300;
// In seconds, so the time is redrawn five times a second and a change of the shown second appears
// with little delay.
constexpr float CountdownInterval = 0.2f;

}  // namespace

DESCRIBE(HorizontalTypeMissionCellBase, ListCell) {
    BIND(backgroundGradationImage, npcImage, conditionObject, conditionImage, conditionText, missionTypeText, titleText,
         progressText, npcImageTween, actionButton);
}

// The handler is bound once but reads _shownModel at the tap, so a reused cell opens the mission
// it was last filled with. A new kind of card must therefore set _shownModel whenever it is
// filled.
void HorizontalTypeMissionCellBase::OnCreate() {
    OnClick(actionButton, this, Fx::fx_btn_sub,
            [this] { FlowNavigationHelper::PushPopup(Popup::MissionDetail, {{"model", _shownModel}}); });
}

void HorizontalTypeMissionCellBase::ReturnCell() { ResourcesLoadHelper::ReleaseSprite(npcImage); }

void HorizontalTypeMissionCellBase::LoadNpcPortrait(const std::string& spriteName) {
    ResourcesLoadHelper::LoadNpcPortraitAsync(spriteName, npcImage);
}

void HorizontalTypeMissionCellBase::ShowCondition(const std::optional<MissionCondition>& condition, bool isAnimated) {
    conditionObject->SetActive(condition.has_value());
    // Stands before the early return so that a card without a badge also has its portrait's motion
    // started or paused, rather than keeping the state of the cell's former content.
    isAnimated ? npcImageTween->DORestartAll() : npcImageTween->DOPauseAll();
    if (!condition) return;
    conditionImage->SetSpriteName(condition->SpriteName);
    conditionText->SetText(FromUI(condition->Term));
}

std::string HorizontalTypeMissionCellBase::PercentOf(const CountedMissionModel& model) {
    // Rounding down keeps an unfinished mission from reading as done: 99.9 shows 99%. The clamp
    // holds 120 at 100%.
    return Format("{0:N0}%", Clamp(FloorToInt(model.GetProgressPercent()), 0, 100));
}

/// The card of a chain of missions, which shows the one that the player has come to.
class ChainMissionCellBase : public HorizontalTypeMissionCellBase {
    COMPONENT(ChainMissionCellBase);

protected:
    // What differs between the kinds of chain; Show derives the rest from the chain's current
    // model.
    struct Card {
        Color Background;
        std::string TypeLine, Title;
        /// The player has not come so far yet.
        bool IsLocked;
    };

    template <class MissionModel>
    void Show(const MissionChain<MissionModel>& group, const Card& card) {
        const auto& model = group.CurrentModel;
        _shownModel = model;
        backgroundGradationImage->SetColor(card.Background);
        missionTypeText->SetText(card.TypeLine);
        missionTypeText->SetColor(card.IsLocked ? StoryMissionInActiveColor : StoryMissionActiveColor);
        titleText->SetText(card.Title);
        LoadNpcPortrait(model->Row->PortraitName);
        // Greying follows the model's own state and not IsLocked, which a tutorial card sets for a
        // ready mission instead.
        npcImage->SetColor(model->IsNone() ? GreyedClient : Color::White());
        // On the chain's last mission the clear mark takes the place of the tap, so the detail
        // can't be opened from there.
        actionButton->SetInteractable(!group.IsLastMissionOfGroup());
        clearObject->SetActive(group.IsLastMissionOfGroup());

        // A locked card gets no badge whatever its status, and through that it is also masked and
        // its portrait stands still.
        const auto condition = card.IsLocked ? std::nullopt : MissionCondition::Of(model->Status);
        // A mission without a badge, the chain's next ones among them, is dimmed.
        maskObject->SetActive(!condition);
        ShowCondition(condition, condition.has_value());
    }

private:
    Ref<GameObject> maskObject, clearObject;
};

DESCRIBE(ChainMissionCellBase, HorizontalTypeMissionCellBase) { BIND(maskObject, clearObject); }

class StoryMissionCellController : public ChainMissionCellBase {
    COMPONENT(StoryMissionCellController);

    void SetupCell(int index, const std::any& content) override {
        // The content must hold exactly this shared pointer type; any other makes any_cast throw.
        const auto group = std::any_cast<std::shared_ptr<StoryMissionModelGroup>>(content);
        const StoryMissionModel& model = *group->CurrentModel;
        MissionHelper::SetTermParams(model.Row);
        // A mission that is still None keeps its name hidden behind "...", while the chain's
        // progress is shown regardless.
        Show(*group, {StoryMissionBgColor, group->GetGroupProgressRatioString(),
                      model.IsNone() ? "..." : FromName(model.Row->MissionNameTerm), model.IsNone()});
    }
};

DESCRIBE(StoryMissionCellController, ChainMissionCellBase) {}

class TutorialMissionCellController : public ChainMissionCellBase {
    COMPONENT(TutorialMissionCellController);

    void SetupCell(int index, const std::any& content) override {
        const auto group = std::any_cast<std::shared_ptr<TutorialMissionModelGroup>>(content);
        const TutorialMissionModel& model = *group->CurrentModel;
        MissionHelper::SetTermParams(model.Row);
        // A ready one waits for the player to open the page that it teaches.
        Show(*group, {TutorialMissionBgColor, FromUI("SUI000467"), FromName(model.Row->NameTerm), model.IsReady()});
    }
};

DESCRIBE(TutorialMissionCellController, ChainMissionCellBase) {}

DESCRIBE(AccidentalMissionCellController, HorizontalTypeMissionCellBase) { BIND(contentObject, emptyObject); }

void AccidentalMissionCellController::SetupCell(int index, const std::any& content) {
    SetAccidentalMission(std::any_cast<AccidentalMissionModelPtr>(content));
}

void AccidentalMissionCellController::SetAccidentalMission(AccidentalMissionModelPtr model) {
    _shownModel = _model = std::move(model);
    // Comes before the early return, so that a cell which turns empty or gets an accepted offer
    // does not go on ticking for its former one.
    _countdown.Cancel();
    // The row is tested first, so a slot without an offer counts as empty without its expiry being
    // asked. Past the return below, the row is known to be set.
    const bool isEmpty = !_model->Row || _model->IsExpired();
    emptyObject->SetActive(isEmpty);
    contentObject->SetActive(!isEmpty);
    backgroundGradationImage->SetEnabled(!isEmpty);
    actionButton->SetInteractable(!isEmpty);
    if (isEmpty) return ShowCondition(std::nullopt, false);
    SetUiElements();
    // Only an offer still to be accepted has a time to count down; an accepted one shows its
    // percentage, drawn once by SetUiElements.
    if (_model->IsReady()) StartCountdown();
}

void AccidentalMissionCellController::SetUiElements() {
    MissionHelper::SetTermParams(_model->Row);
    backgroundGradationImage->SetColor(AccidentalMissionBgColor);
    missionTypeText->SetText(FromName(_model->Row->TitleTerm));
    titleText->SetText(FromName(_model->Row->NameTerm));
    LoadNpcPortrait(_model->Row->PortraitName);
    // Must run before the urgent check below, because both set the badge's sprite and the
    // emergency one has to win.
    ShowCondition(MissionCondition::Of(_model->Status), !_model->IsReady());
    // The mark is chosen as the offer is shown; while it is on show, only its time turns red.
    if (IsUrgent()) conditionImage->SetSpriteName("Mission_icon_emergency");
    ShowProgress();
}

bool AccidentalMissionCellController::IsUrgent() const {
    // The limit is inclusive: 300 seconds left is urgent, 300.5 is not. An accepted offer is never
    // urgent, however little time remains.
    return _model->IsReady() && _model->GetTotalRemainSecond().TotalSeconds() <= EmergencySeconds;
}

void AccidentalMissionCellController::ShowProgress() {
    // With 250 seconds left, a ready offer shows its time in the emergency colour; once accepted,
    // the same text shows the percentage in the common colour.
    progressText->SetText(_model->IsReady() ? TimeTool::Tommss(_model->GetTotalRemainSecond()) : PercentOf(*_model));
    progressText->SetColor(IsUrgent() ? EmergencyStateTextColor : CommonStateTextColor);
}

/// The model holds the timer, and ends it when the offer is accepted or dropped.
void AccidentalMissionCellController::StartCountdown() {
    // The model can outlive this cell's use of it, so a timer left from an earlier showing is
    // ended before a new one takes its place.
    _model->RemainTimeDisposable.Dispose();
    const auto tick = [this] {
        if (!_model->IsExpired()) return ShowProgress();
        // The reset comes before the message, so whoever sorts on it finds the slot's model
        // already reset.
        _model->Reset();
        Broker::Publish(AccidentalMissionSortMessage{});
    };
    // Renew ties the timer to this cell's _countdown, which SetAccidentalMission cancels on the
    // next fill. Unscaled time keeps it running at the same pace when the game's time scale
    // changes.
    _model->RemainTimeDisposable =
        Timer::Every(0, CountdownInterval, _countdown.Renew(WhileEnabled()), tick, TimeMode::Unscaled);
}

}  // namespace Lurewick
