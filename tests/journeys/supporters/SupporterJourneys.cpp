/*
 * Plays whole journeys through the supporter and cooking pages, tapping controls by object path
 * and checking both the screen and the view models behind it. An account is first set up with text
 * commands; several journeys later restart the game to see that a change was kept. The cooking
 * fixture builds on the supporter fixture, so both open pages, read pearls and name supporters the
 * same way. The server's part is steered between steps, by preparing account state ahead of a
 * restart or by refusing the next packet of one kind. Checks on what a view releases are
 * subscribed before the tap that closes it, since they run at the moment it is popped.
 */
#include "BaseFrame/Navigation/TreeNavigation.h"
#include "MasterData/FishTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/assets/Content.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/render/Effects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "kit/LocalizeHelper.h"
#include "net/packet/records/CookingPackets.h"
#include "net/packet/records/SupporterPackets.h"
#include "state/PlayerViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Lurewick;
using MasterData::SupporterType;
using Slot = EquipSupporterSlot;

// The static accessors resolve their view model at each call instead of keeping it, so a check
// made after a restart reads whatever is registered by then.
class Supporters : public Journey {
protected:
    // Must start from a view where the menu button can be tapped. It returns once the named page
    // is in view, so the caller's next tap is meant for that page.
    void Open(const char* menuButton, const char* page) {
        // The quoted name is the button that opens the menu; the parameter spelled the same, used
        // in the next tap, is the entry to press inside it.
        player.Tap("menuButton");
        player.Tap(menuButton);
        player.WaitForView(page);
    }
    static SupporterViewModel& Crew() { return Resolve<SupporterViewModel>(); }
    static int Pearls() { return Resolve<PlayerViewModel>().Pearl().Value(); }
    // The single quotes mark shown words, as opposed to the bare names of objects used in other
    // paths. Building the words through the localizer keeps the lookups independent of the
    // language the game runs in.
    static std::string NameOf(SupporterType type) {
        return "'" + LocalizeHelper::FromName(Crew().GetModelBySupporterType(type)->NameTerm) + "'";
    }
    // Waits on the model first and the page second, so that the caller goes on with the seat
    // filled and no popup left in front. The slot must have been bought, because its model is read
    // at every poll.
    void WaitForSeat(Slot slot, SupporterType type) {
        player.WaitUntil([&] { return Crew().GetEquipSlot(slot)->Type == type; }, EnumName(type) + " in the slot");
        player.WaitForView("supporter_page");
    }
    // Leaves the outcome to the caller, because the same two taps end in three ways: a message
    // while no slot is owned, a filled seat while one is free, and the change popup once both are
    // taken.
    void BringAlong(SupporterType type) {
        player.Tap("supporterScroll/" + NameOf(type));
        player.Tap("accompanyButton");
    }
    void EnterRound() {
        // Seeding before the round is started makes its draws from this generator repeat from run
        // to run.
        Random::Seed(1);
        player.Tap("readyButton");
        player.Tap("fishing_ready_page/startButton");
        // A round may open with its episode intro or go straight to the fight, so either one ends
        // the wait and the intro is skipped when it is the one that came.
        player.WaitUntil(
            [&] { return player.Sees("episode_direction_page") || player.Sees("fighting_broadcast_page"); },
            "the intro or the fight");
        if (player.Sees("episode_direction_page")) player.Tap("episode_direction_page/skipButton");
        player.WaitForView("fighting_broadcast_page");
    }
    void GoHome() {
        player.Tap("homeButton");
        player.SettleAtHome();
    }
    /// The skill whose name the detail popup shows is ringed, and its arrow alone points at the box.
    void ExpectChosenSkill(const char* chosen, const char* other) {
        EXPECT_TRUE(player.Sees(std::string(chosen) + "/skillBoxArrowImage")) << chosen;
        EXPECT_TRUE(player.Sees(std::string(chosen) + "/selectImage")) << chosen;
        EXPECT_FALSE(player.Sees(std::string(other) + "/skillBoxArrowImage")) << other;
        EXPECT_FALSE(player.Sees(std::string(other) + "/selectImage")) << other;
    }
    /// Closes the detail popup of a supporter whose heart shines, and sees that once popped it has let go of its
    /// pictures and holds its heart's light, beat and sparks.
    void CloseShiningDetail() {
        // Throws because a fatal test assertion can't be used in a lambda that returns a value.
        // The journey then stops with the missing part's name instead of going on with a null
        // object.
        const auto part = [&](const std::string& id) {
            GameObject* found = player.Find("supporter_detail_popup/" + id);
            if (!found) throw std::runtime_error("no " + id + " in the detail popup");
            return found;
        };
        std::map<std::string, Ref<Image>> pictures;
        for (const char* id :
             {"npcImage", "npcShadowImage", "commonSkillButton/skillImage", "specialSkillButton/skillImage"})
            pictures[id] = part(id)->GetComponent<Image>();
        const Ref<Animator> light = part("heart/lightRotation")->GetComponent<Animator>();
        const Ref<TweenAnimation> beat = part("heart/heartTween")->GetComponent<TweenAnimation>();
        const Ref<ParticleSystem> sparks = part("heart/heartLight")->GetComponentInChildren<ParticleSystem>();
        const auto drawn = [&] {
            return std::ranges::all_of(pictures,
                                       [](const auto& entry) { return entry.second->GetSprite() != nullptr; });
        };
        // Without this wait, a picture that had not yet been loaded would have no sprite at the
        // pop either, and the release check would pass for the wrong reason.
        player.WaitUntil(drawn, "the detail popup's pictures");
        // The light, beat and sparks must be seen running first; otherwise finding them still at
        // the pop would show nothing.
        ASSERT_EQ(light->Speed, 1);
        ASSERT_TRUE(beat->GetTween().IsPlaying());
        ASSERT_TRUE(sparks->IsEmitting());

        // Declared after the references its checks capture, the watch is destroyed before them,
        // which ends the subscription while they are still valid. It also has to exist before the
        // closing tap, or the pop could be missed.
        const PopWatch watch(Popup::SupporterDetail, [&] {
            ExpectReleased(pictures);
            EXPECT_EQ(light->Speed, 0);
            EXPECT_FALSE(beat->GetTween().IsPlaying());
            EXPECT_FALSE(sparks->IsEmitting());
        });
        player.Tap("supporter_detail_popup/closeButton");
        // The checks live in the pop handler, so without this wait the journey could end with none
        // of them having run.
        player.WaitUntil([&] { return watch.popped; }, "the detail popup to be popped");
    }
    /// Runs the checks as the popup or page is popped, while it is still whole.
    struct PopWatch {
        template <class View>
        PopWatch(View watched, std::function<void()> checks) {
            // The enum value's name is what gets compared with the published view name, so a page
            // and a popup are watched alike. The handler keeps this object's address, which means
            // a watch has to stay where it was built.
            BaseFrame::TreeNavigation::Instance().Popped.Subscribe(
                source.Token(),
                [this, name = std::string(EnumName(watched)), checks = std::move(checks)](const std::string& view) {
                    if (view != name) return;
                    popped = true;
                    // A fatal assertion in the checks leaves just the checks: the failure is
                    // recorded, and the journey carries on.
                    checks();
                });
        }
        // Ends the subscription with the watch, since the handler would otherwise write to an
        // object that is gone.
        ~PopWatch() { source.Cancel(); }
        CancellationSource source;
        bool popped = false;
    };
    template <class Pictures>
    static void ExpectReleased(const Pictures& pictures) {
        for (const auto& [id, picture] : pictures) {
            // The picture itself must still exist here. One already destroyed would say nothing
            // about whether its sprite was let go.
            ASSERT_TRUE(picture) << id;
            EXPECT_FALSE(picture->GetSprite()) << id;
        }
    }
    /// The portraits and skills of the panels of a view (the pros in the change popup), once all of them are drawn.
    std::map<std::string, Ref<Image>> ProPanelPictures(const std::string& view = "supporter_change_popup") {
        std::map<std::string, Ref<Image>> pictures;
        const auto drawn = [&] {
            // Collected afresh at every poll, so panels that appear between two polls are included
            // and references from an earlier poll don't linger.
            pictures.clear();
            for (const char* id : {"NpcImage", "NpcSkillImage"}) {
                const auto found = player.FindAll(view + "/" + std::string(id));
                // The index keeps pictures with the same object name apart: a second portrait is
                // stored as "NpcImage[1]". The bracketed part is put together first because the id
                // is a plain character pointer, which can't be joined to a literal.
                for (std::size_t i = 0; i < found.size(); ++i)
                    pictures[id + ("[" + std::to_string(i) + "]")] = found[i]->GetComponent<Image>();
            }
            // The check for an empty map is needed because a test over no entries holds, which
            // would end the wait before a single panel had appeared.
            return !pictures.empty() && std::ranges::all_of(pictures, [](const auto& entry) {
                return entry.second && entry.second->GetSprite() != nullptr;
            });
        };
        player.WaitUntil(drawn, "the pros' pictures");
        return pictures;
    }
    // Callers compare the pearls right afterwards, so this returns after the page is back in view
    // and a further half second has passed.
    void BuySlot() {
        player.Tap("SlotExpandText");
        player.Tap("consume_currency_popup/priceLabel");
        player.WaitForView("supporter_page");
        player.Wait(0.5f);
    }
};

// Three pros compete for two slots that have yet to be bought. This leads through the three
// outcomes in turn: refused without a slot, seated in a free one, and seated in place of another.
TEST_F(Supporters, ProsFillBoughtSlotsAndThenOneMustMakeRoom) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "currency,WhitePearl,400", "supporter,Pro1,3",
                                "supporter,Pro2,10", "supporter,Pro3,1"});
    Open("supporterButton", "supporter_page");
    BringAlong(SupporterType::Pro1);
    // With no slot owned, the attempt brings up this message. The same taps are repeated after the
    // purchase, and then they fill the seat.
    player.WaitFor("'" + LocalizeHelper::FromUI("SUI000476") + "'");

    BuySlot();
    // The first slot costs 50 pearls: 400 - 50 = 350.
    EXPECT_EQ(Pearls(), 350);
    BringAlong(SupporterType::Pro1);
    WaitForSeat(Slot::ProSlot01, SupporterType::Pro1);

    BuySlot();
    // The second slot costs 250 pearls: 350 - 250 = 100.
    EXPECT_EQ(Pearls(), 100);
    // The other way to fill a seat: tapping the empty slot opens the candidates, where picking a
    // name is enough and no accompany button is pressed.
    player.Tap("EmptyIconImage");
    player.WaitForView("supporter_change_popup");
    {
        // Once popped, the candidates' cells are taken back.
        const Ref<RecyclingList> candidates =
            player.Find("supporter_change_popup/supporterListScroll")->GetComponent<RecyclingList>();
        // The list has to hold cells now, or finding it empty at the pop would prove nothing.
        ASSERT_FALSE(candidates->Cells().empty());
        const PopWatch watch(Popup::SupporterChange, [&] {
            ASSERT_TRUE(candidates);
            EXPECT_TRUE(candidates->Cells().empty());
        });
        player.Tap("supporterListScroll/" + NameOf(SupporterType::Pro2));
        WaitForSeat(Slot::ProSlot02, SupporterType::Pro2);
        player.WaitUntil([&] { return watch.popped; }, "the change popup to be popped");
    }
    player.Wait(1);
    player.Screenshot("supporter_page_full");

    BringAlong(SupporterType::Pro3);
    player.WaitFor("proArea");
    player.Wait(1);
    player.Screenshot("supporter_change_popup_pros");
    // The pro who makes room is chosen, and the popup is gone at once rather than fading out.
    GameObject* const changePopup = player.Find("supporter_change_popup");
    ASSERT_TRUE(changePopup);
    // Held as a reference that can tell when its target is destroyed, so that after the tap the
    // popup's survival is checked before its alpha is read. Nothing waits between that tap and the
    // reading, because a wait would also let a slow fade reach 0.
    const Ref<Engine::CanvasGroup> fade = changePopup->GetComponent<Engine::CanvasGroup>();
    ASSERT_TRUE(fade);
    // The pros' portraits and skills are let go as it is popped.
    const auto pros = ProPanelPictures();
    const PopWatch watch(Popup::SupporterChange, [&] { ExpectReleased(pros); });
    player.Tap("proArea/" + NameOf(SupporterType::Pro1));
    ASSERT_TRUE(fade) << "the change popup was destroyed before its alpha could be read";
    EXPECT_EQ(fade->Alpha(), 0);
    // The third pro takes the very seat of the one tapped, which is the first slot, while the
    // second slot keeps its pro. The restart below checks both.
    WaitForSeat(Slot::ProSlot01, SupporterType::Pro3);
    player.WaitUntil([&] { return watch.popped; }, "the change popup to be popped");
    EXPECT_EQ(Crew().GetModelBySupporterType(SupporterType::Pro1)->SlotState, SupporterSlotState::Normal);

    {
        // Leaving the page lets go of the portraits and skills of its three panels.
        const auto panels = ProPanelPictures("supporter_page");
        // Three panels with a portrait and a skill picture apiece: 3 x 2 = 6.
        EXPECT_EQ(panels.size(), 6u);
        const PopWatch left(Page::Supporter, [&] { ExpectReleased(panels); });
        player.Back();
        player.WaitUntil([&] { return left.popped; }, "the supporter page to be popped");
    }

    player.Restart();
    EXPECT_EQ(Crew().GetEquipSlot(Slot::ProSlot01)->Type, SupporterType::Pro3);
    EXPECT_EQ(Crew().GetEquipSlot(Slot::ProSlot02)->Type, SupporterType::Pro2);
}

TEST_F(Supporters, ANewSupporterIsPresentedTakesABoughtSlotAndLendsASkill) {
    constexpr SupporterType Newcomer = SupporterType::Pro4;
    player.StartAt(Page::Home, {"finish_tutorial_missions", "clear_rounds,5"});
    player.Tap("campaignButton");
    player.WaitForView("broadcast_page");
    player.Tap("broadcastScrollTabView/button[0]");  // the first episode's tab
    // Indexes count from 0, so this is the second star reward. Taking it is what brings the
    // newcomer, whose introduction follows the reward popup.
    player.Tap("broadcastStarRewardCells[1]/rewardButton");
    player.Tap("receive_reward_popup/okButton");
    {
        // The introduction's animation starts a frame after the newcomer is drawn into it.
        const std::string name = LocalizeHelper::FromName(Crew().GetModelBySupporterType(Newcomer)->NameTerm);
        GameObject* const popup = player.WaitFor("supporter_unlock_direction_popup");
        Ref<Animator> introduction;
        player.WaitUntil(
            [&] {
                // The introduction is recognized by the newcomer's name among the texts beneath an
                // animator. The search does not stop at a match, so when nested animators both
                // hold that text, the last one listed is kept.
                for (Animator* animator : popup->GetComponentsInChildren<Animator>(true)) {
                    const auto texts = animator->GetComponentsInChildren<Text>(true);
                    if (std::ranges::any_of(texts, [&](const Text* text) { return text->GetText() == name; }))
                        introduction = animator;
                }
                return bool(introduction);
            },
            "the newcomer's name");
        ASSERT_TRUE(introduction);
        // No frame may pass between the wait above and this check, since the single step that
        // follows already carries the animator into its state.
        EXPECT_EQ(introduction->CurrentState(), "");
        player.Step();
        EXPECT_EQ(introduction->CurrentState(), "Relationship_result");
    }
    player.WaitFor("supporter_unlock_direction_popup/" + NameOf(Newcomer));
    player.Tap("confirmButton");
    GoHome();
    EXPECT_TRUE(Resolve<NoticeViewModel>().SupporterNoticeModelTotalState());

    Open("supporterButton", "supporter_page");
    // The commands above grant no pearls, so what the account holds by now has to cover the first
    // slot's price.
    BuySlot();
    BringAlong(Newcomer);
    WaitForSeat(Slot::ProSlot01, Newcomer);
    GoHome();

    player.Tap("campaignButton");
    EnterRound();
    Angler angler(player);
    angler.Cast();
    angler.Hook();
    player.WaitUntil([&] { return angler.IsFighting(); }, "the gauge");
    // Spares the journey the catches that would earn the points.
    FightingViewModel& fight = Resolve<FightingViewModel>();
    // Filling the gauge directly stands in for points earned by catching; reeling then goes on
    // until the second skill button can be tapped.
    fight.Skill.SetSkillGaugeValue(200);
    angler.Reel([&] { return player.CanTap("skillSlot2/mainButton"); });
    player.Tap("skillSlot2/mainButton");
    // The skill is looked up through the newcomer's own model, so it is that skill's flag that
    // must rise, and the journey follows the table if the newcomer is given another skill.
    const auto* skill = MasterData::Skill::Manager.GetItemByIndex(Crew().GetModelBySupporterType(Newcomer)->SkillIndex);
    player.WaitUntil([&] { return fight.ActiveSkillData.FlagOf(skill->SkillType).Value(); }, "the newcomer's skill", 2);
}

TEST_F(Supporters, ARefusedChangeLeavesTheCandidatesInSight) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "supporter,Mc1,1"});
    Open("supporterButton", "supporter_page");
    player.Tap("mcChangeButton");
    // Set before the tap that sends the packet. It covers one packet of this kind, so the second
    // tap on the same candidate goes through.
    server.RefuseNext(Packet::SupporterChangePacket::Id, ToInt(Packet::SERVER_ERROR::NOT_FIND_SUPPORTER));
    player.Tap("supporterListScroll/" + NameOf(SupporterType::Mc1));
    // Gives the refusal time to arrive. Checked at once, the seat would be unchanged whatever the
    // answer turned out to be.
    player.Wait(1);
    EXPECT_EQ(Crew().GetEquipMc()->Type, SupporterType::Mc2);
    // Tapped without reopening the popup, so this step works just when the candidates have stayed
    // on screen.
    player.Tap("supporterListScroll/" + NameOf(SupporterType::Mc1));
    WaitForSeat(Slot::MCSlot, SupporterType::Mc1);
}

TEST_F(Supporters, AnUpgradeChargesOpensAnAbilityAndClearsTheDot) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "currency,Gold,9000", "supporter,Mc2,4"});
    // Grants exactly the experience that level 4 asks for, so one upgrade is on offer and none
    // after it. The amount comes from the loaded model, which is why it is prepared after the
    // start and picked up by a restart.
    server.Prepare({"supporter_exp,Mc2," + std::to_string(Crew().GetEquipMc()->TargetExp)});
    player.Restart();
    // Read before the upgrade, because the cost is worked out from the supporter's present state
    // and would differ at the next level.
    const int cost = SupporterViewModel::GetUpgradeCost(Crew().GetEquipMc());
    EXPECT_TRUE(Resolve<NoticeViewModel>().SupporterNoticeModelTotalState());

    Open("supporterButton", "supporter_page");
    player.Tap("mcSelectButton");
    player.WaitForView("supporter_detail_popup");
    ExpectChosenSkill("commonSkillButton", "specialSkillButton");
    const std::string commonSkillName = player.Text("skillNameText");
    player.Tap("specialSkillButton");
    ExpectChosenSkill("specialSkillButton", "commonSkillButton");
    EXPECT_NE(player.Text("skillNameText"), commonSkillName);
    player.Screenshot("supporter_detail_popup_special_skill");
    player.Tap("reinforceButton");
    player.Tap("message_popup/okButton");
    player.WaitForView("supporter_upgrade_result_popup");
    EXPECT_EQ(player.Text("addedOptionLevelText"), "5");
    // Each stat shows its value before and now; one that keeps its value claims no gain to the same number.
    const std::size_t stats = player.FindAll("StatusObject").size();
    ASSERT_GT(stats, 0u);
    for (std::size_t i = 0; i < stats; ++i) {
        const std::string row = "StatusObject[" + std::to_string(i) + "]";
        const std::string before = player.Text(row + "/prevLevelStatusText");
        EXPECT_FALSE(before.empty()) << row;
        // Compares two yes-or-no answers: the arrow must be seen when the two values differ and be
        // absent when they are equal. A stat going from 12 to 12 has to show no arrow.
        EXPECT_EQ(player.Sees(row + "/upArrowImage"), before != player.Text(row + "/nowLevelStatusText")) << row;
    }
    player.Wait(1);
    // The rays have swept round as the heart came in.
    EXPECT_GT(std::abs(player.Find("lightRotationTween")->GetTransform()->LocalEulerAngles().z), 90);
    player.Screenshot("supporter_upgrade_result_popup");
    player.Tap("confirmButton");
    player.WaitForView("supporter_detail_popup");
    // The upgrade has used up what was granted for it, so the button is closed and the notice is
    // out.
    EXPECT_FALSE(player.CanTap("reinforceButton"));
    EXPECT_FALSE(Resolve<NoticeViewModel>().SupporterNoticeModelTotalState());

    player.Restart();
    EXPECT_EQ(Crew().GetEquipMc()->Level, 5);
    EXPECT_EQ(Resolve<PlayerViewModel>().Gold().Value(), 9000 - cost);
}

// The dot of an upgradable supporter is kept under the row of its level, which an upgrade changes.
TEST_F(Supporters, ASupporterPastTwoLevelsNeedsKeepsItsDotUnderItsNewLevelAfterOneUpgrade) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "currency,Gold,90000", "supporter,Mc2,4"});
    // Finds the total experience at which a main-character level starts. The level and the
    // category together must pick out a single row.
    const auto startOf = [](int level) {
        return MasterData::UpgradeSupporter::Manager
            .Single(
                [&](const auto* row) { return row->Category == MasterData::SupporterCategory::Mc && row->Lv == level; })
            ->TotalExp;
    };
    // The distance between the starts of levels 4 and 6 covers two upgrades. If the totals were
    // 100 and 250, for example, 150 would be granted.
    server.Prepare({"supporter_exp,Mc2," + std::to_string(startOf(6) - startOf(4))});
    player.Restart();
    // A reference, not a copy, so the comparison after the upgrade sees the list as it is then. It
    // is taken after the last restart of this journey.
    const std::vector<int>& dots = Resolve<NoticeViewModel>().SupporterNoticeModel().UpgradableSupporters;
    EXPECT_EQ(dots, std::vector{Crew().GetEquipMc()->Index});

    Open("supporterButton", "supporter_page");
    player.Tap("mcSelectButton");
    player.WaitForView("supporter_detail_popup");
    player.Tap("reinforceButton");
    player.Tap("message_popup/okButton");
    player.WaitForView("supporter_upgrade_result_popup");
    player.Tap("confirmButton");
    player.WaitForView("supporter_detail_popup");
    EXPECT_EQ(Crew().GetEquipMc()->Level, 5);
    // The supporter's index is read again here, because the new level has its own row: the list
    // must hold the new index and no longer the old one.
    EXPECT_EQ(dots, std::vector{Crew().GetEquipMc()->Index});
    // The heart shines while an upgrade is on offer, and closing the popup below relies on light,
    // beat and sparks already running.
    player.WaitUntil([&] { return player.CanTap("reinforceButton"); }, "the next upgrade on offer");
    CloseShiningDetail();
}

// Deriving from the supporter fixture shares its helpers; the journeys registered for that fixture
// are not run again under this one.
class Cooking : public Supporters {
protected:
    static CookingViewModel& Kitchen() { return Resolve<CookingViewModel>(); }
    // Taps the first cells of the list, counting from 0. A tap on a chosen guest drops it again,
    // so this expects a table without guests. Asking for more than the table seats is possible:
    // five taps leave four guests.
    void Invite(int guests) {
        player.Tap("inviteButton");
        player.WaitForView("invite_popup");
        for (int i = 0; i < guests; ++i) player.Tap("supporterList/cellButton[" + std::to_string(i) + "]");
        player.Tap("invite_popup/inviteButton");
        player.WaitForView("cooking_page");
    }
    // Cooks the first recipe on the list. It can't be used during a break, when the recipe button
    // opens the break-skip popup instead.
    void Cook() {
        player.Tap("recipeButton");
        player.Tap("selectButton[0]");
        player.Tap("cookButton");
        player.WaitForView("cooking_page");
        player.Wait(0.5f);
    }
    // The order matters: a guest must sit and a dish must be laid before eating can start the
    // break. Extra commands are placed after the standard ones.
    void StartABreak(const GamePlayer::Commands& more = {}) {
        GamePlayer::Commands commands{"finish_tutorial_missions", "stock_fridge,20", "recipe,10800001,0"};
        commands.insert(commands.end(), more.begin(), more.end());
        player.StartAt(Page::Home, commands);
        Open("cookingButton", "cooking_page");
        Invite(1);
        Cook();
        player.Tap("eatButton");
        player.WaitFor("breakGroup");
    }
    /// From the cooking page in a break: an advertisement is seen, and the break-skip popup opened again offers pearls.
    void SeeAnAdvertisement() {
        const float whole = Kitchen().RemainSeconds;
        player.Tap("recipeButton");
        player.WaitForView("cooking_ads_popup");
        player.Tap("adsButton");
        player.Tap("sheetConfirmButton");
        // The margin of 60 seconds tells the advertisement's effect from time that merely passes:
        // from 600 seconds left, the wait ends below 540, which the few taps in between wouldn't
        // reach.
        player.WaitUntil([&] { return Kitchen().RemainSeconds < whole - 60; }, "a shorter break");
    }
};

TEST_F(Cooking, GuestsEatForExperienceAndTheTableSurvivesARestart) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "stock_fridge,20", "supporter,Mc1,1", "supporter,Pro1,1",
                                "supporter,Pro2,1", "supporter,Pro3,1"});
    Open("cookingButton", "cooking_page");
    player.WaitUntil([&] { return player.CanTap("recipeButton"); }, "the table's intro to end");
    player.Wait(1);
    player.Screenshot("cooking_page");
    // With no guest at the table yet, the recipe button brings up a message instead of the
    // recipes.
    player.Tap("recipeButton");
    player.WaitFor("'" + LocalizeHelper::FromSystemMessage("SSE000061") + "'");
    player.Tap("fridgeButton");
    player.WaitForView("fridge_popup");
    player.Tap("closeButton");
    // Five are tapped but the table seats four, so the fifth is refused and the invitation goes
    // ahead with the others.
    Invite(5);
    EXPECT_EQ(Kitchen().GetInvitedSupporterList().size(), 4u);

    // Dropping every guest leaves nothing to invite, and closing keeps the table as it was.
    player.Tap("inviteButton");
    player.WaitForView("invite_popup");
    player.Wait(2.5f);  // until the refusal of the fifth guest has gone
    player.Screenshot("invite_popup");
    // The four seated guests come first in the list, and a second tap drops each of them.
    for (int i = 0; i < 4; ++i) player.Tap("supporterList/cellButton[" + std::to_string(i) + "]");
    EXPECT_EQ(player.Text("countLabel"), "0/4");
    EXPECT_FALSE(player.CanTap("invite_popup/inviteButton"));
    player.Screenshot("invite_popup_none");
    player.Tap("invite_popup/closeButton");
    player.WaitForView("cooking_page");
    EXPECT_EQ(Kitchen().GetInvitedSupporterList().size(), 4u);

    player.Tap("recipeButton");
    player.Tap("selectButton[0]");
    // The first recipe of the book, the main character's own dish.
    constexpr int GrilledRockfish = 10800001;
    player.WaitFor("'" +
                   Format(LocalizeHelper::FromSystemMessage("SSC000068"),
                          LocalizeHelper::FromName(Kitchen().GetRecipe(GrilledRockfish)->RecipeElementData->NameTerm)) +
                   "'");
    player.Tap("closeButton");
    for (int dish = 0; dish < 4; ++dish) Cook();
    EXPECT_EQ(player.Text("foodCountLabel"), "4/4");
    player.Wait(1);
    player.Screenshot("cooking_page_laid");

    player.Restart();
    Open("cookingButton", "cooking_page");
    const int expBefore = Crew().GetEquipMc()->NowExp;
    player.Tap("eatButton");
    // The closeness each guest gains rises over its seat, and is photographed as it rises.
    player.WaitFor("intimacyLabel");
    player.Wait(0.5f);
    player.Screenshot("cooking_page_closeness", 0);
    player.WaitFor("breakGroup");
    player.Wait(0.7f);
    EXPECT_EQ(player.FindAll("foodObj").size(), 4u);
    player.Screenshot("cooking_page_meal");
    // Kept for the comparison after the restart, which shows that the experience from the meal was
    // stored and not granted twice.
    const int exp = Crew().GetEquipMc()->NowExp;
    EXPECT_GT(exp, expBefore);

    server.Prepare({"food_gift,Mc1"});
    player.Restart();
    EXPECT_EQ(Crew().GetEquipMc()->NowExp, exp);
    Open("cookingButton", "cooking_page");
    EXPECT_EQ(player.Text("foodCountLabel"), "0/4");
    player.WaitFor("breakGroup");
    player.Tap("supporterGiftButton");
    // The guest tells of its gift over the table, where it stays seated, with the bars out of the way.
    player.WaitFor("continueButton");
    EXPECT_FALSE(player.Sees("menuButton"));
    player.Wait(1);
    player.Screenshot("cooking_page_gift");
    // The number of lines in the talk isn't assumed: it taps on until the reward popup is in
    // front, for 20 rounds of half a second at most. The button may be out of reach between lines,
    // so it is tapped when it can be.
    for (int line = 0; line < 20 && player.TopView() != "receive_reward_popup"; ++line) {
        if (player.CanTap("continueButton")) player.Tap("continueButton");
        player.Wait(0.5f);
    }
    player.WaitForView("receive_reward_popup");
}

// Once the table's intro has ended, every guest says its line for a cooked meal, a bare table too, and again when a
// dish is laid.
TEST_F(Cooking, GuestsSayTheirMealLineWhenTheTableIsLaid) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "stock_fridge,20", "recipe,10800001,0"});
    Open("cookingButton", "cooking_page");
    Invite(1);
    // Whoever sits in the first cell becomes the guest, so the expected line is looked up for that
    // supporter.
    const SupporterType guest = Kitchen().GetInvitedSupporterList().at(0);
    const std::string line = LocalizeHelper::FromDescription(
        MasterData::TableExtension::GetItemByType(MasterData::ScriptSupporter::Manager, guest,
                                                  MasterData::ScriptType::CompleteCooking)
            ->DescriptionTerm);
    // The restart brings an intro with the guest already seated and no dish laid, which is the
    // case of the bare table.
    player.Restart();
    Open("cookingButton", "cooking_page");
    player.WaitUntil([&] { return player.Sees("scriptLabel"); }, "the guest's line at the end of the intro");
    EXPECT_EQ(player.Text("scriptLabel"), line);
    EXPECT_EQ(player.Text("foodCountLabel"), "0/4");
    player.Wait(0.5f);
    player.Screenshot("cooking_page_bare");
    // The first line must be gone before cooking; if it still showed, the wait for the dish's line
    // would be met by the old one.
    player.Wait(4);
    EXPECT_FALSE(player.Sees("scriptLabel")) << "the line has faded";
    Cook();
    player.WaitUntil([&] { return player.Sees("scriptLabel"); }, "the guest's line for the dish");
    EXPECT_EQ(player.Text("scriptLabel"), line);
}

TEST_F(Cooking, NothingCanBeTouchedDuringTheIntroOfAnyVisit) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    // The second visit shows that the controls are held back again, not just when the page is
    // first opened.
    for (int visit = 0; visit < 2; ++visit) {
        Open("cookingButton", "cooking_page");
        player.Wait(0.5f);
        EXPECT_FALSE(player.CanTap("homeButton"));
        GoHome();
    }
}

TEST_F(Cooking, AKeptCatchMakesADish) {
    constexpr int Rockfish = 10700103;
    // Supplies two of the dish's materials and leaves out the rockfish, which the next check
    // confirms. The dish can then be cooked just because the catch was kept.
    player.StartAt(Page::Home, {"finish_tutorial_missions", "goal_fish_only", "recipe,10800001,0",
                                "material,10700002,1", "material,10700003,1"});
    ASSERT_EQ(Kitchen().MaterialAmount(Rockfish), 0);
    player.Tap("campaignButton");
    EnterRound();
    Angler(player).CatchFish();
    player.Tap("saveMaterialButton", 40);
    player.WaitFor("'" + LocalizeHelper::FromSystemMessage("SSC000069") + "'");
    EXPECT_EQ(Kitchen().MaterialAmount(Rockfish), 1);

    player.Restart();
    Open("cookingButton", "cooking_page");
    Invite(1);
    Cook();
    EXPECT_EQ(player.Text("foodCountLabel"), "1/4");
    EXPECT_EQ(Kitchen().MaterialAmount(Rockfish), 0);
}

TEST_F(Cooking, AnAdvertisementShortensTheBreakAndPearlsEndIt) {
    StartABreak();
    // The seen advertisement cools down in its place, with the time to the next one under it; pearls wait for the
    // next visit.
    SeeAnAdvertisement();
    const std::string nextAd = LocalizeHelper::FromUI("SUI000692");
    // Compares the words ahead of the placeholder, since the time filled in keeps changing: "Next
    // in {0}" would be matched by its first eight characters.
    player.WaitUntil(
        [&] { return player.Text("cooking_ads_popup/guideText").starts_with(nextAd.substr(0, nextAd.find("{0}"))); },
        "the time to the next advertisement");
    EXPECT_FALSE(player.CanTap("cooking_ads_popup/adsButton/button"));
    EXPECT_FALSE(player.Sees("cooking_ads_popup/currencyButton"));
    player.Wait(1);
    // The button and the line under it count one time, written one way, as the break's clock above them.
    const std::string cooling = player.Text("cooking_ads_popup/adsButton/buttonText");
    EXPECT_EQ(player.Text("cooking_ads_popup/guideText"), Engine::Format(nextAd, cooling));
    // The two clocks show different times, so their lengths are compared to see that they are
    // written alike: "04:59" and "12:30" both have five characters.
    EXPECT_EQ(cooling.size(), player.Text("cooking_ads_popup/remainTimeLabel").size()) << cooling;
    player.Screenshot("cooking_ads_popup_cooling");
    player.Tap("cooking_ads_popup/closeButton");
    player.WaitForView("cooking_page");
    player.Tap("recipeButton");
    player.WaitForView("cooking_ads_popup");
    EXPECT_FALSE(player.Sees("cooking_ads_popup/adsButton"));
    EXPECT_EQ(player.Text("explainLabel"), LocalizeHelper::FromUI("SUI000695"));

    const int pearls = Pearls();
    // The price is taken from the button itself, so the check holds whatever the remaining break
    // costs.
    const int price = std::stoi(player.Text("currencyButton/priceLabel"));
    player.Tap("currencyButton");
    player.Tap("consume_currency_popup/priceLabel");
    player.WaitFor("availableCookObj");
    player.WaitForView("cooking_page");
    // One pearl of difference is let through, as the break goes on counting between reading the
    // price and paying.
    EXPECT_NEAR(Pearls(), pearls - price, 1);
    Cook();
    EXPECT_EQ(player.Text("foodCountLabel"), "1/4");
}

// When the break cannot be ended for pearls, because the server refuses or the player has too few, the break goes
// on and its popup is in front again, with the pearls still on offer.
TEST_F(Cooking, ABreakThatPearlsCannotEndLeavesItsPopupInFront) {
    StartABreak();
    SeeAnAdvertisement();
    player.Tap("cooking_ads_popup/closeButton");
    player.WaitForView("cooking_page");

    // Runs one failed attempt from the cooking page and back to it. The second argument is the
    // step that makes the payment fail, carried out after the pearl button is tapped; the first
    // names the case in failures and in the screenshot.
    const auto tryPearls = [&](const std::string& what, const std::function<void()>& answerNo) {
        SCOPED_TRACE(what);
        player.Tap("recipeButton");
        player.WaitForView("cooking_ads_popup");
        const float left = Kitchen().RemainSeconds;
        const int pearls = Pearls();
        player.Tap("currencyButton");
        answerNo();
        player.WaitForView("cooking_ads_popup");
        player.Wait(1);
        EXPECT_TRUE(player.IsAboveTheBlur("cooking_ads_popup"));
        EXPECT_TRUE(player.CanTap("cooking_ads_popup/currencyButton"));
        EXPECT_GT(Kitchen().RemainSeconds, 0);
        // With the check above, this pins the break down: it has not ended, and the failed payment
        // has not lengthened it.
        EXPECT_LE(Kitchen().RemainSeconds, left);
        EXPECT_EQ(Pearls(), pearls);
        player.Screenshot("cooking_ads_popup_after_" + what);
        player.Tap("cooking_ads_popup/closeButton");
        player.WaitForView("cooking_page");
    };
    // Addresses the button through whichever view is in front, so this need not know which popup
    // tells the player that the pearls fall short.
    const auto closeTheNo = [&](const std::string& picture, const std::string& button) {
        player.Wait(1);
        player.Screenshot(picture);
        player.Tap(player.TopView() + "/" + button);
    };

    tryPearls("refused", [&] {
        // Placed before the tap on the price, which sends the payment.
        server.RefuseNext(Packet::FoodBreakTimeEndPacket::Id, ToInt(Packet::SERVER_ERROR::NOT_ENOUHG_CURRENCY));
        player.Tap("consume_currency_popup/priceLabel");
    });

    // Empties the purse while the break goes on: after the restart the break must still be showing
    // before the second attempt.
    server.Prepare({"currency,WhitePearl,0"});
    player.Restart();
    Open("cookingButton", "cooking_page");
    player.WaitFor("breakGroup");
    tryPearls("too_few_pearls", [&] { closeTheNo("cooking_ads_popup_too_few_pearls", "closeButton"); });
}

// The tables may lack a guest's line for a moment: the guest then keeps quiet, and the meal and the gift go on.
TEST_F(Cooking, AGuestWithNothingToSayStillEatsAndGivesItsGift) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "stock_fridge,20", "recipe,10800001,0"});
    using MasterData::ScriptSupporter;
    ScriptSupporter::Manager.Clear();
    // The table manager is shared by the whole process, so the lines are loaded again when the
    // journey ends, even when it ends early on a failed assertion or an exception.
    const Finally restore([] {
        ScriptSupporter::Manager.Clear();
        ScriptSupporter::Manager.Load("MasterData", Files::TryRead(Content::Root() / "tables" / "ScriptSupporter.txt"));
    });

    Open("cookingButton", "cooking_page");
    Invite(1);
    Cook();
    EXPECT_EQ(player.Text("foodCountLabel"), "1/4");
    player.Tap("eatButton");
    player.WaitFor("breakGroup");
    player.Wait(1);
    EXPECT_FALSE(player.Sees("scriptLabel"));
    player.Screenshot("cooking_page_wordless");

    server.Prepare({"food_gift," + EnumName(Kitchen().GetInvitedSupporterList().at(0))});
    player.Restart();
    Open("cookingButton", "cooking_page");
    player.Tap("supporterGiftButton");
    player.WaitForView("receive_reward_popup");
}

TEST_F(Cooking, AnImprovedRecipeShowsItsNewMaterials) {
    player.StartAt(Page::Home,
                   {"finish_tutorial_missions", "stock_fridge,1", "recipe,10800001,100000", "currency,Gold,50000"});
    Open("cookingButton", "cooking_page");
    Invite(1);
    player.Tap("recipeButton");
    player.Tap("selectButton[0]");
    player.Wait(0.5f);
    player.Screenshot("recipe_popup_chosen");
    EXPECT_EQ(player.Text("progressBar/valueLabel"), "100%+") << "more experience than the level needs";
    const RecipeModelPtr recipe = Kitchen().GetRecipe(10800001);
    // Upgrades until the recipe moves to another group of materials, without assuming how many
    // levels that takes. The group is noted once at the start and compared with the model's
    // present one before each pass.
    for (const int group = recipe->RecipeElementData->MaterialGroupId;
         recipe->RecipeElementData->MaterialGroupId == group;) {
        player.WaitUntil([&] { return player.CanTap("cookButton"); }, "a dish that can be cooked");
        player.Tap("upgradeButton");
        player.Tap("consume_currency_popup/priceLabel");
        player.WaitForView("recipe_upgrade_result_popup");
        player.Tap("closeButton");
    }
    // The fridge was stocked with one of each material and the new group asks for two, so the
    // count reads 1/2 and the dish can't be cooked.
    player.WaitFor("'1/2'");
    EXPECT_FALSE(player.CanTap("cookButton"));
}

}  // namespace
}  // namespace Testing
