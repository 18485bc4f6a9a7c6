/*
 * Declares the mission detail popup, whose work falls into two halves. The Set methods turn a
 * model into what is shown and store an action for each button; the tasks below them run when such
 * an action is tapped. Models are passed as shared pointers, so an action can hold on to its
 * mission. The widgets are bound by name in the DESCRIBE block of the .cpp file.
 */
#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "net/packet/records/MissionPackets.h"
#include "state/mission/MissionDisplay.h"

namespace Engine {
class Text;
}

namespace BaseFrame {
class ProgressBarController;
}

namespace Lurewick {

class ItemCellController;
class MissionDialogueBox;
class MissionViewModel;

/// One story, accidental or tutorial mission ("model") as it stands at the push, with what can be done about it.
/// MissionDetailActions.cpp has the flows behind the buttons.
class MissionDetailPopupController : public PopupController {
    COMPONENT(MissionDetailPopupController);

    using Action = std::function<void()>;
    using Claim = Packet::MissionRewardPacket::Res;

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnClickClose() override;

    // For each kind, the Model method is the entry point and calls the Button method last, after
    // text and rewards are in place.
    void SetStoryMissionModel(const StoryMissionModelPtr& model);
    void SetStoryMissionButton(const StoryMissionModelPtr& model);
    void SetAccidentalMissionModel(const AccidentalMissionModelPtr& model);
    void SetAccidentalMissionDialog(const AccidentalMissionModel& model);
    void SetAccidentalMissionButton(const AccidentalMissionModelPtr& model);
    void SetTutorialMissionModel(const TutorialMissionModelPtr& model);
    void SetTutorialMissionButton(const TutorialMissionModelPtr& model);

    // Defined in the .cpp file, so it can be instantiated only there. A model type needs Row,
    // TargetValue and NowProgressValue to fit.
    template <class MissionModel>
    void SetDetail(const MissionModel& model, bool isOpen, const std::string& nameTerm);
    // Leaving out supporterExp means that no experience cell is shown; a value of 0 would still
    // take up a cell.
    void SetRewardItems(int packageIndex, std::optional<int> supporterExp = {});

    void SetBottomButton(const char* term, Color color, Action action, bool hasArrow = false);
    void SetConfirmButton(const char* term = "SUI000031");
    void SetShortcutButton(MasterData::Shortcut shortcut, std::int64_t value);
    /// A grey way forward that only says why it is closed.
    void SetBlockedButton(std::string reason);
    /// False when nothing keeps the player from going fishing.
    bool BlockWhileContinuityFishing(MasterData::Shortcut shortcut);
    void SetTopButton(std::string caption, Color color, bool isInteractable);
    void SetAdsButton();
    void SetAdsViewReady();
    void SetAdsViewCoolTimeString(double seconds);
    void StopAdsEffect();

    // The tasks take the model by value on purpose. A coroutine keeps its parameters in its own
    // frame, whereas a reference into the button's closure could dangle once the popup replaces
    // that action.
    Task<> AcceptStoryMissionActionAsync(StoryMissionModelPtr model);
    Task<> AcceptAccidentalMissionActionAsync(AccidentalMissionModelPtr model);
    Task<> CompleteStoryMissionActionAsync(StoryMissionModelPtr model);
    Task<> CompleteAccidentalMissionActionAsync(AccidentalMissionModelPtr model, bool isAds);
    Task<> CompleteTutorialMissionActionAsync(TutorialMissionModelPtr model);
    Task<> GiveUpActionAsync(AccidentalMissionModelPtr model);
    void AdsViewAction(const AccidentalMissionModelPtr& model);
    void CompleteAdView(const AccidentalMissionModelPtr& model);
    void StartAdsCoolDown(DateTime nextDate);
    /// Nothing when it was refused.
    Task<std::optional<Claim>> ClaimAsync(int index, MissionCategory category, bool isAds = false);
    Task<> CloseAsync(int unlockedSupporter = 0);

    Ref<Text> titleText, detailTitleText, detailDescriptionText, topActionButtonText, bottomActionButtonText;
    Ref<GameObject> detailObject, notAcceptMissionObject, topAdsEffectObject, bottomActionButtonArrowImage;
    Ref<Transform> topAdsImage;
    Ref<ProgressBarController> targetProgressBar;
    // The length of this list limits how many rewards can be seen.
    std::vector<Ref<ItemCellController>> itemCellControllers;
    Ref<MissionDialogueBox> dialogueBox;
    Ref<Button> topActionButton, bottomActionButton;

    Inject<MissionViewModel> _missionVm;

    // The bottom action is replaced on each push by the confirm default. The top one is not, and
    // only hiding its button keeps the old action out of reach, so store a new action whenever
    // that button is shown.
    Action _topButtonAction, _bottomButtonAction;
};

}  // namespace Lurewick
