#pragma once

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/inject/Inject.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class ParticleSystem;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace BaseFrame {
struct ViewEvent;
}

namespace Lurewick {

class PlayerViewModel;
class ShortcutService;

/// Shows how much of a currency the player has, and animates changes. The part <statusElement> is one.
class StatusElement : public Component {
    COMPONENT(StatusElement);

public:
    using PlusCallback = std::function<void(Vector3 iconPosition, MasterData::CurrencyType)>;

    /// Binds, subscribes, loads the icon and wires the plus button.
    void SetUp(MasterData::CurrencyType currencyType, PlusCallback callback = {});
    /// Only chooses the currency.
    void SetReactiveProperty(MasterData::CurrencyType currencyType) { _myCurrencyType = currencyType; }
    void ActiveSubscribe();
    void DeactiveSubscribe() { _subscriptions.Cancel(); }
    /// Replaces what the plus button does.
    void SetOnClick(std::function<void()> action);
    void PlayNumberAnimation(int current, int result);

private:
    void ShowAmount(int amount);

    Ref<Image> iconImage;
    Ref<Text> _amountLabel;
    Ref<Button> _plusButton;
    Ref<TweenAnimation> _tweenAnimation;
    Ref<ParticleSystem> _effect;
    Inject<PlayerViewModel> _playerVm;
    MasterData::CurrencyType _myCurrencyType{};
    CancellationSource _subscriptions;
};

/// A display of the status bar, and what its information box tells.
struct CurrencyModel {
    MasterData::CurrencyType Type{};
    Ref<Lurewick::StatusElement> StatusElement;
    /// It shares the energy slot.
    bool IsConvertable = false;
    bool IsMaxAmount = false;
    bool IsPurchasable = false;
    /// It recharges, and the box counts down to the next unit.
    bool IsEnergyType = false;
};

/// The currencies at the top of the screen. One slot shows the kind of energy that matters on the present page.
class StatusBarController : public Component {
    COMPONENT(StatusBarController);

public:
    void SetVisible(bool value);
    bool IsVisible() const;
    void DoFade(bool isIn, float duration);
    /// A currency that has a place of its own changes nothing; one that the bar does not know empties the slot.
    void ConvertEnergyGroup(MasterData::CurrencyType type);
    /// What the plus of a currency's display does, in the bar and on the screens that show one of their own: this
    /// bar's box about the currency.
    StatusElement::PlusCallback ElementClickHandler();

private:
    void OnCreate() override;
    void OnStart() override;

    void TreeNavigation_Showed(const ViewEvent& event);
    void OpenBox(Vector3 position, const CurrencyModel& model);
    void PlaceBox(Vector3 position);
    void ShowOwnedAmount(MasterData::CurrencyType type, double secondsToNext = 0);
    void CloseBox();

    Ref<CanvasGroup> canvasGroup;
    Ref<StatusElement> pearlElement, blackPearlElement, energyElement, battleEnergyElement, goldElement,
        friendshipPointElement, tournamentEnergyElement, eventPointElement;
    Ref<GameObject> tooltipBoxObject;
    Ref<Text> titleText, contentText, maxAmountText, nowAmountText;
    Ref<Button> buyButton;
    Inject<PlayerViewModel> _playerVm;
    Inject<ShortcutService> _shortcutService;
    std::vector<CurrencyModel> _currencyModels;
    /// Owns the open box's timers and its countdown listeners.
    CancellationSource _opening;
};

}  // namespace Lurewick
