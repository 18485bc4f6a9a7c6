/*
 * Fills an icon with the player's Christmas points and a number of days each time it is enabled,
 * or switches its own object off when the event does not apply. The points label follows a
 * subscription until OnDisable cancels it, while the day count is set once per enabling.
 */
#include "screens/event/ChristmasEventIconController.h"

#include "kit/ViewKit.h"
#include "state/PlayerViewModel.h"
#include "state/event/EventViewModel.h"

namespace Lurewick {

using MasterData::HomeEventType;

DESCRIBE(ChristmasEventIconController, Component) { BIND(remainTimeText, remainTimeLabel, quantityLabel, IsUse); }

void ChristmasEventIconController::OnEnable() {
    constexpr HomeEventType Christmas = HomeEventType::ChristmasLimitAvatar2019;
    if (!_eventVm->IsAvailEvent(Christmas)) return GetGameObject()->SetActive(false);
    const auto& event = dynamic_cast<const ChristmasEventModel&>(*_eventVm->GetHomeEventModel(Christmas));
    // With IsUse set the icon outlives the earning time, since the points can still be spent then.
    if (!IsUse && !event.IsObtainable()) return GetGameObject()->SetActive(false);

    _playerVm->ChristmasPoint().Subscribe(_enabled.Renew(this),
                                          [this](int amount) { quantityLabel->SetText(std::to_string(amount)); });
    const TimeSpan left = IsUse ? _eventVm->GetRemainTime(Christmas) : event.ObtainCurrencyTime();
    remainTimeText->SetText(LocalizeHelper::FromUI(IsUse ? "SUI000706" : "SUI000705"));
    remainTimeLabel->SetText(Format(LocalizeHelper::FromUI("SUI000215"), left.Days()));
}

}  // namespace Lurewick
