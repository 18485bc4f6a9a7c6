#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/inject/Inject.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Lurewick {

class EventViewModel;
class PlayerViewModel;

/// The Christmas event's currency, and the days left to earn it or, with `IsUse`, to spend it; in templates it is
/// `<christmasPoints>`. It hides itself outside that time.
class ChristmasEventIconController : public Component {
    COMPONENT(ChristmasEventIconController);

private:
    void OnEnable() override;
    void OnDisable() override { _enabled.Cancel(); }

    Ref<Text> remainTimeText, remainTimeLabel, quantityLabel;
    bool IsUse = false;
    Inject<EventViewModel> _eventVm;
    Inject<PlayerViewModel> _playerVm;
    CancellationSource _enabled;
};

}  // namespace Lurewick
