/*
 * Checks gear from both ends: what requests do to an account, and what the rules behind the gear
 * screens give. The first two tests send requests for an account that Start has prepared and read
 * the outcome through Items(), Status(), Me() and Notices(). The later ones call level, stat, set
 * and sorting rules directly, the grid tests with pieces that no account holds. Steps inside a
 * test build on each other, so moving one changes the figures expected after it.
 */
#include "engine/core/Lists.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

constexpr int HarbourRod = 10500111;
constexpr int CorvantSmall = 10500211, CorvantMedium = 10500221, CorvantLarge = 10500231, CorvantSpecial = 10500241;
constexpr int TinKit = 10500921;

// One rod goes through its whole life here, and the nine kits are just enough: one for the first
// upgrade, six for the second and two for the sale. A kit at level 1 gives 120 experience.
TEST_F(StateTest, GearIsEquippedUpgradedEvolvedAndSoldAndTheNextLoginAgrees) {
    Start({"add_item,10500211,1", "add_item,10500921,9", "currency,Gold,100000"});
    // SetMyUserStatus runs before every reading, so that the figures follow the gear as it stands
    // now and not as it was at an earlier step.
    const auto stats = [] {
        Status().SetMyUserStatus();
        return Status().UserStatusModel.BaseGearStatus;
    };
    // The pointer is taken once and read after each request, so the upgrade and the evolution have
    // to change this same object. A replaced item would leave old values here.
    const ItemModelPtr rod = Items().GetItemsByIndex(CorvantSmall).at(0);
    const ItemModelList kits = Items().GetItemsByIndex(TinKit);
    EXPECT_EQ(stats().AttackDamage, 86);

    Await(Items().EquipRecommendItem(FishType::Small));
    EXPECT_EQ(Items().SelectedEquipment.Value(), rod);
    EXPECT_EQ(stats().AttackDamage, 95);

    Succeed(Items().RequestEquipUpgrade(rod->SerialNumber, {kits[0]}));
    // 120 lies past the end of level 2 at 90 and before the end of level 3 at 150. Exp holds the
    // total, not the 30 gained within the level.
    EXPECT_EQ(std::pair(rod->Level, rod->Exp), std::pair(3, 120));
    EXPECT_EQ(stats().AttackDamage, 101);
    EXPECT_LT(Me().Gold().Value(), 100'000);
    EXPECT_FALSE(Notices().HasEquipmentNotice(0));

    // Experience beyond the last level is lost.
    Succeed(Items().RequestEquipUpgrade(rod->SerialNumber, {kits.begin() + 1, kits.begin() + 7}));
    // Six kits add 720 to the 120 already there. That makes 840, cut to the 720 where the ladder
    // ends.
    EXPECT_EQ(std::pair(rod->Level, rod->Exp), std::pair(10, 720));
    EXPECT_TRUE(Notices().HasEquipmentNotice(0));

    Succeed(Items().RequestEquipEvolution(rod->SerialNumber, CorvantSmall));
    // Evolving moves the same item on to the next index and starts its level again at 1, so the
    // red dot that came with level 10 goes out.
    EXPECT_EQ(std::pair(rod->ItemIndex, rod->Level), std::pair(CorvantSmall + 1, 1));
    EXPECT_EQ(Me().Pearl().Value(), 280);
    EXPECT_FALSE(Notices().HasEquipmentNotice(0));

    const int gold = Me().Gold().Value();
    Succeed(Items().RequestEquipSell({kits[7], kits[8]}));
    EXPECT_EQ(Me().Gold().Value(), gold + 100);

    // Everything is fetched again at each call, because rod and kits were taken before the restart
    // and say nothing about what the next login loads.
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
    for (const auto& [exp, level] : {std::pair(0, 1), {39, 1}, {40, 2}, {41, 2}, {719, 9}, {720, 10}, {9999, 10}}) {
        // A limit belongs to the level after it: 39 is still level 1, and 40 is level 2.
        EXPECT_EQ(ItemViewModel::SetItemLevel(exp, 1), level) << exp;
    }

    using Indexes = std::vector<int>;
    // Each row pairs the gear owned with the set options expected for the small rod. The small rod
    // itself adds none, as the first row shows, and the second copy of the special rod in the last
    // row adds none either.
    const std::pair<Indexes, Indexes> setOptionsByOwned[] = {
        {{HarbourRod, CorvantSmall}, {}},
        {{CorvantMedium}, {30000501}},
        {{CorvantMedium, CorvantLarge, CorvantSpecial, CorvantSpecial}, {30000501, 30000901, 30003401}},
    };
    for (auto [owned, options] : setOptionsByOwned) {
        // These two options close the list whatever is owned. The loop copies each row, which lets
        // options grow although the table is const.
        options.insert(options.end(), {30002701, 30002301});
        EXPECT_EQ(ItemViewModel::GetGearOptionIndexes(CorvantSmall, owned), options);
    }
    EXPECT_EQ(Items().GetSetChainCount(SetChainType::Corvant1), 2);

    // Four levels gained, and two partners of the set: 3% of 107 in whole points, and 3 more strike damage.
    const GearStats stats = Items().GetEquipmentStats(Gear::Manager.GetItemByIndex(CorvantSmall), 5);
    // The percentage comes after the levels: 95 + 12 is 107, 3% of that is 3.21, and the whole 3
    // makes 110.
    EXPECT_EQ(stats.AttackDamage, 95 + 4 * 3 + 3);
    EXPECT_FLOAT_EQ(stats.ReelSpeed, 235 + 4 * 0.4f);
    EXPECT_FLOAT_EQ(stats.LineLength, 85 + 4 * 0.8f);
    EXPECT_FLOAT_EQ(stats.StrikeDamageRate, 30 + 4 * 0.5f + 3);
}

/// Gear that nobody owns, for the orders of the grids.
ItemModelPtr Piece(int index, int level, bool used = false, bool isNew = false, bool locked = false) {
    static int64_t serial = 1;
    // The constructor wants locked, used, new, while Piece takes used, new, locked. All are bool,
    // so a swap would compile and only show up as a wrong order.
    return std::make_shared<ItemModel>(serial++, index, level, 0, locked, used, isNew);
}

std::vector<std::pair<int, int>> Shown(const ItemModelList& items) {
    return Lists::Map(items, [](const ItemModelPtr& item) { return std::pair(item->ItemIndex, item->Level); });
}

// The list comes by value, so the caller's own order survives for the next comparison. A comparer
// returns a negative number when x goes first, and pieces that compare as 0 keep the order they
// came in.
ItemModelList SortedWith(ItemModelList items, int (*compare)(const ItemModelPtr&, const ItemModelPtr&)) {
    std::ranges::stable_sort(items, [&](const auto& x, const auto& y) { return compare(x, y) < 0; });
    return items;
}

// Adding 1 to one of these rod indexes gives the next grade of the same kind, so General1 + 2 is
// grade 3.
constexpr int Basic1 = 10500111, General1 = 10500211, Premium4 = 10500514, Kit = TinKit;

TEST_F(StateTest, TheGridsOrderGearByItsMarksThenItsKindGradeAndLevel) {
    Start();
    const ItemModelList pieces = {Piece(Kit, 1),
                                  Piece(Basic1 + 1, 2),
                                  Piece(General1, 3),
                                  Piece(General1, 7),
                                  Piece(Premium4, 1),
                                  Piece(General1 + 2, 1),
                                  Piece(Basic1, 1, false, false, true),
                                  Piece(Kit, 1, false, true),
                                  Piece(Basic1, 1, true)};
    using Order = std::vector<std::pair<int, int>>;
    // Marked pieces lead, even ahead of richer kinds. Among the rest the kind decides first:
    // General1 goes before Basic1 + 1 despite its lower grade. Grade is next, so General1 + 2 at
    // level 1 goes before General1 at level 7, and level comes last.
    EXPECT_EQ(Shown(SortedWith(pieces, ItemViewModel::CompareToEquipment)), (Order{{Basic1, 1},
                                                                                   {Kit, 1},
                                                                                   {Basic1, 1},
                                                                                   {Premium4, 1},
                                                                                   {General1 + 2, 1},
                                                                                   {General1, 7},
                                                                                   {General1, 3},
                                                                                   {Basic1 + 1, 2},
                                                                                   {Kit, 1}}));
    // Selling offers the least worth first, whatever is marked.
    EXPECT_EQ(Shown(SortedWith(pieces, ItemViewModel::CompareToSellEquipment)), (Order{{Kit, 1},
                                                                                       {Kit, 1},
                                                                                       {Basic1, 1},
                                                                                       {Basic1, 1},
                                                                                       {Basic1 + 1, 2},
                                                                                       {General1, 3},
                                                                                       {General1, 7},
                                                                                       {General1 + 2, 1},
                                                                                       {Premium4, 1}}));
}

TEST_F(StateTest, TheAutomaticChoiceTakesTheTenCheapestOrTheTenRichestInMaterial) {
    Start();
    // Grades 1 to 6 of two kinds at level 5, and three pieces at level 1.
    ItemModelList pieces;
    // The basic kind goes in first, which settles the tie in the upgrade choice below: Basic1 + 1
    // is taken and General1 + 1 is left out.
    for (const int first : {Basic1, General1}) {
        for (int grade = 0; grade < 6; ++grade) pieces.push_back(Piece(first + grade, 5));
    }
    for (const int index : {Basic1, General1, Kit}) pieces.push_back(Piece(index, 1));
    using Order = std::vector<std::pair<int, int>>;
    const auto chosen = [&](EquipVcState mode, AutoLevelType levels) {
        // GetAutoLevelTypeItems reads the mode from this field and not from an argument, so it
        // must be set before the call.
        Items().EquipVcState = mode;
        return Shown(Items().GetAutoLevelTypeItems(pieces, levels));
    };

    EXPECT_EQ(chosen(EquipVcState::Sell, AutoLevelType::Level1), (Order{{Kit, 1}, {Basic1, 1}, {General1, 1}}));
    EXPECT_EQ(chosen(EquipVcState::Sell, AutoLevelType::Level2_10), (Order{{Basic1, 5},
                                                                           {Basic1 + 1, 5},
                                                                           {Basic1 + 2, 5},
                                                                           {Basic1 + 3, 5},
                                                                           {Basic1 + 4, 5},
                                                                           {Basic1 + 5, 5},
                                                                           {General1, 5},
                                                                           {General1 + 1, 5},
                                                                           {General1 + 2, 5},
                                                                           {General1 + 3, 5}}));
    // The ten are picked by cheapness and only then listed by kind, grade and level. Cutting the
    // selling order after ten pieces would keep Basic1 + 4 and Basic1 + 5 in place of General1 + 1
    // and General1 + 2.
    EXPECT_EQ(chosen(EquipVcState::Sell, AutoLevelType::LevelAll), (Order{{Kit, 1},
                                                                          {Basic1, 1},
                                                                          {Basic1, 5},
                                                                          {Basic1 + 1, 5},
                                                                          {Basic1 + 2, 5},
                                                                          {Basic1 + 3, 5},
                                                                          {General1, 1},
                                                                          {General1, 5},
                                                                          {General1 + 1, 5},
                                                                          {General1 + 2, 5}}));
    // Of two equally rich pieces the one listed first is taken.
    EXPECT_EQ(chosen(EquipVcState::Upgrade, AutoLevelType::None), (Order{{General1 + 5, 5},
                                                                         {General1 + 4, 5},
                                                                         {General1 + 3, 5},
                                                                         {General1 + 2, 5},
                                                                         {Basic1 + 5, 5},
                                                                         {Basic1 + 4, 5},
                                                                         {Basic1 + 3, 5},
                                                                         {Basic1 + 2, 5},
                                                                         {Basic1 + 1, 5},
                                                                         {Kit, 1}}));
    // A value outside the choices used above gives the list back as it came: all fifteen pieces,
    // with no limit of ten.
    EXPECT_EQ(Items().GetAutoLevelTypeItems(pieces, static_cast<AutoLevelType>(7)), pieces);
    // The choice is named for levels 2 to 10, and keeps to them whatever the highest level.
    const ItemModelList edges{Piece(Kit, 1), Piece(Kit, 2), Piece(Kit, 10), Piece(Kit, 11)};
    Items().EquipVcState = EquipVcState::Sell;
    EXPECT_EQ(Shown(Items().GetAutoLevelTypeItems(edges, AutoLevelType::Level2_10)), (Order{{Kit, 2}, {Kit, 10}}));
    Items().EquipVcState = EquipVcState::Normal;
}

}  // namespace
}  // namespace Testing
