/*
 * Reveals drawn gear as cards that turn over, and lets the player draw again. Reveal prepares the
 * card states and starts the purchase animation, whose end event calls EndPurchaseAnimation. Popup
 * and cards talk only through two messages: a card reports that it has begun to open, and the
 * popup tells the cards to open together, with a delay for each. The card states in _gachaList
 * have the same order as the rewards, so the index of a card addresses both. Drawing again goes
 * through a shop request and ends in Reveal once more.
 */
#include "screens/gear/EquipmentGacha.h"

#include "BaseFrame/Utility/SceneComponents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "fighting/scene/SceneEffects.h"
#include "kit/ViewKit.h"
#include "screens/gear/GearCells.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {

using MasterData::Gear;
using MasterData::RewardType;

namespace {

// Grades below 3 look low, 3 looks middle, and 4 or more look high.
constexpr int MiddleGrade = 3, HighGrade = 4;

/// From a card to the popup: it has begun to open.
struct EquipGachaOpenMsg {
    int index = 0;
};

/// From the popup to every card.
struct EquipOpenAtOnceMsg {
    std::vector<EquipGachaList> gachaList;
};

Task<PopupEndCode> Message(const char* title, const char* explain, bool cancel) {
    return FlowNavigationHelper::WaitForHidePushPopup(Popup::Message,
                                                      {{"title", LocalizeHelper::FromUI(title)},
                                                       {"explain", LocalizeHelper::FromSystemMessage(explain)},
                                                       {"cancel", cancel}});
}

}  // namespace

// Gives each closed card its waiting time, counted from one common start. The pause before a card
// depends on the grade of the card in front of it, so a high one gets time for its longer show.
// Closed cards of grades 2, 4, 1, 3 get 0.1, 0.6, 3.3 and 3.8 seconds.
void StaggerOpening(std::vector<EquipGachaList>& cards) {
    constexpr float FirstDelayTime = 0.1f, NormalDelayTime = 0.5f, HighDelayTime = 2.7f;
    float delay = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // While delay is 0 no closed card has come yet, so cards[i - 1] is read only from the
        // second card on. An open card adds nothing to the delay.
        if (!cards[i].isOpen)
            delay += delay == 0 ? FirstDelayTime : cards[i - 1].grade < HighGrade ? NormalDelayTime : HighDelayTime;
        cards[i].delaySec = cards[i].isOpen ? 0 : delay;
    }
}

/// A card that turns over to show the gear of its RewardModel. The only card of a draw turns by itself.
class EquipmentGachaCellController : public ListCell {
    COMPONENT(EquipmentGachaCellController);

    void SetupCell(int index, const std::any& content) override {
        // Cells are reused. Renewing the owner ties the subscription and the delays below to the
        // content shown now, not to what the cell showed before.
        const Owner shown = _shown.Renew(this);
        _gearRecord = Gear::Manager.GetItemByIndex(std::any_cast<const RewardModel&>(content).ItemIndex);
        cellIndex = index;
        _opening = false;
        SetActiveSafe(readyButtons, false);
        SetActiveSafe(openAnimators, false);
        cardFace->SetActive(false);
        generalEquipEffect->SetActive(false);
        // The popup sets this count before it shows the cards. A single card opens here and needs
        // neither the button nor the message.
        if (Resolve<ItemViewModel>().GachaEquipmentCount == 1) return GachaOpen_Click();

        Button* back = readyButtons.at(Look());
        back->SetActive(true);
        OnClick(back, this, Fx::None, &Self::GachaOpen_Click);
        Broker::Receive<EquipOpenAtOnceMsg>().Subscribe(shown, [this](const EquipOpenAtOnceMsg& message) {
            // A card that the player has already turned ignores the message, so it does not play
            // twice.
            if (!_opening) OpenDelayGachaCell(message.gachaList.at(cellIndex).delaySec);
        });
    }

    // Ends what belongs to the shown card when the cell goes back to the list.
    void ReturnCell() override { _shown.Renew(this); }

    void GachaOpen_Click() {
        // The flag is set and tested in one step, so that a second tap has no effect.
        if (std::exchange(_opening, true)) return;
        AudioHelper::Play(IsHigh() ? Fx::fx_openitem_high : Fx::fx_openitem_normal);
        SetGachaOpen();
    }

    Task<> OpenDelayGachaCell(float delaySec) {
        constexpr float SoundDelay = 0.2f;
        const CancellationToken shown = _shown.Token();
        // Set before the delay, so that a tap on a card waiting for its turn does not open it a
        // second time.
        _opening = true;
        co_await Delay(delaySec, shown);
        SetGachaOpen();
        co_await Delay(SoundDelay, shown);
        // Only a card that waited for its turn sounds as it opens.
        if (delaySec > 0) AudioHelper::Play(IsHigh() ? Fx::fx_openitem_high : Fx::fx_openitem_all_normal);
    }

    Task<> SetGachaOpen() {
        const CancellationToken shown = _shown.Token();
        // Sent before the animation, so the popup counts the card as open from its first moment
        // and can switch its buttons.
        Broker::Publish(EquipGachaOpenMsg{cellIndex});
        const char* clip = IsHigh() ? "Item_Open02" : "Item_Open01";
        const Ref<Animator> opening = openAnimators.at(Look());
        SetActiveSafe(readyButtons, false);
        opening->SetActive(true);
        opening->Play(clip);
        EquipBaseController->SetCell(_gearRecord);

        const float secondsToFace = _gearRecord->Grade == HighGrade ? 1.5f : 1;
        co_await Delay(secondsToFace, shown);
        cardFace->SetActive(true);
        // Counted from when the face appears, not from the start of the clip: with a clip of 2
        // seconds and a face after 1, the animator goes off after 3.
        co_await Delay(opening->ClipLength(clip), shown);
        opening->SetActive(false);
        generalEquipEffect->SetActive(_gearRecord->Category == MasterData::ItemCategory::General);
    }

    bool IsHigh() const { return _gearRecord->Grade >= HighGrade; }
    // Index into both readyButtons and openAnimators, which therefore need three entries each.
    // Grade 2 gives 0, grade 3 gives 1, grade 4 gives 2.
    int Look() const { return IsHigh() ? 2 : _gearRecord->Grade == MiddleGrade ? 1 : 0; }

    Ref<EquipmentCellBaseController> EquipBaseController;
    Ref<GameObject> cardFace, generalEquipEffect;
    /// For low, middle and high grades.
    std::vector<Ref<Button>> readyButtons;
    std::vector<Ref<Animator>> openAnimators;

    const Gear* _gearRecord = nullptr;
    int cellIndex = 0;
    bool _opening = false;
    CancellationSource _shown{this};
};

DESCRIBE(EquipmentGachaCellController, ListCell) {
    BIND(EquipBaseController, cardFace, generalEquipEffect, readyButtons, openAnimators);
}

/// Reveals the gear of a draw, and offers another. Parameters: "reward_list" (std::vector<RewardModel>) and "shopModel"
/// (the ShopModelPtr of what was bought).
class EquipmentGachaPopupController : public PopupController {
    COMPONENT(EquipmentGachaPopupController);

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnClickClose() override;
    void OnPop() override;

    /// `isAgain` for a draw again from the finished reveal.
    void Reveal(std::vector<RewardModel> rewards, bool isAgain);
    void EndPurchaseAnimation();
    void SetButtons(bool allOpen);
    bool AllOpen() const;
    void OpenAtOnce_OnClickButton();
    Task<> OpenToDrawAgain_OnClickButton();
    Task<> RequestShop();

    Ref<Animator> purchaseOneAni, purchaseTenAni;
    Ref<RecyclingList> loopScrollRect;
    Ref<Button> OpenAtOnceButton, DrawAgainButton;
    Ref<Image> currencyImage;
    Ref<Text> currencyText;
    Ref<Fighting::ScrollingUVs> scrollingUVs;
    Inject<ItemViewModel> _itemVm;
    Inject<ShopViewModel> _shopVm;

    ShopModelPtr _shopModel;
    std::vector<RewardModel> _rewardModelLst;
    std::vector<EquipGachaList> _gachaList;
};

DESCRIBE(EquipmentGachaPopupController, PopupController) {
    BIND(purchaseOneAni, purchaseTenAni, loopScrollRect, OpenAtOnceButton, DrawAgainButton, currencyImage, currencyText,
         scrollingUVs);
}

void EquipmentGachaPopupController::OnCreate() {
    PopupController::OnCreate();
    // The way out is the close button, which shows only when the reveal allows it.
    SetActiveBackKey(false);
    OnClick(OpenAtOnceButton, this, Fx::fx_btn_sub, &Self::OpenAtOnce_OnClickButton);
    OnClick(DrawAgainButton, this, Fx::fx_btn_sub, &Self::OpenToDrawAgain_OnClickButton);
    for (const Animator* purchase : {purchaseOneAni, purchaseTenAni})
        purchase->GetComponent<AnimationEventObserver>()->Register("end", [this] { EndPurchaseAnimation(); });
}

void EquipmentGachaPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    _shopModel = parameters.GetValue<ShopModelPtr>("shopModel");
    // Subscribed before Reveal, so that no card can open unnoticed. This lasts for the whole push
    // and also serves the cards of later draws.
    Broker::Receive<EquipGachaOpenMsg>().Subscribe(UntilPopped(), [this](const EquipGachaOpenMsg& message) {
        _gachaList.at(message.index).isOpen = true;
        SetButtons(AllOpen());
    });
    scrollingUVs->Play();
    auto rewards = parameters.GetValueOrDefault<std::vector<RewardModel>>("reward_list");
    if (!rewards.empty()) Reveal(std::move(rewards), false);
}

void EquipmentGachaPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_sub);
    PopupController::OnClickClose();
}

void EquipmentGachaPopupController::OnPop() {
    scrollingUVs->Stop();
    // Gives the cards back, so that their delays and subscriptions do not outlive the popup.
    loopScrollRect->ClearCells();
    PopupController::OnPop();
}

void EquipmentGachaPopupController::Reveal(std::vector<RewardModel> rewards, bool isAgain) {
    // The old cards go first, because their index refers to the lists that are replaced next.
    loopScrollRect->ClearCells();
    _rewardModelLst = std::move(rewards);
    _gachaList = Lists::Map(_rewardModelLst, [](const RewardModel& reward) {
        return EquipGachaList{.grade = Gear::Manager.GetItemByIndex(reward.ItemIndex)->Grade};
    });
    // Must be set before the cards are shown, since SetupCell reads it to decide whether a card
    // turns by itself.
    _itemVm->GachaEquipmentCount = static_cast<int>(_gachaList.size());
    currencyText->SetText(std::to_string(_shopModel->Data->BuyPrice));
    ResourcesLoadHelper::LoadCurrencyIconAsync(CurrencyTool::GetIconName(_shopModel->Data->BuyType), currencyImage);
    const bool single = _gachaList.size() == 1;
    for (const Button* button : {OpenAtOnceButton, DrawAgainButton}) SetActiveSafe(button, false);
    // A single gear may be left at once; several wait until every card is open. Drawn again, a single gear is
    // unopened as several are, and may be left once its purchase has played.
    SetActiveSafe(_closeButton, single && !isAgain);
    // Several cards lie face down while the purchase plays; a single one turns by itself, so it comes at the end.
    // After a draw again the cards may be opened all at once from the start.
    if (!single) {
        loopScrollRect->Show(_rewardModelLst);
        if (isAgain) SetButtons(false);
    }

    Animator* purchase = single ? purchaseOneAni : purchaseTenAni;
    AudioHelper::Play(single ? Bgm::bgm_openitem_one : Bgm::bgm_openitem_ten);
    purchase->SetActive(true);
    purchase->Play(single ? "Purchase_01" : "Purchase_10");
}

void EquipmentGachaPopupController::EndPurchaseAnimation() {
    AudioHelper::PlaySelectedMcBgm();
    purchaseOneAni->SetActive(false);
    purchaseTenAni->SetActive(false);
    // With several cards, some or all may have been turned during the purchase animation, so the
    // buttons follow the state reached by now.
    if (_gachaList.size() != 1) return SetButtons(AllOpen());
    SetButtons(true);
    // Showing the card is what opens it: SetupCell finds a count of 1 and starts the turn.
    loopScrollRect->Show(_rewardModelLst);
}

bool EquipmentGachaPopupController::AllOpen() const {
    return Lists::All(_gachaList, [](const EquipGachaList& card) { return card.isOpen; });
}

void EquipmentGachaPopupController::SetButtons(bool allOpen) {
    OpenAtOnceButton->SetActive(!allOpen);
    DrawAgainButton->SetActive(allOpen);
    _closeButton->SetActive(allOpen);
}

// The order matters. The delays are computed while isOpen still tells which cards are closed, and
// the message carries them out; marking the cards first would give all of them a delay of 0. The
// buttons change at once, although the last cards may still be waiting, and the later messages of
// those cards leave them so.
void EquipmentGachaPopupController::OpenAtOnce_OnClickButton() {
    AudioHelper::Play(Fx::fx_openitem_all);
    StaggerOpening(_gachaList);
    Broker::Publish(EquipOpenAtOnceMsg{_gachaList});
    for (EquipGachaList& card : _gachaList) card.isOpen = true;
    SetButtons(true);
}

Task<> EquipmentGachaPopupController::OpenToDrawAgain_OnClickButton() {
    constexpr std::array GearProducts{RewardType::Gear, RewardType::Box, RewardType::PackageAndBox, RewardType::Gacha};
    const MasterData::Shop* product = _shopModel->Data;
    // Three cases in order: too little currency shows a message, gear without room for it leads to
    // the equipment page, and otherwise the player is asked to confirm before anything is bought.
    if (Resolve<PlayerViewModel>().GetCurrencyAmount(product->BuyType) < product->BuyPrice) {
        Message("SUI000173", "SSE000040", false);
    } else if (Lists::Contains(GearProducts, product->ProductType) && !_itemVm->IsPossibleToAcquireEquip()) {
        co_await FlowNavigationHelper::WaitForEquipmentSlotPopupAsync(false);
        // The slot popup has to be off the stack first, or the pop below would remove it instead
        // of this one.
        co_await WaitUntil([] { return FlowNavigationHelper::IsTopMostView(Popup::EquipmentGacha); }, Token());
        AudioHelper::Play(Fx::fx_btn_sub);
        co_await FlowNavigationHelper::Pop();
        FlowNavigationHelper::PushPage(Page::Equipment);
    } else if (co_await Message("SUI000134", "SSQ000034", true) == PopupEndCode::Ok) {
        co_await RequestShop();
    }
}

Task<> EquipmentGachaPopupController::RequestShop() {
    using enum MasterData::ShopCategory;
    constexpr std::array Draws{RewardType::Package, RewardType::PackageAndBox, RewardType::Box, RewardType::Gacha};
    // Taken before the request, so that leaving the popup during either wait keeps Reveal from
    // running.
    const CancellationToken pushed = Token();
    const MasterData::Shop* product = _shopModel->Data;
    const auto request = _shopVm->RequestShopBuyItem(_shopModel->ShopIndex, product->BuyType, false);
    const auto response = co_await request;
    if (request.IsError()) co_return;
    Resolve<MissionViewModel>().RequestCompletedMission();
    // These two categories end here, without a new shop list or a reveal.
    if (product->Category == Currency || product->Category == Consumable) co_return;

    co_await _shopVm->RequestShopList();
    if (!Lists::Contains(Draws, product->ProductType)) co_return;
    // Only the reveal depends on the popup still being up. The refresh message below goes out in
    // any case, as the shop sheet needs it even when the player has left.
    if (!response.buy_gear.empty() && !pushed.IsCancellationRequested())
        Reveal(ItemViewModel::GetEquipClassificationToRandomGearBox(response.buy_gear), true);
    Broker::Publish(SheetRefreshMessage{_shopModel->ShopTabCategory});
}

}  // namespace Lurewick
