/*
 * Drives the game against a server process of its own through the life of gear: equipping,
 * upgrading, evolving, selling, making room for it and drawing it from cards. The fixtures start
 * the server with prepared goods and a set clock, and a player then taps through the pages by
 * selector. What the screen says is compared with the view models and with the requests that the
 * server received. Goods and gold are checked as differences, because a new player already owns
 * some.
 */
#include "tests/support/game/Journey.h"

#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/inject/Inject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Spotlight.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "kit/ColorHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/GameTexts.h"
#include "kit/LocalizeHelper.h"
#include "screens/gear/EquipmentGacha.h"
#include "screens/gear/ShowEquipmentDisplayController.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/mail/MailViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/shop/ShopViewModel.h"
#include "tests/support/game/Angler.h"

namespace Testing {
namespace {

using namespace Lurewick;
using LocalizeHelper::FromName;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// A text in sight, in single quotes as selectors write it.
constexpr int CorvantSmall = 10500211, CorvantMedium = 10500221, CorvantLarge = 10500231, TinKit = 10500921,
              BrassKit = 10500923, WolfSmall = 10500614;
// The code with which the server turns down an evolution. The test cares that the request fails,
// not why.
constexpr int Refused = static_cast<int>(SERVER_ERROR::NOT_ENOUHG_EXP);

// Builds one command for the server: Add(TinKit, 8) gives "add_item,10500921,8".
std::string Add(int gear, int count = 1) { return "add_item," + std::to_string(gear) + "," + std::to_string(count); }
std::string Level(int gear, int level) { return "gear_level," + std::to_string(gear) + "," + std::to_string(level); }
int Gold() { return Resolve<PlayerViewModel>().Gold().Value(); }
int Pearls() { return Resolve<PlayerViewModel>().Pearl().Value(); }
// The number of places in use, starting gear included, so tests compare it before and after rather
// than with a fixed figure.
int Owned() { return Resolve<ItemViewModel>().GetCurrentEuqipInvenSlot(); }

/// Can let the frames run on while the server is still thinking.
class HastyPlayer : public GamePlayer {
public:
    using GamePlayer::GamePlayer;
    // While this is true the player steps as GamePlayer does. Set to false, it skips the wait
    // before a step, and a test can look at the screen while an answer is still on its way. It
    // should be set back before the ordinary steps go on.
    bool WaitsForServer = true;

private:
    void BeforeStep() override {
        if (WaitsForServer) GamePlayer::BeforeStep();
    }
};

// Holds one server and one player. A test calls Start or StartInGear once before it touches the
// screen; the other helpers expect the game to be running, and those for gear expect the gear page
// or one of its popups.
class GearJourney : public ::testing::Test {
protected:
    GearJourney() : GearJourney({.clock = QuietNoon()}) {}
    // Both processes have to agree on the time, so the player's clock is set to the server's
    // before the game starts.
    explicit GearJourney(const ServerProcess::Options& options) : server(options) { player.SetClockToServers(); }

    // Takes the commands by value, as it adds one of its own: finished tutorial missions.
    void Start(GamePlayer::Commands commands) {
        commands.emplace_back("finish_tutorial_missions");
        player.StartAt(Page::Home, commands);
    }
    /// At the tab of that fish type.
    void StartInGear(const GamePlayer::Commands& commands, MasterData::FishType tab) {
        Start(commands);
        OpenGear();
        player.Tap(TypeTab(tab));
    }
    /// The tabs stand in the order of the fish types.
    static std::string TypeTab(MasterData::FishType type) {
        // Small is the first tab and gives "typeTab[0]"; the medium one is "typeTab[1]".
        return "typeTab[" + std::to_string(static_cast<int>(type) - static_cast<int>(MasterData::FishType::Small)) +
               "]";
    }
    void OpenGear() {
        player.Tap("menuButton");
        player.Tap("inventoryButton");
        player.WaitForView("equipment_page");
    }
    // Cells count from 0 within the given view, so the same index can mean different gear on the
    // page and in a popup. The short wait lets the panel or the selection follow the tap.
    void Pick(const std::string& view, int cell) {
        player.Tap(view + "/gear[" + std::to_string(cell) + "]");
        player.Wait(0.3f);
    }
    Rect BoxOf(const std::string& selector) { return RectTransform::Of(player.WaitFor(selector))->ScreenRect(); }
    int Listed(const std::string& view) { return static_cast<int>(player.FindAll(view + "/gear").size()); }
    // Reads the colour from the graphic that the button tints, which is where a button shows
    // whether it is ready, disabled or a reward.
    Color ButtonColor(const std::string& button) {
        return player.WaitFor(button)->GetComponent<Button>()->TargetGraphic()->GetColor();
    }
    // The four figures in the order of the screen; the first is the attack. They stay text, so a
    // preview can be compared with its result exactly as the player reads both.
    std::vector<std::string> Stats(const std::string& selector) {
        std::vector<std::string> stats;
        for (int i = 0; i < 4; ++i) stats.push_back(player.Text(selector + "[" + std::to_string(i) + "]"));
        return stats;
    }
    /// Also past the guide of the first visit.
    void OpenUpgrade(int cell) {
        // Opens the upgrade popup for a cell of the gear page, checks the layout of the guide that
        // covers it and then dismisses him. It waits for the guide, so it works where he is
        // expected, on the first visit of a player.
        Pick("equipment_page", cell);
        player.Tap("equipGradeBtn");
        player.WaitFor("equipment_enhancement_popup/mcDialogText");
        player.Wait(0.6f);
        player.Screenshot("equipment_upgrade_guide");
        // He sends the player to the grid, which stays lit; he stands clear of it, of the rod's name and cards, of the
        // figures and of the button.
        const Rect grid = BoxOf("equipment_enhancement_popup/cellCreateController");
        const Rect hole = player.WaitFor("blindBtn")->GetComponentInChildren<Spotlight>()->Hole();
        // The part of the grid inside the hole equals the grid just when the whole grid lies
        // within it.
        EXPECT_TRUE(hole.Intersection(grid) == grid) << "the grid is lit";
        Rect guide;  // what shows of him and his bubble
        for (const Graphic* part : player.WaitFor("mcObject")->GetComponentsInChildren<Graphic>()) {
            const Rect shown = Ui::VisibleRect(*part->GetRectTransform());
            // Hidden or fully clipped parts have no visible box. They are left out, since the
            // corners of an empty box would stretch the union to a place where nothing is drawn.
            // The first visible part replaces the empty start value for the same reason.
            if (shown.IsEmpty()) continue;
            guide = guide.IsEmpty()
                        ? shown
                        : Rect::FromCorners(glm::min(guide.Min(), shown.Min()), glm::max(guide.Max(), shown.Max()));
        }
        // What the player needs to see: the grid, the button, the rod's name and both cards,
        // followed by the figures before and after.
        std::vector<Rect> needed{grid, BoxOf("equipUpgradeBtn"), BoxOf("equipment_enhancement_popup/equipNameText"),
                                 BoxOf("currentEquipmentIcon"), BoxOf("resultEquipmentIcon")};
        for (const auto* stat : player.FindAll("equipment_enhancement_popup/upgradeStatTexts"))
            needed.push_back(RectTransform::Of(stat)->ScreenRect());
        for (const auto* stat : player.FindAll("equipment_enhancement_popup/currentStatTexts"))
            needed.push_back(RectTransform::Of(stat)->ScreenRect());
        // Five fixed boxes and two rows of four figures. Without this count, a selector that finds
        // no figures would let the loop below pass with less to check.
        EXPECT_EQ(needed.size(), 13u);
        for (const Rect& box : needed) EXPECT_FALSE(guide.Overlaps(box)) << "the guide covers what the player needs";
        // His bust ends at its foot, and nothing else cuts him: the microphone in his hand is drawn whole.
        const RectTransform* hand = RectTransform::Of(player.WaitFor("mcObject/hand"));
        // Compares the full box of the hand with what is left of it after clipping. The lower edge
        // is left out, as he may be cut off there.
        const Rect whole = hand->ScreenRect(), shown = Ui::VisibleRect(*hand);
        EXPECT_NEAR(shown.Top(), whole.Top(), 0.5f) << "the microphone is cut";
        EXPECT_NEAR(shown.Left(), whole.Left(), 0.5f) << "the hand is cut";
        EXPECT_NEAR(shown.Right(), whole.Right(), 0.5f) << "the hand is cut";
        player.Tap("blindBtn");
    }
    /// Past a mission that may be offered on the way.
    void ReturnTo(const std::string& view) {
        // The offer appears a moment after the view before it has closed, so looking for it at
        // once could miss it and leave it lying over the next tap.
        player.Wait(1);
        if (player.TopView() == "mission_notification_popup") player.Back();
        player.WaitForView(view);
    }
    /// The names of the rods that the preview holds.
    std::string RodOnShow() {
        // Joins the names of the rods under every preview holder into one text. A rod that was not
        // removed would still be in it, so a test can ask both for the new name and for the
        // absence of the old one.
        player.Wait(0.3f);
        std::string names;
        for (const auto* holder : player.WaitFor("showEquipment")->GetComponentsInChildren<PreviewRodController>()) {
            for (const Transform* rod : holder->GetTransform()->Child(0)->Children())
                names += rod->GetGameObject()->Name();
        }
        return names;
    }

    // The server is declared first because the player is built from it; the player is then also
    // destroyed first, while its server still exists.
    ServerProcess server;
    HastyPlayer player{server};
};

TEST_F(GearJourney, EquippingChangesTheRodAndTheNextFightAndSurvivesARestart) {
    StartInGear({Add(WolfSmall), Add(CorvantSmall), Add(CorvantMedium), Add(CorvantLarge)},
                MasterData::FishType::Small);
    // The new player starts with a harbour rod, which the checks below expect to see replaced.
    EXPECT_THAT(RodOnShow(), HasSubstr("harbour"));
    player.Tap("showEquipment");
    player.WaitFor("usedEquipInfoVc/equipGradeBtn");
    EXPECT_FALSE(player.Sees("showEquipment")) << "the panel takes the preview's place";
    Pick("equipment_page", 2);
    player.Screenshot("equipment_info_both");
    // Two panels side by side would half cover the tabs and the grid, which make way for them.
    EXPECT_FALSE(player.CanTap(TypeTab(MasterData::FishType::Large)));
    EXPECT_FALSE(player.CanTap("equipment_page/gear[0]"));
    // The back key closes one panel at a time: first that of the gear picked last, which gives the
    // tabs back, then that of the equipped gear, which gives the preview back.
    player.Back();
    player.WaitUntilGone("unusedEquipInfoVc");
    EXPECT_TRUE(player.Sees("usedEquipInfoVc"));
    EXPECT_TRUE(player.CanTap(TypeTab(MasterData::FishType::Large)));
    player.Back();
    player.WaitUntilGone("usedEquipInfoVc");
    EXPECT_TRUE(player.Sees("showEquipment"));

    // The mark of premium gear sits on the wolf rod alone, so it finds the right cell wherever the
    // grid has sorted it.
    player.Tap("equipment_page/gear/cashItemObj");
    player.Tap("lockBtn");
    player.WaitFor("equipment_page/gear/lockObj");
    player.Screenshot("equipment_info_other");
    EXPECT_EQ(ButtonColor("equipMountingBtn"), ColorHelper::ConfirmColor);
    // Read before the rod is mounted and kept until the end, where the fight must be using at
    // least this much attack.
    const int attack = std::stoi(Stats("unusedEquipInfoVc/statTexts")[0]);
    player.Tap("equipMountingBtn");
    player.WaitUntilGone("unusedEquipInfoVc");
    EXPECT_THAT(RodOnShow(), ::testing::AllOf(HasSubstr("wolf_small"), ::testing::Not(HasSubstr("harbour"))));
    player.Screenshot("equipment_page_premium");

    player.Restart();
    OpenGear();
    EXPECT_THAT(RodOnShow(), HasSubstr("wolf_small"));
    // The equipped rod stands in the first cell, and its lock has survived the restart as well.
    EXPECT_TRUE(player.Sees("equipment_page/gear[0]/lockObj"));

    // A set that is owned in three types; choosing it by hand also turns auto-equip off.
    Pick("equipment_page", 1);
    player.Screenshot("equipment_info_set");
    player.Tap("equipMountingBtn");
    player.WaitUntilGone("unusedEquipInfoVc");
    player.Back();
    player.SettleAtHome();
    player.Tap("campaignButton");
    player.Tap("readyButton");
    player.WaitForView("fishing_ready_page");
    // With the small rod of the set mounted, three of its parts are in use, one for each fish type
    // owned.
    EXPECT_EQ(player.Text("chainStateLabel"), Engine::Format("{0} {1}", 3, FromUI("SUI000484")));
    player.Tap("chainButton");
    player.WaitFor("setChainInfoTooltipDetail");
    player.Screenshot("ready_set_tooltip");

    player.Tap("equipmentChangeButton");
    player.WaitForView("equipment_page");
    EXPECT_EQ(player.FindAll("recommendObj").size(), 1u);
    player.Tap(TypeTab(MasterData::FishType::Small));
    // Changes back to the wolf rod, this time on the way into a fight: the ready page must show
    // the new rod, and the fight must use it.
    player.Tap("equipment_page/gear/cashItemObj");
    player.Tap("equipMountingBtn");
    player.WaitUntilGone("unusedEquipInfoVc");
    player.Back();
    player.WaitForView("fishing_ready_page");
    player.WaitFor("equipmentNameText/" + Quoted(FromName("SNA_GEAR_WOLF_SMALL")));
    player.Tap("startButton");
    player.Tap("episode_direction_page/skipButton");
    player.WaitForView("fighting_broadcast_page");
    Angler angler(player);
    angler.Cast();
    angler.Hook();
    // A lower bound rather than an equal value: the check is that the fight's attack does not fall
    // short of the panel's figure.
    EXPECT_GE(Resolve<FightingViewModel>().RodValueAttack, attack);
}

// The mark of new gear goes once the player has looked at its type's tab and left the page; the tab that opens with
// the page does not count, as the player did not choose it.
TEST_F(GearJourney, NewGearKeepsItsMarkUntilItsTabWasChosenAndThePageLeft) {
    Start({"send_post,Gear,10500211,1", "send_post,Gear,10500221,1"});
    auto& mail = Resolve<MailViewModel>();
    for (int claimed = 0; claimed < 2; ++claimed) {
        // Both claims ask for the mail at position 0, as a claimed mail leaves the list and the
        // next one moves up.
        const auto request =
            mail.RequestGetMailReward(MailCategory::Etc, mail.GetMail(MailCategory::Etc).at(0)->MailSn);
        player.WaitUntil([&] { return request.HasBody(); }, "the gear by mail");
    }
    auto& items = Resolve<ItemViewModel>();
    auto& notices = Resolve<NoticeViewModel>();
    const ItemModelPtr small = items.GetItemsByIndex(CorvantSmall).at(0);
    const ItemModelPtr medium = items.GetItemsByIndex(CorvantMedium).at(0);
    // The rest of the test watches these marks disappear. If they were not set to begin with, it
    // would pass without having shown anything, so it stops here.
    ASSERT_TRUE(small->IsNew && medium->IsNew);

    OpenGear();
    EXPECT_TRUE(player.Sees("equipment_page/gear/notiIcon"));
    // The notices count the types as the tabs do: 0 is the small tab that opened with the page, 1
    // the medium one.
    EXPECT_FALSE(notices.HasEquipmentNotice(0)) << "the tab on show clears its own dot";
    EXPECT_TRUE(notices.HasEquipmentNotice(1));
    // Silences what opening the page has started, so that the sound found below can only come from
    // the tap on the tab.
    Engine::Audio::StopAll();
    player.Tap(TypeTab(MasterData::FishType::Medium));
    EXPECT_TRUE(Engine::Audio::IsPlaying("fx_btn_tap")) << "a fish type's tab sounds once its list is drawn";
    EXPECT_FALSE(notices.HasEquipmentNotice(1));
    EXPECT_TRUE(player.Sees("equipment_page/gear/notiIcon"));
    EXPECT_TRUE(medium->IsNew) << "while the page is open";

    player.Back();
    player.SettleAtHome();
    // Leaving clears the medium rod, whose tab was chosen. The small one was on show from the
    // start and keeps its mark.
    EXPECT_FALSE(medium->IsNew);
    EXPECT_TRUE(small->IsNew);
}

TEST_F(GearJourney, TheUpgradePreviewEqualsTheResult) {
    const std::string popup = "equipment_enhancement_popup";
    StartInGear({"equip_new," + std::to_string(CorvantMedium), Add(TinKit, 8), Add(BrassKit)},
                MasterData::FishType::Medium);
    OpenUpgrade(0);
    // The figures without any material. They serve twice: to show that a withdrawn material leaves
    // no trace, and later as the "before" side of the success popup.
    const auto before = Stats("upgradeStatTexts");

    // The brass kit is of a higher grade than the rod. Taking it back leaves no trace.
    Pick(popup, 1);
    player.WaitFor("warningEquipUpgradeObj");
    Pick(popup, 1);
    EXPECT_EQ(Stats("upgradeStatTexts"), before);
    EXPECT_EQ(player.Text("equipmentExpText"), "0 / 40");
    EXPECT_FALSE(player.CanTap("equipUpgradeBtn"));
    EXPECT_EQ(ButtonColor("equipUpgradeBtn"), ColorHelper::DisabledColor);

    // The starting rod gives just the 40 that level 2 takes.
    Pick(popup, 0);
    // The rod's 40 fill the first level exactly, so the bar starts the next one at 0 of 50 with
    // nothing carried over.
    EXPECT_EQ(player.Text("equipmentExpText"), "0 / 50");
    EXPECT_EQ(ButtonColor("equipUpgradeBtn"), ColorHelper::RewardColor);
    player.Screenshot("equipment_upgrade_preview");
    const auto preview = Stats("upgradeStatTexts");
    EXPECT_NE(preview, before);
    // The gold that must be left afterwards. The number is read up to the first character that is
    // no digit, so this works for costs without a grouping comma, below 1,000.
    const int gold = Gold() - std::stoi(player.Text("equipUpgradeCostText"));
    player.Tap("equipUpgradeBtn");
    player.WaitForView("equipment_enhancement_success_popup");
    // A big hit shows its word and both its effects, an ordinary level its title alone.
    const bool bigHit = player.Sees("bigHitAni");
    // Whether a big hit comes is not fixed here, so the test accepts either and checks that the
    // popup's parts agree with one another.
    EXPECT_EQ(player.Sees("bigHitMainEffectObj"), bigHit);
    EXPECT_EQ(player.Sees("bigHitSubEffectObj"), bigHit);
    EXPECT_NE(player.Sees("titleTextObj"), bigHit);
    // The point of the test: the figures promised before the tap and those shown as the result are
    // the same texts.
    EXPECT_EQ(Stats("equipment_enhancement_success_popup/currentStatTexts"), preview);
    EXPECT_EQ(Stats("beforeStatTexts"), before);
    EXPECT_EQ(Gold(), gold);
    player.Wait(0.5f);
    player.Back();
    ReturnTo(popup);

    // Six of the eight tin kits fill the ladder.
    player.Tap("equipAutoSelectBtn");
    player.Wait(0.2f);
    player.Screenshot("equipment_auto_select");
    player.Tap("choiceBtn");
    player.WaitUntil([&] { return player.Text("equipmentExpText") == "MAX / MAX"; }, "the ladder to be full");
    // Choosing stops when the ladder is full, so two of the eight kits stay free. The screen and
    // the view model have to name the same number.
    EXPECT_EQ(player.FindAll("itemSelectObj").size(), 6u);
    EXPECT_EQ(Resolve<ItemViewModel>().SelectableNumberOfMaterials, 6);
    // With the ladder full, another tap on a cell is answered with a message, which has to be
    // closed before the upgrade can go on.
    Pick(popup, 0);
    player.WaitFor(Quoted(FromSystemMessage("SSE000000")));
    player.Tap("okButton");
    player.Tap("equipUpgradeBtn");
    player.Tap("okBtn");
    ReturnTo("message_popup");
    EXPECT_TRUE(player.SeesText(FromSystemMessage("SSC000012")));
    player.Tap("okButton");
    player.WaitForView("equipment_page");
    // At the highest level there is nothing left to upgrade, and the button for evolution stands
    // in place of the one for upgrading.
    player.WaitFor("usedEquipInfoVc/equipEvolutionBtn");
    EXPECT_FALSE(player.Sees("equipGradeBtn"));
}

TEST_F(GearJourney, EvolutionShowsTheTrueOutcomeHoweverSlowTheServerIs) {
    // Level 10 is the top of the ladder, which opens evolution, and the 20 pearls are exactly its
    // price.
    StartInGear({"equip_new," + std::to_string(CorvantMedium), Level(CorvantMedium, 10), "currency,WhitePearl,20"},
                MasterData::FishType::Medium);
    Pick("equipment_page", 0);
    player.Screenshot("equipment_info_evolvable");
    EXPECT_EQ(ButtonColor("equipEvolutionBtn"), ColorHelper::RewardColor);
    // The equipped gear's panel outlives its tab.
    player.Tap(TypeTab(MasterData::FishType::Large));
    player.Tap("equipEvolutionBtn");
    player.WaitForView("equipment_evolution_popup");

    // First the refusal: the failure must play, the popup must be usable again and the pearls must
    // stay as they were.
    server.RefuseNext(Packet::GearEvolvePacket::Id, Refused);
    player.Tap("evolutionBtn");
    player.WaitFor("failAni");
    player.Wait(1);
    player.Screenshot("equipment_evolution_failure");
    player.WaitUntilGone("failAni");
    // After a failure a message may or may not lie over the popup; it is closed just when it is
    // there.
    if (player.TopView() != "equipment_evolution_popup") player.Tap("okButton");
    player.WaitFor("mcDialogText/" + Quoted(LocalizeHelper::FromDescription("SDE_EVOLUTION_FAIL_4")));
    EXPECT_EQ(Pearls(), 20);

    // Now the slow answer. The player stops waiting for the server, or the frames would stand
    // still until the reply and there would be nothing to see in between. The back key pressed in
    // the middle must not close the popup.
    server.DelayNext(Packet::GearEvolvePacket::Id, 3000);
    player.WaitsForServer = false;
    player.Tap("evolutionBtn");
    player.Back();
    player.Wait(3);
    // The animation of the attempt has to go on for as long as the answer is missing, since
    // neither outcome may be shown before it is known.
    EXPECT_TRUE(player.Sees("evolIngAni"));
    player.Screenshot("equipment_evolution_try");
    // Back to ordinary waiting before the outcome is looked for.
    player.WaitsForServer = true;
    player.WaitFor("successAni");
    player.Wait(0.6f);
    player.Screenshot("equipment_evolution_burst");
    player.WaitForView("equipment_evolution_success_popup");
    // Two stars in the result's cell, and no pearls left: the price was taken once, for the
    // attempt that worked.
    EXPECT_EQ(player.FindAll("equipmentCellBase/StarAtlasImages").size(), 2u);
    EXPECT_FALSE(player.Sees("equipment_evolution_success_popup/noticeObj")) << "the set options' rule is the info's";
    EXPECT_EQ(Pearls(), 0);
    player.Tap("equipment_evolution_success_popup/closeButton");
    ReturnTo("equipment_page");
}

/// The medium rod evolves for gold.
class GoldPricedEvolution : protected ChangedFirst, public GearJourney {
protected:
    // Bases are built in the order they are listed, so the changed tables are already on disk when
    // GearJourney starts the server with their path. With the bases the other way round, the path
    // would be read before it exists.
    GoldPricedEvolution()
        : ChangedFirst(
              {{"Gear", CorvantMedium, "GradeUpCostType", "Gold"}, {"Gear", CorvantMedium, "GradeUpCost", "10"}}),
          GearJourney({.clock = QuietNoon(), .tables = tables.Path()}) {}
};

TEST_F(GoldPricedEvolution, TwentyPearlsDoNotPayForItButTenGoldDo) {
    StartInGear({"equip_new," + std::to_string(CorvantMedium), Level(CorvantMedium, 10), "currency,WhitePearl,20",
                 "currency,Gold,0"},
                MasterData::FishType::Medium);
    // Returns the raw text of the price, because its colour code tells whether the player can
    // afford it. It is used with no gold and again with ten.
    const auto openPopup = [&] {
        Pick("equipment_page", 0);
        player.Tap("equipEvolutionBtn");
        player.WaitForView("equipment_evolution_popup");
        return player.WaitFor("evolCostText")->GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_THAT(openPopup(), HasSubstr(ColorHelper::NotEnoughCode));
    const auto* costIcon = player.Find("evolCostIcon")->GetComponent<Engine::Image>();
    // The sprite arrives after the popup does; its name can be read once it is there.
    player.WaitUntil([&] { return costIcon->GetSprite() != nullptr; }, "the cost's icon");
    EXPECT_THAT(costIcon->GetSprite()->Name, HasSubstr(CurrencyTool::GetIconName(MasterData::CurrencyType::Gold)))
        << "the cost shows the gold it is priced in";
    // Empties the log, so that the check below sees just what the tap on the button sends.
    server.TakeRequests();
    player.Tap("evolutionBtn");
    player.Wait(0.5f);
    EXPECT_FALSE(player.Sees("evolIngAni"));
    EXPECT_THAT(server.TakeRequests(), Not(Contains(Packet::GearEvolvePacket::Id))) << "nothing is sent";

    server.Prepare({"currency,Gold,10"});
    player.Restart();
    OpenGear();
    player.Tap("typeTab[1]");
    EXPECT_THAT(openPopup(), HasSubstr(ColorHelper::EnoughCode));
    player.Tap("evolutionBtn");
    // The evolution may succeed or fail. Either one proves that ten gold were accepted, which is
    // all that is asked here.
    player.WaitUntil([&] { return player.Sees("successAni") || player.Sees("failAni"); }, "the outcome");
    EXPECT_THAT(server.TakeRequests(), Contains(Packet::GearEvolvePacket::Id));
    // The pearls that would have paid for it under the usual tables are untouched.
    EXPECT_EQ(Pearls(), 20);
}

TEST_F(GearJourney, SellingPaysForAtMostTenAtATime) {
    const std::string popup = "equipment_sell_popup";
    StartInGear({Add(CorvantLarge, 11), Add(CorvantLarge + 1)}, MasterData::FishType::Large);
    // Taken before the sale; the gold and the places in use are later compared with these.
    const int gold = Gold(), owned = Owned();
    player.Tap("equipSaleBtn");
    player.WaitForView(popup);
    const int listed = Listed(popup);
    // The last cell holds the single rod of the better kind, worth 400 and flagged by a warning.
    // Its index is kept as listed - 1 and used again further down.
    Pick(popup, listed - 1);
    EXPECT_EQ(player.Text("goldText"), "400");
    EXPECT_TRUE(player.Sees("warningEquipUpgradeObj"));
    EXPECT_EQ(ButtonColor("sellBtn"), ColorHelper::RewardColor);

    player.Tap(popup + "/selectStarTypeBtn");
    player.Wait(0.2f);
    player.Screenshot("equipment_filter");
    // Choosing a filter that matches nothing also drops the selection made before it, and the sale
    // is shut again.
    player.Tap("dropdownToggles[5]");
    player.WaitFor(Quoted(FromUI("SUI000568")));
    EXPECT_EQ(player.Text("sellEquipCnt"), "(0)");
    EXPECT_FALSE(player.CanTap("sellBtn"));
    EXPECT_EQ(ButtonColor("sellBtn"), ColorHelper::DisabledColor);

    player.Tap("equipAutoSelectBtn");
    player.Tap("categoryToggles[1]");
    // The first tap takes the grade out and leaves nothing to choose from; the second puts it
    // back, and the choice can be confirmed.
    player.Tap("gradeToggles[0]");
    EXPECT_FALSE(player.CanTap("choiceBtn"));
    EXPECT_EQ(ButtonColor("choiceBtn"), ColorHelper::DisabledColor);
    player.Tap("gradeToggles[0]");
    EXPECT_EQ(ButtonColor("choiceBtn"), ColorHelper::ConfirmColor);
    player.Tap("choiceBtn");
    // Eleven rods would fit the choice, but it stops at ten. One more pick by hand is refused with
    // a message and leaves the selection alone.
    EXPECT_EQ(player.Text("sellEquipCnt"), "(10)");
    Pick(popup, listed - 1);
    player.WaitFor(Quoted(FromSystemMessage("SSE000021")));
    player.Tap("okButton");
    player.WaitForView(popup);
    player.Wait(0.4f);
    player.Screenshot("equipment_sell_selection");
    player.Tap("sellBtn");
    player.WaitFor("sellEquipCnt/'(0)'");
    // Ten rods at 100 each.
    EXPECT_EQ(Gold(), gold + 1000);
    EXPECT_EQ(Owned(), owned - 10);

    player.Back();
    player.WaitForView("equipment_page");
    player.WaitFor("equipment_page/gear");
    EXPECT_EQ(Listed("equipment_page"), listed - 10);
    Pick("equipment_page", 0);
    player.WaitFor("equipMountingBtn");
}

TEST_F(GearJourney, AFullInventoryLeadsToExpansion) {
    // A full bag keeps the player from starting a fight, and 45 pearls pay for two steps of
    // expansion but not for three.
    Start({"fill_inventory", "currency,WhitePearl,45"});
    player.Tap("campaignButton");
    player.Tap("readyButton");
    player.Tap("startButton");
    player.WaitForView("equipment_expansion_popup");
    EXPECT_FALSE(player.CanTap("decreaseInvenBtn"));
    // Marks the point from which sounds are counted, just ahead of the first step.
    const int sounds = Audio::PlayCount();
    player.Tap("increaseInvenBtn");
    player.Tap("increaseInvenBtn");
    // The popup opens at the first step, where it cannot go lower. Two taps lead to the third
    // step, at 75.
    EXPECT_EQ(player.Text("costText"), "75");
    // Seventeen steps cost 1020, grouped as every amount of gold is.
    for (int step = 3; step < 17; ++step) player.Tap("increaseInvenBtn");
    EXPECT_EQ(player.Text("costText"), "1,020");
    // Fourteen taps up and fourteen down come back to the same price, so the steps leave nothing
    // behind.
    for (int step = 17; step > 3; --step) player.Tap("decreaseInvenBtn");
    EXPECT_THAT(Audio::PlayedSince(sounds), IsEmpty()) << "the steps are chosen in silence";
    EXPECT_EQ(player.Text("costText"), "75");
    // 75 is more than the 45 owned: the message says so, and the popup stays for another try.
    player.Tap("confirmButton");
    player.WaitFor(Quoted(FromSystemMessage("SSE000006")));
    player.Wait(0.5f);
    player.Back();
    player.Tap("decreaseInvenBtn");
    // At the second step the bag would grow from 30 to 40 places, which is the gain of 10 named in
    // the message below.
    EXPECT_EQ(player.Text("currentEquipText"), "30 / 40");
    player.Tap("confirmButton");
    player.WaitFor(Quoted(Engine::Format(FromSystemMessage("SSC000071"), 10)));
    EXPECT_NE(player.TopView(), "equipment_expansion_popup") << "the popup closes before it tells the gain";
    EXPECT_EQ(Pearls(), 0);

    player.Tap("equipmentChangeButton");
    EXPECT_EQ(player.Text("equipInvenCntText"), "30 / 40");
    player.Tap(TypeTab(MasterData::FishType::Small));
    player.Wait(3);
    player.Screenshot("equipment_page_full");
}

/// Opens the draw's popup as the shop does after a purchase.
void Reveal(int shopIndex, const std::vector<int>& gear) {
    // Only shows the cards: the gear listed here is not added to the bag. The shop model goes
    // along so that the popup can buy the same product again.
    std::vector<RewardModel> rewards;
    for (const int index : gear) rewards.emplace_back(index, 1, MasterData::RewardType::Gear);
    const auto product =
        std::make_shared<ShopModel>(ShopTabCategory::Gear, MasterData::Shop::Manager.GetItemByIndex(shopIndex));
    FlowNavigationHelper::PushPopup(Popup::EquipmentGacha, {{"reward_list", rewards}, {"shopModel", product}});
}

void WaitForFaces(GamePlayer& player, std::size_t count) {
    // Waits for exactly this many open cards, so it has to be asked while that number can still be
    // reached. A long opening is allowed for.
    player.WaitUntil([&] { return player.FindAll("cardFace").size() == count; }, "the cards to turn", 40);
}

class GearDraw : public GearJourney {
protected:
    // The member hides the free function of the same name, hence the qualified call.
    void WaitForFaces(std::size_t count) { Testing::WaitForFaces(player, count); }
};

TEST_F(GearDraw, CardsOpenByTapOrAllAtOnceAndADrawCanBeRepeated) {
    constexpr int TackleCrate = 11100403;
    // Enough for one further draw of ten and not for a second, which the refused purchase near the
    // end relies on.
    Start({"currency,WhitePearl,950"});
    const int owned = Owned();
    Reveal(TackleCrate, {CorvantSmall, CorvantLarge + 2, WolfSmall, TinKit});
    player.Tap("card[1]/readyButtons");
    WaitForFaces(1);
    // With three cards still closed the back key must not leave the popup, and neither button that
    // would lead away is offered.
    player.Back();
    EXPECT_FALSE(player.Sees("DrawAgainButton") || player.Sees("equipment_gacha_popup/closeButton"));
    player.Wait(0.5f);
    player.Screenshot("equipment_gacha_closed");

    // Cards that are still waiting for their turn must not reach into the next draw.
    player.Tap("OpenAtOnceButton");
    player.Tap("DrawAgainButton");
    player.Tap("okButton");
    player.WaitFor("purchaseTenAni");
    // The cards and the open-all button are there at once, under the purchase's animation.
    EXPECT_EQ(player.FindAll("readyButtons").size(), 10u);
    EXPECT_TRUE(player.Sees("OpenAtOnceButton"));
    player.Wait(4);
    // Four seconds are time enough for a leftover opening of the first draw to strike. Ten cards
    // still waiting show that none did.
    EXPECT_EQ(player.FindAll("readyButtons").size(), 10u);
    // The first four cards were only shown; the ten of the purchase are the ones that count as
    // owned.
    EXPECT_EQ(Owned(), owned + 10);
    player.Tap("OpenAtOnceButton");
    WaitForFaces(10);
    player.Wait(3);
    player.Screenshot("equipment_gacha_open");

    player.Tap("DrawAgainButton");
    player.WaitFor(Quoted(FromSystemMessage("SSE000040")));
    player.Tap("okButton");
    player.Tap("card[0]/cellButton");
    player.WaitForView("equipment_info_popup");
    player.Wait(0.5f);
    // What the draw holds is up to the server, so the name may be that of any of the four harbour
    // rods.
    EXPECT_THAT(player.Text("mineEquipmentInfo/equipNameText"),
                ::testing::AnyOf(FromName("SNA_GEAR_HARBOUR_SMALL"), FromName("SNA_GEAR_HARBOUR_MEDIUM"),
                                 FromName("SNA_GEAR_HARBOUR_LARGE"), FromName("SNA_GEAR_HARBOUR_SPECIAL")));
    player.Screenshot("equipment_info_popup");
}

TEST_F(GearDraw, ASingleCardOpensByItselfAndAFullBagLeadsToTheGearPage) {
    constexpr int TackleBox = 11100401;
    // The bag is full from the start, but the first card still opens, since showing it adds
    // nothing. It is the second draw that needs room and leads to the gear page.
    Start({"fill_inventory"});
    Reveal(TackleBox, {CorvantSmall});
    WaitForFaces(1);
    EXPECT_FALSE(player.Sees("OpenAtOnceButton"));
    player.Wait(0.4f);
    player.Screenshot("equipment_gacha_single");
    player.Tap("DrawAgainButton");
    player.Tap("okButton");
    player.WaitForView("equipment_page");
}

/// The tackle box is sold as a package that mails two kinds of bait beside the box, as a product may.
class MailingDraw : public ::testing::Test {
protected:
    static constexpr int TackleBox = 11100401, BaitPackage = 11100302;

    MailingDraw() { player.SetClockToServers(); }

    // The order of these members matters: the tables are written first, the server starts with
    // their path, and the player connects to that server.
    ChangedTables tables{{{"Shop", TackleBox, "ProductType", "PackageAndBox"},
                          {"Shop", TackleBox, "PackageIndex", std::to_string(BaitPackage)}}};
    ServerProcess server{{.clock = QuietNoon(), .tables = tables.Path()}};
    GamePlayer player{server};
};

TEST_F(MailingDraw, ADrawAgainOfOneCardHidesCloseUntilThePurchaseHasPlayedAndFilesItsMailsOnce) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "currency,Gold,100000"});
    MailViewModel& mail = Resolve<MailViewModel>();
    Reveal(TackleBox, {CorvantSmall});
    WaitForFaces(player, 1);
    // Counted after the first reveal and before the purchase, so the difference is what the
    // purchase has mailed.
    const int before = mail.TotalMailCount();
    player.Tap("DrawAgainButton");
    player.Tap("okButton");
    // The purchase plays again over an unopened card: the popup may not be left yet, and one card is never opened all
    // at once.
    player.WaitFor("purchaseOneAni");
    EXPECT_FALSE(player.Sees("equipment_gacha_popup/closeButton"));
    EXPECT_FALSE(player.Sees("DrawAgainButton") || player.Sees("OpenAtOnceButton"));
    WaitForFaces(player, 1);
    player.WaitFor("equipment_gacha_popup/closeButton");
    EXPECT_TRUE(player.Sees("DrawAgainButton"));
    player.WaitUntil([&] { return mail.TotalMailCount() != before; }, "the mails of the purchase");
    // The wait above ends with the first change of the count. The extra second lets a second
    // filing of the same mails show itself, which would make four instead of two.
    player.Wait(1);
    EXPECT_EQ(mail.TotalMailCount(), before + 2);
}

TEST(GearDrawTiming, AHighGradeHoldsUpTheNextCardAndOpenCardsAreSkipped) {
    std::vector<EquipGachaList> cards{
        {.grade = 5, .isOpen = true}, {.grade = 2}, {.grade = 4}, {.grade = 2}, {.grade = 2}};
    StaggerOpening(cards);
    // The open card keeps 0, and its grade 5 holds up nobody. The first closed card starts at 0.1.
    // A card of grade 2 delays the next by 0.5, giving 0.6, the one of grade 4 by 2.7, giving 3.3,
    // and another of grade 2 leads to 3.8. The pause thus depends on the card before, not on the
    // one that opens.
    const std::array expected{0.f, 0.1f, 0.6f, 3.3f, 3.8f};
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_FLOAT_EQ(cards[i].delaySec, expected[i]) << i;
}

}  // namespace
}  // namespace Testing
