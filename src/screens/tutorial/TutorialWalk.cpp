// The guided walk over the home page and the equipment page, and the first round that follows it. These views hand the
// bars' buttons, and whatever else lies outside their own template, to their trees.

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ViewKit.h"
#include "screens/hud/NavigationController.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick::Tutorial {
namespace {

GameObject* ElementOf(const Component& view, std::string_view name) {
    return Ref(view.GetTransform()->FindDescendant(name))->GetGameObject();
}

}  // namespace

/// Runs its tree from each push of its page, which the tree knows as "Page", for as long as the walk is unfinished.
class TutorialWalkController : public SubViewController {
    COMPONENT(TutorialWalkController);

protected:
    void OnPush(Parameters parameters) override {
        SubViewController::OnPush(parameters);
        behavior->SetEnabled(false);
        if (!IsDue()) return;
        behavior->Variables.SetObject("Page", GetComponentInParent<PageController>()->GetGameObject());
        SetTutorialEvent();
        behavior->SetEnabled(true);
    }

    virtual bool IsDue() const { return !Resolve<TutorialViewModel>().IsCompleted(TutorialPoint::Point2); }
    virtual void SetTutorialEvent() {}

    Ref<Behaviour> behavior;
    Inject<NavigationController> _navigationController;
};

DESCRIBE(TutorialWalkController, SubViewController) { BIND(behavior); }

/// "TouchTarget" is the menu button, and the inventory button once the menu is open.
class TutorialHomeController : public TutorialWalkController {
    COMPONENT(TutorialHomeController);

    void SetTutorialEvent() override {
        behavior->Started.Merge(behavior->Restarted).Subscribe(UntilPopped(), [this] { SetBehaviorVariable(); });
        TreeNavigation::Instance().Pushed.Subscribe(UntilPopped(),
                                                    [this](const ViewEvent& event) { OnViewPushed(event); });
    }

    void SetBehaviorVariable() {
        behavior->Variables.SetObject("TouchTarget", ElementOf(*_navigationController, "menuButton"));
    }

    void OnViewPushed(const ViewEvent& event) {
        if (event.Name != EnumName(Popup::Menu)) return;
        // The menu is pooled: once the walk is over it must get its back key again.
        event.View->SetActiveBackKey(!behavior->IsRunning());
        behavior->Variables.SetObject("TouchTarget", ElementOf(*event.View, "inventoryButton"));
    }
};

DESCRIBE(TutorialHomeController, TutorialWalkController) {}

/// Provides "home_button" and, some time after the event "SetGearCellObject", "gear_cell_object".
class TutorialGearController : public TutorialWalkController {
    COMPONENT(TutorialGearController);

    void SetTutorialEvent() override {
        behavior->Variables.SetObject("home_button", ElementOf(*_navigationController, "homeButton"));
        behavior->Event("SetGearCellObject").Subscribe(UntilPopped(), [this] {
            SetGearCellObject().Start(UntilPopped());
        });
    }

    Routine SetGearCellObject() {
        constexpr float SettleSeconds = 1;
        behavior->Variables.Set("is_gear_table_refresh", false);
        co_await WaitUntil([this] { return gearGridContent->CellAt(0) != nullptr; });
        co_await Delay(SettleSeconds);
        behavior->Variables.SetObject("gear_cell_object", Ref(gearGridContent->CellAt(0))->GetGameObject());
        behavior->Variables.Set("is_gear_table_refresh", true);
    }

    Ref<RecyclingList> gearGridContent;
};

DESCRIBE(TutorialGearController, TutorialWalkController) { BIND(gearGridContent); }

/// On the fishing-ready page once the walk is over. Its tree goes on only when the walk has just handed the player on
/// to the first round, and leaves word for the round's result.
class TutorialReadyController : public TutorialWalkController {
    COMPONENT(TutorialReadyController);

    bool IsDue() const override { return Resolve<TutorialViewModel>().IsAllCompleted(); }
};

DESCRIBE(TutorialReadyController, TutorialWalkController) {}

}  // namespace Lurewick::Tutorial
