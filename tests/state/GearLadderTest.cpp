#include <gmock/gmock.h>

#include "MasterData/GearTables.h"
#include "MasterData/TsvTableData.h"
#include "screens/gear/GearLevels.h"
#include "state/ItemModel.h"
#include "tests/state/StateTest.h"

namespace Lurewick {
namespace {

using MasterData::Gear;

// The ladder of the plainest rods: a level ends at 40, 90, 150, 220, 300, 390, 490, 600 and 720 in total.
constexpr int CorvantSmall = 10500211, TinKit = 10500921;

TEST(GearLadder, TheUpgradeScreensClimbByTotalExperienceAndAMaterialGivesMoreForItsLevel) {
    MasterData::TsvTableData::EnsureLoaded();
    const Gear* rod = Gear::Manager.GetItemByIndex(CorvantSmall);
    struct Case {
        int totalExp, level, exp, span;
    };
    for (const auto& [total, level, exp, span] : {Case{0, 1, 0, 40},
                                                  {39, 1, 39, 40},
                                                  {40, 2, 0, 50},
                                                  {89, 2, 49, 50},
                                                  {90, 3, 0, 60},
                                                  {719, 9, 119, 120},
                                                  {720, 10, 120, 120},
                                                  {9999, 10, 120, 120}}) {
        const GearLevels::Progress progress = GearLevels::ProgressAt(rod, total);
        EXPECT_EQ(std::tuple(progress.Level, progress.Exp, progress.Span), std::tuple(level, exp, span)) << total;
        EXPECT_EQ(progress.IsMax(), level == 10) << total;
    }
    EXPECT_EQ(GearLevels::TopExp(rod), 720) << "the top level's own row holds no limit";
    EXPECT_EQ(GearLevels::Row(rod, 3)->UpgradeCost, 70);
    EXPECT_THROW(GearLevels::Row(rod, 11), std::logic_error);

    // Half as much again for every level that the material has climbed, cut to a whole number.
    ItemModel kit(1, TinKit, 1, 0, false, false, false);
    Gear odd = *kit.Data;
    odd.UpgradeMaterialExp = 45;
    for (const auto& [level, row, gained] :
         {std::tuple(1, kit.Data, 120), {3, kit.Data, 240}, {10, kit.Data, 660}, {1, &odd, 45}, {2, &odd, 67}}) {
        kit.Level = level;
        kit.Data = row;
        EXPECT_EQ(GearLevels::MaterialExp(kit), gained) << level << " " << row->UpgradeMaterialExp;
    }
}

}  // namespace
}  // namespace Lurewick

namespace Testing {
namespace {

// The top level's row holds no limit, so the experience stops at the last limit that there is, not at 0.
TEST_F(StateTest, AnUpgradePastTheTopKeepsTheExperienceOfTheLastLimit) {
    Start({"add_item,10500211,1"});
    const ItemModelPtr rod = Items().GetItemsByIndex(10500211).at(0);
    for (const auto& [total, level, kept] : {std::tuple(600, 9, 600), {720, 10, 720}, {5000, 10, 720}}) {
        Items().SetUpgradeEquipmentRefresh(rod->SerialNumber, total);
        EXPECT_EQ(std::pair(rod->Level, rod->Exp), std::pair(level, kept)) << total;
    }
}

}  // namespace
}  // namespace Testing
