/*
 * Keeps the row of currency displays up to date and opens one shared information box about a
 * currency. OnCreate builds the list of models that the rest works from, and OnStart then gives
 * each display its currency and click handler. A display follows the player's amount by itself,
 * while the bar listens to navigation to choose which convertible display fills the energy slot. A
 * click finds the model by currency type and opens the box, whose timer, touch watch and countdown
 * share one owner, so closing or reopening the box ends them together.
 */
#include "screens/hud/StatusBarController.h"

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "BaseFrame/UI/TextAnimations.h"
#include "MasterData/AccountTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/host/Screen.h"
#include "engine/render/Effects.h"
#include "kit/ShopTabCategory.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "online/TimeTool.h"
#include "screens/home/ShortcutService.h"
#include "state/PlayerViewModel.h"

namespace Lurewick {
namespace {

using MasterData::Currency;
using MasterData::CurrencyType;

constexpr Vector3 ToolTipOffset{106, -120, 0};
constexpr float ToolTipDisplayTime = 3;

/// Nothing for a page that keeps the slot as it is.
std::optional<CurrencyType> EnergyOf(Page page) {
    // Page::None, which stands in for a view name that is not a page, also falls to the default,
    // so such a view brings ordinary energy back to the slot.
    switch (page) {
        case Page::Tournament:
        case Page::TournamentReady: return CurrencyType::TournamentEnergy;
        case Page::MatchReady:
        case Page::MatchRanking: return CurrencyType::BattleEnergy;
        case Page::Friend: return CurrencyType::FriendshipPoint;
        case Page::Shop: return std::nullopt;
        default: return CurrencyType::Energy;
    }
}

std::string AmountLine(const char* term, int amount) {
    return Format("{0} : {1:N0}", LocalizeHelper::FromUI(term), amount);
}

}  // namespace

DESCRIBE(StatusElement, Component) {
    BIND(iconImage, _amountLabel);
    // A display may lack these parts, so PlayNumberAnimation tests the animation and the effect
    // before it uses them.
    BIND_OPTIONAL(_plusButton, _tweenAnimation, _effect);
}

// The currency has to be set before ActiveSubscribe, which reads it. The click handler reads the
// icon's position and the currency at the time of the click, not now. Without a callback the
// button keeps whatever action it has.
void StatusElement::SetUp(CurrencyType currencyType, PlusCallback callback) {
    SetReactiveProperty(currencyType);
    ActiveSubscribe();
    ResourcesLoadHelper::LoadCurrencyIconAsync(CurrencyTool::GetIconName(currencyType), iconImage);
    if (callback) SetOnClick([this, callback] { callback(iconImage->GetTransform()->Position(), _myCurrencyType); });
}

void StatusElement::SetOnClick(std::function<void()> action) {
    OnClick(_plusButton, this, Fx::None, std::move(action));
}

void StatusElement::ActiveSubscribe() {
    const Owner owner = _subscriptions.Renew(this);
    const auto* amount = _playerVm->GetCurrencyReactiveProperty(_myCurrencyType);
    if (!amount) return;
    ShowAmount(amount->Value());
    // Pairs need an old and a new value, so the starting amount is written by ShowAmount above and
    // not animated. Amounts of 100, 100 and 130 give one pair, (100, 130).
    amount->Distinct().Pairwise().Subscribe(
        owner, [this](std::pair<int, int> change) { PlayNumberAnimation(change.first, change.second); });
}

void StatusElement::ShowAmount(int amount) {
    // A count still running from an earlier change is finished first, so that it does not write
    // over the new text.
    if (const auto* count = _amountLabel->GetComponent<TextNumberAnimation>()) count->Finish();
    _amountLabel->SetText(PlayerViewModel::IsExeedCurrencyString(_myCurrencyType, amount).second);
}

// The tween restarts on every change. An amount that IsExeedCurrencyString flags is then written
// at once, with neither count nor effect.
void StatusElement::PlayNumberAnimation(int current, int result) {
    if (_tweenAnimation) _tweenAnimation->DORestartAll();
    if (PlayerViewModel::IsExeedCurrencyString(_myCurrencyType, result).first) return ShowAmount(result);
    // The qualified name reaches the free function, which this member of the same name would
    // otherwise hide.
    BaseFrame::PlayNumberAnimation(_amountLabel, current, result);
    // Energy that rises from 10 to 11 counts up without the effect; a drop from 11 to 6 plays it,
    // and so does any change of another currency.
    const bool isRecharge = _myCurrencyType == CurrencyType::Energy && result >= current;
    if (_effect && !isRecharge) _effect->Play();
}

DESCRIBE(StatusBarController, Component) {
    BIND(pearlElement, blackPearlElement, energyElement, battleEnergyElement, goldElement, friendshipPointElement);
    BIND(tournamentEnergyElement, eventPointElement);
    BIND(tooltipBoxObject, titleText, contentText, maxAmountText, nowAmountText, buyButton);
}

void StatusBarController::OnCreate() {
    using enum CurrencyType;
    canvasGroup = GetOrAddComponent<CanvasGroup>();
    // Convertible, with a maximum, purchasable, recharging.
    _currencyModels = {{WhitePearl, pearlElement, false, false, true, false},
                       {BlackPearl, blackPearlElement, false, false, false, false},
                       {Energy, energyElement, true, true, true, true},
                       {BattleEnergy, battleEnergyElement, true, true, false, true},
                       {Gold, goldElement, false, false, true, false},
                       {TournamentEnergy, tournamentEnergyElement, true, true, false, true},
                       {ChristmasPoint, eventPointElement, true, true, false, false},
                       {FriendshipPoint, friendshipPointElement, true, false, false, false},
                       {FriendshipGiftBox}};
    // Needs the list above to be filled, and leaves one display of the shared slot active before
    // any page is shown.
    ConvertEnergyGroup(Energy);
    OnClick(buyButton, this, Fx::None,
            [this] { _shortcutService->PushShortcut(MasterData::Shortcut::Shop, ToInt(ShopTabCategory::Currency)); });
    auto& navigation = TreeNavigation::Instance();
    // Both events are needed: the slot has to follow a view that is pushed and also one that comes
    // back to the front.
    navigation.Pushed.Merge(navigation.Foreground).Subscribe(this, [this](const ViewEvent& event) {
        TreeNavigation_Showed(event);
    });
}

void StatusBarController::OnStart() {
    for (const CurrencyModel& model : _currencyModels) {
        // FriendshipGiftBox has a model but no display here. Its entry still lets
        // ElementClickHandler find it for a display elsewhere.
        if (model.StatusElement) model.StatusElement->SetUp(model.Type, ElementClickHandler());
    }
}

// The handler is also given to other screens, so it holds a reference that it tests before use. A
// currency without a model opens nothing.
StatusElement::PlusCallback StatusBarController::ElementClickHandler() {
    return [bar = Ref<StatusBarController>(this)](Vector3 position, CurrencyType type) {
        if (!bar) return;
        const auto model = std::ranges::find(bar->_currencyModels, type, &CurrencyModel::Type);
        if (model != bar->_currencyModels.end()) bar->OpenBox(position, *model);
    };
}

void StatusBarController::SetVisible(bool value) { SetShown(canvasGroup, value); }
// Only full opacity counts, so an alpha of 0.5 reports false.
bool StatusBarController::IsVisible() const { return canvasGroup->Alpha() == 1; }
void StatusBarController::DoFade(bool isIn, float duration) { FadeShown(canvasGroup, isIn, duration); }

void StatusBarController::TreeNavigation_Showed(const ViewEvent& event) {
    if (event.View.As<PopupController>()) return;
    if (const auto energy = EnergyOf(TryParseEnum<Page>(event.Name).value_or(Page::None))) ConvertEnergyGroup(*energy);
}

void StatusBarController::ConvertEnergyGroup(CurrencyType type) {
    const auto asked = std::ranges::find(_currencyModels, type, &CurrencyModel::Type);
    if (asked != _currencyModels.end() && !asked->IsConvertable) return;
    for (const CurrencyModel& model : _currencyModels) {
        // The display is used without a test, so every convertible model must have one, as those
        // listed in OnCreate do.
        if (model.IsConvertable) model.StatusElement->SetActive(model.Type == type);
    }
}

void StatusBarController::OpenBox(Vector3 position, const CurrencyModel& model) {
    const CurrencyType type = model.Type;
    const Currency* row = MasterData::TableExtension::GetItemByType(Currency::Manager, type);
    // Tables that lack the currency's row have nothing to tell of it.
    if (!row) return;
    AudioHelper::Play(Fx::fx_btn_check);
    tooltipBoxObject->SetActive(true);
    PlaceBox(position);
    titleText->SetText("[" + LocalizeHelper::FromName(row->NameTerm) + "]");
    contentText->SetText(LocalizeHelper::FromDescription(row->DescriptionTerm));
    maxAmountText->SetActive(model.IsMaxAmount);
    // The maximum for Energy is calculated for the player; the other currencies take it from their
    // table row.
    maxAmountText->SetText(
        AmountLine("SUI000228", type == CurrencyType::Energy ? _playerVm->CalculateMaxEnergy() : row->MaxStack));
    buyButton->SetActive(model.IsPurchasable);
    ShowOwnedAmount(type);

    // Renewed on each opening, so that the timer of a box opened at 0 s does not close one opened
    // at 2 s after only one second more.
    const Owner opening = _opening.Renew(this);
    Timer::After(ToolTipDisplayTime, opening, [this] { CloseBox(); }, TimeMode::Unscaled);
    Timer::EachFrame(opening, [this] {
        if (InputHelper::GetUp()) CloseBox();
    });
    if (!model.IsEnergyType) return;
    TimeCheckHelper::AddTimeCheckEvent(
        PlayerViewModel::EnergyTimeCheckKey(type), opening,
        [this, type](double remaining) { ShowOwnedAmount(type, remaining); },
        [this, type] {
            // Once the energy is full the line is written again without its countdown.
            if (_playerVm->IsFullEnergy(type)) ShowOwnedAmount(type);
        },
        true);
}

void StatusBarController::ShowOwnedAmount(CurrencyType type, double secondsToNext) {
    std::string line = AmountLine("SUI000229", _playerVm->GetCurrencyAmount(type));
    // The default of 0 seconds leaves the amount alone on the line, and so does full energy.
    if (secondsToNext > 0 && !_playerVm->IsFullEnergy(type))
        line += Format(" ({0})", TimeTool::Tommss(TimeSpan::FromSeconds(secondsToNext)));
    nowAmountText->SetText(std::move(line));
}

/// Below the display, and inside the screen for a display of a screen's own away from the bar's corner.
void StatusBarController::PlaceBox(Vector3 position) {
    constexpr float EdgeGap = 8;
    Transform* box = tooltipBoxObject->GetTransform();
    box->SetPosition(position + ToolTipOffset);
    const Rect panel = RectTransform::Of(box->Child(0)->GetGameObject())->ScreenRect();
    const Rect screen = Screen::Bounds();
    // On a screen from 0 to 1080, a panel from 900 to 1150 gives 0 for the left edge and 1080 - 8
    // - 1150 = -78 for the right, so it ends at 1072. Only the horizontal position is corrected.
    const float shift = std::max(screen.Left() + EdgeGap - panel.Left(), 0.0f) +
                        std::min(screen.Right() - EdgeGap - panel.Right(), 0.0f);
    box->SetPosition(box->Position() + Vector3(shift, 0, 0));
}

void StatusBarController::CloseBox() {
    // Ends the timer, the touch watch and the countdown, so none of them acts on a closed box.
    _opening.Cancel();
    tooltipBoxObject->SetActive(false);
}

}  // namespace Lurewick
