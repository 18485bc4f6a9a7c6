/*
 * Holds the three supporter popups: details, choice for a slot and result of an upgrade. The
 * detail popup draws one model and redraws it after an upgrade, which it requests, applies locally
 * and then shows in the result popup. Equipping is not done here: the detail and change popups
 * publish messages, and the supporter page sends the request. The model pointer is shared between
 * the popups, so the result popup expects a level that has already been raised. Where a popup
 * closes on a choice, the close comes before the message, so that the page can open its next
 * popup.
 */
#include "BaseFrame/UI/Images.h"
#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "MasterData/CookingTables.h"
#include "MasterData/FishTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/core/Text.h"
#include "engine/render/Effects.h"
#include "engine/ui/Canvas.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "screens/supporter/SupporterCells.h"
#include "screens/supporter/SupporterScreens.h"
#include "screens/supporter/SupporterSoundHelper.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using namespace MasterData;
using LocalizeHelper::FromDescription, LocalizeHelper::FromName, LocalizeHelper::FromUI;

// Entry i is the level that opens ability i of GetModelOptionString. SetAbilities and
// SetAddedOptionDetail both rely on that shared index, so a new entry also needs a text and a lock
// in the detail popup.
constexpr std::array AbilityLevels{Constants::SUPPORTER_OPTION_1_OPEN_LEVEL, Constants::SUPPORTER_OPTION_2_OPEN_LEVEL,
                                   Constants::SUPPORTER_OPTION_3_OPEN_LEVEL};

/// An option's name ends in a line break, for which these rows have no room.
std::string OnOneLine(std::string text) {
    std::erase(text, '\n');
    return text;
}

}  // namespace

/// One of the two skills of the detail popup, which a tap chooses.
class SupporterSkillChoice : public Component {
    COMPONENT(SupporterSkillChoice);

public:
    // The row must not be null, and it is kept because ChooseSkill reads name and description from
    // it later. Call this before the skill can be chosen.
    void Set(const Skill* row, const char* typeTerm) {
        Row = row;
        ResourcesLoadHelper::LoadSkillIconAsync(row->IconName, skillImage);
        skillCostText->SetText(Format("{0}", row->NeedCost));
        skillTypeText->SetText(FromUI(typeTerm));
    }
    void SetChosen(bool chosen) {
        selectImage->SetActive(chosen);
        skillBoxArrowImage->SetActive(chosen);
        skillTypeText->SetColor(chosen ? ColorHelper::SelectedSkillTypeStringColor : Color::White());
    }
    // Gives back the icon that Set loaded; the popup calls it for both skills when it is popped.
    void Release() { ResourcesLoadHelper::ReleaseSprite(skillImage); }

    const Skill* Row = nullptr;

private:
    Ref<Image> skillImage;
    Ref<Text> skillCostText, skillTypeText;
    // The arrow points from the chosen skill at the box that describes it.
    Ref<GameObject> selectImage, skillBoxArrowImage;
};
DESCRIBE(SupporterSkillChoice, Component) {
    BIND(skillImage, skillCostText, skillTypeText, selectImage, skillBoxArrowImage);
}

/// Everything about the supporter "model", with the roads to equip it and to raise its level.
class SupporterDetailPopupController : public PopupController {
    COMPONENT(SupporterDetailPopupController);

    // Wiring happens once here, while everything that depends on the supporter is drawn on each
    // push.
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnClickClose() override;

    void SetSupporterDetail();
    void SetProfile();
    void SetAbilities();
    void SetSkill();
    void SetButtons();
    void ChooseSkill(const SupporterSkillChoice* skill);
    // A locked supporter can still be looked at, but with level 0, a dimmed portrait, closed
    // abilities and a button that just closes the popup.
    bool IsLocked() const { return _model->SlotState == SupporterSlotState::Locked; }

    Task<> AccompanyButton_Click();
    Task<> RequestReinforceSupporter();
    void ApplyUpgrade(CurrencyType costType, int cost);

    Ref<Image> npcImage, npcShadowImage, tagImage, currencyImage;
    Ref<AtlasImage> recipeImage;
    Ref<GameObject> npcLockObject;
    Ref<Text> npcUnLockText, npcNameText, npcTitleText, tagText, npcDialogText, heartStatusText, skillNameText;
    Ref<Text> skillDescriptionText, recipeTitleText, recipeNameText, reinforceCostText, AccompanyText;
    std::vector<Ref<Text>> optionTexts;
    Ref<SupporterStats> stats;
    std::vector<Ref<GameObject>> optionLockImages;
    Ref<SupporterHeart> heart;
    Ref<SupporterSkillChoice> commonSkillButton, specialSkillButton;
    Ref<Button> reinforceButton, accompanyButton;

    Inject<PlayerViewModel> _playerVm;
    Inject<MissionViewModel> _missionVm;
    Inject<NoticeViewModel> _noticeVm;
    SupporterModelPtr _model;
};

DESCRIBE(SupporterDetailPopupController, PopupController) {
    BIND(npcImage, npcShadowImage, tagImage, currencyImage, recipeImage, npcLockObject, npcUnLockText, npcNameText);
    BIND(npcTitleText, tagText, npcDialogText, heartStatusText, skillNameText, skillDescriptionText, recipeTitleText);
    BIND(recipeNameText, reinforceCostText, AccompanyText, stats, optionTexts, optionLockImages, heart);
    BIND(commonSkillButton, specialSkillButton, reinforceButton, accompanyButton);
}

void SupporterDetailPopupController::OnCreate() {
    PopupController::OnCreate();
    OnClick(reinforceButton, this, Fx::fx_btn_sub, &Self::RequestReinforceSupporter);
    OnClick(accompanyButton, this, Fx::fx_btn_sub, &Self::AccompanyButton_Click);
    for (const Ref<SupporterSkillChoice>& skill : {commonSkillButton, specialSkillButton}) {
        // The loop runs over a temporary list, so the lambda copies the reference to the skill;
        // holding the loop variable itself would leave it dangling after OnCreate.
        skill->GetComponent<Button>()->OnClick.Subscribe(this, [=, this] { ChooseSkill(skill); });
    }
}

void SupporterDetailPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    _model = parameters.GetValueOrDefault("model", SupporterModelPtr());
    // Without a model nothing is drawn or played, and _model stays null.
    if (!_model) return;
    SetSupporterDetail();
    const Voice greeting = SupporterSoundHelper::GetSupporterDetailPopupOpenVoice(_model->Type);
    // Not every type has a greeting; None means silence.
    if (greeting != Voice::None) AudioHelper::Play(greeting);
}

void SupporterDetailPopupController::OnPop() {
    PopupController::OnPop();
    // Stops the rotation, tween and particles, which Show may have left running.
    heart->Stop();
    for (Image* portrait : {npcImage, npcShadowImage}) ResourcesLoadHelper::ReleaseSprite(portrait);
    for (SupporterSkillChoice* skill : {commonSkillButton, specialSkillButton}) skill->Release();
}

void SupporterDetailPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

// Draws the whole popup from _model. It runs on push and again after an upgrade, so each part has
// to set both states of what it shows and not count on a fresh popup.
void SupporterDetailPopupController::SetSupporterDetail() {
    SetProfile();
    SetAbilities();
    SetSkill();
    // A locked supporter counts as level 0 here, for the number in the heart as well as for the
    // commentary.
    const int shownLevel = IsLocked() ? 0 : _model->Level;
    heart->Show(*_model, shownLevel);
    heartStatusText->SetText(SupporterViewModel::GetIntimacyCommentary(shownLevel));
    SetButtons();

    // Data must hold at least one row, as the first is read unchecked. The recipe may be absent,
    // in which case a fixed text takes the place of its name.
    const FoodRecipe* dish = FoodRecipe::Manager.TryGet(_model->Data.front()->HoldingFoodGroupId);
    recipeImage->SetSpriteName(IsLocked() ? "Icon_Recipe" : "Icon_Recipe_on");
    recipeTitleText->SetText(FromUI("SUI000619") + " :");
    recipeNameText->SetText(dish ? FromName(dish->NameTerm) : FromUI("SUI000627"));
}

void SupporterDetailPopupController::SetProfile() {
    const bool isMc = _model->Category == SupporterCategory::Mc;
    // The same portrait goes into the picture and its shadow, so both are loaded here and both are
    // released in OnPop.
    for (Image* portrait : {npcImage, npcShadowImage})
        ResourcesLoadHelper::LoadNpcPortraitAsync(_model->PortraitName, portrait);
    npcImage->SetColor(IsLocked() ? ColorHelper::DisabledColor : Color::White());
    npcNameText->SetText(FromName(_model->NameTerm));
    npcLockObject->SetActive(IsLocked());
    // The condition for unlocking is read from LevelData, which must therefore be set for a locked
    // supporter too.
    if (IsLocked()) npcUnLockText->SetText(FromDescription(_model->LevelData->UnlockDescriptionTerm));
    tagImage->SetColor(isMc ? ColorHelper::McTagColor : ColorHelper::ProTagColor);
    tagText->SetText(FromUI(isMc ? "SUI000086" : "SUI000087"));
    npcTitleText->SetText(FromDescription(_model->TitleTerm));
    npcDialogText->SetText(FromDescription(_model->DescriptionTerm));
}

void SupporterDetailPopupController::SetAbilities() {
    stats->Show(_model);
    const auto abilities = SupporterViewModel::GetModelOptionString(_model);
    for (std::size_t i = 0; i < AbilityLevels.size(); ++i) {
        // An ability opens on reaching its level, not after it. With an opening level of 5, a
        // supporter at level 4 sees it half transparent with a lock, and at level 5 in full
        // without one. For a locked supporter every ability is closed, whatever the level says.
        const bool isClosed = IsLocked() || _model->Level < AbilityLevels[i];
        // A supporter with fewer abilities than opening levels gets an empty text in the remaining
        // rows, which also wipes what an earlier supporter left there.
        optionTexts.at(i)->SetText(i < abilities.size() ? OnOneLine(abilities[i]) : "");
        optionTexts[i]->SetColor({1, 1, 1, isClosed ? 0.5f : 1});
        optionLockImages.at(i)->SetActive(isClosed);
    }
}

void SupporterDetailPopupController::SetSkill() {
    const Skill* common = Skill::Manager.GetItemByIndex(_model->SkillIndex);
    const bool isMc = _model->Category == SupporterCategory::Mc;
    commonSkillButton->Set(common, "SUPPORTER_SKILL");
    // The second skill has two sources: an Mc names it in CorpSkillIndex, while for others it
    // hangs on the common skill as UltimateSkillId. So the common row must exist even if just the
    // second one is of interest.
    specialSkillButton->Set(Skill::Manager.GetItemByIndex(isMc ? _model->CorpSkillIndex : common->UltimateSkillId),
                            isMc ? "SUI000539" : "SUI000540");
    // Must follow both Set calls, because choosing reads the stored row. It also means that a
    // redraw after an upgrade returns to the common skill.
    ChooseSkill(commonSkillButton);
}

void SupporterDetailPopupController::ChooseSkill(const SupporterSkillChoice* skill) {
    // Comparing by identity marks the tapped skill and clears the other in one pass, so exactly
    // one is chosen.
    for (SupporterSkillChoice* choice : {commonSkillButton, specialSkillButton}) choice->SetChosen(choice == skill);
    skillNameText->SetText(FromName(skill->Row->NameTerm));
    skillDescriptionText->SetText(FromDescription(skill->Row->DescriptionTerm));
}

void SupporterDetailPopupController::SetButtons() {
    // For a model meant for viewing, or a locked one, the accompany button turns into a plain
    // close button and upgrading is hidden. CloseAndAskForSlot tests the same two conditions, and
    // the two must stay in step or the label would promise something else than the tap does.
    const bool onlyCloses = _model->IsConfirmModel || IsLocked();
    const bool isEquipped = SupporterViewModel::IsEquippedModel(_model);
    AccompanyText->SetText(FromUI(onlyCloses ? "SUI000031" : isEquipped ? "SUI000093" : "SUI000092"));
    // At the maximum level the button disappears, and the early return skips the cost, which has
    // no next level to refer to.
    reinforceButton->SetActive(!onlyCloses && !_model->IsMaxLevel());
    if (!reinforceButton->IsActiveSelf()) return;

    const CurrencyType costType = SupporterViewModel::GetUpgradeCostType(_model);
    // Below the maximum the button stays visible even when an upgrade is not possible yet; it is
    // then disabled but still shows the cost against what the player owns.
    reinforceButton->SetInteractable(_model->CanUpgrade());
    reinforceCostText->SetText(CurrencyTool::ToColorString(SupporterViewModel::GetUpgradeCost(_model),
                                                           _playerVm->GetCurrencyAmount(costType)));
    ResourcesLoadHelper::LoadCurrencyIconAsync(CurrencyTool::GetIconName(costType), currencyImage);
}

/// Not a member, as it outlives the popup.
static Task<> CloseAndAskForSlot(SupporterModelPtr model) {
    // Waits for the close before publishing, since the page may answer with a popup of its own.
    // The model is held by value and so stays valid after the popup has dropped its reference.
    co_await Flow::Pop();
    if (model->IsConfirmModel || model->SlotState == SupporterSlotState::Locked) co_return;
    // An equipped supporter asks for a replacement in the same slot, any other one asks for a slot
    // to go into.
    if (SupporterViewModel::IsEquippedModel(model)) co_return Broker::Publish(SupporterChangeMessage{model});
    Broker::Publish(SupporterAccompanyMessage{model});
}

Task<> SupporterDetailPopupController::AccompanyButton_Click() { return CloseAndAskForSlot(_model); }

Task<> SupporterDetailPopupController::RequestReinforceSupporter() {
    // Cost and currency are read before the upgrade and passed on, because once ApplyUpgrade has
    // raised the level the same calls would describe the next upgrade.
    const int cost = SupporterViewModel::GetUpgradeCost(_model);
    const CurrencyType costType = SupporterViewModel::GetUpgradeCostType(_model);
    if (!_playerVm->HasEnoughCurrency(costType, cost)) co_return co_await Flow::WaitForHidePushLackCurrencyPopupAsync();

    const Currency* currency = Currency::Manager.First([&](const Currency* row) { return row->Type == costType; });
    // Stays false unless the player agrees, so closing the question any other way counts as no. It
    // is shared with the callback, which thus does not depend on the coroutine's own variables.
    const auto agreed = std::make_shared<bool>(false);
    co_await Flow::WaitForHidePushAskAgainAsync(FromUI("SUI000091"),
                                                Format(LocalizeHelper::FromSystemMessage("SSQ000028"),
                                                       FromName(currency->NameTerm), CurrencyTool::ToString(cost)),
                                                [agreed] { *agreed = true; });
    if (!*agreed) co_return;
    // Nothing has been changed locally up to here, so a refused request needs no undoing.
    if (!(co_await Resolve<SupporterViewModel>().RequestSupporterUpgrade(_model->Index)).IsSuccess()) co_return;

    // Has to come before the voice and the result popup: both read the new level from _model, and
    // the popup takes Level - 1 as the old one.
    ApplyUpgrade(costType, cost);
    AudioHelper::PlayToStringName(
        SupporterSoundHelper::GetRelationshipUpgradeSoundResourceName(_model->Type, _model->Level));
    co_await Flow::WaitForHidePushPopup(Popup::SupporterUpgradeResult, {{"model", _model}});
    // Redrawn after the result popup has closed; then the page behind is told to update its slots
    // and list.
    SetSupporterDetail();
    Broker::Publish(RefreshPageMessage{});
}

// Repeats locally what the server has just accepted. Call it once per successful request, as it
// takes the cost and adds a level without checking either.
void SupporterDetailPopupController::ApplyUpgrade(CurrencyType costType, int cost) {
    _playerVm->DecreaseCurrency(costType, cost);
    // The mark is removed first and set again after the level change if a further upgrade is
    // possible, so it reflects the new level and not the old one.
    _noticeVm->RemoveSupporterUpgradableState(_model->Index);
    _model->ChangeLevel(_model->Level + 1);
    if (_model->CanUpgrade()) _noticeVm->SetSupporterUpgradableState(_model->Index);

    const auto lesson = _missionVm->GetTutorialMissionModelByMissionType(MissionType::SupporterUpgrade);
    // The tutorial mission is addressed by its own row index and gets progress while it is
    // running; the lookup may also find none.
    if (lesson && lesson->IsProgress())
        _missionVm->AddMissionProgress(MissionType::SupporterUpgrade, 1, 0, lesson->Row->Index);
    _missionVm->AddMissionProgressBySupporter(_model);
    _missionVm->RequestAllMissionUpdate();
}

/// The candidates for a slot, or the two equipped pros of whom one must make room. The supporter page acts on the
/// choice.
class SupporterChangePopupController : public PopupController {
    COMPONENT(SupporterChangePopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        for (int i = 0; i < std::ssize(npcButtons); ++i) {
            // Button i stands for the slot i places after ProSlot01: button 0 sends
            // ToInt(ProSlot01), button 1 sends one more. The page casts that number back, so the
            // pro slots must have consecutive values in button order.
            const EquippedProChangeMessage choice{ToInt(EquipSupporterSlot::ProSlot01) + i};
            // The choice is made: the popup is gone at once, without fading out over the page's answer.
            OnClick(npcButtons[i], this, Fx::fx_btn_common, [this, choice] {
                GetComponent<CanvasGroup>()->SetAlpha(0);
                Flow::Pop();
                Broker::Publish(choice);
            });
        }
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        const auto type = parameters.GetValueOrDefault("type", SupporterChangeTarget::McSupporterCells);
        const bool recommend = parameters.GetValueOrDefault("recommend", false);
        proArea->SetActive(type == SupporterChangeTarget::EquippedPro);
        supporterArea->SetActive(type != SupporterChangeTarget::EquippedPro);
        // One popup, two uses: the equipped pros in fixed panels, or a scrolling list of
        // candidates. There must be a panel for each equipped pro, as at() throws beyond the last.
        if (type == SupporterChangeTarget::EquippedPro) {
            const SupporterModelList pros = _supporterVm->GetEquipPro();
            for (std::size_t i = 0; i < pros.size(); ++i) ProUIComponents.at(i)->Show(*pros[i]);
        } else {
            _supporterListScroll->Show(type == SupporterChangeTarget::McSupporterCells
                                           ? _supporterVm->GetMcSupporters(recommend)
                                           : _supporterVm->GetProSupporters(recommend));
        }
        // Hides the popup on a tap but does not close it. The page runs the request, then either
        // closes the popup or makes it visible again after a failure.
        Broker::Receive<SupporterSlotCellController::SelectMessage>().Subscribe(
            UntilPopped(), [this] { GetComponent<CanvasGroup>()->SetAlpha(0); });
    }

    // Clears list and panels alike, whichever of the two was in use.
    void OnPop() override {
        PopupController::OnPop();
        _supporterListScroll->ClearCells();
        for (SupporterUIComponents* panel : ProUIComponents) panel->Release();
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
        // Tells the page that no choice was made, so that it drops the waiting slot and status.
        // Without it, the next tap on the page's own list would still be taken as a candidate.
        Broker::Publish(SelectCancelMessage{});
    }
    // The back key takes the same road as the close button, so the page hears of the cancel here
    // too.
    void OnBackKey() override { OnClickClose(); }

    Ref<GameObject> proArea, supporterArea;
    std::vector<Ref<SupporterUIComponents>> ProUIComponents;
    std::vector<Ref<Button>> npcButtons;
    Ref<RecyclingList> _supporterListScroll;
    Inject<SupporterViewModel> _supporterVm;
};
DESCRIBE(SupporterChangePopupController, PopupController) {
    BIND(proArea, supporterArea, ProUIComponents, npcButtons, _supporterListScroll);
}

/// What the new level of "model" has brought.
class SupporterUpgradeResultPopupController : public PopupController {
    COMPONENT(SupporterUpgradeResultPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(confirmButton, this, Fx::fx_btn_sub, &Self::OnClickClose);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        const auto model = parameters.GetValueOrDefault("model", SupporterModelPtr());
        // Leaves before the animation and sound start, as there is no upgrade to show.
        if (!model) return;
        heartLevelText->SetText(std::to_string(model->Level));
        friendlyContentText->SetText(SupporterViewModel::GetIntimacyCommentary(model->Level));
        SetStatDetail(model);
        SetAddedOptionDetail(model);
        PlayDirection();
    }

    void OnPop() override {
        PopupController::OnPop();
        // Returns the tweens to their start and hides the ability box, so the next upgrade does
        // not open with the end of this one.
        addedOptionObject->SetActive(false);
        for (TweenAnimation* tween : {lightRotationTween, heartScaleTween}) tween->Rewind();
        lightParticle->Stop();
    }

    void PlayDirection() {
        for (TweenAnimation* tween : {lightRotationTween, heartScaleTween}) tween->Restart();
        lightParticle->Play();
        AudioHelper::Play(Fx::fx_ui_good02);
    }

    // Compares the stats of the level before with those of the present level, place by place. The
    // model must already carry the new level: at level 4 this reads the entries for 3 and 4.
    void SetStatDetail(const SupporterModelPtr& model) {
        const auto before = SupporterViewModel::GetStatusIndex(model, model->Level - 1);
        const auto now = SupporterViewModel::GetStatusIndex(model, model->Level);
        for (std::size_t i = 0; i < StatusObject.size(); ++i) {
            // A place without an entry, or with index 0, hides its row. The rest of the loop is
            // skipped for it, so no status is looked up for index 0 of the new level.
            StatusObject[i]->SetActive(i < now.size() && now[i] != 0);
            if (!StatusObject[i]->IsActiveSelf()) continue;
            const auto [name, value] = StatusUtil::GetOptionStatus(now[i]);
            StatusName[i]->SetText(OnOneLine(name));
            // The old list must reach as far as the rows shown, or at() throws.
            const std::string previous = StatusUtil::GetOptionStatus(before.at(i)).second;
            prevLevelStatusText[i]->SetText(previous);
            nowLevelStatusText[i]->SetText(value);
            // A stat whose value stays claims no gain to the same number.
            const bool changed = before[i] != now[i] && previous != value;
            upArrowImage[i]->SetActive(changed);
        }
    }

    void SetAddedOptionDetail(const SupporterModelPtr& model) {
        const auto abilities = SupporterViewModel::GetModelOptionString(model);
        // Finds the ability that opens at exactly this level. If the level equals the second entry
        // the result is 1 and abilities[1] is shown. If it equals none, the search ends at the
        // array's size, 3, which fails the test below and hides the box.
        const std::size_t opened = std::ranges::find(AbilityLevels, model->Level) - AbilityLevels.begin();
        // The smaller of the two sizes guards the access to abilities, which may hold fewer texts
        // than there are opening levels.
        addedOptionObject->SetActive(opened < std::min(abilities.size(), AbilityLevels.size()));
        if (!addedOptionObject->IsActiveSelf()) return;
        addedOptionText->SetText(OnOneLine(abilities[opened]));
        addedOptionLevelText->SetText(std::to_string(model->Level));
    }

    Ref<Text> heartLevelText, friendlyContentText, addedOptionText, addedOptionLevelText;
    // One of each for a stat.
    std::vector<Ref<GameObject>> StatusObject, upArrowImage;
    std::vector<Ref<Text>> StatusName, prevLevelStatusText, nowLevelStatusText;
    Ref<GameObject> addedOptionObject;
    Ref<TweenAnimation> lightRotationTween, heartScaleTween;
    Ref<ParticleSystem> lightParticle;
    Ref<Button> confirmButton;
};
DESCRIBE(SupporterUpgradeResultPopupController, PopupController) {
    BIND(heartLevelText, friendlyContentText, addedOptionText, addedOptionLevelText, StatusObject, upArrowImage);
    BIND(StatusName, prevLevelStatusText, nowLevelStatusText, addedOptionObject, lightRotationTween, heartScaleTween,
         lightParticle, confirmButton);
}

}  // namespace Lurewick
