#pragma once

#include "fighting/states/FightingStateController.h"
#include "kit/Screens.h"
#include "modes/result/AwardsCeremony.h"

namespace Lurewick {
class AvatarViewModel;
class RouletteRewardDetailController;
struct FightingRewards;
namespace Fighting {
class AnglerFishingSystem;
class AnglerModel;
}  // namespace Fighting
}  // namespace Lurewick

namespace Lurewick::Fighting::FSM {

/// The last state of a fight: it reports the round and holds the award ceremony. Each mode derives its own.
class ResultStateController : public FightingStateController {
    COMPONENT(ResultStateController);

public:
    FightingState StateName() const override { return FightingState::Result; }

protected:
    /// Seats the anglers as a broadcast does and starts PlayDirectionAsync.
    void OnEnter() override;
    void OnExit() override;
    /// The report, the announcement, the music and the podium.
    virtual Routine PlayDirectionAsync();
    virtual Routine WaitForCameraAnimation() { co_return; }
    /// The mode's report of the round. The ceremony follows however it ends.
    virtual Task<> RequestCompleteAsync(bool isFirstRank) { return {}; }

    /// Calms the controls and the scene.
    void InitializeState();
    void SetPodium(AnglerAwardModel playerModel, std::vector<AnglerAwardModel> rivalsModel, FightingMode fightingMode);
    /// With the angler's supporter index and no avatar.
    static AnglerAwardModel ToAwardModel(const AnglerModel& angler);
    AnglerAwardModel PlayerAwardModel() const;
    /// Those who are other players have their avatars.
    std::vector<AnglerAwardModel> RivalAwardModels() const;
    AnglerFishingSystem& Anglers() const;

    Ref<AwardsCeremonyController> awardsCeremony;
    Inject<PlayerViewModel> PlayerVm;
    Inject<AvatarViewModel> AvatarVm;
};

/// What the broadcast and the cooperation mode share after the podium: the roulette, and the way to a result popup.
class SinglePlayResultStateController : public ResultStateController {
    COMPONENT(SinglePlayResultStateController);

protected:
    void OnCreate() override;
    void OnExit() override;
    virtual Popup ResultPopup() const = 0;

    /// For OnEnter.
    void HideRewardSteps();
    /// Offers the roulette if the round won a turn, and then shows the confirm button.
    Routine PlayRewardSteps(const FightingRewards* rewards, int rouletteGroup, bool isBroadcast);

private:
    Routine PlayRoulette(Parameters parameters);
    void OnClickConfirm();
    Task<> OpenResultPopup();

    Ref<Button> confirmRewardButton;
    Ref<GameObject> firstResultObj;
    Ref<RouletteRewardDetailController> rouletteController;
    Ref<RectTransform> contentsRectT;
};

}  // namespace Lurewick::Fighting::FSM
