/*
 * Checks the player's own state: energy, training, levels, skill value and timed buffs. Time
 * drives most of it, so the tests move or freeze the clock and then wait for the running game, ask
 * the server or call the check that notices an end. Several close or restart the player between
 * two steps to see that a countdown carries on from where it was, neither begun anew nor run
 * twice. Values derived from the status have to be recalculated before they are read.
 */
#include "MasterData/Constants.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "kit/LocalizeHelper.h"
#include "kit/TimeCheckHelper.h"
#include "screens/training/TrainingTexts.h"
#include "screens/treasure/TreasureBoxTexts.h"
#include "state/BuffEffectionViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/treasure/TreasureBoxViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

// A unit of energy takes five minutes. Counted from the start, the checks fall at 3, 6, 22, 23,
// 25.5 and 205.5 minutes, which give 0, 1, 4, 4 and 5 units and then a full store.
TEST_F(StateTest, EnergyRechargesInStepWithTheServerWhilePlayingAndWhileAway) {
    Start({"currency,Energy,10"});
    const auto expectEnergy = [&](int amount) {
        // Gives the running game a moment to notice the new time before its own count is compared
        // with the server's.
        player.Wait(1.5f);
        EXPECT_EQ(Me().Energy().Value(), amount);
        EXPECT_EQ(Succeed(Packet::Send<Packet::GetEnergyPacket>()).remain_energy, amount);
    };
    const auto pass = [&](double minutes) { player.AdvanceClock(TimeSpan::FromMinutes(minutes)); };

    pass(3);
    expectEnergy(10);
    pass(3);
    expectEnergy(11);

    // Closed before the clock moves, so that these minutes pass with no game running to count
    // them.
    player.Close();
    pass(16);
    player.Restart();
    expectEnergy(14);
    // The unit that was under way at the start is neither begun anew nor paid at once.
    pass(1);
    expectEnergy(14);
    // At 25.5 minutes the fifth unit is done. A recharge begun anew at the login, at 22 minutes,
    // would not pay before minute 27.
    pass(2.5);
    expectEnergy(15);

    // Three hours would be worth 36 units, but the recharge stops at the full amount of 40, and
    // then no countdown is left running.
    pass(180);
    expectEnergy(40);
    EXPECT_FALSE(Me().IsOnMakeCurrency(CurrencyType::Energy));
}

TEST_F(StateTest, AReturnToTheTitleStartsEveryViewModelAfresh) {
    Start({"currency,Energy,10", "stat_points,1", "add_item,10500221,1", "gear_level,10500221,10"});
    Await(Items().RequestGearData());
    // Takes the size of every mission chain: if a second login added its missions to those of the
    // first, the sizes would grow.
    const auto storyMissions = [] {
        return Lists::Map(Resolve<MissionViewModel>().GetStoryMissionModelGroups(),
                          [](const auto& group) { return group->Models.size(); });
    };
    const auto stories = storyMissions();
    // Spends the only point, so the training notice has to be off after the return as well.
    Succeed(Status().RequestStartTraining(TrainingType::Strength, false));

    // The refused request brings up an alert whose button leads back to the title. The player then
    // enters again within the same run, without a restart to clear the state.
    server.RefuseNext(Packet::GetEnergyPacket::Id, 100);
    Packet::Send<Packet::GetEnergyPacket>();
    player.Tap("alert_popup/okButton");
    player.ReachPlayButton();
    player.Tap("playButton");
    player.SettleAtHome();
    Await(Items().RequestGearData());

    EXPECT_EQ(storyMissions(), stories);
    // One gear can be upgraded, and a notice that had kept its old count would now say 2.
    EXPECT_EQ(Notices().EquipmentNoticeModel().UpgradableGears.at(1), 1);
    EXPECT_FALSE(Notices().TrainingNoticeModelTotalState());
    EXPECT_EQ(Me().Energy().Value(), 10);
    // Six minutes are enough for one unit of energy and too few for two.
    player.AdvanceClock(TimeSpan::FromMinutes(6));
    player.WaitUntil([] { return Me().Energy().Value() == 11; }, "the recharge to go on");
    // Waits on after the unit has come, since a countdown left over from the first login would add
    // a second one shortly after.
    player.Wait(1.5f);
    EXPECT_EQ(Me().Energy().Value(), 11);
}

TEST_F(StateTest, TrainingOutlastsARestartAndRaisesTheStatAndTheSkillValue) {
    Start({"stat_points,1"});
    // The skill value is worked out by this call and not at the reading, so it is needed here and
    // again after the training.
    Status().SetMyUserStatus();
    // Comes to 564.87 + 43.12 x 15, which is about 1211.67.
    const float untrained = Status().UserStatusModel.SkillValue;
    // Gear 86 x 235 x 130 x 0.000215; the host adds 1 dexterity and 0.015 against tension.
    EXPECT_NEAR(untrained, 564.87 + (0.015 * 8 + 1 * 4 + 3 * 13) * 15, 0.01);
    // The notice stands for something to do: a point to spend with no training under way, or a
    // training that has ended and waits to be completed.
    EXPECT_TRUE(Notices().TrainingNoticeModelTotalState());

    Succeed(Status().RequestStartTraining(TrainingType::Strength, false));
    EXPECT_FALSE(Notices().TrainingNoticeModelTotalState());
    player.Restart();
    // A training just begun is in the state Start, and after a login it is in Training.
    EXPECT_EQ(Status().GetTrainingStatus(), std::pair(TrainingType::Strength, TrainingState::Training));

    player.AdvanceClock(TimeSpan::FromMinutes(2));
    player.WaitUntil([] { return Status().GetTrainingStatus().second == TrainingState::Complete; }, "its end");
    EXPECT_TRUE(Notices().TrainingNoticeModelTotalState());
    // The stat rises only with this request; the end of the time alone leaves the training at
    // Complete.
    Succeed(Status().RequestCompleteTraining(false));
    Status().SetMyUserStatus();
    EXPECT_EQ(Status().Strength().Level, 2);
    // One more level of strength adds 13, weighted by 15, so the value rises by 195.
    EXPECT_NEAR(Status().UserStatusModel.SkillValue, untrained + 13 * 15, 0.01);
    EXPECT_FALSE(Notices().TrainingNoticeModelTotalState());
}

// Here the end passes while no game is running, so the login itself has to find the training
// complete.
TEST_F(StateTest, ATrainingThatEndedWhileAwayIsDoneAtLoginWithNoCountdownLeft) {
    Start({"stat_points,1"});
    Succeed(Status().RequestStartTraining(TrainingType::Luck, false));
    EXPECT_EQ(Status().GetTrainingStatus(), std::pair(TrainingType::Luck, TrainingState::Start));
    // The countdown is registered under the view model's key while the training runs.
    EXPECT_TRUE(TimeCheckHelper::HasTimeCheckEvent(StatusViewModel::TimeCheckKey));

    player.Close();
    player.AdvanceClock(TimeSpan::FromHours(5));
    player.Restart();
    EXPECT_EQ(Status().GetTrainingStatus(), std::pair(TrainingType::Luck, TrainingState::Complete));
    // A countdown set up at login for a time already past would report the end a second time.
    EXPECT_FALSE(TimeCheckHelper::HasTimeCheckEvent(StatusViewModel::TimeCheckKey));
    Succeed(Status().RequestCompleteTraining(false));
    EXPECT_EQ(Status().Luck().Level, 2);
    // Completing clears the type as well as the state, so another training can be started.
    EXPECT_EQ(Status().GetTrainingStatus(), std::pair(TrainingType::None, TrainingState::Waiting));
}

TEST_F(StateTest, PointsComeTwoALevelOrAsMailedAndAResetGivesTheTrainedOnesBack) {
    // Strength 3 and Health 2 are two levels and one level above the 1 that a stat starts from.
    Start({"stat_points,1", "edit_training,Strength,3", "edit_training,Health,2", "currency,WhitePearl,500"});
    EXPECT_TRUE(Status().IsTrained());
    // The argument is the number of levels gained, at two points each: 3 gives 6.
    Status().IncreaseStatPoint(3);
    EXPECT_EQ(Status().RemainStatusPoint().Value(), 1 + 6);
    // Mailed points are added as they are, without the doubling.
    Status().IncreasePostalTrainingPoints(5);
    EXPECT_EQ(Status().RemainStatusPoint().Value(), 1 + 6 + 5);

    // The server's count replaces the local one: the points it had, and one for each level trained.
    Succeed(Status().RequestResetTraining());
    EXPECT_FALSE(Status().IsTrained());
    for (const PlayerStatusModel& stat : Status().GetPlayerStatusModels()) EXPECT_EQ(stat.Level, 1);
    // The local count stood at 12. After the reset it is 1 from the start, 2 from Strength and 1
    // from Health, so 4; the points added only locally are gone.
    EXPECT_EQ(Status().RemainStatusPoint().Value(), 1 + 2 + 1);
    EXPECT_EQ(Me().GetCurrencyAmount(CurrencyType::WhitePearl), 500 - Constants::TRAINING_RESET_COST);
}

TEST_F(StateTest, FinishingEarlyCostsAPearlForEachTwoMinutesBegunAndATrainingNearItsEndIsFree) {
    Start();
    // The clock stands still so that the thresholds can be met exactly.
    const DateTime now = DateTime::UtcNow();
    WallClock::SetSource([now] { return now; });
    // The price is the whole two minutes left plus one, so 120 seconds cost 2 and 119 cost 1.
    // Below 300 seconds the training may be finished at once for free, though a price is still
    // worked out.
    for (const auto [seconds, price, free] :
         {std::tuple(299, 3, true), {300, 3, false}, {119, 1, true}, {120, 2, true}}) {
        Status().TrainingModel.CompleteTrainingTime = NetworkService::Now().AddSeconds(seconds);
        EXPECT_EQ(Status().GetTrainingReducePrice(), price) << seconds;
        EXPECT_EQ(Status().AvailImmediatelyTraining(), free) << seconds;
    }
    // Gives the clock back, or whatever runs afterwards would see a time that stands still.
    WallClock::SetSource({});

    TreasureModel box;
    // A box rounds up instead: 120 seconds cost 1 and 121 cost 2, and a box with no time left
    // costs nothing. At the exact two minutes it differs from a training.
    for (const auto [seconds, price] : {std::pair(0.0, 0), {1.0, 1}, {120.0, 1}, {121.0, 2}, {3600.0, 30}}) {
        box.RemainTime.Set(seconds);
        EXPECT_EQ(box.GetOpenPrice(), price) << seconds;
    }
}

TEST_F(StateTest, TimesLeftOnTrainingsAndBoxesReadAsTheirScreensShowThem) {
    Start();
    // A training's time shows hours, minutes and seconds, and whole days are not counted.
    for (const auto& [seconds, text] : {std::pair(3725.0, "01:02:05"), {59.0, "00:00:59"}, {25 * 3600.0, "01:00:00"}})
        EXPECT_EQ(TrainingTexts::GetRemainTimeAsFormed(seconds), text) << seconds;
    // At zero a text from the tables takes the place of 00:00:00.
    EXPECT_EQ(TrainingTexts::GetRemainTimeAsFormed(0), LocalizeHelper::FromUI("SUI000160"));

    // A box's time runs in minutes past the hour, so that a box of an hour does not read as none left.
    for (const auto& [seconds, text] : {std::pair(330, "05:30"), {3599, "59:59"}, {3600, "60:00"}, {0, "00:00"}})
        EXPECT_EQ(TreasureBoxTexts::ToUnlockTimeString(seconds), text) << seconds;

    using TreasureBoxTexts::ToRemainTimeString;
    // Builds the expected text from the same localized term, so the check is on the term and the
    // numbers chosen, not on the wording of a language.
    const auto words = [](const char* term, auto... values) { return Format(LocalizeHelper::FromUI(term), values...); };
    EXPECT_EQ(ToRemainTimeString(std::nullopt), "");
    EXPECT_EQ(ToRemainTimeString(TimeSpan::FromSeconds(0)), "");
    // Up to and including 60 seconds one term is used, always with the number 1. From 61 seconds
    // on whole minutes are shown, rounded down, so 3599 seconds read as 59.
    EXPECT_EQ(ToRemainTimeString(TimeSpan::FromSeconds(30)), words("SUI000252", 1));
    EXPECT_EQ(ToRemainTimeString(TimeSpan::FromSeconds(60)), words("SUI000252", 1));
    EXPECT_EQ(ToRemainTimeString(TimeSpan::FromSeconds(61)), words("BOX_MINUTES", 1));
    EXPECT_EQ(ToRemainTimeString(TimeSpan::FromSeconds(3599)), words("BOX_MINUTES", 59));
    // 5100 seconds are one hour and 25 minutes.
    EXPECT_EQ(ToRemainTimeString(TimeSpan::FromSeconds(3600 + 25 * 60)), words("BOX_HOURS_MINUTES", 1, 25));
}

TEST_F(StateTest, LevelsCurrenciesAndTheSkillFormulaGiveTheHandWorkedValues) {
    Start();
    // Level 1 takes 100 experience and level 2 takes 160. A total of 180 therefore leaves 80 into
    // level 2, which is 50 percent, and 260 reaches level 3 exactly.
    for (const auto& [total, level, exp, percent] :
         {std::tuple(0, 1, 0, 0), {99, 1, 99, 99}, {100, 2, 0, 0}, {180, 2, 80, 50}, {260, 3, 0, 0}}) {
        const LevelProgress progress = PlayerViewModel::SplitExp(total);
        EXPECT_EQ(std::tuple(progress.Level, progress.Exp, progress.Percent), std::tuple(level, exp, percent)) << total;
    }
    EXPECT_FALSE(Me().IncreaseExp(99));
    // One gain raises the player by a single level at most, and what is left over is dropped: 5099
    // in all would go far beyond level 2, yet the player stands at its very start.
    EXPECT_TRUE(Me().IncreaseExp(5000));
    EXPECT_EQ(std::tuple(Me().Level().Value(), Me().Exp().Value(), Me().MaxExp().Value()), std::tuple(2, 0, 160));
    EXPECT_EQ(Me().FullEnergyAmount(CurrencyType::Energy), 41);
    // Gold and energy come with each level left, the announced points with each level reached.
    const auto levelUp = [](int from, int levels) {
        const auto rewards = PlayerViewModel::GetLevelUpRewards(from, levels);
        EXPECT_EQ(std::pair(rewards.at(0).currency_type, rewards.at(1).currency_type),
                  std::pair(CurrencyType::Gold, CurrencyType::Energy));
        return std::tuple(rewards.at(0).currency_count, rewards.at(1).currency_count,
                          PlayerViewModel::GetTrainingPointByLevelUp(from, levels));
    };
    // Going up two levels from 5 leaves levels 5 and 6, paid with 700 + 800 gold and 12 + 13
    // energy, and reaches levels 6 and 7, for 2 points each.
    EXPECT_EQ(levelUp(5, 2), std::tuple(700 + 800, 12 + 13, 2 + 2));
    // Gold and energy are still paid for leaving levels 49 and 50, but only level 50 is reached,
    // so the points come once.
    EXPECT_EQ(levelUp(49, 2), std::tuple(5100 + 5200, 34 + 35, 2)) << "no level lies beyond the 50th";
    // 99,999 is the highest amount written out in full; anything above shows that same number with
    // a plus sign.
    EXPECT_EQ(PlayerViewModel::IsExeedCurrencyString(CurrencyType::Energy, 99'999).second, "99,999");
    EXPECT_EQ(PlayerViewModel::IsExeedCurrencyString(CurrencyType::Energy, 100'000).second, "99,999+");

    UserStatusModel model(2, 3, 4, 50, 50);
    model.CalculateTotalStatus();
    // Gear and options are set after the calculation, so the formula reads exactly these. The
    // gear's part is 100 x 200 x 130 x 0.000215 = 559, where 130 is the strike rate of 30 on top
    // of 100; the line length does not enter.
    model.TotalGearStatus = {.AttackDamage = 100, .ReelSpeed = 200, .LineLength = 90, .StrikeDamageRate = 30};
    model.DetailStatusAmount = {{OptionType::TensionUpValueDecrease, 0.5f},
                                {OptionType::StrikeDamageUp, 3.0f},
                                {OptionType::PullingDistanceUp, 0.2f}};
    // 559 from the gear, and 4 + 20 + 1 + 91 weighted by its grade.
    EXPECT_NEAR(StatusViewModel::CalculateSkillValue(model, 10500111), 559 + 116 * 15, 0.01);
    // The same status with gear of another grade: the weight goes from 15 to 19.5 and the total
    // from 2299 to 2821, while the gear's 559 stays as it is.
    EXPECT_NEAR(StatusViewModel::CalculateSkillValue(model, 10500112), 559 + 116 * 19.5, 0.01);
}

TEST_F(StateTest, ABuffStrengthensTheGearOverARestartUntilItExpires) {
    constexpr int Cocoa = 10600101;
    using enum BuffEffectionViewModel::BuffUseState;
    Start({"buff_items,10600101,2"});
    // Resolved at each call, because the test goes on after a restart.
    const auto buffs = [] { return &Resolve<BuffEffectionViewModel>(); };
    const auto attack = [] { return Status().UserStatusModel.TotalGearStatus.AttackDamage; };

    // The first use starts the buff and the second meets the same one running. The attack is 98
    // both times, as a second use does not add its strength again: 15 percent of 86 is 12.9, cut
    // to 12.
    for (const auto expected : {New, Equal}) {
        EXPECT_EQ(buffs()->CheckBuffState(Cocoa, BuffType::BurningLove), expected);
        Succeed(buffs()->RequestUseBuff(Cocoa, Cocoa, BuffType::BurningLove));
        EXPECT_EQ(attack(), 86 + 12);
    }
    // Both items are used up, and this is reported even though the buff still runs.
    EXPECT_EQ(buffs()->CheckBuffState(Cocoa, BuffType::BurningLove), NoneBuffItems);

    player.AdvanceClock(TimeSpan::FromMinutes(25));
    player.Restart();
    // After 25 minutes the buff has not ended, and the login has brought it back with its
    // remaining time.
    EXPECT_THAT(buffs()->CheckEndBuffes(), ::testing::IsEmpty());
    EXPECT_EQ(buffs()->BuffCount.Value(), 1);

    player.AdvanceClock(TimeSpan::FromMinutes(40));
    // The check takes the ended buff out, after which the attack is that of the gear alone.
    buffs()->CheckEndBuffes();
    EXPECT_EQ(buffs()->BuffCount.Value(), 0);
    EXPECT_EQ(attack(), 86);
}

TEST_F(StateTest, ABuffCountsForItsOwnOptionUntilItsEndIsNoticedAndNoStackPassesNinetyNine) {
    constexpr int Cocoa = 10600101, Tea = 10600102;
    Start({"buff_items,10600101,95", "buff_items,10600102,1"});
    BuffEffectionViewModel& buffs = Resolve<BuffEffectionViewModel>();
    // 95 and 4 make exactly 99, which still fits, while 5 more would pass the limit and are
    // refused.
    EXPECT_TRUE(buffs.AcquireBuffItem(Cocoa, 4));
    EXPECT_FALSE(buffs.AcquireBuffItem(Cocoa, 5));

    Succeed(buffs.RequestUseBuff(Tea, Tea, BuffType::SunPower));
    // The tea raises experience, so the attack option stays at zero until the cocoa is used as
    // well.
    EXPECT_EQ(buffs.GetConsumableBuffValue(OptionType::AttackUp), 0);
    EXPECT_FLOAT_EQ(buffs.GetConsumableBuffValue(OptionType::RewardExpUp), 0.2f);
    Succeed(buffs.RequestUseBuff(Cocoa, Cocoa, BuffType::BurningLove));
    EXPECT_FLOAT_EQ(buffs.GetConsumableBuffValue(OptionType::AttackUp), 0.15f);
    EXPECT_EQ(buffs.BuffCount.Value(), 2);

    // The fight goes on with what it was given until the end of the buffs is noticed.
    player.AdvanceClock(TimeSpan::FromMinutes(40));
    EXPECT_FLOAT_EQ(buffs.GetConsumableBuffValue(OptionType::AttackUp), 0.15f);
    // The time left runs on below zero, which tells that both have ended although their values
    // still apply.
    EXPECT_LT(buffs.GetLongestBuffTime(), 0);
    // The call hands back the buffs that it ended, both in one go, and only then do their values
    // fall to zero.
    EXPECT_EQ(buffs.CheckEndBuffes().size(), 2);
    EXPECT_EQ(buffs.GetConsumableBuffValue(OptionType::AttackUp), 0);
    EXPECT_EQ(buffs.BuffCount.Value(), 0);
}

TEST_F(StateTest, BuffsOfNewerTablesAreLeftOut) {
    Start({"buff_items,10600101,2", "unknown_buffs"});
    const BuffEffectionViewModel& buffs = Resolve<BuffEffectionViewModel>();
    // The running buffs that the tables do not know are not counted, and the known items beside
    // them are loaded as usual.
    EXPECT_EQ(buffs.BuffCount.Value(), 0);
    EXPECT_EQ(buffs.GetBuffModel(10600101)->BuffItemCount, 2);
}

}  // namespace
}  // namespace Testing
