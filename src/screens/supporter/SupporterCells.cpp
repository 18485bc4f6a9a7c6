/*
 * Draws supporters in several kinds of cell and handles taps on them. The base cell paints the
 * portrait, tag and heart from Model; the slot cell adds states, badges and a selection arrow, the
 * invite cell turns a tap into an invitation, and the large cell adds a skill and its own lock
 * view. Since cells are reused, the painting methods set parts both on and off, and later steps
 * deliberately override what earlier ones painted. An Index of 0 in the model means that the slot
 * holds no supporter.
 */
#include "screens/supporter/SupporterCells.h"

#include "BaseFrame/UI/Images.h"
#include "MasterData/FishTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/render/Effects.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooking/CookingViewModel.h"

namespace Lurewick {

using MasterData::SupporterCategory;
using State = SupporterSlotState;

DESCRIBE(SupporterCellBaseController, ListCell) {
    BIND(emptyObj, emptyIconObject, lockIconObject, normalObj, heartObj, heartLight, lightParticle, heartMaxIconTween);
    BIND(backGroundImage, heartImage, portraitImage, tagImage, supporterNameText, supporterLevelText, supporterTagText,
         cellButton);
}

void SupporterCellBaseController::OnCreate() {
    cellButton->OnClick.Subscribe(this, [this] { CellButton_Click(); });
}

void SupporterCellBaseController::CellButton_Click() {
    AudioHelper::Play(Fx::fx_btn_common);
    ShowSupporterDetailPopup();
}

bool SupporterCellBaseController::HasDetails() const {
    // A missing model, an empty slot and a locked one have no details to show.
    return Model && Model->SlotState != State::Empty && Model->SlotState != State::Locked;
}

void SupporterCellBaseController::ShowSupporterDetailPopup() {
    if (HasDetails()) FlowNavigationHelper::PushPopup(Popup::SupporterDetail, {{"model", Model}});
}

void SupporterCellBaseController::SetEmptyState(State slotState) {
    emptyObj->SetActive(true);
    normalObj->SetActive(false);
    // A state other than Empty or Locked shows the empty frame with neither icon.
    emptyIconObject->SetActive(slotState == State::Empty);
    lockIconObject->SetActive(slotState == State::Locked);
}

void SupporterCellBaseController::SetCellData(const Packet::Common::SupporterData& supporterData) {
    const auto model = std::make_shared<SupporterModel>(supporterData);
    // Bare server data carries no slot state; Normal makes HasDetails true, so a tap can open the
    // details.
    model->SlotState = State::Normal;
    model->IsConfirmModel = true;
    SetCellData(model);
}

void SupporterCellBaseController::SetCellData(const SupporterModelPtr& supporterModel) {
    Model = supporterModel;
    SetSupporterBase();
    SetHeartImage();
}

void SupporterCellBaseController::SetForceInputSupporterData(const SupporterModelPtr& supporterModel) {
    Model = supporterModel;
    // Index 0 has no supporter row, which SetSupporterBase would need, so such a model goes to the
    // empty view.
    if (Model->Index == 0) {
        SetEmptyState(Model->SlotState);
    } else {
        SetCellData(Model);
    }
}

// Stores the names without repainting; they take effect the next time the background is set.
void SupporterCellBaseController::SetImageNames(std::string mcBgName, std::string proBgName, std::string lockBgName) {
    McBackgroundImageName = std::move(mcBgName);
    ProBackgroundImageName = std::move(proBgName);
    LockBackgroundImageName = std::move(lockBgName);
}

void SupporterCellBaseController::SetSupporterBase() {
    // Model must be set and its Index must name a real supporter, because the row is read without
    // a further check.
    const MasterData::Supporter* row = MasterData::Supporter::Manager.GetItemByIndex(Model->Index);
    // The look knows two kinds: whatever is not Mc gets the Pro background, tag colour and label.
    const bool isMc = row->Category == SupporterCategory::Mc;
    emptyObj->SetActive(false);
    normalObj->SetActive(true);
    backGroundImage->SetSpriteName(isMc ? McBackgroundImageName : ProBackgroundImageName);
    tagImage->SetActive(true);
    tagImage->SetColor(isMc ? ColorHelper::McTagColor : ColorHelper::ProTagColor);
    supporterTagText->SetText(LocalizeHelper::FromUI(isMc ? "SUI000099" : "SUI000100"));
    ResourcesLoadHelper::LoadNpcPortraitAsync(row->PortraitName, portraitImage);
    supporterNameText->SetText(LocalizeHelper::FromName(row->NameTerm));
}

void SupporterCellBaseController::SetHeartImage() {
    const bool isMax = Model->IsMaxLevel();
    heartObj->SetActive(true);
    heartImage->SetSpriteName(isMax ? "Heart_icon_Max" : "Heart_icon");
    // At the highest level there is no progress left to show, so the heart is full and the level
    // number is blank.
    heartImage->SetFillAmount(isMax ? 1 : Model->GetExpRate());
    supporterLevelText->SetText(isMax ? "" : std::to_string(Model->Level));
    // A heart that can rise, or has risen all the way, glows, sparkles and beats.
    const bool shines = isMax || Model->CanUpgrade();
    heartLight->SetActive(shines);
    if (shines) {
        lightParticle->Play();
        heartMaxIconTween->Restart();
    } else {
        // Rewinding puts a reused cell's heart back to its starting pose instead of leaving it in
        // mid-beat.
        heartMaxIconTween->Rewind();
    }
}

DESCRIBE(SupporterSlotCellController, SupporterCellBaseController) {
    BIND(equipedObject, lockIconImage, shineEffector, selectObject, supporterStatusImage, lockedportraitImageColor,
         lockedSupporterNameColor, isShowEquipImage);
}

void SupporterSlotCellController::SetupCell(int index, const std::any& content) {
    const auto* cell = std::any_cast<SupporterSlotCell>(&content);
    if (!cell) return;
    Model = cell->Model;
    SetSupporterData(Model->SlotState, cell->ShowRecommend, false);
    // Comes last because SetSupporterData hides the arrow.
    SetSelectArrow(cell->ShowSelectArrow);
}

// Paints the whole slot for a state that may differ from the model's own, as the invite cell and
// the forced display need. forceDisable is for display alone: it blocks taps and drops the lock
// icon, and a locked supporter then loses the tag as well.
void SupporterSlotCellController::SetSupporterData(State state, bool showRecommend, bool forceDisable) {
    cellButton->SetInteractable(!forceDisable);
    selectObject->SetActive(false);
    // Leaves before the supporter row is looked up, since an empty slot has none.
    if (state == State::Empty || Model->Index == 0) return SetEmptyState(state);

    const bool locked = state == State::Locked;
    SetSupporterBase();
    SetHeartImage();
    // The locked look must follow the two calls above: they show the heart and set the normal
    // background, which are overridden here.
    heartObj->SetActive(!locked);
    if (locked) backGroundImage->SetSpriteName(LockBackgroundImageName);
    portraitImage->SetColor(locked ? lockedportraitImageColor : Color::White());
    supporterNameText->SetColor(locked ? lockedSupporterNameColor : Color::White());
    lockIconImage->SetActive(locked && !forceDisable);
    tagImage->SetActive(!locked || !forceDisable);
    equipedObject->SetActive(state == State::Equipped && isShowEquipImage);
    shineEffector->SetActive(state == State::New);
    // New comes before all other marks, even in a forced display. Otherwise a forced cell gets no
    // mark and the rest ask RecommendMark.
    SetCornerMark(state == State::New ? "icon_New" : forceDisable ? "" : RecommendMark(showRecommend));
}

std::string SupporterSlotCellController::RecommendMark(bool showRecommend) const {
    if (showRecommend) {
        const MasterData::Fish* goal = Resolve<EpisodeViewModel>().GetSelectedEpisodeRoundGoalFishData();
        // A match with the goal fish wins over a possible upgrade, so a supporter with both shows
        // icon_Best. Without a goal fish the upgrade check decides.
        if (goal && goal->Type == Model->RecommendType) return "icon_Best";
    }
    return Model->CanUpgrade() ? "icon_Up" : "";
}

void SupporterSlotCellController::SetCornerMark(const std::string& spriteName) {
    supporterStatusImage->SetActive(!spriteName.empty());
    supporterStatusImage->SetSpriteName(spriteName);
}

void SupporterSlotCellController::SetSelectArrow(bool shown) {
    // A locked supporter gets no arrow even if the list asks for one.
    selectObject->SetActive(shown && Model->SlotState != State::Locked);
}

void SupporterSlotCellController::SetCellData(const Packet::Common::SupporterData& supporterData) {
    SupporterCellBaseController::SetCellData(supporterData);
    // Removes a mark left from the cell's previous use, as the base class does not touch it.
    SetCornerMark("");
}

void SupporterSlotCellController::SetForceInputSupporterData(const SupporterModelPtr& supporterModel) {
    Model = supporterModel;
    // Equipped is passed on as Normal to keep the equipped badge hidden; the model itself is not
    // changed.
    SetSupporterData(Model->SlotState == State::Equipped ? State::Normal : Model->SlotState, false, true);
}

// Replaces the base reaction: instead of opening the details, the tap tells listeners which
// supporter was chosen.
void SupporterSlotCellController::CellButton_Click() { Broker::Publish(SelectMessage{Model}); }

DESCRIBE(SupporterInviteCellController, SupporterSlotCellController) {}

void SupporterInviteCellController::SetupCell(int index, const std::any& content) {
    const auto* cell = std::any_cast<SupporterInviteCellPtr>(&content);
    if (!cell) return;
    // The pointer is kept so that a tap can write the new state back into the list's own data.
    _supporterInviteCell = *cell;
    Model = _supporterInviteCell->Model;
    // The invitation has its own state, separate from the model's SlotState, and this one decides
    // the look.
    const State state = _supporterInviteCell->InviteState;
    SetSupporterData(state, false, false);
    // Clears the mark that SetSupporterData has just set, so it has to come after it.
    if (state != State::Locked) SetCornerMark("");
}

void SupporterInviteCellController::CellButton_Click() {
    AudioHelper::Play(Fx::fx_btn_common);
    const auto refuse = [](const char* term) {
        Resolve<HeadlineController>().AddHeadline(LocalizeHelper::FromSystemMessage(term));
    };
    // A reference, so the change lands in the shared cell data and is still there when the cell is
    // recycled and set up again.
    State& state = _supporterInviteCell->InviteState;
    switch (state) {
        case State::Normal:
            // A refused invitation returns before the state changes, so neither the badge nor the
            // listeners are updated.
            if (!Resolve<CookingViewModel>().InviteSupporterToTempList(Model->Type)) return refuse("SSE000057");
            state = State::Equipped;
            break;
        case State::Equipped:
            Resolve<CookingViewModel>().UnInviteSupporterToTempList(Model->Type);
            state = State::Normal;
            break;
        // Locked cells stay tappable, as SetupCell passes no forceDisable, so that this message
        // can explain the refusal.
        case State::Locked: return refuse("SSE000058");
        default: return;
    }
    equipedObject->SetActive(state == State::Equipped);
    // Sent after the state is updated, so listeners read the new one.
    Broker::Publish(InviteStateRefreshMessage{});
}

DESCRIBE(SupporterSlotCellLargeController, SupporterCellBaseController) {
    BIND(lockObj, skillObj, skillImage, isCooperation);
}

void SupporterSlotCellLargeController::SetEmptyState(State) {
    // The given state is ignored: the large cell has its own lock view in SetLockState and does
    // not use the base lock icon.
    SupporterCellBaseController::SetEmptyState(State::Empty);
    lockObj->SetActive(false);
    skillObj->SetActive(false);
}

void SupporterSlotCellLargeController::SetCellData(const SupporterModelPtr& supporterModel) {
    SupporterCellBaseController::SetCellData(supporterModel);
    // In cooperation an Mc shows the skill from CorpSkillIndex; other supporters, and an Mc
    // elsewhere, show SkillIndex.
    const bool teamSkill = isCooperation && Model->Category == SupporterCategory::Mc;
    const auto* skill =
        MasterData::Skill::Manager.GetItemByIndex(teamSkill ? Model->CorpSkillIndex : Model->SkillIndex);
    ResourcesLoadHelper::LoadSkillIconAsync(skill->IconName, skillImage);
    lockObj->SetActive(false);
    skillObj->SetActive(true);
}

void SupporterSlotCellLargeController::SetForceInputSupporterData(const SupporterModelPtr& supporterModel) {
    SupporterCellBaseController::SetForceInputSupporterData(supporterModel);
    // Runs after the base call, which opens the empty view that SetLockState then replaces. A
    // locked model with a real Index keeps its normal portrait.
    if (Model->Index == 0 && Model->SlotState == State::Locked) SetLockState();
}

void SupporterSlotCellLargeController::SetLockState() {
    emptyObj->SetActive(false);
    normalObj->SetActive(false);
    lockObj->SetActive(true);
}

void SupporterSlotCellLargeController::ShowSupporterDetailPopup() {
    if (HasDetails()) return SupporterCellBaseController::ShowSupporterDetailPopup();
    // An empty or locked cell leads to the supporter page instead, with the recommend option on.
    FlowNavigationHelper::PushPage(Page::Supporter, {{"recommend", true}});
}

}  // namespace Lurewick
