/*
 * Plays whole rounds in the running game, from the ready page through catches, the podium, the
 * roulette and the result, and on to a retry, another round or home. The fixture's steps follow
 * that order and each leaves the game where the next begins. A round with a star passes the wheel,
 * while one without a star, or one whose completion was refused, goes from the podium to the
 * result and its advice. Refusals are queued before the action that sends the request. The last
 * test takes the same loop through a small Japanese screen.
 */
#include "BaseFrame/UI/Images.h"
#include "MasterData/RewardTables.h"
#include "engine/core/Format.h"
#include "engine/core/Settings.h"
#include "engine/host/Screen.h"
#include "engine/ui/Text.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/LocalizeHelper.h"
#include "modes/result/AwardsCeremony.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "tests/journeys/broadcast/BroadcastJourney.h"
#include "tests/support/game/Angler.h"

namespace Testing {
namespace {

// Holds the steps of a round. EnterRound starts from the broadcast page, catches follow, and
// RunDownTheClock ends the fight. FinishWithAStar joins the steps from there to the result's
// buttons for a round that has won a star.
class RoundJourney : public BroadcastJourney {
protected:
    static constexpr const char* ResultPopup = "broadcast_round_result_popup";

    void EnterRound() {
        GetReady();
        StartRound(player);
    }
    /// Up to the overlay's buttons.
    void LandFish() {
        // The angler plays the catch, and the wait then ends when the overlay's button can be
        // used. No popup is expected on the way, so one that comes up fails the test.
        angler.CatchFish();
        Await("fighting_broadcast_page/continueButton");
    }
    void CatchAndGoOn() {
        LandFish();
        player.Tap("fighting_broadcast_page/continueButton");
    }
    /// Spares the journey three minutes of waiting.
    void RunDownTheClock() {
        // The pause button can be used again once the catch's overlay has made way for the next
        // cast; the time is ended from that state.
        player.WaitUntil([&] { return player.CanTap("pauseButton"); }, "the next cast");
        Resolve<Fighting::FightingPlayTimerController>().SetCheatTimeOver();
        player.WaitFor("awardsCeremony");
    }

    // Spins the wheel and checks three things against each other: the sector that lights up, the
    // prize that the server chose, and the name in the reward popup.
    void SpinRoulette() {
        Await("rouletteController/startButton");
        player.Tap("rouletteController/startButton");
        player.WaitFor("effectObj");
        player.Wait(0.7f);
        player.Screenshot("roulette");

        // The prize's index comes from the state filled by the server's answer. Its group holds
        // the prizes of the whole wheel, in the order of the sectors.
        const auto* prize = MasterData::Reward::Manager.GetItemByIndex(Campaign().RewardBox.RouletteRewardIndex);
        const auto group = MasterData::TableExtension::GetItemsByGroupId(MasterData::Reward::Manager, prize->GroupId);
        const Transform* sector = player.Find("effectObj")->GetTransform()->Parent();
        // Turns the sector's place among its siblings into a place in the group: the third prize
        // is at position 2, so its sector must be sibling 4.
        EXPECT_EQ(sector->SiblingIndex() - FirstSector, std::ranges::find(group, prize) - group.begin());
        // The height of the sector's up direction is the cosine of its tilt. With 8 prizes a
        // sector reaches 22.5 degrees to either side, so the value must be at least 0.924, less a
        // small margin for rounding.
        EXPECT_GE(sector->Up().y, std::cos(glm::pi<float>() / group.size()) - 0.001f) << "it must lie under the pin";

        player.WaitForView("receive_reward_popup");
        EXPECT_EQ(player.Text("receive_reward_popup/itemNameLabel"),
                  ItemSpriteHelper::GetRewardIconSprite(prize->Type, prize->ItemIndex)->ItemName);
        Acknowledge("receive_reward_popup");
    }
    /// Through the popups that the result brings up by itself.
    void OpenResult(std::multiset<std::string> popups = {}) {
        // No popup is expected before the podium's button. Those passed in belong to the result
        // and are awaited after it has opened.
        Await("confirmRewardButton");
        player.Screenshot("podium");
        // The iris that closes on the podium closes on the player's head, in the upper part of the figure.
        const Rect figure =
            player.Find("userPodiumCellController/npcRect")->GetComponent<RectTransform>()->ScreenRect();
        // The point that the iris closes on, as the ceremony itself reports it, to be compared
        // with the figure as drawn.
        const Vector3 head =
            player.Find("awardsCeremony")->GetComponent<AwardsCeremonyController>()->GetPlayerPosition();
        EXPECT_TRUE(figure.Contains(Vector2(head)));
        // The head must lie more than an eighth of the figure's height above its middle: over 50
        // for a figure 400 high.
        EXPECT_GT(head.y, figure.Center().y + figure.Size().y / 8);
        player.Tap("confirmRewardButton");
        player.WaitForView(ResultPopup);
        Await("retryButton", std::move(popups));
    }
    // For rounds with a star only. Without one no wheel comes, and the wait for its start button
    // would fail.
    void FinishWithAStar(std::multiset<std::string> popups = {}) {
        RunDownTheClock();
        SpinRoulette();
        OpenResult(std::move(popups));
    }

    static EpisodeViewModel& Campaign() { return Resolve<EpisodeViewModel>(); }

    /// The wheel's ground and the sectors' template come before it.
    static constexpr int FirstSector = 2;
    // Works the controls through the fixture's player, which belongs to the base class and is
    // therefore built before it.
    Angler angler{player};
};

TEST_F(RoundJourney, StarOpensTheNextRoundAndTheLoopGoesRound) {
    // The experience is set so that the first round's result brings a level up, which
    // FinishWithAStar is told to expect further down. The second round expects none, so another
    // popup there would fail.
    Start({"goal_fish_only", "edit_exp,90"});
    const int energy = Me().Energy().Value();
    EnterRound();
    EXPECT_EQ(Me().Energy().Value(), energy - 3);
    LandFish();
    player.Screenshot("catch");
    EXPECT_TRUE(player.Sees("targetFishStampTween"));
    EXPECT_TRUE(player.Sees("newRecordAnim"));
    // The first fish of a new account is its own record, so both labels must show the same length.
    EXPECT_EQ(player.Text("fishBestRecord/lengthLabel"), player.Text("lengthText"));
    // The day of the record, written as the player's language writes a short date.
    const Engine::DateTime recorded = Campaign().RewardBox.MyFishingRecord->last_update_date;
    EXPECT_EQ(player.Text("fishBestRecord/recordDateLabel"),
              Engine::Format(LocalizeHelper::FromUI("RECORD_DATE"), recorded.Year(), recorded.Month(), recorded.Day()));
    const std::string gold = player.Text("totalGoldText");
    // After a single catch, the round's total and the gain of that catch are the same sum.
    EXPECT_EQ(player.Text("resultGoldText"), "+ " + gold);
    player.Tap("fighting_broadcast_page/continueButton");
    FinishWithAStar({"level_up_popup"});
    player.Screenshot("broadcast_round_result_popup_counted");
    EXPECT_EQ(player.FindAll("supporterEventBonusIcons").size(), 1u)
        << "the event's bonus on Theo alone, not on the empty seats";
    // Theo's gain is counted up; an empty seat keeps its "+0" and counts nobody else's gain.
    const std::size_t seats = player.FindAll("supporterExpLabels").size();
    EXPECT_EQ(seats, player.FindAll("supporterCellBase").size()) << "a gain under every seat";
    EXPECT_NE(player.Text("supporterExpLabels[0]"), "+0");
    for (std::size_t seat = 1; seat < seats; ++seat)
        EXPECT_EQ(player.Text("supporterExpLabels[" + std::to_string(seat) + "]"), "+0") << "seat " << seat;
    // One fish wins the badge and two of the stars, but not the one for three fish.
    for (int row = 0; row < 4; ++row) {
        const std::string condition = "episodeResultCondition[" + std::to_string(row) + "]";
        // Row 2, the third condition, is the one that stays unmet. Its icon, its base and its text
        // must all show that, and the other three rows the opposite.
        const bool reached = row != 2;
        EXPECT_EQ(player.Find(condition + "/IconImage")->GetComponent<Image>()->GetColor(),
                  reached ? Color::White() : Color::Black())
            << condition;
        EXPECT_EQ(player.Find(condition)->GetComponent<AtlasImage>()->SpriteName(),
                  reached ? "ListBase_Clear_h50" : "ListBase_Fail_h50");
        EXPECT_EQ(player.Find(condition + "/ConditionText")->GetComponent<Text>()->GetColor(),
                  reached ? Color::Hex(0xF6C61C) : Color(1, 1, 1, 0.5f));
    }

    // Taken anew, since the level up and the rewards may have changed the energy since the start.
    // A retry goes into the fight without the ready page and costs 3 again.
    const int before = Me().Energy().Value();
    player.Tap("retryButton");
    player.WaitUntilGone(ResultPopup);
    EXPECT_EQ(Me().Energy().Value(), before - 3);
    CatchAndGoOn();
    FinishWithAStar();
    // The second round also has one catch and must show the first round's sum. A total running on
    // from round to round would show more.
    EXPECT_EQ(player.Text("goldLabel"), gold) << "only this round's fish count";

    // The second round has another wheel.
    player.Tap("selectRoundButton");
    player.WaitForView("broadcast_page");
    player.Tap("round2");
    EnterRound();
    CatchAndGoOn();
    CatchAndGoOn();
    FinishWithAStar();
    player.Tap(std::string(ResultPopup) + "/homeButton");
    player.SettleAtHome();

    ExpectServerAgrees();
    OpenCampaign();
    EXPECT_EQ(player.Text("broadcast_page/roundText"), Engine::Format(LocalizeHelper::FromUI("SUI000034"), 3));
    // Rounds 1 and 2 are cleared and 3 is open, which leaves two of the five locked.
    EXPECT_EQ(player.FindAll("lockedImage").size(), 2u);
}

TEST_F(RoundJourney, RefusedCompletionGrantsNothingAndARefusedRetryStays) {
    Start({"goal_fish_only"});
    EnterRound();
    CatchAndGoOn();
    // Taken after the round was entered, so its energy is already spent. The comparison at the end
    // therefore also shows that the refused retry cost nothing.
    const auto before = Balances();
    // Queued before the clock runs out, because the completion is sent as the round ends.
    server.RefuseNext(Packet::EpisodeCompletePacket::Id, HarmlessError);
    RunDownTheClock();
    // The server recorded nothing, so the play is no clear and the advice comes.
    OpenResult({"broadcast_round_failure_popup"});
    // A fish was landed, but its gold is paid by the completion, and that was refused. No wheel
    // came either, so SpinRoulette is left out.
    EXPECT_EQ(player.Text("goldLabel"), "0");
    EXPECT_FALSE(player.Sees("selectRoundButton"));

    server.RefuseNext(Packet::EpisodeBeginPacket::Id, HarmlessError);
    player.Tap("retryButton");
    player.Wait(3);
    EXPECT_TRUE(player.CanTap("retryButton"));
    EXPECT_EQ(Balances(), before);
    ExpectServerAgrees();
}

// No fish is caught, so no star is won. The steps after the podium are taken by hand, because
// OpenResult would close the advice before its guide could be opened.
TEST_F(RoundJourney, RoundWithoutAStarOffersAdviceUntilThatIsDismissed) {
    Start();
    EnterRound();
    RunDownTheClock();
    Await("confirmRewardButton");
    player.Tap("confirmRewardButton");
    player.WaitForView("broadcast_round_failure_popup");
    player.Tap("guideButtons[1]");
    player.Screenshot("broadcast_round_failure_popup_guide");
    EXPECT_EQ(player.Text("guideLabel"), LocalizeHelper::FromDescription("SDE_FAIL POPUP_3"));
    player.Tap("commonGuideObj/backButton");
    // Dismisses the advice for later rounds as well. The second round ends just as poorly, but its
    // result must stay on top.
    player.Tap("neverSeeAgainForDayBtn");

    player.Tap("retryButton");
    player.WaitUntilGone(ResultPopup);
    RunDownTheClock();
    Await("confirmRewardButton");
    player.Tap("confirmRewardButton");
    player.WaitUntil([&] { return player.CanTap("retryButton"); }, "the result's buttons");
    // Gives the advice time to come up, so that finding the result on top means it was held back
    // and not merely late.
    player.Wait(1);
    EXPECT_EQ(player.TopView(), ResultPopup);
}

TEST_F(RoundJourney, CatchGoesOnAfterARefusedReportOrARefusedKeep) {
    Start({"goal_fish_only"});
    EnterRound();
    LandFish();
    // The first attempt to keep the fish is refused. The overlay must stay usable, and the same
    // button must work on the second tap.
    server.RefuseNext(Packet::EpisodeHoldFishPacket::Id, HarmlessError);
    player.Tap("saveMaterialButton");
    player.Wait(1);
    EXPECT_TRUE(player.CanTap("fighting_broadcast_page/continueButton"));
    player.Tap("saveMaterialButton");
    player.WaitFor("'" + LocalizeHelper::FromSystemMessage("SSC000069") + "'");

    // Queued before the catch, as landing a fish is what sends the report.
    server.RefuseNext(Packet::EpisodeSuccessPacket::Id, HarmlessError);
    LandFish();
    // The one fish kept is the first. The second has no report behind it, so it shows no gold and
    // no record, yet the round goes on.
    EXPECT_EQ(player.Text("saveMaterialCountLabel"), "(1/3)");
    EXPECT_EQ(player.Text("resultGoldText"), "+ 0");
    EXPECT_EQ(player.Text("fishBestRecord/lengthLabel"), "-");
}

// Four cleared rounds leave the first episode's last one to play. Its first clear adds a dialogue
// on the podium and a badge scene before the result, and it opens the next episode.
TEST_F(RoundJourney, FirstClearOfALastRoundGetsAFinaleAndItsBadge) {
    Start({"clear_rounds,4", "goal_fish_only", "equip_new,10500634", "level,20"});
    EnterRound();
    while (!Campaign().Analytics.IsClear()) CatchAndGoOn();
    RunDownTheClock();
    player.WaitFor("subtitleImage");
    player.Wait(1);
    player.Screenshot("podium_finale");
    // Taps through however many lines the dialogue has. The half second lets the next line appear,
    // or the dialogue go, before the loop looks again.
    while (player.Sees("dialogueObj")) {
        player.Tap("dialogueObj/continueButton");
        player.Wait(0.5f);
    }
    SpinRoulette();
    // OpenResult is not used, since the badge scene comes between the podium and the result's
    // buttons.
    player.Tap("confirmRewardButton");
    player.WaitFor("badgeAcquireLabel");
    player.Wait(0.6f);
    player.Screenshot("gold_badge");
    Await("selectRoundButton");
    player.Tap("selectRoundButton");
    player.WaitForView("broadcast_page");
    EXPECT_TRUE(player.Sees("newNotiObj"));
    // Ends when the badge's reward can be claimed, which shows that the badge reached the
    // broadcast page.
    Await("broadcastGoldBadgeRewardDetail/rewardButton");
}

// A screenshot fails the test for each text that does not fit.
TEST_F(RoundJourney, TheLoopFitsANarrowJapaneseScreen) {
    // Waits a second after a view has opened, so that its picture, and the check of its texts, are
    // not taken during a transition.
    const auto look = [&](const std::string& view) {
        player.WaitForView(view);
        player.Wait(1);
        player.Screenshot("ja_" + view);
    };
    // Set before Start, so that the game comes up in Japanese from its first page.
    Settings::Set("device.locale", "ja_JP");
    player.PhotographsViews = false;
    Start({"goal_fish_only"});
    Screen::SetPixelSize(1024, 768);
    look("broadcast_page");
    player.Tap("infoButton");
    look("broadcast_round_info_popup");
    player.Tap("roundfishCollectionCell[0]");
    look("fish_collection_detail_popup");
    player.Tap("fish_collection_detail_popup/closeButton");
    player.Tap("broadcast_round_info_popup/closeButton");
    player.Tap("readyButton");
    look("fishing_ready_page");
    player.Tap("startButton");
    player.Tap("episode_direction_page/skipButton");
    LandFish();
    look("fighting_broadcast_page");
    player.Tap("fighting_broadcast_page/continueButton");
    RunDownTheClock();
    // The wheel and the podium are passed by hand, because SpinRoulette and OpenResult take their
    // pictures under names without the ja prefix.
    Await("rouletteController/startButton");
    player.Tap("rouletteController/startButton");
    player.Screenshot("ja_roulette");
    Acknowledge("receive_reward_popup");
    Await("confirmRewardButton");
    player.Screenshot("ja_podium");
    player.Tap("confirmRewardButton");
    Await("retryButton");
    look(ResultPopup);
}

}  // namespace
}  // namespace Testing
