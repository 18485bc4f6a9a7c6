/*
 * Plays fights against a fish that can be neither worn down nor landed and checks what skills do
 * there: what they cost, what they show, what they hurt and when they end. The fixture takes over
 * the fish's health, its distance and the line's tension, and gathers the fight's damage messages
 * in one list. The tests then judge a skill by its marks on the screen, its flag in the fight's
 * data and the blows in that list. A round must be started before the fish is hooked, as the
 * overrides are set on the running fight.
 */
#include "MasterData/FishTables.h"
#include "state/StatusViewModel.h"
#include "tests/journeys/fight/FightJourney.h"

namespace Testing {
namespace {

using namespace Lurewick;
using MasterData::SkillType;

// The tests read NeedCost straight from the result, so the type has to have a row in the skill
// table.
const MasterData::Skill* SkillOf(SkillType type) {
    return MasterData::TableExtension::GetSkill(MasterData::Skill::Manager, type);
}

/// Fights a fish that neither tires nor comes closer, so that there is time to try things on it.
class SkillJourney : public FightJourney {
protected:
    // The overrides go in once the fight has reached Play. Health stops at half of HpMax, the
    // distance stays at 45 and the tension is kept within 200 to 850, so the round does not end
    // while a test waits. The scores are locked because the tests set the skill gauge by hand and
    // compare it exactly.
    void HookEndlessFish() {
        angler.Cast();
        angler.Hook();
        WaitForState(FightingState::Play);
        angler.SetReelHeld(false);
        Fight().Fish.HookingHp = [](int hp) { return std::max(hp, Fight().Fish.HpMax / 2); };
        Fight().Fish.HookingDistance = [](float, bool) { return 45.0f; };
        Fight().Tension.HookingTension = [](float tension) { return Clamp(tension, 200, 850); };
        Fight().Strike.ScoreLocked = Fight().Skill.ScoreLocked = true;
        Broker::Receive<DamageMessage>().Subscribe(&Fight(), [this](const DamageMessage& hit) { hits.push_back(hit); });
        player.Wait(2);
    }

    int Count(DamageType type) const { return static_cast<int>(std::ranges::count(hits, type, &DamageMessage::Type)); }

    // The blows since the fish was hooked, whatever their type. A test that wants the blows of one
    // action has to clear the list just before it.
    std::vector<DamageMessage> hits;
};

struct ProSkill {
    const char* supporter;
    SkillType type;
    /// What shows that it is at work.
    const char* effect;
    // The fewest damage messages that must have come by 0.8 seconds after the effect was seen. The
    // reel is not held meanwhile, so the blows are the skill's own; with 0 the check asks for
    // nothing.
    int freeBlows = 0;
};

// GoogleTest finds this by the argument's type and names the supporter in a failure instead of
// dumping the struct's bytes.
void PrintTo(const ProSkill& pro, std::ostream* out) { *out << pro.supporter; }

class ProSkillJourney : public SkillJourney, public testing::WithParamInterface<ProSkill> {};

TEST_P(ProSkillJourney, ItsButtonSpendsThePointsAndShowsItsEffect) {
    const ProSkill& pro = GetParam();
    const std::string name = pro.supporter;
    StartRound({"supporter," + name + ",1", "seat_supporter," + name + ",2"});
    HookEndlessFish();
    const int cost = static_cast<int>(SkillOf(pro.type)->NeedCost);
    const std::string button = "skillSlot2/mainButton";
    // One division of the gauge is 20 units. A skill that costs 3 would stay shut at 59 and open
    // at 60, and spending it would leave 0 divisions.
    Fight().Skill.SetSkillGaugeValue(cost * 20 - 1);
    EXPECT_FALSE(player.CanTap(button));
    Fight().Skill.SetSkillGaugeValue(cost * 20);

    player.Tap(button);
    player.WaitFor(pro.effect, 1);
    Photograph("fight_skill_" + EnumName(pro.type), 0.35f);
    EXPECT_TRUE(Fight().ActiveSkillData.FlagOf(pro.type).Value());
    EXPECT_TRUE(player.Sees("skillEffectText"));
    player.Wait(0.8f);
    EXPECT_GE(std::ssize(hits), pro.freeBlows);
    EXPECT_EQ(GaugeDivisions(), 0);

    // The full gauge rules out a lack of points, so a button that cannot be tapped now is shut by
    // the running skill alone.
    Fight().Skill.SetSkillGaugeValue(200);
    EXPECT_FALSE(player.CanTap(button)) << "not while it is at work";
    if (pro.type == SkillType::PowerTime) Fight().Strike.ForceActiveStrike();
    if (pro.type == SkillType::IronwallDefense) {
        // The rival's skill arrives while the defence is up and must leave its flag unset. The
        // first flag is true for skills that strike the player, as in the rival's test below, and
        // false for the player's own triple hit.
        Fight().ActiveSkillData.AddActiveSkill(SkillOf(SkillType::MasterNag), true, false);
        EXPECT_FALSE(Fight().ActiveSkillData.SkillMasterNag.Value());
    }
    player.WaitUntil([&] { return player.CanTap(button); }, "the skill to end", 10);
    player.WaitUntilGone(pro.effect, 1);
    EXPECT_FALSE(Fight().ActiveSkillData.FlagOf(pro.type).Value());
}

// The last argument names each case after its skill type. GoogleTest needs these names to be
// unique, so a type can stand in the list once.
INSTANTIATE_TEST_SUITE_P(Each, ProSkillJourney,
                         testing::Values(ProSkill{"Pro1", SkillType::ProSelfEsteem, "skillEffectProSelfEsteem"},
                                         ProSkill{"Pro2", SkillType::Wave, "skillEffectWave"},
                                         ProSkill{"Pro3", SkillType::FastAttackSpeed, "skillAttackSpeedFx"},
                                         ProSkill{"Pro4", SkillType::PowerTime, "skillEffectPowerTime"},
                                         ProSkill{"Pro5", SkillType::Vortex, "skillEffectVortex", 4},
                                         ProSkill{"Pro6", SkillType::IronwallDefense,
                                                  "skillEffectIronWallDefenseAnimator"},
                                         ProSkill{"Pro7", SkillType::PowerOn, "skillEffectPowerOn"},
                                         ProSkill{"Pro8", SkillType::ReleasingAttack, "skillReleaseingAttackFx", 2},
                                         ProSkill{"Pro9", SkillType::TripleHit, "cut2", 3}),
                         [](const auto& info) { return EnumName(info.param.type); });

TEST_F(SkillJourney, TheRivalsSkillsShowWhereTheyBiteAndOneLocksTheButtons) {
    StartRound();
    HookEndlessFish();
    const std::pair<SkillType, const char*> attacks[] = {
        {SkillType::ShadowSamurai, "skillEffectShadowSamurai"},
        {SkillType::LuxuryPersonality, "skillEffectLuxuryPersonalityRod"},
        {SkillType::GiantDesire, "skillEffectGiantDesire"},
        {SkillType::MasterNag, "skillMasterNagAnimator"}};
    for (const auto& [type, effect] : attacks) {
        // Refilled for each attack, so that the tap under MasterNag fails for no other reason than
        // the lock.
        Fight().Skill.SetSkillGaugeValue(200);
        Fight().ActiveSkillData.AddActiveSkill(SkillOf(type), true, false);
        player.WaitFor(effect, 1);
        Photograph("fight_hit_by_" + EnumName(type), 0.5f);
        EXPECT_TRUE(player.Sees("images")) << "the caption";
        if (type == SkillType::MasterNag) {
            player.Tap("skillSlot1/mainButton");
            angler.SetReelHeld(true);
            player.Wait(0.6f);
            // 200 units are ten divisions: the tap on the locked button spent nothing. The held
            // reel meanwhile yields misses.
            EXPECT_EQ(GaugeDivisions(), 10);
            EXPECT_GT(Count(DamageType::Miss), 0);
        }
        player.WaitUntilGone(effect, 8);
    }
    player.Tap("skillSlot1/mainButton");
    Photograph("fight_skill_mc", 0.6f);
    // Exactly one use is counted, which also shows that the earlier tap under MasterNag did not
    // count.
    EXPECT_EQ(Fight().UseMcSkillCount(), 1);
}

TEST_F(SkillJourney, ATripleHitNeverHealsAndAnUltimateDefenceRefundsTwoPoints) {
    StartRound({"supporter,Pro6,1", "seat_supporter,Pro6,2"});
    HookEndlessFish();
    // Without any attack a blow comes to 0 at the least; a value below that would heal the fish.
    // Four uses of three blows make the 12 expected below.
    Fight().RodValueAttack = 0;
    for (int use = 0; use < 4; ++use) {
        Fight().ActiveSkillData.AddActiveSkill(SkillOf(SkillType::TripleHit), false, false);
        player.Wait(2);
    }
    EXPECT_EQ(Count(DamageType::Skill_TripleHit), 12);
    EXPECT_EQ(std::ranges::min(hits, {}, &DamageMessage::Value).Value, 0);

    Fight().OptionValue.at(ToInt(MasterData::OptionType::IncreaseUltimateSkillRate)) = 10000;
    Fight().Skill.SetSkillGaugeValue(SkillOf(SkillType::IronwallDefense)->NeedCost * 20);
    player.WaitFor("activeReadyEffectUltimate", 1);
    player.Tap("skillSlot2/mainButton");
    player.Wait(1.2f);
    // The refund comes late: the gauge is still empty 1.2 seconds after the tap and holds two
    // divisions 0.7 seconds later.
    EXPECT_EQ(GaugeDivisions(), 0);
    player.Wait(0.7f);
    EXPECT_EQ(GaugeDivisions(), 2);
}

TEST_F(SkillJourney, DraggingTheRodAgainstTheRunHurtsOnlyWithTheReelHeld) {
    StartRound({"supporter,Mc1,1"});
    HookEndlessFish();
    // Towards the hint, or away from it, as soon as a new one appears.
    const auto swing = [&](float side, bool isHeld) {
        const auto hinted = [&] { return player.Sees("NotiAniLeft") || player.Sees("NotiAniRight"); };
        angler.SetReelHeld(false);
        player.Wait(3);
        // A hint that is already showing may be about to end, so this waits for it to go and then
        // for a fresh one.
        player.WaitUntil([&] { return !hinted(); }, "a straight run", 60);
        player.WaitUntil(hinted, "a sideways run", 60);
        angler.SetReelHeld(isHeld);
        hits.clear();
        // With side 1 and the left hint the drag goes to -90, towards the hint; side -1 turns it
        // to 90, away from it.
        player.Drag("dragEventTrigger", {side * (player.Sees("NotiAniLeft") ? -90 : 90), 0}, 0.1f);
        player.Wait(0.45f);
        return Count(DamageType::Additive);
    };
    EXPECT_EQ(swing(-1, true), 0);
    EXPECT_EQ(swing(1, false), 0);
    // The swing that hurts comes last, because the list still has to hold its blows for the check
    // of their value.
    EXPECT_GE(swing(1, true), 2);
    player.Screenshot("fight_rod_drag");
    EXPECT_TRUE(player.Sees("rodDragDamageCommentAtlasImage"));
    // Three percent of SkillValue, cut to a whole number: 1234 would give 37.
    const int perBlow = static_cast<int>(Resolve<StatusViewModel>().UserStatusModel.SkillValue * 3 / 100);
    EXPECT_EQ(std::ranges::find(hits, DamageType::Additive, &DamageMessage::Type)->Value, perBlow);
}

}  // namespace
}  // namespace Testing
