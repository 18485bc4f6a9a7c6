/*
 * Fills the popup that tells what a round holds and runs the one that offers help after a failed
 * round. The information popup requests the fish collection while it is being prepared, empties
 * its fish cells on each push, and then draws the fish and drops of the round that was passed in,
 * followed by its missions. The failure popup switches between a list of guides and the page of
 * one guide, and remembers which guide was opened so that the shortcut button can lead to the
 * matching page.
 */
#include "modes/broadcast/BroadcastRoundPopups.h"

#include "engine/core/Lists.h"
#include "fighting/controls/RoundMissionListDetail.h"
#include "kit/ViewKit.h"
#include "online/NetworkService.h"
#include "screens/collection/FishCollectionCells.h"
#include "screens/home/ShortcutService.h"
#include "state/DontShowRepeatService.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/collection/FishCollectionViewModel.h"

namespace Lurewick {

DESCRIBE(RoundInfoPopupController, PopupController) { BIND(roundfishCollectionCell, loopScrollRect); }

// ShowRound looks its fish up in the collection, so the request goes out here and its task is
// handed back to be awaited.
Task<> RoundInfoPopupController::OnPrepareAsync(Parameters) {
    return Resolve<FishCollectionViewModel>().RequestFishCollectionData();
}

void RoundInfoPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    // ShowRound fills only as many cells as the round has fish, so a cell that was not emptied
    // first could keep a fish from an earlier round.
    for (const auto& cell : roundfishCollectionCell) cell->SetEmpty();
}

void RoundInfoPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

void RoundInfoPopupController::ShowRound(FishCollectionModelGroupPtr group, int episode, int dropGroup) {
    if (group && !group->ModelList.empty()) {
        // An episode without a page of its own falls back to the group's first page, which exists
        // because an empty group was ruled out above.
        auto entry = Lists::Find(group->ModelList, [=](const auto& model) { return model->EpisodeId == episode; });
        if (!entry) entry = group->ModelList.front();
        // The smaller count is the bound: with 5 cells and 3 fish, cells 0 to 2 are filled and
        // cells 3 and 4 stay empty.
        for (std::size_t i = 0; i < std::min(roundfishCollectionCell.size(), entry->Row->FishList.size()); ++i)
            roundfishCollectionCell[i]->SetFishCollectionModel(entry, entry->Row->FishList[i]);
    }
    const auto drops =
        MasterData::TableExtension::GetItemsByGroupId(MasterData::EpisodeDropItemList::Manager, dropGroup);
    loopScrollRect->Show(
        Lists::Map(drops, [](const auto* drop) { return RewardModel(drop->ItemIndex, 1, drop->Type); }));
}

DESCRIBE(RoundInfoRewardItemCellController, RewardItemCellController) { BIND(bonusObj); }

void RoundInfoRewardItemCellController::SetupCell(int index, const std::any& content) {
    RewardItemCellController::SetupCell(index, content);
    const auto* reward = std::any_cast<RewardModel>(&content);
    if (!reward) return;
    bonusObj->SetActive(reward->RewardType == MasterData::RewardType::Currency);
    // This must follow the base class, which sets the cell up from a reward whose amount ShowRound
    // fixed at 1 for every drop.
    itemAmountText->SetText("");
}

/// A round's fish, drops and missions.
class BroadcastRoundInfoPopupController : public RoundInfoPopupController {
    COMPONENT(BroadcastRoundInfoPopupController);

    void OnPush(Parameters parameters) override;

    Ref<RoundMissionListDetail> roundMissionList;
};

DESCRIBE(BroadcastRoundInfoPopupController, RoundInfoPopupController) { BIND(roundMissionList); }

void BroadcastRoundInfoPopupController::OnPush(Parameters parameters) {
    RoundInfoPopupController::OnPush(parameters);
    const auto round = parameters.GetValue<BroadcastRoundModelPtr>("round_model");
    // Without a round the popup still opens, but with the cells as the base class emptied them.
    if (!round) return;
    ShowRound(Resolve<FishCollectionViewModel>().GetBroadcastModelGroup(round->Data->Season), round->Data->Episode,
              round->Data->DropItemListIndex);
    roundMissionList->SetMissionList(round->MissionStates(), Resolve<EpisodeViewModel>().RoundMissionString(round));
}

/// After a round without a star: three ways to get stronger, each with a shortcut.
class BroadcastRoundFailurePopupController : public PopupController {
    COMPONENT(BroadcastRoundFailurePopupController);

    struct Guide {
        const char* Term;
        MasterData::Shortcut Target;
    };
    // One index picks from this table, guideButtons and guideObjs, so all three must keep the same
    // order. Button 1 turns on guideObjs[1], shows the text of SDE_FAIL POPUP_3 and makes Training
    // the shortcut's target. A fourth button needs a fourth entry here, as at() throws past the
    // end.
    static constexpr std::array<Guide, 3> Guides{{{"SDE_FAIL POPUP_2", MasterData::Shortcut::Inventory},
                                                  {"SDE_FAIL POPUP_3", MasterData::Shortcut::Training},
                                                  {"SDE_FAIL POPUP_4", MasterData::Shortcut::Home}}};

    void OnCreate() override;
    void ToGuideList();
    void ToGuide(int index);
    void NeverSeeAgainForDay_OnClickBtn();
    void ShortCut_OnClickBtn();

    Ref<Button> neverSeeAgainForDayBtn, shortCutButton, backButton;
    Ref<GameObject> guideListObj, commonGuideObj;
    std::vector<Ref<Button>> guideButtons;
    std::vector<Ref<GameObject>> guideObjs;
    Ref<Text> guideLabel;
    int _arrayIndex = 0;
};

DESCRIBE(BroadcastRoundFailurePopupController, PopupController) {
    BIND(neverSeeAgainForDayBtn, guideListObj, guideButtons, commonGuideObj, guideObjs, shortCutButton, backButton,
         guideLabel);
}

void BroadcastRoundFailurePopupController::OnCreate() {
    PopupController::OnCreate();
    OnClick(neverSeeAgainForDayBtn, this, Fx::fx_btn_check, &Self::NeverSeeAgainForDay_OnClickBtn);
    for (int i = 0; i < std::ssize(guideButtons); ++i)
        OnClick(guideButtons[i], this, Fx::fx_btn_common, [this, i] { ToGuide(i); });
    OnClick(backButton, this, Fx::fx_btn_common, &Self::ToGuideList);
    shortCutButton->OnClick.Subscribe(this, [this] { ShortCut_OnClickBtn(); });
    ToGuideList();
}

// Turns off all the guide objects, so ToGuide can turn one on without knowing which was open
// before.
void BroadcastRoundFailurePopupController::ToGuideList() {
    guideListObj->SetActive(true);
    commonGuideObj->SetActive(false);
    SetActiveSafe(guideObjs, false);
}

void BroadcastRoundFailurePopupController::ToGuide(int index) {
    _arrayIndex = index;
    guideListObj->SetActive(false);
    commonGuideObj->SetActive(true);
    guideObjs.at(index)->SetActive(true);
    guideLabel->SetText(LocalizeHelper::FromDescription(Guides.at(index).Term));
}

void BroadcastRoundFailurePopupController::NeverSeeAgainForDay_OnClickBtn() {
    Resolve<DontShowRepeatService>().SetRoundFailurePopup(NetworkService::Now());
    OnClickClose();
}

void BroadcastRoundFailurePopupController::ShortCut_OnClickBtn() {
    // The target belongs to the guide that ToGuide opened last.
    Resolve<ShortcutService>().PushShortcut(Guides.at(_arrayIndex).Target, 0, TransitionType::LoadingPage);
    AudioHelper::PlaySelectedMcBgm();
}

}  // namespace Lurewick
