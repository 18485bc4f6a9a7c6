/*
 * Checks the rules of the fight one at a time: tension, distance, damage, strike, skills, fish
 * events and options. The fixture puts its own account, rod and species in place of the table
 * rows, and Hook starts a fresh fish on them. Tests then set the state directly, step the runtime
 * by hand and compare rates, HP or the recorded damage messages with values worked out from the
 * fixture's numbers. Many expectations build on what earlier lines of the same test left behind,
 * so the order of the steps matters.
 */
#include <gmock/gmock.h>

#include <set>

#include "MasterData/EventTables.h"
#include "engine/reactive/Broker.h"
#include "state/notice/NoticeViewModel.h"
#include "tests/state/fight/SimulatedFight.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::OptionType;
using MasterData::SkillType;
using testing::AnyOf;
using testing::ElementsAre;
using testing::FloatNear;
using Failure = FightingFailureType;

/// Round numbers in place of the tables', so that every expected value can be worked out by hand.
class Simulation : public testing::Test, public SimulatedFight {
protected:
    // The view model is given pointers to the fixture's own rows, so a test can change rod or
    // species later and the fight sees it. Hook comes last because the fish has to start with rod,
    // line and account already in place.
    Simulation() {
        account.Level = 10;
        rod.Type = MasterData::FishType::Small;
        rod.Grade = 1;
        rod.TensionUpBaseValue = 200;
        rod.TensionDownRateValue = 0.5f;
        rod.PullingCorrectionValue = 0.8f;
        rod.ReleaseCorrectionValue = 0.5f;
        rod.MaxStrikeGauge = 30;
        rod.StrikeStateAttackSpeed = 400;
        rod.NormalStateSkillChargeValue = 2;
        rod.StrikeStateSkillChargeValue = 5;
        species.Type = MasterData::FishType::Small;
        species.Strength = 9;
        species.Hp = 1000;
        vm.PlayerAccount = &account;
        vm.Rod = &rod;
        vm.RodValueAttack = 100;
        vm.RodValueRollingReelSpeed = 200;
        vm.RodValueStrikeDamageRate = 30;
        vm.LineLength = 200;
        Broker::Receive<DamageMessage>().Subscribe(&vm, [this](const DamageMessage& hit) { hits.push_back(hit); });
        Hook();
    }

    void Hook(int level = 10, int hp = 10000) {
        // Reset has to come first, since it clears BiteFishInfo. Unlike HookWithStarterRod, this
        // does not call StartTimeEvent, so a test that needs the timed scores starts them itself.
        vm.Reset();
        vm.BiteFishInfo = std::make_shared<BiteFishInfo>(
            BiteFishInfo{.Fish = &species, .FishLevel = level, .Strength = 9, .Defence = 10, .Hp = hp, .Dexterity = 2});
        vm.Fish.Start();
        BeginPlay();
    }

    float& Option(OptionType type) { return vm.OptionValue.at(ToInt(type)); }
    // The view models show shares of 1; these two turn them back into the full scales of 1000 for
    // tension and 200 for the skill gauge.
    float Tension() const { return vm.Tension.Normalized.Value() * 1000; }
    float Gauge() const { return vm.Skill.GaugeNormalized.Value() * 200; }

    /// The change a second, measured over a tenth of one.
    float TensionRate(bool isHeld, float from = 500) {
        // The step makes the current frame a tenth of a second long, and the start value is set
        // after it, so that the step itself cannot disturb the measurement. One TensionUp at 165 a
        // second then moves 500 to 516.5, and ten times the difference is the rate.
        Runtime::Step(0.1f);
        vm.Tension.SetTensionValue(from);
        isHeld ? vm.Tension.TensionUp() : vm.Tension.TensionDown();
        const float rate = (Tension() - from) * 10;
        // Going back to the middle keeps later steps from counting time at either end of the
        // gauge.
        vm.Tension.SetTensionValue(500);
        return rate;
    }
    float DistanceRate(bool isHeld) {
        Runtime::Step(0.1f);
        vm.Fish.SetDistanceValue(50);
        vm.Fish.CalculateDistance(isHeld);
        return (vm.Fish.Distance.Value() - 50) * 10;
    }

    /// The least and the most of many attacks.
    std::pair<int, int> DamageRange(bool isStrike = false, bool isStrikeDamage = false, bool isReleasing = false) {
        // Thousands of attacks would otherwise fill the strike score and start a strike halfway
        // through. For the same reason the HP is refilled before each attack: damage and limits
        // must not shift as the fish weakens.
        vm.Strike.ScoreLocked = true;
        std::set<int> seen;
        for (int attack = 0; attack < 2000; ++attack) {
            vm.Fish.Hp.Set(vm.Fish.HpMax);
            seen.insert(vm.Fish.TakeToDamage(isStrike, isStrikeDamage, isReleasing, false).Damage);
        }
        return {*seen.begin(), *seen.rbegin()};
    }

    void StayAt(float tension, int tenths) {
        // The tension is set once and then left alone, as no reel works here; the steps just let
        // time pass at that value.
        vm.Tension.SetTensionValue(tension);
        while (tenths-- > 0) Runtime::Step(0.1f);
    }

    const MasterData::Skill* Row(SkillType type, float value, float duration) {
        // The deque matters: adding at its end leaves earlier rows where they are, so the pointers
        // handed to the skill system stay valid, which a vector would not promise.
        MasterData::Skill& row = skillRows.emplace_back();
        // This relies on the order of the enum: the types up to GiantDesire, and MasterNag, belong
        // to the MC, and the rest to the pros.
        const bool isMc = type <= SkillType::GiantDesire || type == SkillType::MasterNag;
        row.SupporterCategory = isMc ? MasterData::SupporterCategory::Mc : MasterData::SupporterCategory::Pro;
        row.SkillType = type;
        row.Value = value;
        row.Duration = duration;
        return &row;
    }
    void Use(SkillType type, float value = 0, float duration = 60, bool fromAi = false) {
        vm.ActiveSkillData.AddActiveSkill(Row(type, value, duration), fromAi, false);
    }

    MasterData::Account account;
    MasterData::Gear rod;
    MasterData::Fish species;
    std::deque<MasterData::Skill> skillRows;
    // Collects the damage messages since the fixture was built, or since a test last cleared it.
    std::vector<DamageMessage> hits;
};

// Rates are ten times a small difference of floats, so their rounding error grows with them and
// needs this much room.
constexpr float Near = 0.02f;

TEST_F(Simulation, TensionRisesAndFallsByItsFormula) {
    // The rise depends on where the tension stands: 200 a second at 200, but 165 at 500, which is
    // where TensionRate starts by default. The fall from 500 comes to -202.5.
    EXPECT_NEAR(TensionRate(true, 200), 200, Near);
    EXPECT_NEAR(TensionRate(true), 200 * 0.825f, Near);
    EXPECT_NEAR(TensionRate(false), -0.9f * 165 * 0.5f * 1.5f / 0.55f, Near);

    Option(OptionType::TensionUpValueDecrease) = 0.1f;
    Option(OptionType::StrengthIncrease) = 50;
    vm.FishEvent.TensionUp = 1;
    Use(SkillType::ShadowSamurai, 0.6f);
    // 1.5 is 1 less the option's 0.1 plus the skill's 0.6, which makes 173.25 a second.
    EXPECT_NEAR(TensionRate(true), 0.7f * 1.5f * 165, Near) << "the skill ends the event, and strength stops at 0.7";
    vm.FishEvent.TensionUp = 1;
    vm.FishEvent.IsTensionTieUpEndBuff = true;
    vm.ActiveSkillData.AddActiveSkillForMcBuff(Row(SkillType::BuffTensionUpValueDecrease, 0.75f, 10));
    // The skill is still running, so 0.7 x 1.5 x 165 stays. The team buff leaves a quarter of it,
    // the event's TensionUp of 1 doubles it, and the end of a tie-up makes it four times as much:
    // 346.5.
    EXPECT_NEAR(TensionRate(true), 0.25f * 0.7f * 1.5f * 165 * 2 * 4, Near);

    vm.Tension.Reinit();
    EXPECT_EQ(TensionRate(true), 0) << "locked until it is started";
}

TEST_F(Simulation, TheFishPullsOnlyAfterTheFirstDrawAndByAWholeLevelRatio) {
    EXPECT_NEAR(TensionRate(true, 200), 200, Near);
    // The first pull is drawn after five seconds. It is one of three strengths, so the test
    // accepts about 52.9, 58.8 or 64.7 and carries the one it got into the loop below.
    Runtime::StepFor(5.1f);
    const float pull = TensionRate(true, 200) - 200;
    const float full = 50 * 60 / 51.0f;
    EXPECT_THAT(pull, AnyOf(FloatNear(0.9f * full, Near), FloatNear(full, Near), FloatNear(1.1f * full, Near)));
    // The ratios fit 50 plus the fish's level over 50 plus the player's, in whole numbers: 59/60
    // is 0, 119/60 is 1 and 120/60 is 2. Hooking again must keep the pull drawn above, as the loop
    // steps too little time for another draw.
    for (const auto [level, ratio] : {std::pair{9, 0}, {69, 1}, {70, 2}}) {
        Hook(level);
        EXPECT_NEAR(TensionRate(true, 200), 200 + ratio * pull, 2 * Near) << level;
    }
}

TEST_F(Simulation, TimeAtEitherEndAddsUpUntilTheMiddleBandForgivesIt) {
    // Two seconds at 100 and one at 0 add up to three, which still holds; a tenth more loses the
    // fish.
    StayAt(100, 20);
    EXPECT_TRUE(vm.Tension.Warning.Value());
    StayAt(0, 10);
    EXPECT_EQ(vm.Failure.Value(), Failure::Null);
    StayAt(0, 1);
    EXPECT_EQ(vm.Failure.Value(), Failure::LowTension);

    Hook();
    // Each visit to 890 lies in the middle band and wipes out the time at the top before it. After
    // the second visit, 4 tenths at 1000, 5 at 950 and 1 at 1000 make a full second, which still
    // holds, and the next tenth breaks the line. Coming up from 950 is not a new touch, so the
    // count stays at 2.
    for (int round = 0; round < 2; ++round) {
        StayAt(890, 1);
        EXPECT_FALSE(vm.Tension.Warning.Value());
        StayAt(1000, 4);
    }
    StayAt(950, 5);
    StayAt(1000, 1);
    EXPECT_EQ(vm.Failure.Value(), Failure::Null);
    EXPECT_EQ(vm.Tension.HighTensionTouchCount, 2);
    StayAt(1000, 1);
    EXPECT_EQ(vm.Failure.Value(), Failure::HighTension);
}

TEST_F(Simulation, EveryHundredthTouchOfTheTopHealsTheFish) {
    vm.Fish.SetFishDamage(5000);
    for (int touch = 1; touch <= 100; ++touch) {
        EXPECT_EQ(vm.Fish.Hp.Value(), 5000);
        // The tenth in the middle makes the next step a new touch, and it also forgives the time
        // at the top, which would otherwise add up and end the fight long before the hundredth
        // touch.
        StayAt(500, 1);
        StayAt(1000, 1);
    }
    // The heal is a fifth of the full 10000 HP, added to the 5000 that were left.
    EXPECT_EQ(vm.Fish.Hp.Value(), 7000);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Type, DamageType::RestoreHp);
}

TEST_F(Simulation, AnExhaustedFishOnlyShakesTheLineAndScoresNothing) {
    vm.StartTimeEvent();
    // The strike and the Vortex are started first, so that the checks below can show that spending
    // the fish ends both. The damage is far more than the HP that is left, and the later Angry
    // must not replace Tired.
    vm.Strike.ForceActiveStrike();
    Use(SkillType::Vortex, 50);
    vm.Fish.SetFishDamage(99999);
    vm.Tension.SetExhaustedEvent();
    vm.Fish.SetStatus(FishStatus::Angry);
    // What the timers and the Vortex gave at once, before the fish was spent.
    vm.Skill.InitSkillValue();
    hits.clear();

    EXPECT_EQ(vm.Fish.Status.Value(), FishStatus::Tired);
    EXPECT_FALSE(vm.Strike.Active.Value() || vm.ActiveSkillData.SkillVorTex.Value());
    std::set<int> rates;
    // The line shakes up and down by the same amount, so four frames leave just two different
    // rates in the set.
    for (int frame = 0; frame < 4; ++frame) rates.insert(RoundToInt(TensionRate(true)));
    EXPECT_THAT(rates, ElementsAre(-275, 275));
    EXPECT_NEAR(TensionRate(false), -200, Near);
    reel.TakeToDamage(false, false, false);
    vm.Skill.AddSkillGaugePoint(1);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(Gauge(), 0);
}

TEST_F(Simulation, AFishStartsByItsLevelAndGrowsWithTheRoundsLandings) {
    // With the line of 200 the fish starts at 55. That is past the end of a line of 50, which is
    // why the normalized distance below is 1.
    EXPECT_EQ(vm.Fish.Distance.Value(), 55);
    vm.NumberOfSuccessCount = 2;
    vm.LineLength = 50;
    Hook(10, 1500);
    EXPECT_EQ(vm.Fish.HpMax, 1700) << "a tenth of the species' HP for each";
    EXPECT_EQ(vm.Fish.NormalizedDistance.Value(), 1);
    vm.Mode = FightingMode::Match;
    Hook(10, 1500);
    // In a match the two landings add 300 instead of 200, which is a tenth of this fish's own 1500
    // HP for each.
    EXPECT_EQ(vm.Fish.HpMax, 1800);
    vm.Initialize();
    EXPECT_EQ(vm.NumberOfSuccessCount, 0);
}

// A plain blow is 1.3 x 100 x 55 / 110 = 65, with 0 to 9 of luck; the spread is rounded down, so it can cost one.
TEST_F(Simulation, AnAttackDealsItsFormulaWithinLuckAndSpread) {
    EXPECT_EQ(DamageRange(), std::pair(64, 74));
    EXPECT_EQ(DamageRange(true, false), std::pair(64, 74));
    // The rod's strike rate of 30 applies just in the damage window: 1.3 x 65 is 84 when rounded
    // down, then up to 9 of luck is added and the spread can take one away. The strike alone, in
    // the line before, changes nothing.
    EXPECT_EQ(DamageRange(true, true), std::pair(83, 93));
    Hook(70);
    // 60/120 halves the blow to 32, which gives 31 to 41 with luck and spread.
    EXPECT_EQ(DamageRange(), std::pair(31, 41)) << "here the level ratio keeps its fraction";
    Hook(10, 1000);
    EXPECT_EQ(DamageRange(), std::pair(39, 40)) << "a small rod takes a 25th at most";
    rod.Type = MasterData::FishType::Special;
    // A 25th of 750 would be 30, so a least blow of 45 shows that a special rod is not held to the
    // small rod's limit.
    Hook(10, 750);
    EXPECT_EQ(DamageRange(), std::pair(45, 54));
    rod.Type = MasterData::FishType::Small;

    Hook();
    Option(OptionType::IncreaseAttackByAttackTimes) = 0.1f;
    vm.AddRodAttackCount(99);
    EXPECT_EQ(DamageRange(), std::pair(128, 140)) << "18 attacks count, which doubles it";
    // A releasing attack takes no part in the bonus for the number of attacks, although the option
    // is still set.
    EXPECT_EQ(DamageRange(false, false, true), std::pair(64, 74));

    Hook();
    Option(OptionType::IncreaseAttackByAttackTimes) = 0;
    Use(SkillType::Wave, 1);
    EXPECT_EQ(DamageRange(), std::pair(128, 140));
    Use(SkillType::LuxuryPersonality);
    EXPECT_EQ(DamageRange(), std::pair(64, 69));
    Use(SkillType::MasterNag);
    EXPECT_EQ(DamageRange(), std::pair(0, 0));
}

TEST_F(Simulation, ExtraDamageIsTheFirstOfThreeKindsThatGivesAny) {
    const auto extra = [this](bool isReleasing) {
        const int before = vm.Fish.Hp.Value();
        const AttackResult hit = vm.Fish.TakeToDamage(false, false, isReleasing, false);
        // The HP must fall by both parts of the blow together, so extra damage that is reported
        // but not dealt, or the reverse, fails here.
        EXPECT_EQ(before - vm.Fish.Hp.Value(), hit.Damage + hit.ExtraDamage);
        return hit.ExtraDamage;
    };
    vm.AddUseMcSkillCount(1);
    vm.AddUseSkillPointCount(3);
    Option(OptionType::AdditionalDamageByMcSkillUse) = 1 / 128.0f;
    EXPECT_EQ(extra(false), 156);
    // The options are set from the weakest claim to the strongest and none is taken back, so each
    // new value shows that the option just added goes before the ones already there.
    Option(OptionType::AdditionalDamageBySkillCosts) = 0.025f;
    EXPECT_THAT(extra(false), AnyOf(6, 7));
    Option(OptionType::AdditionalAttackBySkillCosts) = 0.125f;
    EXPECT_EQ(extra(false), 65);
    // While releasing, the two kinds that go by skill costs are passed over, and the one for MC
    // skills gives its 156 again although all three are set.
    EXPECT_EQ(extra(true), 156);
}

TEST_F(Simulation, TheFishMovesByTheBandOfItsHp) {
    struct Case {
        int hp;
        float held, released;
    };
    // The cases sit on the edges of the bands, such as 9000 against 8999 and 500 against 499, out
    // of 10000. Held, the factors on 3.6 are 0.9, 1, 1.1, 1, 0.9 and 4.5. At 0 HP the fish comes
    // in even when the reel is released.
    for (const Case& band : {Case{9000, -3.24f, 6.6f},
                             {8999, -3.6f, 7.425f},
                             {5000, -3.96f, 4.95f},
                             {3000, -3.6f, 2.2f},
                             {500, -3.24f, 1.65f},
                             {499, -16.2f, 2.2f},
                             {0, -40, -0.2f}}) {
        vm.Fish.Hp.Set(band.hp);
        EXPECT_NEAR(DistanceRate(true), band.held, 0.001f) << band.hp;
        EXPECT_NEAR(DistanceRate(false), band.released, 0.001f) << band.hp;
    }
    Hook();
    Use(SkillType::ProSelfEsteem, 0.7f);
    vm.Strike.ForceActiveStrike();
    // At full HP a held reel draws 3.24 a second, and the strike doubles that; the 0.7 of
    // ProSelfEsteem does not show yet. After the strike it does: 3.24 x 1.7 / 2 is 2.754, now away
    // from the angler.
    EXPECT_NEAR(DistanceRate(true), -6.48f, 0.001f);
    Use(SkillType::LuxuryPersonality);
    EXPECT_NEAR(DistanceRate(true), 3.24f * 1.7f / 2, 0.001f) << "it ends the strike and turns the pull round";
    vm.Fish.DistanceLocked = true;
    EXPECT_EQ(DistanceRate(false), 0);
}

TEST_F(Simulation, TheReelAttacksAtItsIntervalWithAnOptionsBlowAtEveryFifth) {
    EXPECT_FLOAT_EQ(reel.AttackInterval(), 0.5f);
    Option(OptionType::DexterityIncrease) = 50;
    Use(SkillType::FastAttackSpeed, 1);
    // The interval is 100 over the speed. 200 gives 0.5, and with half from the option and once
    // more from the skill the speed is 500, which gives 0.2.
    EXPECT_FLOAT_EQ(reel.AttackInterval(), 0.2f);

    // With both locked, thirty blows can neither break the line nor start a strike, which would
    // change the interval and the damage.
    vm.Tension.Locked = vm.Strike.ScoreLocked = true;
    Option(OptionType::AdditionalAttackChanceByAttackTimes) = 0.5f;
    while (hits.size() < 30) Frame(true);
    std::vector<std::size_t> optionBlows;
    for (std::size_t hit = 0; hit < hits.size(); ++hit) {
        if (hits[hit].Type == DamageType::Option && hits[hit].Value == 65) optionBlows.push_back(hit);
    }
    // Five blows of the reel take places 0 to 4 and the option's blow comes at 5, so the pattern
    // repeats every six. There is no fourth one, because the count of attacks stops at 18 and does
    // not reach 20. Half of 130 is the 65 looked for above.
    EXPECT_THAT(optionBlows, ElementsAre(5, 11, 17));

    vm.Strike.SetStrikeDamage(true);
    // In the damage window the rod's own strike speed of 400 counts, so the interval is 100/400,
    // whatever the option and the skill add outside it.
    EXPECT_FLOAT_EQ(reel.AttackInterval(), 0.25f);
}

// 0.01 + 0.06 + 1.3 is 1.37 in floats, but 0.06 + 1.3 + 0.01 falls just short of it.
TEST_F(Simulation, TheTwoOptionBlowsAddTheirTermsInTheirOwnOrder) {
    BuffEffectionViewModel& buffs = Resolve<BuffEffectionViewModel>();
    buffs.Initialize();
    MasterData::Option consumable;
    consumable.Type = OptionType::AttackUp;
    consumable.Value = 0.01f;
    const BuffModelPtr buff = buffs.GetAllBuffList().at(0);
    buff->Option = &consumable;
    buff->IsActivated = true;
    Option(OptionType::AttackUp) = 0.06f;
    Option(OptionType::AdditionalAttackChanceByAttackTimes) = 1;
    Option(OptionType::AdditionalAttackByProSkillUse) = 1;

    vm.Fish.DealOptionDamage(OptionType::AdditionalAttackChanceByAttackTimes);
    vm.Fish.DealOptionDamage(OptionType::AdditionalAttackByProSkillUse);
    ASSERT_EQ(hits.size(), 2u);
    // The sum is multiplied by 100 and cut to a whole number, so a sum just below 1.37 loses a
    // full point.
    EXPECT_EQ(hits[0].Value, 137) << "the reel's";
    EXPECT_EQ(hits[1].Value, 136) << "the pro skill's";
    EXPECT_EQ(vm.Fish.Hp.Value(), 10000 - 137 - 136);
    // The buff belongs to the shared view model but points at the local option above, so it is
    // switched off before that option goes away.
    buff->IsActivated = false;
}

TEST_F(Simulation, AReleasingAttackHurtsAtOnceAndSendsASecondBlow) {
    std::vector<int> blows;
    reel.ReleasingAttackLaunched.Subscribe(&vm, [&](int damage) { blows.push_back(damage); });
    // The first 40 frames are the control: without the skill a released reel sends nothing. With
    // it, the same time is long enough for one attack and too short for two, and the launched
    // figure is half of the HP lost.
    for (int frame = 0; frame < 40; ++frame) Frame(false);
    EXPECT_TRUE(blows.empty());
    Use(SkillType::ReleasingAttack, 50);
    for (int frame = 0; frame < 40; ++frame) Frame(false);
    EXPECT_THAT(blows, ElementsAre((10000 - vm.Fish.Hp.Value()) / 2));
    EXPECT_GT(blows.at(0), 30);
}

TEST_F(Simulation, TimeAndDamageFillTheStrikeScore) {
    rod.MaxStrikeGauge = 1;
    vm.Strike.Reinit();
    vm.StartTimeEvent();
    EXPECT_TRUE(vm.Strike.Active.Value()) << "the timed scores tick at once";
    EXPECT_NEAR(Gauge(), 2, 0.001f);

    rod.MaxStrikeGauge = 30;
    // 30 less 5 leaves 25 points to fill. One comes at once and the others every three seconds, so
    // the 25th falls at 72 seconds, between the two checks below. The fish is confused from then
    // on, and calm again some three seconds later.
    Option(OptionType::MaxStirkeGaugeDecrease) = 5;
    vm.Strike.Reinit();
    vm.Strike.StartStrikeScoreFromTime();
    Runtime::StepFor(71.5f);
    EXPECT_FALSE(vm.Strike.Active.Value());
    Runtime::StepFor(1);
    EXPECT_EQ(vm.Fish.Status.Value(), FishStatus::Confusion);
    Runtime::StepFor(2.4f);
    EXPECT_TRUE(vm.Strike.Active.Value());
    Runtime::StepFor(0.7f);
    EXPECT_EQ(vm.Fish.Status.Value(), FishStatus::Normal);

    vm.Strike.Reinit();
    // Four blows of a quarter of the HP each leave the score short, and the fifth fills it.
    for (int quarter = 1; quarter <= 5; ++quarter) {
        EXPECT_FALSE(vm.Strike.Active.Value());
        vm.Strike.AddScoreFromDamage(2500);
    }
    EXPECT_TRUE(vm.Strike.Active.Value());
}

TEST_F(Simulation, TheDamageWindowOpensFromBelowAndClimbsThroughThePointLines) {
    std::vector<int> lines;
    // The first value delivered is skipped, so that the list holds the moves from line to line and
    // not the starting point.
    vm.Strike.StrikePointLineIndex.Skip(1).Subscribe(&vm, [&](int line) { lines.push_back(line); });
    Use(SkillType::PowerTime, 10, 0);
    vm.Strike.ForceActiveStrike();
    EXPECT_FALSE(vm.ActiveSkillData.PowerTimeReserved);
    // 700 lies above the gauge, and holding the reel there does not open the window. From 595,
    // just below it, the rising tension meets the gauge and opens it within ten frames.
    vm.Tension.SetTensionValue(700);
    Frame(true);
    EXPECT_FALSE(vm.Strike.IsStrikeDamage.Value());

    vm.Tension.SetTensionValue(595);
    for (int frame = 0; frame < 10; ++frame) Frame(true);
    EXPECT_TRUE(vm.Strike.IsStrikeDamage.Value() && vm.Strike.ViewBiteFishInfo.Value());
    // From here the tension is led by the strike gauge and no longer by the usual formula: about
    // 44 points in the first 60 frames, up to about 900 at the end, equal to GetStrikeGaugeValue.
    const float from = Tension();
    for (int frame = 0; frame < 60; ++frame) Frame(true);
    EXPECT_NEAR(Tension() - from, 44.25f, 1.25f);
    for (int frame = 0; frame < 480; ++frame) Frame(true);
    EXPECT_NEAR(Tension(), 900.4f, 0.4f);
    EXPECT_NEAR(Tension(), vm.Strike.GetStrikeGaugeValue(), 0.001f);
    EXPECT_THAT(lines, ElementsAre(1, 2, 3));
    EXPECT_EQ(hits.back().Type, DamageType::Strike);
}

TEST_F(Simulation, OnlyAMatchHearsOfTheGaugeAndOfTheGoalFishsFirstStrike) {
    int reveals = 0;
    std::vector<int> reports;
    vm.Strike.GoalFishRevealed.Subscribe(&vm, [&] { ++reveals; });
    vm.Skill.GaugeReported.Subscribe(&vm, [&](int value) { reports.push_back(value); });
    vm.BiteFishInfo->IsGoalFish = true;
    // Broadcast comes first and must bring no reveal and no report. Match then runs twice, to show
    // that a second strike does not reveal the goal fish again, while the gauge is reported both
    // times, even when it is already full. Four seconds let a strike end before the next one.
    for (const FightingMode mode : {FightingMode::Broadcast, FightingMode::Match, FightingMode::Match}) {
        vm.Mode = mode;
        vm.Skill.AddSkillGaugePoint(20);
        vm.Strike.ForceActiveStrike();
        Runtime::StepFor(4);
        EXPECT_EQ(reveals, mode == FightingMode::Match);
    }
    EXPECT_THAT(reports, ElementsAre(200, 200));
}

TEST_F(Simulation, TheSkillGaugeChargesByTimeAndAttacks) {
    // The gauge is emptied before each call, but nothing else is, so damage given in earlier calls
    // still counts towards the next.
    const auto charge = [this](int damage) {
        vm.Skill.SetSkillGaugeValue(0);
        vm.Skill.AddDamageForValue(damage);
        return Gauge();
    };
    EXPECT_NEAR(charge(1), 2.4f, 0.001f) << "the last place catches up";
    vm.Analytics.Ranking = 1;
    Option(OptionType::HealthIncrease) = 45;
    EXPECT_NEAR(charge(1), 2.6f, 0.001f);
    // 1 + 1 + 2498 makes 2500, a quarter of the fish's HP, and this call brings 2 more than the
    // last.
    EXPECT_NEAR(charge(2498), 4.6f, 0.001f);
    vm.Strike.SetStrikeDamage(true);
    EXPECT_NEAR(charge(1), 5, 0.001f);

    vm.Skill.SetSkillGaugeValue(100);
    // GiantDesire lasts four seconds and drains the gauge faster than time fills it, which leaves
    // 60 after five seconds. The next five are free of it and add 4.
    Use(SkillType::GiantDesire, 2, 4);
    vm.Skill.StartSkillValueFromTime();
    Runtime::StepFor(5);
    EXPECT_NEAR(Gauge(), 60, 0.001f);
    Runtime::StepFor(5);
    EXPECT_NEAR(Gauge(), 64, 0.001f);
}

TEST_F(Simulation, ASkillRunsForItsDurationAndGivesWayToItsGroup) {
    ActiveSkillSystem& skills = vm.ActiveSkillData;
    Use(SkillType::Vortex, 15, 1);
    EXPECT_EQ(vm.Fish.Hp.Value(), 10000 - 15) << "the first blow comes at once";
    Runtime::StepFor(0.5f);
    // Using it again starts the duration afresh: the check below is 1.3 seconds after the first
    // use but 0.8 after the second, so the Vortex still runs.
    Use(SkillType::Vortex, 15, 1);
    Runtime::StepFor(0.8f);
    EXPECT_TRUE(skills.SkillVorTex.Value());
    Runtime::StepFor(1);
    EXPECT_EQ(vm.Fish.Hp.Value(), 10000 - 6 * 15);

    const auto table = [](SkillType type) {
        return MasterData::TableExtension::GetSkill(MasterData::Skill::Manager, type);
    };
    // These rows come from the tables because the ultimate version is found through
    // UltimateSkillId, which the rows made by Row do not set.
    const MasterData::Skill* wave = table(SkillType::Wave);
    skills.AddActiveSkill(table(SkillType::ProSelfEsteem), false, false);
    skills.AddActiveSkill(table(SkillType::FastAttackSpeed), false, false);
    // The last argument asks for the ultimate version, so the value comes from that row and not
    // from wave itself. Wave pushes out FastAttackSpeed, which shares its group, and leaves
    // ProSelfEsteem running.
    skills.AddActiveSkill(wave, false, true);
    EXPECT_EQ(skills.SkillValueOnlyAttackSpeed, 0);
    EXPECT_TRUE(skills.SkillProSelfEsteem.Value());
    EXPECT_EQ(skills.SkillValueOnlyDamage, MasterData::Skill::Manager.GetItemByIndex(wave->UltimateSkillId)->Value);

    skills.AddActiveSkillForMcBuff(Row(SkillType::BuffAttackUp, 0.3f, 10));
    vm.Reset();
    EXPECT_EQ(skills.SkillValueOnlyDamage, 0);
    EXPECT_EQ(skills.SkillValueOnlyBuffAttackUp, 0.3f) << "a team buff outlasts the cast";
    vm.Initialize();
    EXPECT_EQ(skills.SkillValueOnlyBuffAttackUp, 0);

    Hook(10, 10);
    Use(SkillType::Vortex, 15, 60);
    EXPECT_TRUE(vm.Fish.IsExhausted());
    EXPECT_FALSE(skills.SkillVorTex.Value()) << "a first blow that finishes the fish ends the skill with it";
}

TEST_F(Simulation, ADefenceOrAStrikeWardsOffARivalsSkill) {
    ActiveSkillSystem& skills = vm.ActiveSkillData;
    const auto attack = [&] {
        // The flag is lowered before each try, since it stays up from the last one. After a
        // rival's attack just one of the two may be set: the skill took hold, or it was warded
        // off.
        skills.IsActiveSkillDefence.Set(false);
        Use(SkillType::MasterNag, 0, 60, true);
        EXPECT_NE(skills.SkillMasterNag.Value(), skills.IsActiveSkillDefence.Value());
        return skills.SkillMasterNag.Value();
    };
    Use(SkillType::IronwallDefense, 0, 0);
    EXPECT_FALSE(attack());
    skills.StopActiveSkill(SkillType::IronwallDefense);
    vm.Strike.SetStrikeDamage(true);
    EXPECT_FALSE(attack());
    vm.Strike.SetStrikeDamage(false);
    EXPECT_TRUE(attack());

    // MasterNag is still active from the last attack. In a tournament the strike damage leaves it
    // running, while in a broadcast the same call ends it and reports a defence.
    vm.Mode = FightingMode::Tournament;
    skills.StopActiveMcSkillFromStrikeDamage();
    EXPECT_TRUE(skills.SkillMasterNag.Value());
    vm.Mode = FightingMode::Broadcast;
    skills.StopActiveMcSkillFromStrikeDamage();
    EXPECT_TRUE(!skills.SkillMasterNag.Value() && skills.IsActiveSkillDefence.Value());
}

TEST_F(Simulation, TheFirstFishEventComesAtTheTablesScoreMovedByTheLevels) {
    const int baseScore = (*MasterData::EventScore::Manager.begin())->BaseScore;
    for (const auto [level, shift] : {std::pair{5, -1}, {10, 0}, {15, 1}}) {
        int earliest = 999;
        // The score at which an event comes is random, so the least of twenty fish is taken as the
        // first score that can bring one. Fish five levels below the player have it one point
        // earlier, and those five above one point later.
        for (int fish = 0; fish < 20; ++fish) {
            Hook(level);
            vm.FishEvent.IsActive = true;
            int score = 0;
            while (!vm.FishEvent.IsFishEvent()) vm.FishEvent.AddScore(1), ++score;
            earliest = std::min(earliest, score);
        }
        EXPECT_EQ(earliest, baseScore + shift);
    }
}

TEST_F(Simulation, EveryKindOfFishEventComesTakesEffectAndEnds) {
    species.FishJumpCheck = true;
    FishEventSystem& event = vm.FishEvent;
    int jumps = 0;
    event.JumpRequested.Subscribe(&vm, [&] { ++jumps; });
    // The wait lets the fish's first pull be drawn before the plain rates are measured, since an
    // event's effect is judged against them. The HP is set to half, so that a heal has room to
    // show.
    Runtime::StepFor(5.1f);
    vm.Fish.SetFishDamage(5000);
    event.IsActive = event.IsReelPress = true;
    const float rise = TensionRate(true), fall = TensionRate(false), run = DistanceRate(false);

    std::set<std::string> seen;
    // The kind of event is drawn at random, so many rounds are played until all six effects have
    // been seen. With the fixed seed the draws are the same in every run.
    for (int round = 1; round <= 100; ++round) {
        vm.Fish.Hp.Set(5000);
        while (!event.IsFishEvent()) event.AddScore(1);
        EXPECT_EQ(vm.Fish.Status.Value(), FishStatus::Angry);
        EXPECT_EQ(jumps, round);
        const bool tiedUp = event.TensionTieUp;
        // A tie-up shakes the line like an exhausted fish, up or down by 275, so the sign is
        // dropped.
        if (tiedUp && RoundToInt(std::abs(TensionRate(true))) == 275) seen.insert("tie-up");
        if (event.FishStrength > 1 && TensionRate(true) > rise + 1) seen.insert("strength");
        if (event.TensionUp > 0 && TensionRate(true) > rise + 1) seen.insert("rise");
        if (event.TensionDown > 0 && TensionRate(false) < fall - 1) seen.insert("fall");
        if (event.DistanceUp > 0 && DistanceRate(false) > run + 0.1f) seen.insert("run");
        if (vm.Fish.Hp.Value() > 5000) seen.insert("heal");

        while (event.IsFishEvent()) Runtime::Step(0.1f);
        EXPECT_EQ(vm.Fish.Status.Value(), FishStatus::Normal);
        // The first rise after a tie-up is four times as strong; after the other kinds it is back
        // to the plain rate at once.
        EXPECT_NEAR(TensionRate(true), tiedUp ? 4 * rise : rise, Near);
        Runtime::Step(1);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(Simulation, NoFishEventComesWhileSomethingElseHoldsTheFish) {
    const std::function<void()> holds[] = {
        [&] { vm.Fish.Hp.Set(499); },
        [&] { vm.Strike.ForceActiveStrike(); },
        [&] { Use(SkillType::Wave); },
        [&] { Use(SkillType::ShadowSamurai, 0, 60, true); },
        [&] { vm.FishEvent.Suppressed = true; },
    };
    for (const auto& hold : holds) {
        // The holding state has to be set after Hook, which resets the fight and would clear it. A
        // thousand points are far more than an event needs, so a missing event is due to the hold
        // and not to luck.
        Hook();
        vm.FishEvent.IsActive = true;
        hold();
        for (int score = 0; score < 1000; ++score) vm.FishEvent.AddScore(1);
        EXPECT_FALSE(vm.FishEvent.IsFishEvent()) << &hold - holds;
    }
}

TEST_F(Simulation, TheCountersStopAtTheirMostAndOnlyTheRoundClearsItsLandings) {
    vm.AddRodAttackCount(17);
    vm.AddRodAttackCount(2);
    vm.AddUseSkillPointCount(10);
    vm.AddUseMcSkillCount(8);
    vm.AddUseMcSkillCount(8);
    // The sums would be 19, 10 and 16; the counters stop at 18, 9 and 9, whether the limit is
    // passed in one call or in two.
    EXPECT_EQ(std::tuple(vm.RodAttackCount(), vm.UseSkillPointCount(), vm.UseMcSkillCount()), std::tuple(18, 9, 9));

    vm.NumberOfSuccessCount = 2;
    vm.Reset();
    EXPECT_EQ(std::tuple(vm.RodAttackCount(), vm.UseSkillPointCount(), vm.UseMcSkillCount()), std::tuple(0, 0, 0));
    EXPECT_EQ(vm.NumberOfSuccessCount, 2);
    EXPECT_EQ(vm.BiteFishInfo, nullptr);

    // The delay is 5 seconds times what the latency lacks to 1, so 0.4 leaves 0.6 x 5 = 3.
    for (const auto [latency, seconds] : {std::pair{0.4f, 3.0f}, {1.0f, 0.0f}, {0.0f, 5.0f}}) {
        rod.BiteLatencyTime = latency;
        EXPECT_NEAR(vm.GetBiteDelaySeconds(), seconds, 1e-5f) << latency;
    }
}

TEST_F(Simulation, AMoodEndsOnlyAsItBeganAndAHealOfNothingIsNotShown) {
    vm.Fish.SetStatus(FishStatus::Angry);
    vm.Fish.EndStatus(FishStatus::Confusion);
    EXPECT_EQ(vm.Fish.Status.Value(), FishStatus::Normal) << "the end of a strike calms an angry fish too";
    vm.Strike.ForceActiveStrike();
    vm.Fish.EndStatus(FishStatus::Angry);
    EXPECT_EQ(vm.Fish.Status.Value(), FishStatus::Confusion) << "an event's end leaves the strike's confusion";

    // A fifth of 4 HP is 0.8 and is cut to 0, so the HP stays and no message is sent; a fifth of
    // 1000 is 200.
    for (const auto [hpMax, restored] : {std::pair{4, 0}, {1000, 200}}) {
        Hook(10, hpMax);
        vm.Fish.SetFishDamage(hpMax / 2);
        hits.clear();
        vm.Fish.RestoreHpPercentForMax(20);
        EXPECT_EQ(vm.Fish.Hp.Value(), hpMax / 2 + restored) << hpMax;
        EXPECT_EQ(hits.size(), restored > 0 ? 1u : 0u) << hpMax;
    }

    for (const auto [line, points] : {std::pair{0, 0}, {1, 2}, {2, 3}, {3, 4}}) {
        EXPECT_EQ(StrikeSystem::GetSkillPointForStrikePointLine(line), points) << line;
    }
}

TEST_F(Simulation, TheSkillButtonsGetThreeEntriesAndATeamPlaysItsMcsCorporateSkill) {
    const MasterData::Supporter* mc = supporters.GetEquipMc()->Data.at(0);
    for (const auto [mode, skillIndex] : {std::pair{FightingMode::Broadcast, mc->SkillIndex},
                                          {FightingMode::Cooperation, mc->CorpSkillIndex},
                                          {FightingMode::Tournament, mc->CorpSkillIndex}}) {
        vm.Mode = mode;
        vm.ActiveSkillData.ResetNpc(supporters);
        const std::vector<NpcData>& npcs = vm.ActiveSkillData.NpcDataList;
        ASSERT_EQ(npcs.size(), 3u) << EnumName(mode);
        // The angler's own MC comes first, and the two places for pros follow as empty entries, so
        // code that goes through the list must expect null in both fields.
        EXPECT_EQ(npcs[0].Supporter, mc);
        EXPECT_EQ(npcs[0].SkillRow->Index, skillIndex) << EnumName(mode);
        EXPECT_EQ(vm.ActiveSkillData.GetMyMcSkillType(), npcs[0].SkillRow->SkillType);
        for (const NpcData& pro : {npcs[1], npcs[2]}) EXPECT_TRUE(!pro.Supporter && !pro.SkillRow) << "a locked slot";
    }
}

TEST_F(Simulation, OptionsComeFromAPremiumRodAndFromSupportersByTheirLevel) {
    const SupporterModelPtr mc = supporters.GetEquipMc();
    const auto optionOf = [](int index) { return MasterData::Option::Manager.GetItemByIndex(index); };
    const auto openOptions = [&](const std::vector<int>& indexes) {
        // The values have to be gathered anew before counting, as a change of level, rod or gear
        // does not show in them by itself. An option counts as open when its type has a value
        // above 0.
        vm.SetOptionStatValue();
        return std::ranges::count_if(indexes, [&](int index) { return vm.Option(optionOf(index)->Type) > 0; });
    };
    // The first option is open from the start, the second from level 5 and the third from level
    // 10; 4 and 9 are the last levels before each step.
    for (const auto [level, count] : {std::pair{4, 1}, {5, 2}, {9, 2}, {10, 3}}) {
        mc->ChangeLevel(level);
        EXPECT_EQ(openOptions(mc->Data[0]->OptionIndex), count) << level;
    }
    const MasterData::Option* stat = optionOf(mc->Data[0]->StatIndex.at(0));
    EXPECT_EQ(vm.GetTotalAbility(stat->Type), stat->Value) << "stats stay those of the first level";

    rod.OptionIndex = {30003406, 30003506, 30004206};
    EXPECT_EQ(openOptions(rod.OptionIndex), 0);
    // Any other rod opens one more for each further kind of rod of its set that the angler owns.
    Container::ForProject().Bind<NoticeViewModel>();
    rod.SetChainId = MasterData::SetChainType::Corvant1;
    ItemViewModel& items = Resolve<ItemViewModel>();
    std::int64_t serial = 0;
    // The first piece appears twice with different serials: a second copy of the same kind opens
    // nothing, and the next two kinds open one option each.
    for (const auto [piece, count] : {std::pair{10500211, 0}, {10500211, 0}, {10500221, 1}, {10500231, 2}}) {
        items.ObtainGears({{.gear_sn = ++serial, .gear_index = piece}});
        EXPECT_EQ(openOptions(rod.OptionIndex), count) << serial;
    }
    // A premium rod has all three open, whatever else of its set is owned.
    rod.Category = MasterData::ItemCategory::Premium;
    EXPECT_EQ(openOptions(rod.OptionIndex), 3);
}

}  // namespace
}  // namespace Lurewick::Fighting
