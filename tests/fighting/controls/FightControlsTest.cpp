/*
 * Controls of the fight's screen are built from their templates and checked against a simulated
 * fight: a test changes the view model or sends touches, lets time pass with Step or Wait, and
 * reads what shows. Make binds each control in the scene's container, so a test makes the ones
 * that others look up, such as the state machine, first. StartClock does this for the tests that
 * need a running timer. Waits are chosen a little before and after the moment at which something
 * should happen, so changing a duration in a control moves the matching waits here.
 */
#include <gmock/gmock.h>

#include <set>

#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/SpawnPool.h"
#include "engine/assets/Template.h"
#include "engine/async/Time.h"
#include "engine/audio/Audio.h"
#include "engine/core/Contrast.h"
#include "engine/input/Input.h"
#include "engine/reactive/Broker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighting/controls/CastingBarController.h"
#include "fighting/controls/CooperationRoundMissionListDetailController.h"
#include "fighting/controls/Countdowns.h"
#include "fighting/controls/Damage.h"
#include "fighting/controls/FightingInputController.h"
#include "fighting/controls/FightingMcSkillBuffController.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "fighting/controls/FightingRodDragController.h"
#include "fighting/controls/FightingSkillButtonController.h"
#include "fighting/controls/FightingSkillViewController.h"
#include "fighting/controls/FightingStateMentionController.h"
#include "fighting/controls/FishIndicatorController.h"
#include "fighting/controls/SkillButtonGroupController.h"
#include "fighting/controls/SkillGaugeBarController.h"
#include "fighting/controls/TensionGaugeBarController.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/states/FightingFsm.h"
#include "kit/TemplateSystem.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/fight/FightingTypes.h"
#include "state/tournament/TournamentViewModel.h"
#include "tests/state/fight/SimulatedFight.h"
#include "tests/support/Driver.h"

namespace Lurewick::Fighting {
namespace {

using testing::ElementsAre;

/// One control at a time, over the simulation.
class FightControls : public testing::Test {
protected:
    FightControls() {
        // Both systems are bound before any control is built. Tests resolve the pool system from
        // here, to spawn from it or to load other pools.
        Container::ForProject().BindNewComponent<TemplateSystem>("Templates");
        Container::ForProject().BindNewComponent<TemplatePoolSystem>("Pools").Load(TemplatePoolDataList::Read());
        fight.HookWithStarterRod(SimulatedFight::FirstRound()->FishIndexList[0]);
        vm.Fish.Stop();
    }

    template <class Control>
    Ref<Control> Make(std::string_view xml) {
        const Ref<Control> control =
            Template::FromXml(xml)->Instantiate(canvas->GetTransform())->GetComponent<Control>();
        // Binding comes before showing, so the control can already be found while it opens. The
        // step afterwards gives it its first frame.
        Container::ForScene().BindObject(control.Get());
        // Decided at compile time, because a control that is no SubViewController need not have
        // the method at all.
        if constexpr (std::is_base_of_v<SubViewController, Control>) control->PushAndShow();
        player.Step();
        return control;
    }

    // Starts a clock of 5 seconds. The mode, the notice and the state are set before the clock is
    // built and started, so it finds them in place.
    Ref<FightingPlayTimerController> StartClock(FightingMode mode, FightingState state) {
        vm.Mode = mode;
        Container::ForScene().BindObject(GameObject::Create("notice"), "PlayTimeOverNotification");
        Make<FightingFsm>(R"(<node controller="FightingFsm"/>)")->CurrentState.Set(state);
        const auto clock = Make<FightingPlayTimerController>(R"(<playTimer startTime="5"/>)");
        clock->StartTimer();
        return clock;
    }

    Testing::Driver player;
    SimulatedFight fight;
    // Refers into the simulation, so it has to be declared after it.
    FightingViewModel& vm = fight.vm;
    Ref<Canvas> canvas = AddElement<Canvas>(nullptr, "Canvas");
};

TEST_F(FightControls, TheReelRaisesOneEventAFrameForTouchesThatBeganOnIt) {
    const auto input = Make<FightingInputController>("<reelButton/>");
    const Vector2 on = input->rectangle->ScreenRect().Center(), off{100, 100};
    std::string events;
    // Skips the value that the state already holds on subscribing. Each event is noted by its
    // first letter: D, P, U and R.
    input->reelEventTrigger->State.Skip(1).Subscribe(input, [&](ReelEventType type) { events += EnumName(type)[0]; });
    const auto frames = [&](int count) {
        // Emptied on every call, so the letters returned belong to these frames alone.
        events.clear();
        while (count-- > 0) player.Step();
        return events;
    };

    EXPECT_EQ(frames(2), "") << "it starts locked";
    input->Initialize();
    Input::PressTouch(0, on);
    EXPECT_EQ(frames(3), "DPP");
    Input::ReleaseTouch(0, on);
    EXPECT_EQ(frames(2), "UR");

    Input::PressTouch(0, off);
    frames(1);
    // The finger started outside and slides onto the reel. Just a touch that began on it counts,
    // so the letters stay R.
    Input::MoveTouch(0, on);
    EXPECT_EQ(frames(2), "RR");
    Input::ReleaseTouch(0, on);
    EXPECT_EQ(frames(2), "R");

    input->Hide();
    Input::PressTouch(0, on);
    Input::PressKey(Key::Space);
    // Once hidden, the reel takes neither the touch nor the key.
    EXPECT_EQ(frames(3), "RRR");
}

TEST_F(FightControls, ATournamentHasNeitherPauseNorInjuryTime) {
    const auto clock = StartClock(FightingMode::Tournament, FightingState::Play);
    EXPECT_EQ(clock->RemainTime, 4) << "the first second is counted at once";
    // A tournament ignores the pause, so the clock runs on through the waits below.
    clock->Pause();
    player.Wait(3.9f);
    EXPECT_EQ(player.Text("remainLastInfo"), "1 s left");
    // Four seconds were left at the start. 3.9 s still leave one on display, and 4.1 s are past
    // the end.
    player.Wait(0.2f);
    EXPECT_TRUE(clock->TimeOver.Value() && vm.Tension.Locked && vm.Fish.DistanceLocked);
    EXPECT_FALSE(vm.isLastFighting);
    clock->Pop();
    // Popping the clock hands over the time played.
    EXPECT_EQ(vm.Analytics.PlayTime, 4);
}

TEST_F(FightControls, AMatchsClockMovesOnlyWhenItIsTold) {
    const auto clock = StartClock(FightingMode::Match, FightingState::Ready);
    // Ten seconds are twice the clock's start time, and still nothing is counted.
    player.Wait(10);
    EXPECT_EQ(clock->RemainTime, 5);
    // 754 seconds are 12 minutes and 34 seconds, so the four digits read 1, 2, 3, 4 and a swapped
    // pair would show.
    clock->SetRemainTimeSyncHandlerForMatch(754);
    int digit = 1;
    for (const char* image : {"minutes10Image", "minutes1Image", "seconds10Image", "seconds1Image"}) {
        EXPECT_EQ(player.Find(image)->GetComponent<Image>()->GetSprite(),
                  Catalog::Find<Sprite>("DigiNum_" + std::to_string(digit++)));
    }
    clock->SetRemainTimeSyncHandlerForMatch(0);
    player.WaitFor("finishObj", 1);
}

// The chance is in ten thousandths: 500 of its own, the supporter's last stat and the gear's option on top.
TEST_F(FightControls, AProSkillRollsItsUltimateFormOnlyWhenItBecomesAffordable) {
    Make<FightingFsm>(R"(<node controller="FightingFsm"/>)")->CurrentState.Set(FightingState::Play);
    // The pro must have a stat, because its last one is read for the supporter's share of the
    // chance.
    const MasterData::Supporter* pro = *std::ranges::find_if(MasterData::Supporter::Manager, [](const auto* row) {
        return row->Category == MasterData::SupporterCategory::Pro && !row->StatIndex.empty();
    });
    const float supporterRate = MasterData::Option::Manager.GetItemByIndex(pro->StatIndex.back())->Value;
    // Built by hand and not through Make, since this button has to be shown with parameters.
    const auto button = Template::FromXml("<skillButton/>")
                            ->Instantiate(canvas->GetTransform())
                            ->GetComponent<FightingSkillButtonController>();
    button->PushAndShow({{"npc_data", NpcData(pro, MasterData::Skill::Manager.GetItemByIndex(pro->SkillIndex))},
                         {"group", Ref<SkillButtonGroupController>()}});
    const auto isUltimate = [&] { return player.Sees("activeReadyEffectUltimate"); };
    const auto share = [&] {
        constexpr int Rolls = 4000;
        int ultimates = 0;
        for (int roll = 0; roll < Rolls; ++roll) {
            // Emptying and refilling the gauge takes the skill from too dear to affordable, which
            // is what sets off one roll.
            vm.Skill.SetSkillGaugeValue(0);
            vm.Skill.SetSkillGaugeValue(200);
            ultimates += isUltimate();
        }
        return static_cast<float>(ultimates) / Rolls;
    };
    EXPECT_NEAR(share(), (500 + supporterRate) / 10000, 0.02f);
    // 3000 on top of the skill's own 500 make 3500 in ten thousand, or 0.35, before the
    // supporter's part is added.
    vm.OptionValue.at(ToInt(MasterData::OptionType::IncreaseUltimateSkillRate)) = 3000;
    EXPECT_NEAR(share(), (3500 + supporterRate) / 10000, 0.025f);

    while (!isUltimate()) share();
    for (int refresh = 0; refresh < 50; ++refresh) {
        button->RefreshState();
        // One point below full, but still enough for the skill, so it never stops being
        // affordable.
        vm.Skill.SetSkillGaugeValue(199);
    }
    EXPECT_TRUE(isUltimate()) << "a refresh, or a gauge that stays above the cost, keeps the roll";
}

// Only a main character's skill is told to the other players of a match, and in team play it is the team's buff.
TEST_F(FightControls, ASkillIsPaidForAtItsCostAndGoesWhereItsModeSendsIt) {
    using MasterData::OptionType;
    fight.supporters.SetEquipSlot(EquipSupporterSlot::ProSlot01,
                                  fight.supporters.GetModelBySupporterType(MasterData::SupporterType::Pro1));
    Make<FightingFsm>(R"(<node controller="FightingFsm"/>)")->CurrentState.Set(FightingState::Play);
    Make<FightingSkillViewController>("<skillView/>");
    std::vector<DamageType> hits;
    // Tied to the canvas, so it listens through all four modes. The listeners further down are
    // tied to the group and end with it.
    Broker::Receive<DamageMessage>().Subscribe(canvas, [&](const DamageMessage& hit) { hits.push_back(hit.Type); });

    struct Case {
        FightingMode mode;
        bool toldToPeers, teamBuff;
    };
    for (const Case& c : {Case{FightingMode::Broadcast, false, false}, Case{FightingMode::Match, true, false},
                          Case{FightingMode::Cooperation, false, true}, Case{FightingMode::Tournament, false, true}}) {
        SCOPED_TRACE(EnumName(c.mode));
        vm.Mode = c.mode;
        const auto group = Make<SkillButtonGroupController>("<skillButtons/>");
        std::vector<MasterData::SkillType> told;
        int buffs = 0;
        group->SkillUseReported.Subscribe(group.Get(), [&](MasterData::SkillType type) { told.push_back(type); });
        vm.ActiveSkillData.McBuffStarted.Subscribe(group.Get(), [&](auto*) { ++buffs; });
        // The main character comes first in the list and the pro from the slot filled above
        // second.
        const NpcData mc = vm.ActiveSkillData.NpcDataList.at(0), pro = vm.ActiveSkillData.NpcDataList.at(1);
        ASSERT_TRUE(mc.SkillRow && pro.SkillRow);

        vm.Skill.SetSkillGaugeValue(200);
        const int usedBefore = vm.UseMcSkillCount();
        group->OnClickSkill(mc, false);
        // One unit of cost takes 20 points, and fractions of a unit are dropped: a cost of 3
        // leaves 140 of 200.
        EXPECT_FLOAT_EQ(vm.Skill.GaugeNormalized.Value() * 200, 200 - TruncateToInt(mc.SkillRow->NeedCost) * 20.0f);
        EXPECT_EQ(told, c.toldToPeers ? std::vector{mc.SkillRow->SkillType} : std::vector<MasterData::SkillType>{});
        EXPECT_EQ(buffs, c.teamBuff ? 1 : 0);
        EXPECT_EQ(vm.UseMcSkillCount(), usedBefore + 1);

        told.clear();
        hits.clear();
        // The option is set to 0 first, so that the single extra blow counted later can have come
        // from nothing but the option.
        vm.OptionValue.at(ToInt(OptionType::AdditionalAttackByProSkillUse)) = 0;
        group->OnClickSkill(pro, false);
        EXPECT_TRUE(told.empty()) << "a pro's skill stays with the player";
        EXPECT_EQ(std::ranges::count(hits, DamageType::Option), 0);
        // Ends the skill in use before the same one is used again.
        vm.ActiveSkillData.Reinit();
        vm.OptionValue.at(ToInt(OptionType::AdditionalAttackByProSkillUse)) = 1;
        group->OnClickSkill(pro, false);
        EXPECT_EQ(std::ranges::count(hits, DamageType::Option), 1);
        vm.ActiveSkillData.Reinit();
        group->PopAndHide();
        // The group goes before the next mode builds its own, and the step lets the removal take
        // effect.
        Destroy(group->GetGameObject());
        player.Step();
    }
}

TEST_F(FightControls, TheSkillGaugeFillsAtOnceAndDrainsByDivisions) {
    const auto gauge = Make<SkillGaugeBarController>("<skillGauge/>");
    // 159 points hold seven whole divisions of 20, which show without any wait.
    vm.Skill.SetSkillGaugeValue(159);
    EXPECT_EQ(gauge->GaugeAmount(), 7);
    vm.Skill.SetSkillGaugeValue(60);
    // The way down from 7 to 3 takes time: after a quarter of a second two divisions are gone,
    // after half a second all four.
    player.Wait(0.25f);
    EXPECT_EQ(gauge->GaugeAmount(), 5);
    player.Wait(0.25f);
    EXPECT_EQ(player.FindAll("divisionGauge").size(), 3u);

    gauge->StartRoutine(gauge->CoLaunchBalls(canvas->GetTransform(), 3));
    player.Wait(0.8f);
    // The blow ends the fish while the third ball is still on its way. Two balls have arrived, so
    // 3 + 2 = 5, and the ball left in flight has to vanish.
    vm.Fish.SetFishDamage(99999);
    player.Wait(0.3f);
    EXPECT_EQ(gauge->GaugeAmount(), 5) << "the third ball came too late";
    EXPECT_TRUE(canvas->GetComponentsInChildren<FightingStrikePointMoveEffect>().empty());
}

// A pool with a limit may have every ball in flight; the points are the player's all the same.
TEST_F(FightControls, APointWhoseBallFindsNoRoomIsStillGiven) {
    const auto gauge = Make<SkillGaugeBarController>("<skillGauge/>");
    // The pool of the shipped list is removed, and a step is run, before one with the same name
    // and a limit of a single ball takes its place.
    Destroy(SpawnPool::Get("Particle")->GetGameObject());
    player.Step();
    Resolve<TemplatePoolSystem>().Load({{.Category = "Particle",
                                         .LimitInstances = true,
                                         .LimitAmount = 1,
                                         .Path = "Particle",
                                         .TemplateName = "particle_strike_point_move_effect"}});
    vm.Skill.SetSkillGaugeValue(60);
    player.Wait(0.5f);
    ASSERT_EQ(gauge->GaugeAmount(), 3);

    gauge->StartRoutine(gauge->CoLaunchBalls(canvas->GetTransform(), 3));
    player.Step();
    // Three balls were asked for and one fits. The gauge still goes from 3 to 6 afterwards.
    EXPECT_EQ(canvas->GetComponentsInChildren<FightingStrikePointMoveEffect>().size(), 1u);
    player.Wait(1);
    EXPECT_EQ(gauge->GaugeAmount(), 6);
}

TEST_F(FightControls, TheTensionGaugeTurnsItsDotWithTheStrikeAndStandsStillOnceTimeIsUp) {
    const auto clock = StartClock(FightingMode::Tournament, FightingState::Play);
    Make<TensionGaugeBarController>("<tensionGauge/>");
    const Image* fillImage =
        canvas->GetTransform()->FindDescendant("fillImage")->GetGameObject()->GetComponent<Image>();
    const auto fill = [fillImage] { return fillImage->FillAmount(); };
    vm.Tension.Normalized.Set(0.4f);
    EXPECT_FLOAT_EQ(fill(), 0.4f);
    const Transform* dot = canvas->GetTransform()->FindDescendant("strikeDot");
    // The dot turns evenly from -35 to 35 degrees as the strike goes from 0 to 1, so half way is
    // upright.
    for (const auto [strike, degrees] : {std::pair{0.0f, -35.0f}, {0.5f, 0.0f}, {1.0f, 35.0f}}) {
        vm.Strike.GaugeNormalized.Set(strike);
        // The remainder brings an angle such as 325 back to -35, whichever way the transform
        // reports it.
        EXPECT_NEAR(std::remainder(dot->LocalEulerAngles().z, 360.0f), degrees, 0.01f) << "at " << strike;
    }
    // The clock has 4 of its 5 seconds left when it starts, so 4.2 s carry it past the end. The
    // new tension must then leave the fill as it was.
    player.Wait(4.2f);
    ASSERT_TRUE(clock->TimeOver.Value());
    vm.Tension.Normalized.Set(0.9f);
    EXPECT_FLOAT_EQ(fill(), 0.4f);
}

// A coach's box stops the fight's clock as the tension gauge shows: it still comes in whole, its pointer beside it
// rather than alone at the screen's edge. The skill gauge, with nothing pointing out of it, waits below the screen.
TEST_F(FightControls, TheTensionGaugeComesInWhileTheFightsClockStands) {
    // The scale is set before the gauges are built, so both begin their entrance with the clock
    // already standing.
    Time::SetScale(0);
    const auto skill = Make<SkillGaugeBarController>("<skillGauge/>");
    const auto tension = Make<TensionGaugeBarController>("<tensionGauge/>");
    const auto barOf = [](const Component& gauge) {
        return gauge.GetTransform()->FindDescendant("barAnimation")->LocalPosition();
    };
    EXPECT_GT(barOf(*tension).x, 100) << "it starts off to the side";
    player.Wait(0.5f);
    EXPECT_NEAR(barOf(*tension).x, 0, 0.01f);
    EXPECT_LT(barOf(*skill).y, -50) << "the skill gauge keeps to the fight's clock";
    // The scale is shared by everything that runs later, so it has to be put back.
    Time::SetScale(1);
}

TEST_F(FightControls, TheTensionGaugePaysItsPointsAndEndsTheSkillsThatWaitedForAStrike) {
    const auto skillOf = [](MasterData::SkillType type) {
        return MasterData::TableExtension::GetSkill(MasterData::Skill::Manager, type);
    };
    StrikeSystem& strike = vm.Strike;
    ActiveSkillSystem& skills = vm.ActiveSkillData;
    // The bonus is set before the tension gauge is built, which pays it out as balls after it has
    // opened.
    vm.HasHookingBonus = true;
    vm.HookingBonusPinPosion = {0.5f, 0.5f, 0};
    const auto gauge = Make<SkillGaugeBarController>("<skillGauge/>");
    Make<TensionGaugeBarController>("<tensionGauge/>");
    player.Wait(0.55f);
    EXPECT_EQ(gauge->GaugeAmount(), 1) << "the hooking bonus's first ball";
    player.Wait(0.2f);
    EXPECT_EQ(gauge->GaugeAmount(), 2) << "and its second, 0.2 s later";

    // Line 1 is worth two points and line 3 four; there is no target beyond the last line.
    strike.Active.Set(true);
    strike.StrikePointLineIndex.Set(1);
    player.Step();
    EXPECT_EQ(player.FindAll("strikePoints").size(), 1u);
    EXPECT_EQ(player.FindAll("strikeTargetPoints").size(), 1u);
    strike.StrikePointLineIndex.Set(3);
    player.Step();
    EXPECT_EQ(player.FindAll("strikePoints").size(), 2u);
    EXPECT_TRUE(player.FindAll("strikeTargetPoints").empty());
    player.Wait(1.5f);
    EXPECT_EQ(gauge->GaugeAmount(), 8);
    strike.Active.Set(false);

    // PowerTime waits through a strike that it was not kept for, and ends with the one that used it.
    skills.AddActiveSkill(skillOf(MasterData::SkillType::PowerTime), false, false);
    player.Step();
    EXPECT_EQ(player.FindAll("skillEffectPowerTime").size(), 2u);
    // An ordinary strike comes and goes, and both effects of the skill stay.
    strike.Active.Set(true);
    strike.Active.Set(false);
    EXPECT_EQ(player.FindAll("skillEffectPowerTime").size(), 2u);
    // This strike is the one that uses the skill up, so the effects last as long as it does and go
    // when it ends.
    strike.ForceActiveStrike();
    EXPECT_EQ(player.FindAll("skillEffectPowerTime").size(), 2u) << "its ground and its striking look";
    strike.Active.Set(false);
    EXPECT_TRUE(player.FindAll("skillEffectPowerTime").empty());

    // A blocked blow hits the strike's shield, or spends an Ironwall Defense.
    strike.IsStrikeDamage.Set(true);
    // Setting the flag reports one blocked blow. The gauge clears it again by itself, and for that
    // reason the second block further down is a change and gets noticed.
    skills.IsActiveSkillDefence.Set(true);
    EXPECT_EQ(player.Find("skillShieldEffectAni")->GetComponent<Animator>()->CurrentState(), "Skillshield_New_hit");
    EXPECT_FALSE(skills.IsActiveSkillDefence.Value());
    skills.AddActiveSkill(skillOf(MasterData::SkillType::IronwallDefense), false, false);
    player.Step();
    const auto* ironwall = player.Find("skillEffectIronWallDefenseAnimator")->GetComponent<Animator>();
    EXPECT_EQ(ironwall->CurrentState(), "SE_203100501_start");
    skills.IsActiveSkillDefence.Set(true);
    // The second block finds the Ironwall Defense running and is answered by its effect.
    EXPECT_EQ(ironwall->CurrentState(), "SE_203100501_Success");
}

TEST_F(FightControls, ATeamBuffsTimeAddsUpAndEndsTheBuff) {
    vm.Mode = FightingMode::Tournament;
    const SupporterModelPtr mc = fight.supporters.GetEquipMc();
    // The buff panel needs to find this main character among the tournament's players, so it is
    // set before the panel is built.
    Container::ForProject().BindNow<TournamentViewModel>().MyTournamentPlayUserModel->SupporterModel = mc;
    Make<FightingMcSkillBuffController>("<teamBuffs/>");
    // A copy, so that the shorter duration does not reach the shared table. It is passed on by its
    // address and has to live until the test ends.
    MasterData::Skill buff = *MasterData::Skill::Manager.GetItemByIndex(mc->CorpSkillIndex);
    buff.Duration = 10;

    vm.ActiveSkillData.AddActiveSkillForMcBuff(&buff);
    player.Wait(3.2f);
    // After 3.2 s there are 6.8 s left. The second use adds 10, and 16.8 is shown as 17.
    vm.ActiveSkillData.AddActiveSkillForMcBuff(&buff);
    EXPECT_EQ(player.Text("textRemainTime"), "17");
    // Leaves about 0.3 s of the 16.8, so the buff is still on here and off after one more second.
    player.Wait(16.5f);
    EXPECT_TRUE(vm.ActiveSkillData.FlagOf(buff.SkillType).Value());
    player.Wait(1);
    EXPECT_FALSE(vm.ActiveSkillData.FlagOf(buff.SkillType).Value() || player.Sees("buffCell"));
}

TEST_F(FightControls, TeamBuffsShowOnlyInTeamPlayAndTwoPlayersWithOneSkillShareACell) {
    for (const FightingMode mode : {FightingMode::Broadcast, FightingMode::Match}) {
        // The mode is set before each panel is built, since the panel decides on opening whether
        // it is active.
        vm.Mode = mode;
        const auto panel = Make<FightingMcSkillBuffController>("<teamBuffs/>");
        EXPECT_FALSE(panel->Activated) << EnumName(mode);
        Destroy(panel->GetGameObject());
        player.Step();
    }

    // The first two have main characters with the same skill; the third's has another, and takes the third cell.
    vm.Mode = FightingMode::Cooperation;
    const SupporterModelPtr mine = fight.supporters.GetEquipMc();
    // Looks for a main character whose team skill is of another type, so that its cell cannot be
    // mistaken for the shared one.
    const MasterData::Supporter* other = *std::ranges::find_if(MasterData::Supporter::Manager, [&](const auto* row) {
        return row->Category == MasterData::SupporterCategory::Mc &&
               MasterData::Skill::Manager.GetItemByIndex(row->CorpSkillIndex)->SkillType !=
                   MasterData::Skill::Manager.GetItemByIndex(mine->CorpSkillIndex)->SkillType;
    });
    auto& team = Container::ForProject().BindNow<CooperationViewModel>().AllUserCooperationModelList;
    for (const SupporterModelPtr& mc : {mine, mine, fight.supporters.GetModelBySupporterIndex(other->Index)}) {
        team.push_back(std::make_shared<UserCooperationModel>());
        team.back()->SupporterModel = mc;
    }
    const auto panel = Make<FightingMcSkillBuffController>("<teamBuffs/>");
    EXPECT_TRUE(panel->Activated);
    const MasterData::Skill* shared = MasterData::Skill::Manager.GetItemByIndex(mine->CorpSkillIndex);
    const MasterData::Skill* third = MasterData::Skill::Manager.GetItemByIndex(other->CorpSkillIndex);
    std::vector<MasterData::SkillType> cells;
    // Hidden cells are asked for too, because the unused ones are part of what is checked.
    for (const auto* cell : panel->GetComponentsInChildren<FightingMcSkillBuffCellController>(true)) {
        cells.push_back(cell->GetSkillType());
    }
    // The second player shares the first cell and leaves the second one empty. The third player
    // does not move up, and there is no fourth.
    EXPECT_THAT(cells, ElementsAre(shared->SkillType, MasterData::SkillType::None, third->SkillType,
                                   MasterData::SkillType::None));

    // A skill that is no player's buff has no cell, and shows nothing.
    const MasterData::Skill* stranger = *std::ranges::find_if(MasterData::Skill::Manager, [&](const auto* row) {
        return row->SkillType != shared->SkillType && row->SkillType != third->SkillType && row->Duration > 0;
    });
    vm.ActiveSkillData.AddActiveSkillForMcBuff(stranger);
    player.Step();
    EXPECT_FALSE(player.Sees("buffCell"));
}

TEST_F(FightControls, EachKindOfNumberReadsRightAndGoesBackToItsPool) {
    // Spawns one number, reads it and waits until it is over. The canvas must hold nothing else,
    // because its having no children afterwards is the proof that the number went back.
    const auto show = [this](DamageType type, int addValue) {
        Resolve<TemplatePoolSystem>()
            .Spawn<Damage>(ParticlePool, Damage::GetTemplateName(type), canvas->GetTransform())
            ->PlayAndDespawn(150, type, addValue);
        const std::string words = player.Text("flight");
        player.Wait(1.3f);
        EXPECT_EQ(canvas->GetTransform()->ChildCount(), 0);
        return words;
    };
    EXPECT_EQ(show(DamageType::Normal, 25), "150 +25");
    // With nothing to add there is no second part. A miss shows a word in place of its 150, and
    // restored hp gets a plus sign.
    for (const DamageType type : EnumValues<DamageType>()) {
        EXPECT_EQ(show(type, 0), type == DamageType::Miss ? "MISS" : type == DamageType::RestoreHp ? "+150" : "150");
    }
}

TEST_F(FightControls, TheDistanceTurnsOrangeBeyondNineTenthsOfTheLineAndCanBeReadOnEitherGround) {
    // Line length and distance are set before the indicator is built, so that its first texts
    // already use them.
    vm.LineLength = 100;
    vm.Fish.Distance.Set(40);
    Make<FishIndicatorController>("<fishIndicator/>");
    EXPECT_EQ(player.Text("maxDistanceLabel"), "/100m");
    const auto shown = [this](float distance) {
        vm.Fish.Distance.Set(distance);
        player.Step();
        const GameObject* label = player.Find("currentDistanceLabel");
        const Color text = label->GetComponent<Text>()->GetColor();
        // The label's parent is the panel that changes colour, so text and ground are measured
        // together at each distance.
        const Color ground = label->GetTransform()->Parent()->GetGameObject()->GetComponent<Image>()->GetColor();
        EXPECT_GE(Contrast(text, ground), 4.5f) << "at " << distance << " m";
        return std::pair{player.Text("currentDistanceLabel"), ground};
    };
    const Color normal = Color::Hex(0x1E1E3C), warning = Color::Hex(0xFF8000);
    // 90 of 100 m is exactly nine tenths and still normal; 90.1 is the first value beyond.
    // Distances are shown with one decimal, so 12.34 reads 12.3.
    EXPECT_EQ(shown(90), std::pair(std::string("90.0m"), normal));
    EXPECT_EQ(shown(90.1f), std::pair(std::string("90.1m"), warning));
    EXPECT_EQ(shown(95), std::pair(std::string("95.0m"), warning));
    EXPECT_EQ(shown(12.34f), std::pair(std::string("12.3m"), normal));
}

TEST_F(FightControls, ACastIsCaptionedOneWayOrTheOtherAndAGoalFishHasItsOwnCaption) {
    using Type = eFightingStateMentionType;
    const auto mentions = Make<FightingStateMentionController>("<stateMentions/>");
    // Gives the picture shown 0.3 s after the mention, or null for none, and then waits until it
    // is gone, so that the next call cannot pick it up.
    const auto caption = [&](Type type, bool isShow = false) {
        mentions->SetMention(type, isShow);
        player.Wait(0.3f);
        const GameObject* shown = player.Find("images");
        const SpritePtr sprite = shown ? shown->GetComponent<Image>()->GetSprite() : nullptr;
        player.Wait(2);
        return sprite;
    };
    // The flag is passed with Ready alone, and the later captions follow it: without it just the
    // cast is captioned, with it Ready and the wait for the hook are.
    for (const bool isShow : {false, true}) {
        EXPECT_EQ(caption(Type::Ready, isShow) != nullptr, isShow);
        EXPECT_EQ(caption(Type::Casting) != nullptr, !isShow);
        EXPECT_EQ(caption(Type::HookingWait) != nullptr, isShow);
    }

    std::set<SpritePtr> ordinary;
    // The picture is chosen anew at each landing, and sixty landings make it very unlikely that
    // one of the seven outcomes is missed. Null is in the set as the seventh.
    for (int landing = 0; landing < 60; ++landing) ordinary.insert(caption(Type::Landing));
    EXPECT_EQ(ordinary.size(), 7u) << "six captions, and none";
    vm.BiteFishInfo->IsGoalFish = true;
    // As the set also holds null, this shows both that a goal fish gets a caption and that it is
    // none of the ordinary ones.
    EXPECT_FALSE(ordinary.contains(caption(Type::Landing)));

    // A caption at the bottom leaves the one at the top playing.
    mentions->SetMention(Type::Ready, false);
    // The cast is captioned again because Ready came without the flag just before; the loop above
    // had ended with it set.
    mentions->SetMention(Type::Casting);
    player.Wait(0.3f);
    mentions->SetMention(Type::InjuryTime);
    player.Wait(0.3f);
    EXPECT_EQ(mentions->GetComponentsInChildren<Image>().size(), 2u);
}

TEST_F(FightControls, ARivalsHitIsCaptionedWithTheBlowAndEveryHitAgain) {
    const auto mentions = Make<FightingStateMentionController>("<stateMentions/>");
    player.Wait(0.5f);
    const auto hitCaption = [&] {
        const GameObject* shown = player.Find("images");
        return shown ? shown->GetComponent<Image>()->GetSprite() : nullptr;
    };
    EXPECT_EQ(hitCaption(), nullptr) << "ready, but not shown before a hit";
    for (int hit = 0; hit < 2; ++hit) {
        vm.ActiveSkillData.IsHittedSkill.Set(true);
        // No frame is run after the flag is set, so the caption has to appear at once.
        EXPECT_NE(hitCaption(), nullptr) << "in the frame of hit " << hit;
        // The control clears the flag itself. Otherwise setting it for the second hit would be no
        // change and would bring no caption.
        EXPECT_FALSE(vm.ActiveSkillData.IsHittedSkill.Value());
        player.Wait(3);
    }
}

/// A run that begins against a rod still swung, with the reel held, starts the blows, and its hint shows after that:
/// the hint is the run's, and comes after the blows that the run's start set off.
TEST_F(FightControls, ARunAgainstASwungRodStartsTheBlowsAndThenShowsItsHint) {
    // The rod is bound before the drag control is built, which works with it.
    auto* rod = GameObject::Create("rod")->AddComponent<RodController>();
    Container::ForScene().BindObject(rod);
    const auto drag = Make<FightingRodDragController>("<rodDrag/>");
    drag->SetActive(true);
    std::vector<DamageType> blows;
    Broker::Receive<DamageMessage>().Subscribe(drag.Get(),
                                               [&](const DamageMessage& hit) { blows.push_back(hit.Type); });
    vm.FishEvent.IsReelPress = true;
    // The rod is to the right while the run below goes to the left, and the reel is held. Together
    // these are what starts the blows.
    rod->rodDirect = eRodDirect::Right;

    Broker::Publish(FightingFishController::SideRunStarted{Vector3(-1, 0, 0)});
    // No frame is run after the message, so the blow and the hint both come while it is being
    // published.
    EXPECT_TRUE(rod->isRodDamageDirect.Value());
    EXPECT_THAT(blows, ElementsAre(DamageType::Additive));
    EXPECT_TRUE(player.Sees("NotiAniRight"));
    EXPECT_FALSE(player.Sees("NotiAniLeft"));

    // Pressed again while it deals its blows, the reel hides the hint.
    drag->CheckRodDirectDamage(true);
    EXPECT_FALSE(player.Sees("NotiAniRight"));
}

TEST_F(FightControls, EverySkillHasOneEffectASideHoweverOftenItIsLoaded) {
    const auto view = Make<FightingSkillViewController>("<skillView/>");
    const auto effects = [&] { return view->GetComponentsInChildren<SkillEffectController>(true).size(); };
    std::vector<int> skills;
    for (const MasterData::Supporter* row : MasterData::Supporter::Manager) {
        // Each supporter brings its own skill and its team skill, so a number may well be in the
        // list more than once.
        skills.insert(skills.end(), {row->SkillIndex, row->CorpSkillIndex});
    }
    view->PreloadSkillTemplateList(skills, false);
    view->UseSkill(MasterData::SupporterType::Mc1, skills[0], true);
    // The templates are dropped right after loading was asked for. Half a second later no effect
    // may have turned up, neither from the loading nor from the use in between.
    view->UnloadTemplates();
    player.Wait(0.5f);
    EXPECT_EQ(effects(), 0u);

    // The rival's side is loaded twice and must not double: 17 effects on each of the two sides
    // make 34.
    for (const bool fromRival : {false, true, true}) view->PreloadSkillTemplateList(skills, fromRival);
    player.Wait(0.5f);
    EXPECT_EQ(effects(), 2u * 17);
}

TEST_F(FightControls, AnEffectUsedAgainGoesWhenItsFirstDirectionEnds) {
    const auto view = Make<FightingSkillViewController>("<skillView/>");
    const int skill = (*MasterData::Supporter::Manager.begin())->SkillIndex;
    view->PreloadSkillTemplateList({skill}, false);
    player.Wait(0.5f);
    const auto shown = [&] { return view->GetComponentsInChildren<SkillEffectController>(); };
    view->UseSkill(MasterData::SupporterType::Mc1, skill, false);
    ASSERT_EQ(shown().size(), 1u);
    const float clip = shown()[0]->GetClipSecond();
    // The clip has to be longer than 0.5 s for the waits below to tell the two cases apart. Half a
    // clip is then more than 0.25 s, so an effect begun anew by the second use would still show at
    // the last check, 0.2 s after the first one's end.
    ASSERT_GT(clip, 0.5f);
    player.Wait(clip / 2);
    view->UseSkill(MasterData::SupporterType::Mc1, skill, false);
    player.Wait(clip / 2 - 0.2f);
    EXPECT_EQ(shown().size(), 1u);
    player.Wait(0.4f);
    EXPECT_TRUE(shown().empty());
}

TEST_F(FightControls, TheRivalsThatWereHitSpeakFromLastToFirst) {
    const auto view = Make<FightingSkillViewController>("<skillView/>");
    view->SetBeShotByMc({1, 3, 4});
    // Number 3 is in the first list alone and number 2 in the second alone. Just 1 and 4 are in
    // both, and they speak in falling order.
    view->PlayBeShot({1, 2, 4});
    std::vector<int> figures;
    // The first look is half a second in and the next ones 0.95 s apart, so each figure is seen
    // once. The loop ends when none is showing.
    for (player.Wait(0.5f); player.Sees("mcObjects"); player.Wait(0.95f)) {
        figures.push_back(player.Find("mcObjects")->GetTransform()->SiblingIndex() + 1);
        EXPECT_NE(player.Text("commentLabel"), "");
    }
    EXPECT_THAT(figures, ElementsAre(4, 1));
}

TEST_F(FightControls, TheCastingBarRatesThePinsDistanceFromItsTarget) {
    const auto bar = Make<CastingBarController>(R"(<castingBar anchor="center"/>)");
    const auto height = [&](const char* name) { return bar->GetTransform()->FindDescendant(name)->Position().y; };
    using enum CastingDecisionResult;
    // The first number is how far below the target the pin is stopped. A negative one lets it fly
    // past, by 85 in the last case.
    for (const auto [shortBy, rating] : {std::pair{10.0f, Perfect}, {50.0f, Nice}, {-85.0f, Normal}}) {
        bar->Init();
        bar->Show();
        const RoutineHandle run = bar->StartRoutine(bar->RunAsync());
        // The first press sends the pin off and the second, once it is high enough, stops it. The
        // routine ends when the rating is there.
        bar->Fire();
        player.WaitUntil([&] { return height("pinRect") >= height("castingAreaRect") - shortBy; }, "the pin");
        bar->Fire();
        player.WaitUntil([&] { return !run.IsRunning(); }, "the rating");
        EXPECT_EQ(bar->DecisionResult, rating);
    }
}

TEST_F(FightControls, ACountdownEndsOnTimeUnlessItIsPopped) {
    const auto ready = Make<ReadyCountdownController>("<readyCountdown/>");
    // Remembers how many sounds were played before, so that just those of this countdown are
    // compared.
    const int sounds = Engine::Audio::PlayCount();
    const Task<> whole = ready->ShowAsync();
    // Three numbers take a second each: at 2.95 s the last one still shows, and at 3.05 s the task
    // is done.
    player.Wait(2.95f);
    EXPECT_EQ(player.Text("textNumber"), "1");
    EXPECT_FALSE(whole.IsDone());
    player.Wait(0.1f);
    EXPECT_TRUE(whole.IsDone());
    EXPECT_THAT(Engine::Audio::PlayedSince(sounds),
                ElementsAre("fx_ui_countdown", "fx_ui_countdown", "fx_ui_countdown", "fx_ui_counthorn"));
    player.Wait(0.2f);
    EXPECT_TRUE(player.Sees("slateObject") && !player.Sees("countNumberObject"));

    const Task<> cutShort = ready->ShowAsync();
    player.Wait(1.5f);
    EXPECT_EQ(player.Text("textNumber"), "2");
    // Popping the countdown half way cancels the task that waits for it, instead of letting it
    // finish.
    ready->Pop();
    EXPECT_TRUE(cutShort.IsCancelled());

    const auto plain = Make<CountDownController>(
        R"(<node controller="CountDownController" MaxNumber="2"><atlasImage id="numberImage"/></node>)");
    bool isComplete = false;
    plain->onComplete = [&] { isComplete = true; };
    plain->Run();
    // Counting from 2 takes two seconds, so nothing is complete at 1.9 s and everything is at 2.1
    // s.
    player.Wait(1.9f);
    EXPECT_FALSE(isComplete);
    player.Wait(0.2f);
    EXPECT_TRUE(isComplete && !plain->Activated);
    EXPECT_FALSE(player.Sees("slateObject"));

    // With nothing to count it completes at once.
    isComplete = false;
    plain->MaxNumber = 0;
    plain->Run();
    // There is no wait before this check, so the callback has to come from within Run itself.
    EXPECT_TRUE(isComplete && !plain->Activated);
}

TEST_F(FightControls, TheOtherModesPanelsAreWhole) {
    for (const char* panel : {"<cooperationChallenge/>", "<tournamentChallenge/>", "<matchChallenge/>"}) {
        // Building the panel is the whole check, and the message names the one that fails.
        EXPECT_NO_THROW(Template::FromXml(panel)->Instantiate(canvas->GetTransform())) << panel;
    }
}

TEST_F(FightControls, ALongFishNameShrinksClearOfTheOpeningPanelsRoundedEdge) {
    Template::FromXml("<challengePanel/>")->Instantiate(canvas->GetTransform());
    player.Step();
    auto* label = player.Find("fishNameLabel")->GetComponent<Text>();
    label->SetText("Blue-barred Parrotfish");
    // The layout is read after a frame has passed with the new text.
    player.Step();

    const Rect board = RectTransform::Of(canvas->GetTransform()->FindDescendant("board"))->ScreenRect();
    const Rect box = RectTransform::Of(label)->ScreenRect();
    const auto& line = label->Layout().Lines().at(0);
    const float corner = 24;
    // The layout's size is below the font size that was asked for, so the name was made smaller to
    // fit.
    EXPECT_LT(label->Layout().Size(), label->FontSize());
    // The line's own left edge is added to the box's, because the first letter must be clear of
    // the corner and not just the box around it.
    EXPECT_GE(box.Min().x + line.Left - board.Min().x, corner);
}

TEST_F(FightControls, OnlyATeamsHighestGoalIsMarkedBesideItsBestAngler) {
    const auto list = Make<CooperationRoundMissionListDetailController>("<cooperationMissionList/>");
    list->SetMissionList({"Best", "First", "Second", "Third"}, {1, 2, 3}, {true, true, true});
    player.Step();
    EXPECT_EQ(player.Text("missionBackgroundImages[3]"), "Third x0");
    // Three flags are passed as true, and still just two marks show.
    EXPECT_EQ(player.FindAll("enoughObjs").size(), 2u);
    EXPECT_TRUE(player.Sees("missionBackgroundImages[2]/enoughObjs"));
}

}  // namespace
}  // namespace Lurewick::Fighting
