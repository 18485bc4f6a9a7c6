#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/inject/Container.h"
#include "kit/TemplateSystem.h"
#include "kit/ViewKit.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick {

/// Which fish the fight's test scenes put on the hook, and who fights it: content/data/FightingTestSettings.json.
struct FightingTestSettings {
    struct Environment {
        /// 0 is the table's first fish.
        int fishIndex = 0;
        CastingDecisionResult castingResult = CastingDecisionResult::None;
        FIELDS(fishIndex, castingResult);
    };
    struct Formula {
        int playerLevel = 1;
        int rodIndex = 1040510000;
        int rodLevel = 1;
        FIELDS(playerLevel, rodIndex, rodLevel);
    };

    Environment environment;
    Formula formula;
    FIELDS(environment, formula);

    /// Binds both records in the scene's container.
    static void InstallBindings();
};

/// The root of a scene that `lurewick --scene NAME` opens by itself, with no server. It loads what it needs.
class TestScene : public Component {
    COMPONENT(TestScene);

protected:
    virtual Task<> StartAsync() = 0;
    void OnStart() override { StartAsync(); }

    /// Loads the tables, and gives the view models their defaults.
    static void LoadMasterData();
    Task<> LoadPoolsAsync();
    void LoadTemplateLists(std::initializer_list<TemplateCategory> categories);
    /// Hooks the fish of the settings.
    Fighting::BiteFishPtr MakeFish();

    template <class Action>
    void Wire(Button* button, Action action) {
        OnClick(button, Owner(this), Fx::None, std::move(action));
    }

    Inject<FightingViewModel> _fightingVm;
    Inject<TemplateSystem> _templateSystem;
};

}  // namespace Lurewick
