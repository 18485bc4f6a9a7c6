/*
 * Takes gear through its requests, from equipping to selling, and checks levels, stats, money and
 * notices after each step. Start receives the commands that give the player the items and gold a
 * test needs. The first test ends with a restart and compares the state before and after it, so a
 * change held only in the running view models would show. The last test checks the level, set and
 * stat calculations against numbers worked out by hand.
 */
#include "tests/model/StateTest.h"

namespace Testing {
namespace {

constexpr int HarbourRod = 10500111;
// The index after a rod's own is its evolved form: the first test expects 10500211 to become
// 10500212.
constexpr int CorvantSmall = 10500211, CorvantMedium = 10500221, CorvantLarge = 10500231, CorvantSpecial = 10500241;
constexpr int TinKit = 10500921;

TEST_F(StateTest, GearIsEquippedUpgradedEvolvedAndSoldAndTheNextLoginAgrees) {
    Start({"add_item,10500211,1", "add_item,10500921,9", "currency,Gold,100000"});
    // The status is worked out anew before each read, and the result is a copy, so an earlier
    // figure is never compared by mistake.
    const auto stats = [] {
        Status().SetMyUserStatus();
        return Status().UserStatusModel.BaseGearStatus;
    };
    // The same pointer is read after every request, so upgrading and evolving must change this
    // model in place.
    const ItemModelPtr rod = Items().GetItemsByIndex(CorvantSmall).at(0);
    // The list is fetched once and each kit is spent once: the first, then the next six, then the
    // last two are sold.
    const ItemModelList kits = Items().GetItemsByIndex(TinKit);
    EXPECT_EQ(stats().AttackDamage, 86);

    Await(Items().EquipRecommendItem(FishType::Small));
    EXPECT_EQ(Items().SelectedEquipment.Value(), rod);
    EXPECT_EQ(stats().AttackDamage, 95);

    Succeed(Items().RequestEquipUpgrade(rod->SerialNumber, {kits[0]}));
    EXPECT_EQ(std::pair(rod->Level, rod->Exp), std::pair(3, 120));
    EXPECT_EQ(stats().AttackDamage, 101);
    EXPECT_LT(Me().Gold().Value(), 100'000);
    EXPECT_FALSE(Notices().HasEquipmentNotice(0));

    // Experience beyond the last level is lost.
    Succeed(Items().RequestEquipUpgrade(rod->SerialNumber, {kits.begin() + 1, kits.begin() + 7}));
    // One kit gave 120, so seven would make 840, but the rod stops at 720 and level 10.
    EXPECT_EQ(std::pair(rod->Level, rod->Exp), std::pair(10, 720));
    EXPECT_TRUE(Notices().HasEquipmentNotice(0));

    Succeed(Items().RequestEquipEvolution(rod->SerialNumber, CorvantSmall));
    EXPECT_EQ(std::pair(rod->ItemIndex, rod->Level), std::pair(CorvantSmall + 1, 1));
    EXPECT_EQ(Me().Pearl().Value(), 280);
    EXPECT_FALSE(Notices().HasEquipmentNotice(0));

    const int gold = Me().Gold().Value();
    Succeed(Items().RequestEquipSell({kits[7], kits[8]}));
    // Two kits bring 100, so 50 each.
    EXPECT_EQ(Me().Gold().Value(), gold + 100);

    const auto state = [&] { return std::tuple(Items().GetHaveGearIndexes(), stats(), Me().Gold().Value()); };
    const auto before = state();
    player.Restart();
    EXPECT_EQ(state(), before);
}

TEST_F(StateTest, SellingGearThatCouldEvolveTakesItsRedDotAway) {
    Start({"add_item,10500221,1", "gear_level,10500221,10"});
    Await(Items().RequestGearData());
    EXPECT_EQ(Notices().EquipmentNoticeModel().UpgradableGears.at(1), 1);

    Succeed(Items().RequestEquipSell(Items().GetItemsByIndex(CorvantMedium)));
    EXPECT_FALSE(Notices().EquipmentNoticeModelTotalState());
}

TEST_F(StateTest, GearLevelsStatsAndSetsGiveTheHandWorkedValues) {
    Start({"add_item,10500221,1", "add_item,10500231,1"});
    // The pairs sit on the edges of levels: 39 is still level 1 and 40 is level 2, 719 is level 9
    // and 720 is level 10, where 9999 stays too.
    for (const auto& [exp, level] : {std::pair(0, 1), {39, 1}, {40, 2}, {41, 2}, {719, 9}, {720, 10}, {9999, 10}}) {
        EXPECT_EQ(ItemViewModel::SetItemLevel(exp, 1), level) << exp;
    }

    using Indexes = std::vector<int>;
    const std::pair<Indexes, Indexes> setOptionsByOwned[] = {
        {{HarbourRod, CorvantSmall}, {}},
        {{CorvantMedium}, {30000501}},
        {{CorvantMedium, CorvantLarge, CorvantSpecial, CorvantSpecial}, {30000501, 30000901, 30003401}},
    };
    for (auto [owned, options] : setOptionsByOwned) {
        // The last two options are expected whatever is owned, and after the others, since
        // comparing vectors also compares order. The pair is a copy, so the table stays as it is.
        options.insert(options.end(), {30002701, 30002301});
        EXPECT_EQ(ItemViewModel::GetGearOptionIndexes(CorvantSmall, owned), options);
    }
    EXPECT_EQ(Items().GetSetChainCount(SetChainType::Corvant1), 2);

    // Four levels gained, and two partners of the set: 3% of 107 in whole points, and 3 more strike damage.
    const GearStats stats = Items().GetEquipmentStats(Gear::Manager.GetItemByIndex(CorvantSmall), 5);
    // Level 5 is four steps above level 1: 95 + 12 = 107, and 3% of that is 3.21, which counts as
    // 3, giving 110.
    EXPECT_EQ(stats.AttackDamage, 95 + 4 * 3 + 3);
    EXPECT_FLOAT_EQ(stats.ReelSpeed, 235 + 4 * 0.4f);
    EXPECT_FLOAT_EQ(stats.LineLength, 85 + 4 * 0.8f);
    EXPECT_FLOAT_EQ(stats.StrikeDamageRate, 30 + 4 * 0.5f + 3);
}

}  // namespace
}  // namespace Testing
