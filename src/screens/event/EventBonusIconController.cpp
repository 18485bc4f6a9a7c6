/*
 * Turns a bonus factor, given as text, into one lit badge out of a row, with particles that play
 * while a badge is lit. The setters and DisableBonusObj all end in ShowFactor, so badge and
 * particles change together.
 */
#include "screens/event/EventBonusIconController.h"

#include "engine/core/Text.h"
#include "engine/render/Effects.h"
#include "engine/scene/ComponentType.h"
#include "state/event/EventViewModel.h"

namespace Lurewick {

DESCRIBE(EventBonusIconController, Component) { BIND(bonusObjs, particle); }

void EventBonusIconController::SetBonusObj(MasterData::HomeEventType type) {
    ShowFactor(Resolve<EventViewModel>().GetHomeEventValue(type));
}

void EventBonusIconController::SetBonusObj(MasterData::HomeEventType type, int stringIndex) {
    const auto factors = Split(Resolve<EventViewModel>().GetHomeEventValue(type), ',');
    // For "1.5,2", index 1 gives "2"; an index outside the list gives an empty factor instead of
    // reading past the end.
    ShowFactor(stringIndex >= 0 && stringIndex < std::ssize(factors) ? factors[stringIndex] : "");
}

void EventBonusIconController::ShowFactor(std::string_view factor) {
    const int shown = EventViewModel::GetBonusIndex(factor);
    for (int position = 0; GameObject * badge : bonusObjs) badge->SetActive(position++ == shown);
    if (shown >= 0 && shown < std::ssize(bonusObjs)) {
        particle->Play();
    } else {
        particle->Stop();
    }
}

}  // namespace Lurewick
