#include "MasterData/GearTables.h"
#include "net/packet/records/AttendancePackets.h"
#include "net/packet/records/BuffPackets.h"
#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

using ServerPlayer = ServerTest;

GearIndexData Named(const GearData& gear) { return {gear.gear_sn, gear.gear_index}; }

TEST_F(ServerPlayer, TheTutorialOnlyMovesForwardAndGivesItsGearOnce) {
    server.PrepareNewAccounts({});
    Angler newcomer(server, "device-2");
    EXPECT_THAT(newcomer.OwnedGear(), testing::IsEmpty());
    for (const int step : {1, 2, 1}) newcomer.Ask<TutorialStepPacket>({{}, newcomer.serial, step});
    EXPECT_EQ(newcomer.Data().tutorial_step, 2);
    const auto gear = newcomer.OwnedGear();
    EXPECT_EQ(gear.size(), 4u);
    EXPECT_EQ(std::ranges::count(gear, true, &GearData::is_equip), 1);
}

TEST_F(ServerPlayer, EnergyRechargesFromItsMakeDateUpToTheCap) {
    const int cap = player.Data().user_energy;
    player.Prepare("currency,Energy,10");
    const DateTime start = player.Data().energy_make_date;
    Wait(1000);
    EXPECT_EQ(player.Data().user_energy, 13);
    EXPECT_EQ(player.Data().energy_make_date, start.AddSeconds(900));
    WaitDays(3);
    EXPECT_EQ(player.Data().user_energy, cap);

    // Time spent full is not saved up.
    player.Ask<EpisodeBeginPacket>({{}, FirstRound});
    const int spent = player.Data().user_energy;
    Wait(200);
    EXPECT_EQ(player.Data().user_energy, spent);
}

TEST_F(ServerPlayer, EachLevelLeftPaysGoldEnergyAndTwoStatPoints) {
    const UserData before = player.Data();
    const auto& levels = Account::Manager.Values();
    player.Prepare("add_exp,{}", levels[2]->AccrueExp);
    const UserData after = player.Data();
    EXPECT_EQ(after.user_gold - before.user_gold, levels[0]->GoldAmounts + levels[1]->GoldAmounts);
    EXPECT_EQ(after.user_energy - before.user_energy, levels[0]->CiderAmounts + levels[1]->CiderAmounts);
    EXPECT_EQ(after.user_params->remain_point, 4);
}

TEST_F(ServerPlayer, NicknamesAreCheckedAndCostAfterTheFirst) {
    for (const auto& [name, code] :
         std::initializer_list<std::pair<const char*, SERVER_ERROR>>{{"A", USER_NAME_LENGTH_ERROR},
                                                                     {"Elevenchars", USER_NAME_LENGTH_ERROR},
                                                                     {"a b", ILLEGAL_USER_NICKNAME},
                                                                     {"<b>me", ILLEGAL_USER_NICKNAME},
                                                                     {"BOBBER", OVERLAP_NICKNAME_NAME}})
        EXPECT_EQ(player.Try<NickNameUpdatePacket>({{}, name}), code) << name;

    EXPECT_EQ(player.Ask<NickNameUpdatePacket>({{}, "낚시왕낚시왕낚시왕님"}).use_price, 0);
    player.Prepare("currency,WhitePearl,499");
    EXPECT_EQ(player.Try<NickNameUpdatePacket>({{}, "Second"}), NOT_ENOUHG_CURRENCY);
    EXPECT_EQ(player.Data().user_nickname, "낚시왕낚시왕낚시왕님");
    player.Prepare("currency,WhitePearl,501");
    EXPECT_EQ(player.Ask<NickNameUpdatePacket>({{}, "Second"}).use_price, 500);
    EXPECT_EQ(player.Pearls(), 1);
}

TEST_F(ServerPlayer, AttendanceIsOnceAGameDayWhichTurnsAtFour) {
    EXPECT_EQ(player.Ask<AttendanceCheckPacket>().reward_posts.size(), 1u);
    server.AdvanceClock(TimeSpan(15, 50, 0));
    EXPECT_EQ(player.Try<AttendanceCheckPacket>(), ALREADY_ATTENDANCE_CHECK);
    server.AdvanceClock(TimeSpan(0, 10, 0));

    int highest = 0;
    for (int count = 1; count != 0; count = player.Ask<AttendanceDataPacket>().attendance_count) {
        ASSERT_EQ(count, ++highest);
        player.Ask<AttendanceCheckPacket>();
        WaitDays(1);
    }
    EXPECT_GT(highest, 1);
    EXPECT_EQ(player.Try<AttendanceCheckPacket>(), SUCCEED) << "a new sheet begins";
}

TEST_F(ServerPlayer, ABuffIsExtendedByItsOwnItemAndThenExpires) {
    const Consumable* item = Consumable::Manager.First([](auto* row) { return row->Type == ConsumableType::BuffItem; });
    const int minutes = BuffList::Manager.GetItemByIndex(item->Value[0])->Duration;
    player.Prepare("buff_items,{},2", item->Index);
    const DateTime first = player.Ask<BuffUsePacket>({{}, item->Index}).expire_date;
    EXPECT_EQ(player.Ask<BuffUsePacket>({{}, item->Index}).expire_date, first.AddMinutes(minutes));
    EXPECT_NE(player.Try<BuffUsePacket>({{}, item->Index}), SUCCEED);
    EXPECT_EQ(player.Ask<GetBuffDataPacket>().buff_datas.size(), 1u);
    Wait(2 * minutes * 60);
    EXPECT_THAT(player.Ask<GetBuffDataPacket>().buff_datas, testing::IsEmpty());
}

TEST_F(ServerPlayer, UpgradingCostsGoldForEachMaterialAndSparesLockedAndEquippedGear) {
    const auto gear = player.OwnedGear();
    ASSERT_TRUE(gear[0].is_equip);
    player.Ask<GearLockPacket>({{}, gear[3].gear_sn, true});
    EXPECT_EQ(player.Try<GearUpgradePacket>({{}, gear[1].gear_sn, {Named(gear[0])}}), CAN_NOT_USE_MATERIAL_GEAR);
    EXPECT_EQ(player.Try<GearSellPacket>({{}, {Named(gear[3])}}), CAN_NOT_USE_MATERIAL_GEAR);
    EXPECT_NE(player.Try<GearUpgradePacket>({{}, gear[1].gear_sn, {Named(gear[1])}}), SUCCEED);
    EXPECT_NE(player.Try<GearUpgradePacket>({{}, gear[0].gear_sn, {Named(gear[1]), Named(gear[1])}}), SUCCEED);

    const Gear* row = Gear::Manager.GetItemByIndex(gear[0].gear_index);
    const Upgrade* rung = Upgrade::Manager.First([&](auto* r) { return r->GroupIndex == row->UpgradeGroupIndex; });
    const int gold = player.Gold();
    const auto res = player.Ask<GearUpgradePacket>({{}, gear[0].gear_sn, {Named(gear[1]), Named(gear[2])}});
    EXPECT_EQ(res.remain_gold, gold - 2 * rung->UpgradeCost);
    EXPECT_EQ(res.remain_gear_exp, 2 * row->UpgradeMaterialExp * (res.is_big_hit ? 5 : 4) / 4);
    EXPECT_EQ(player.OwnedGear().size(), 2u);

    player.Ask<GearLockPacket>({{}, gear[3].gear_sn, false});
    EXPECT_EQ(player.Ask<GearSellPacket>({{}, {Named(gear[3])}}).remain_gold,
              res.remain_gold + Gear::Manager.GetItemByIndex(gear[3].gear_index)->SellPrice);
}

// Two level-2 harbour rods give 2 x 1.5 x 140 = 420; a big hit multiplies the sum, truncated: 525, where rounding
// each material would give 524. The guide supporter's level raises the chance, 200 in 10 000 for each.
TEST_F(ServerPlayer, ABigHitAddsAQuarterOfTheWholeGainAndGrowsLikelierWithTheGuidesLevel) {
    constexpr int Target = 10500221, Material = 10500123, Trials = 100;
    const auto bigHits = [&](int guideLevel) {
        player.Prepare("supporter,Mc2,{}", guideLevel);
        player.Prepare("add_item,{},{}", Target, Trials);
        player.Prepare("add_item,{},{}", Material, 2 * Trials);
        player.Prepare("gear_level,{},2", Material);
        player.Prepare("currency,Gold,999999");
        std::vector<GearData> targets, materials;
        for (const GearData& gear : player.OwnedGear()) {
            if (gear.is_equip || gear.is_lock) continue;
            if (gear.gear_index == Target && gear.gear_exp == 0) targets.push_back(gear);
            if (gear.gear_index == Material) materials.push_back(gear);
        }
        EXPECT_EQ(targets.size(), size_t{Trials});
        int hits = 0;
        for (int i = 0; i < Trials && 2 * i + 1 < std::ssize(materials); ++i) {
            const auto res = player.Ask<GearUpgradePacket>(
                {{}, targets[i].gear_sn, {Named(materials[2 * i]), Named(materials[2 * i + 1])}});
            EXPECT_EQ(res.remain_gear_exp, res.is_big_hit ? 525 : 420);
            hits += res.is_big_hit;
        }
        return hits;
    };
    // About 12 and 30 in a hundred; the server's draws are seeded, so the counts are the same on every run.
    EXPECT_THAT(bigHits(1), testing::AllOf(testing::Ge(4), testing::Le(22)));
    EXPECT_THAT(bigHits(10), testing::AllOf(testing::Ge(18), testing::Le(42)));
}

TEST_F(ServerPlayer, ExperienceStopsAtTheTopLevelWhereGearEvolves) {
    const GearData rod = player.OwnedGear()[0];
    const Gear* row = Gear::Manager.GetItemByIndex(rod.gear_index);
    EXPECT_EQ(player.Try<GearEvolvePacket>({{}, Named(rod)}), NOT_ENOUHG_EXP);

    server.Prepare({fmt::format("gear_level,{},9", rod.gear_index), "add_item,10500116,10", "currency,Gold,999999"});
    GearUpgradePacket::Req feast{{}, rod.gear_sn};
    for (const GearData& gear : player.OwnedGear()) {
        if (gear.gear_index == 10500116) feast.materials.push_back(Named(gear));
    }
    const Upgrade* ninth =
        Upgrade::Manager.First([&](auto* r) { return r->GroupIndex == row->UpgradeGroupIndex && r->Lv == 9; });
    EXPECT_EQ(player.Ask<GearUpgradePacket>(feast).remain_gear_exp, ninth->LimitTotalExp);

    const int pearls = player.Pearls();
    const auto evolved = player.Ask<GearEvolvePacket>({{}, Named(rod)});
    EXPECT_EQ(evolved.remain_pearl, pearls - row->GradeUpCost);
    EXPECT_EQ(evolved.get_gear.value().gear_index, row->NextGradeUpItemIndex);
    const GearData now = player.OwnedGear()[0];
    EXPECT_TRUE(now.is_equip && now.gear_exp == 0 && now.gear_index == row->NextGradeUpItemIndex);
}

TEST_F(ServerPlayer, ExpandingTheInventoryCostsEveryStepLeft) {
    const auto& steps = InventorySlot::Manager.Values();
    const int pearls = player.Pearls();
    EXPECT_EQ(player.Try<GearAddSlotPacket>({{}, steps.back()->Index + 1}), MAX_ITEM_SLOT);
    EXPECT_EQ(player.Ask<GearAddSlotPacket>({{}, steps[2]->Index}).remain_pearl,
              pearls - steps[0]->SlotIncreaseCost - steps[1]->SlotIncreaseCost);
    EXPECT_EQ(player.Ask<GetGearDataPacket>().inven_slot_index, steps[2]->Index);
    EXPECT_EQ(player.Try<GearAddSlotPacket>({{}, steps[1]->Index}), MAX_ITEM_SLOT);
}

}  // namespace
}  // namespace Lurewick::ServerTesting
