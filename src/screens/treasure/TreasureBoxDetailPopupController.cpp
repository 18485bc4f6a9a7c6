/*
 * Shows one treasure box in a popup: its possible contents, its remaining time, and the buttons
 * that fit its state. OnPush fetches the slot's model, and everything shown or requested
 * afterwards reads from it. Unlocking goes through TreasureBoxViewModel and then closes the popup,
 * while opening for free or for currency meets in OpenBoxAction. That method reports mission
 * progress and passes the rewards on to the opening popup.
 */
#include "MasterData/AccountTables.h"
#include "MasterData/RewardTables.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ViewKit.h"
#include "kit/widgets/GameWidgets.h"
#include "screens/ads/AdvertisementsDetail.h"
#include "screens/ads/RewardedAd.h"
#include "screens/home/Recommendations.h"
#include "screens/treasure/TreasureBoxTexts.h"
#include "state/PlayerViewModel.h"
#include "state/RewardModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/treasure/TreasureBoxViewModel.h"

namespace Lurewick {

using namespace MasterData;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;

/// One thing that a box may hold: a currency or a gear.
struct TreasureBoxDetail {
    std::string CurrencySpriteName;
    std::string ItemNameTerm;
};

class TreasureBoxDetailCellController : public ListCell {
    COMPONENT(TreasureBoxDetailCellController);

    void SetupCell(int index, const std::any& content) override {
        // The list hands over untyped content, and this cast throws for anything but a
        // TreasureBoxDetail.
        const auto& detail = std::any_cast<const TreasureBoxDetail&>(content);
        // A detail doesn't say which kind it is, so its icon name is searched in the currency
        // table. A name found there loads from the currency icons, and any other name is taken for
        // a gear.
        const bool isCurrency =
            Currency::Manager.Find([&](const Currency* row) { return row->IconName == detail.CurrencySpriteName; });
        ResourcesLoadHelper::LoadSpriteAsync(isCurrency ? ResourcesRole::IconCurrency : ResourcesRole::IconGear,
                                             detail.CurrencySpriteName, currencyImage);
        itemNameText->SetText(LocalizeHelper::FromName(detail.ItemNameTerm));
    }

    // Cells are reused for other entries, so the sprite loaded by SetupCell is given back when the
    // cell leaves the list.
    void ReturnCell() override { ResourcesLoadHelper::ReleaseSprite(currencyImage); }

    Ref<Image> currencyImage;
    Ref<Text> itemNameText;
};

DESCRIBE(TreasureBoxDetailCellController, ListCell) { BIND(currencyImage, itemNameText); }

/// What the box of the parameter "slot" may hold, and the ways to unlock or open it.
class TreasureBoxDetailPopupController : public PopupController {
    COMPONENT(TreasureBoxDetailPopupController);

    static constexpr CurrencyType ImmediatelyOpenCurrencyType = CurrencyType::WhitePearl;

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(actionButton->TargetButton(), this, Fx::fx_btn_sub, &Self::ActionButton_Click);
        OnClick(currencyButton->TargetButton(), this, Fx::fx_btn_sub, &Self::ImmediatelyOpen_Click);
        adsButton->button->OnClick.Subscribe(this, [this] { WatchAdFor(Token(), [this] { UnlockByAd(); }); });
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        // Must come first: the contents, the status and the button handlers all read _model.
        _model = _treasureBoxVm->GetBoxModel(parameters.GetValue<TreasureSlotPosition>("slot"));
        adsButton->SetButtonText(FromUI("SUI000585"));
        adsButton->SetActiveGuide(false);
        adsButton->InitializeDirection();

        const TreasureBox* box = TreasureBox::Manager.GetItemByIndex(_model->TreasureIndex);
        treasureBoxName->SetText(LocalizeHelper::FromName(box->NameTerm));
        ResourcesLoadHelper::LoadShopIconAsync(box->IconName, treasureBoxImage);
        ShowContents();
        ShowStatus(*box);
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    void ShowContents() {
        // Two parallel lists, where position i of both describes the same thing. The loop runs
        // over the icons, so there must be at least as many names.
        const auto [icons, names] = TreasureBoxViewModel::GetGoodsIconNamesAndItemName(_model->TreasureIndex);
        std::vector<TreasureBoxDetail> details;
        for (std::size_t i = 0; i < icons.size(); ++i) details.push_back({icons[i], names[i]});
        detailScroll->Show(details);
    }

    // Chooses the buttons from the box's state. A box in Get with no other box unlocked offers
    // actionButton and the advertisement; one in EndTime offers actionButton alone. The remaining
    // cases, a box in Unlocked or one in Get that has to wait for another, leave only the paid
    // opening.
    void ShowStatus(const TreasureBox& box) {
        using enum TreasureStatus;
        const TreasureStatus status = _model->TreasureStatus.Value();
        // Only one box may be unlocked at a time, so another one in progress takes the free unlock
        // away from this box.
        const bool canUnlock = status == Get && !_treasureBoxVm->IsExistUnlockedTreasureBox();
        const bool isFree = canUnlock || status == EndTime;
        actionButton->SetActive(isFree);
        actionButton->SetLabel(FromUI(canUnlock ? "SUI000025" : "SUI000028"));
        adsButton->SetActive(canUnlock);
        if (canUnlock) adsButton->StartDirection();
        currencyButton->SetActive(!isFree);
        currencyButton->SetLabel(FromUI("SUI000029"));

        boxStateText->SetText(FromUI(status == Get ? "SUI000002" : status == Unlocked ? "SUI000003" : "SUI000004"));
        if (status == Unlocked) PlayDotAnimation(boxStateText, 3, 0.5f);
        // A finished box has neither time nor price to follow, so the repeating timer below isn't
        // started for it.
        if (status == EndTime) return leftTimeText->SetText(FromUI("SUI000027"));
        // The price falls with the time, and a visit to the shop changes what the player can pay.
        ShowTimeAndPrice();
        // The first call fills the texts at once, since the timer only takes over a second later.
        // Its lifetime is tied to the popup, whose elements it writes to.
        Timer::Every(1, UntilPopped(), [this] { ShowTimeAndPrice(); });
    }

    void ShowTimeAndPrice() {
        // The cast drops the fraction, so 59.9 seconds are passed on as 59.
        leftTimeText->SetText(TreasureBoxTexts::ToUnlockTimeString(static_cast<int>(_model->RemainTime.Value())));
        currencyButton->SetCurrencyLabel(ImmediatelyOpenCurrencyType, _model->GetOpenPrice(),
                                         _playerVm->GetCurrencyAmount(ImmediatelyOpenCurrencyType));
    }

    Task<> ActionButton_Click() {
        // The state is read again at the tap, because it may have changed since ShowStatus
        // labelled the button. In a state other than EndTime and Get the tap does nothing.
        if (_model->TreasureStatus.Value() == TreasureStatus::EndTime) co_return co_await OpenBoxAction(false);
        if (_model->TreasureStatus.Value() != TreasureStatus::Get) co_return;
        co_await _treasureBoxVm->UnlockBox(_model->SlotPosition, _model->SlotNumber, false);
        co_await Close();
    }

    Task<> UnlockByAd() {
        co_await _treasureBoxVm->UnlockBox(_model->SlotPosition, _model->SlotNumber, true);
        // Closes only if the box has really left Get; otherwise the popup stays, and the player
        // can still choose another way.
        if (_model->TreasureStatus.Value() != TreasureStatus::Get) co_await Close();
    }

    Task<> Close() {
        // Pop removes whatever view is on top. If another popup has come up meanwhile, popping
        // here would close that one instead, so nothing is done.
        return FlowNavigationHelper::IsTopMostView(Popup::TreasureBoxDetail) ? FlowNavigationHelper::Pop() : Task<>();
    }

    Task<> ImmediatelyOpen_Click() {
        // Read once, so that the check and the question use the same amount even though the price
        // falls with time. The later request carries no price, only the flag for opening now.
        const int price = _model->GetOpenPrice();
        if (!_playerVm->HasEnoughCurrency(ImmediatelyOpenCurrencyType, price)) {
            return FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync(FromUI("SUI000173"),
                                                                               FromSystemMessage("SSQ000011"));
        }
        const Currency* pearl = TableExtension::GetItemByType(Currency::Manager, ImmediatelyOpenCurrencyType);
        return FlowNavigationHelper::WaitForHidePushAskAgainAsync(
            FromUI("SUI000005"),
            Format(FromSystemMessage("SSQ000010"), LocalizeHelper::FromName(pearl->NameTerm), Format("{0:N0}", price)),
            [self = Ref(this)] {
                if (self) self->OpenBoxAction(true);
            });
    }

    Task<> OpenBoxAction(bool isNow) {
        // The closed chest's drawing names the open one, and the request empties the slot.
        const TreasureBox* box = TreasureBox::Manager.GetItemByIndex(_model->TreasureIndex);
        const auto response = co_await _treasureBoxVm->RequestOpenBox(_model->SlotPosition, _model->SlotNumber,
                                                                      _model->TreasureIndex, isNow);
        if (response.error_code == ToInt(SERVER_ERROR::EXCESS_ITEM_MAXCOUNT)) co_await ExplainFullInventory();
        // On an error the popup stays open, no mission counts, and no rewards are shown.
        if (response.error_code != 0) co_return;

        _missionVm->AddMissionProgress(MissionType::OpenBox, 1);
        // The box's grade goes along as a value, so that missions for a particular grade can tell
        // which box was opened. Both entries are added before completed missions are requested.
        _missionVm->AddMissionProgress(MissionType::OpenSpecificBox, 1, static_cast<float>(ToInt(box->Grade)));
        _missionVm->RequestCompletedMission();

        std::vector<RewardModel> rewards;
        // Gears and currencies arrive in separate lists and are joined into one, gears first. This
        // is also the order in which they are revealed.
        for (const auto& gear : response.reward_gear) rewards.emplace_back(gear);
        for (const auto& currency : response.reward_currency) rewards.emplace_back(currency);
        // From here on only local values are used, since the popup may be gone while the coroutine
        // goes on. Mission progress, which needs a member, is therefore reported above.
        Close();
        co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::TreasureBoxOpenDirection,
                                                            {{"reward_list", rewards}, {"box_icon", box->IconName}});
        co_await Recommendations::OfferAny();
    }

    static Task<> ExplainFullInventory() {
        const PopupEndCode answer = co_await FlowNavigationHelper::WaitForHidePushPopup(
            Popup::Message, {{"explain", FromSystemMessage("SSE000003")}, {"ok", true}, {"close", true}});
        // Only Ok leads to the equipment page, where room can be made; closing the message leaves
        // the player where they were.
        if (answer == PopupEndCode::Ok) FlowNavigationHelper::PushPage(Page::Equipment);
    }

    Ref<Text> treasureBoxName, boxStateText, leftTimeText;
    Ref<Image> treasureBoxImage;
    Ref<RecyclingList> detailScroll;
    Ref<LabelButton> actionButton;
    Ref<CurrencyButton> currencyButton;
    Ref<AdsButton> adsButton;
    Inject<TreasureBoxViewModel> _treasureBoxVm;
    Inject<PlayerViewModel> _playerVm;
    Inject<MissionViewModel> _missionVm;
    TreasureModelPtr _model;
};

DESCRIBE(TreasureBoxDetailPopupController, PopupController) {
    BIND(treasureBoxName, treasureBoxImage, boxStateText, detailScroll, leftTimeText, actionButton, currencyButton,
         adsButton);
}

}  // namespace Lurewick
