/*
 * Gives the test scenes what a running game would have: tables, view model defaults, pools,
 * template lists and a fish on the hook. MakeFish needs both InstallBindings and LoadMasterData to
 * have run, because it resolves the settings from the container and looks up table rows.
 */
#include "dev/TestScene.h"

#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "MasterData/AccountTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/TsvTableData.h"
#include "engine/core/Json.h"
#include "state/ViewModels.h"

namespace Lurewick {

using namespace MasterData;

void FightingTestSettings::InstallBindings() {
    const auto settings = FromJson<FightingTestSettings>(Catalog::Get<TextAsset>("FightingTestSettings")->Text);
    // The two records are bound separately, so each can be resolved by its own type.
    Container::ForScene().BindInstance(std::make_shared<Environment>(settings.environment));
    Container::ForScene().BindInstance(std::make_shared<Formula>(settings.formula));
}

DESCRIBE(TestScene, Component) {}

void TestScene::LoadMasterData() {
    TsvTableData::EnsureLoaded();
    ViewModels::Initialize();
}

Task<> TestScene::LoadPoolsAsync() {
    return Resolve<TemplatePoolSystem>().LoadAsync(TemplatePoolDataList::Read(), this);
}

void TestScene::LoadTemplateLists(std::initializer_list<TemplateCategory> categories) {
    for (const TemplateCategory category : categories) {
        // The path follows from the enum's name: the Fish category loads "PrefabList/Fish".
        _templateSystem->LoadList(category, "PrefabList/" + EnumName(category));
    }
}

Fighting::BiteFishPtr TestScene::MakeFish() {
    const auto& environment = Resolve<FightingTestSettings::Environment>();
    const auto& formula = Resolve<FightingTestSettings::Formula>();
    // Equipment and casting result are set before the bite, so they are in place when
    // BiteFishOnlyTest runs.
    _fightingVm->SetEquipment(TableExtension::GetItemByLevel(Account::Manager, formula.playerLevel),
                              TableExtension::GetItemByLevel(Gear::Manager, formula.rodIndex, formula.rodLevel), 1);
    _fightingVm->CastingResult = environment.castingResult;
    // A fishIndex of 0 takes the first row, so the fish table must not be empty.
    return _fightingVm->BiteFishOnlyTest(environment.fishIndex ? environment.fishIndex
                                                               : (*Fish::Manager.begin())->Index);
}

}  // namespace Lurewick
