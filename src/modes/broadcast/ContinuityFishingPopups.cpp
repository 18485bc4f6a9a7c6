/*
 * Closes a continuity run with two popups: a summary of the fish landed and the energy left, and
 * then the rewards, shown through the general round result popup. The summary reads the live run,
 * so it has to open before the result popup, which clears that run when it is given the answer to
 * the completion. The result popup therefore keeps what it needs later, the run's index and the
 * rewards, in its own fields. Its overrides fill the base's reward data, bring the player's energy
 * up to date and lead back to the broadcast page.
 */
#include "BaseFrame/Utility/TextExtension.h"
#include "engine/core/Lists.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "modes/result/RoundResultDetails.h"
#include "modes/result/RoundResultPopupController.h"
#include "state/PlayerViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

/// How far the run came. Parameters: "total_count", "remain_energy".
class ContinuityFishingCompletePopupController : public PopupController {
    COMPONENT(ContinuityFishingCompletePopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        SetActiveBackKey(false);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        const int landed = Resolve<EpisodeViewModel>().ContinuityFishingModel.NowCount;
        // With 3 fish of 10 the text reads 3/10 and then the localized suffix. The colour tag
        // opens before the slash, so the landed count keeps the label's own colour.
        countLabel->SetText(Format("{0}<color=#fffb84>/{1}{2}</color>", landed, parameters.GetValue<int>("total_count"),
                                   LocalizeHelper::FromUI("SUI000379")));
        remainEnergyLabel->SetText(std::to_string(parameters.GetValue<int>("remain_energy")));
        completeLabel->SetText(
            Format(LocalizeHelper::FromUI("SUI000560"), AddTag(std::to_string(landed), "color", "#fffb84")));
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_sub);
        CloseWith(PopupEndCode::Close, false);
    }

    Ref<Text> countLabel, remainEnergyLabel, completeLabel;
};

DESCRIBE(ContinuityFishingCompletePopupController, PopupController) {
    BIND(countLabel, remainEnergyLabel, completeLabel);
}

/// What the run has paid. Parameter "rewards": the answer to its completion. The run is forgotten here.
class ContinuityFishingResultPopupController : public RoundResultPopupController {
    COMPONENT(ContinuityFishingResultPopupController);

    using Rewards = Packet::EpisodeContinuityCompletePacket::Res;

    void OnPush(Parameters parameters) override;
    void SetRewards() override;
    Task<> PageDirectionAsync() override;
    void OnClickClose() override;

    Inject<EpisodeViewModel> _episodeVm;
    Rewards _resultRewards;
    int _continuityFishingIndex = 0;
};

DESCRIBE(ContinuityFishingResultPopupController, RoundResultPopupController) {}

void ContinuityFishingResultPopupController::OnPush(Parameters parameters) {
    // Taken before the reset below, since OnClickClose needs the index after the run is gone.
    _continuityFishingIndex = _episodeVm->ContinuityFishingModel.Index;
    _resultRewards = parameters.GetValueOrDefault<Rewards>("rewards");
    // The presence of the key decides, not its content: even an answer without rewards ends the
    // run, while opening the popup without one leaves the run alone.
    if (parameters.ContainsKey("rewards")) {
        _episodeVm->ResetContinuityFishing();
        _episodeVm->ClearContinuityFishingData();
    } else {
        // Without an answer the default energy would differ from the player's and be written over
        // it. Copying the current amount makes the comparison in PageDirectionAsync come out
        // equal.
        _resultRewards.remain_energy = PlayerVm->Energy().Value();
    }
    // Called last, so that whatever the base shows finds _resultRewards already filled.
    RoundResultPopupController::OnPush(parameters);
}

void ContinuityFishingResultPopupController::SetRewards() {
    SupporterExps = _resultRewards.supporter_get_exp;
    GoldExpReward = {_resultRewards.reward_gold, _resultRewards.reward_exp};
    RewardModels = Lists::Map(_resultRewards.reward_gear, [](const auto& gear) { return RewardModel(gear); });
    SupporterModelList supporters;
    for (const auto& gain : SupporterExps) {
        // A supporter without a model gets no seat, though the gain stays in SupporterExps: three
        // gains with one unknown supporter fill two seats.
        if (const auto model = SupporterVm->GetModelBySupporterIndex(gain.supporter_index))
            supporters.push_back(model->Snapshot());
    }
    // Only those that the run has paid; a run stopped before its first fish leaves the seats empty.
    roundResultSupporterDetail->SetSupporterInfo(std::move(supporters));
    SetEventInfo();
}

Task<> ContinuityFishingResultPopupController::PageDirectionAsync() {
    // If the player's energy is 20 and the answer says 35, then 35 itself is passed on, not the
    // difference of 15, and the missions and the headline follow. Equal amounts skip all three.
    if (_resultRewards.remain_energy != PlayerVm->Energy().Value()) {
        PlayerVm->UpdateCurrency(MasterData::CurrencyType::Energy, _resultRewards.remain_energy);
        MissionVm->RequestAllMissionUpdate();
        Resolve<HeadlineController>().AddHeadline(LocalizeHelper::FromUI("SUI000827"));
    }
    return RoundResultPopupController::PageDirectionAsync();
}

void ContinuityFishingResultPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_sub);
    const Parameters parameters{{"short_cut", _continuityFishingIndex}, {"broadcast_mode", true}};
    // If the run's page is still there, it is changed for the broadcast page; otherwise, as when
    // the popup was opened from elsewhere, the broadcast page is pushed.
    if (FlowNavigationHelper::GetViewController<PageController>(Page::ContinuityFishing)) {
        FlowNavigationHelper::ChangePage(Page::Broadcast, parameters);
    } else {
        FlowNavigationHelper::PushPage(Page::Broadcast, parameters, true);
    }
}

}  // namespace Lurewick
