// Every screen that taps lead to, in the language and on the screen of the run: LUREWICK_JOURNEY_LOCALE and
// LUREWICK_JOURNEY_SCREEN choose them, and scripts/crawl runs every language on every shape.

#include <filesystem>
#include <numeric>

#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/AccountTables.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "engine/host/Screen.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/LocalizeHelper.h"
#include "tests/journeys/broadcast/BroadcastJourney.h"
#include "tests/journeys/crawl/Crawler.h"
#include "tests/support/game/Angler.h"

namespace Testing {
namespace {

using Lurewick::Popup;

/// The views that the crawl does not reach, each with the reason; the journeys of the label named open them. A view
/// that the crawl reaches after all is to leave this list.
constexpr struct {
    const char* View;
    const char* Why;
} NotByTapping[]{
    {"logo_page", "the first scene, gone before anything takes a tap (startup)"},
    {"terms_popup",
     "shown as the title's own privacy_terms_popup on a Korean device, which the Korean crawls reach, or "
     "gdpr_terms_popup on a European one, which the English crawls start on a new device with (startup)"},
    // A developer's.
    {"dev_login_popup", "a developer's sign-in (startup)"},
    {"cheat_popup", "the developer's cheat screen (dev)"},
    // Nothing in play opens these.
    {"recommend_event_popup", "nothing in play opens it; only the journeys push it (shop)"},
    {"create_nickname_popup", "no template, and nothing opens it"},
    {"fish_collection_reward_list_popup", "no template, and nothing opens it"},
    {"reward_result_popup", "no template, and nothing opens it"},
};

/// The views that only the stages reach; the crawl from the home page leaves them to the stages, which leave it the
/// rest.
constexpr std::array<std::string_view, 27> ByStages{"asset_bundle_download_popup",
                                                    "broadcast_round_failure_popup",
                                                    "broadcast_round_result_popup",
                                                    "continuity_fishing_complete_popup",
                                                    "continuity_fishing_page",
                                                    "continuity_fishing_result_popup",
                                                    "cooking_ads_popup",
                                                    "cooperation_round_result_popup",
                                                    "equipment_enhancement_success_popup",
                                                    "equipment_evolution_popup",
                                                    "equipment_evolution_success_popup",
                                                    "fighting_match_page",
                                                    "fighting_tutorial_page",
                                                    "fishing_failure_popup",
                                                    "level_up_popup",
                                                    "loading_guide_popup",
                                                    "maintenance_popup",
                                                    "match_loading_page",
                                                    "mission_notification_popup",
                                                    "platform_login_popup",
                                                    "rate_popup",
                                                    "supporter_change_popup",
                                                    "supporter_unlock_direction_popup",
                                                    "ticket_buy_popup",
                                                    "tournament_reward_popup",
                                                    "training_complete_popup",
                                                    "tutorial_intro_page"};

/// The views that the crawl from the home page meets only on its way back, and leaves to the stages: the fights, which
/// it leaves at once, and the shop's offer after a round.
constexpr std::array<std::string_view, 6> PassedFromHome{
    "fighting_broadcast_page",          "fighting_pause_popup",     "fighting_cooperation_page",
    "fighting_cooperation_pause_popup", "fighting_tournament_page", "inapp_recommend_popup"};

/// Such as "en-16x9": the language and the shape of the screen.
std::string RunName() {
    const glm::ivec2 size = Engine::Screen::PixelSize();
    const int common = std::gcd(size.x, size.y);
    return Engine::Settings::GetString("device.locale").substr(0, 2) + "-" + std::to_string(size.x / common) + "x" +
           std::to_string(size.y / common);
}

std::vector<std::string> Templates() {
    std::vector<std::string> names;
    for (const Page page : Engine::EnumValues<Page>()) {
        if (page != Page::None) names.push_back(Lurewick::FlowNavigationHelper::ToPageTemplateName(page));
    }
    for (const Popup popup : Engine::EnumValues<Popup>()) {
        if (popup != Popup::None) names.push_back(BaseFrame::CamelToSnakeCase(Engine::EnumName(popup)) + "_popup");
    }
    return names;
}

class Crawl : public Journey {
protected:
    /// The longest that the start of the game takes under the sanitizers.
    static constexpr float StartUpSeconds = 60;

    /// With one guest at the cooking table, as a player who invited one before.
    void InviteAGuest() {
        OpenCooking();
        player.WaitUntil([&] { return player.CanTap("inviteButton"); }, "the table's intro to end");
        player.Tap("inviteButton");
        player.WaitForView("invite_popup");
        player.Tap("supporterList/cellButton[0]");
        player.Tap("invite_popup/inviteButton");
        player.WaitForView("cooking_page");
        player.Tap("homeButton");
        player.WaitForView("home_page");
    }

    /// What a wait that has passed, a fight's end or a tournament's brings: each is played once, or, where it costs
    /// little, again for each control.
    void AddStages(Crawler& crawler) {
        crawler.AddStage(
            "a training under way",
            [&] {
                player.Tap("menuButton");
                player.Tap("trainingButton");
                player.WaitForView("training_page");
                player.Settle();
                // One under way or done is there to finish; otherwise one is started.
                if (player.CanTap("accelerationButton") || player.CanTap("completeButton")) return;
                player.Tap("trainingStatusDetailCells[0]/actionButton");
                player.Tap("training_progress_popup/confirmButton");
                player.WaitFor("accelerationButton");
            },
            true);
        // Before any round is played again.
        crawler.AddStage("a continuity run under way", [&] { StartAContinuityRun(); });
        crawler.AddStage("a continuity run finished at once", [&] {
            StartAContinuityRun();
            player.Tap("continuity_fishing_page/completeButton");
            player.Tap("actionButton");
            player.WaitForView("continuity_fishing_complete_popup");
        });
        crawler.AddStage("a star reward that brings a supporter", [&] {
            player.Tap("campaignButton");
            player.WaitForView("broadcast_page");
            player.TapText(Lurewick::LocalizeHelper::FromName("SNA_EPISODE_GULL_ROCK"));
            player.Tap("broadcastStarRewardCells[1]/rewardButton");
            player.Tap("receive_reward_popup/okButton");
            player.WaitForView("supporter_unlock_direction_popup");
        });
        crawler.AddStage("a supporter to seat in a bought pro slot", [&] {
            player.Tap("menuButton");
            player.Tap("supporterButton");
            player.WaitForView("supporter_page");
            player.Tap("SlotExpandText");
            player.Tap("consume_currency_popup/priceLabel");
            player.WaitForView("supporter_page");
            player.Tap("EmptyIconImage");
            player.WaitForView("supporter_change_popup");
        });
        crawler.AddStage("a fish that took the bait and went", [&] {
            EnterARound();
            angler.Cast();
            player.WaitForView("fishing_failure_popup", 60);
        });
        crawler.AddStage("a round with a catch played to its end, and a level gained", [&] {
            // Close enough to the third level that the round reaches it, and with it the request for a rating.
            constexpr int Second = 2;
            const auto* row = MasterData::Account::Manager.Find(
                [](const MasterData::Account* level) { return level->Level == Second; });
            server.Prepare({"edit_exp," + std::to_string(row->AccrueExp + row->NextExp - 1)});
            player.Restart();
            EnterARound();
            PlayToTheEnd(crawler, "broadcast_round_result_popup", true);
        });
        crawler.AddStage("a round without a catch played to its end", [&] {
            EnterARound();
            PlayToTheEnd(crawler, "broadcast_round_failure_popup", false);
        });
        crawler.AddStage("a cooperation round played to its end", [&] {
            player.Tap("cooperationButton");
            player.WaitForView("cooperation_page");
            player.Tap("cooperation_page/readyButton");
            player.WaitForView("cooperation_ready_page");
            player.Tap("cooperation_ready_page/startButton");
            player.WaitForView("fighting_cooperation_page");
            PlayToTheEnd(crawler, "cooperation_round_result_popup", true);
        });
        crawler.AddStage("a match played to its end", [&] {
            // A short match, so that a whole one fits in the crawl.
            constexpr int MatchSeconds = 25, Slowest = 60;
            server.Set("server.match_seconds", std::to_string(MatchSeconds));
            player.Tap("matchButton");
            player.WaitForView("match_ready_page");
            player.Tap("match_ready_page/startButton");
            for (const char* view : {"match_waiting_popup", "match_loading_page"}) {
                player.WaitForView(view, Slowest);
                crawler.Notice();
            }
            // The fight is photographed at its end, on the podium.
            player.WaitForView("fighting_match_page", Slowest);
            try {
                angler.CatchFish();
            } catch (const DriverFailure&) {
                // It got away, or the clock ran out under the line; the podium comes all the same.
            }
            player.WaitFor("exitButton", MatchSeconds + Slowest);
        });
        // Played again for each control, since the recipes and the advertisement each close it.
        crawler.AddStage(
            "the recipes during a break after a meal",
            [&] {
                server.Prepare({"food_gift,Mc2"});
                player.Restart();
                OpenCooking();
                player.WaitFor("breakGroup");
                player.Tap("recipeButton");
                player.WaitForView("cooking_ads_popup");
            },
            true);
        crawler.AddStage("a tournament without tickets", [&] {
            server.Prepare({"currency,TournamentEnergy,0", "currency,TournamentEnergyFree,0"});
            player.Restart();
            EnterTheTournament();
            player.Tap("tournament_page/readyButton");
            player.WaitForView("tournament_ready_page");
            player.Tap("tournament_ready_page/startButton");
            player.WaitForView("ticket_buy_popup");
        });
        crawler.AddStage("a tournament that ended", [&] {
            server.Prepare({"tournament_catch,1", "tournament_state,SemiFinal"});
            player.Restart();
            // The first visit tells the player how far they came; the next hands out the reward.
            for (int visit = 0; visit < 2 && player.TopView() != "tournament_reward_popup"; ++visit) {
                if (visit > 0) {
                    for (int step = 0; step < 4 && player.TopView() != "home_page"; ++step) {
                        player.Back();
                        player.Wait(1);
                    }
                }
                player.Tap("tournamentButton");
                player.WaitForView("tournament_summary_popup");
                player.Tap("tournament_summary_popup/readyButton");
                player.Wait(3);
            }
            player.WaitForView("tournament_reward_popup");
        });
        crawler.AddStage(
            "a rod to enhance",
            [&] {
                OpenGear();
                player.Tap("showEquipment");
                player.Tap("usedEquipInfoVc/equipGradeBtn");
                player.WaitForView("equipment_enhancement_popup");
                player.Settle();
                // The first visit's guide lies over it.
                if (player.CanTap("equipment_enhancement_popup/blindBtn"))
                    player.Tap("equipment_enhancement_popup/blindBtn");
            },
            true);
        crawler.AddStage("a rod about to evolve", [&] {
            ShowARodAtItsTopLevel();
            player.Tap("usedEquipInfoVc/equipEvolutionBtn");
            player.WaitForView("equipment_evolution_popup");
        });
        // Last, since the new device signs in to an account of its own: a new player's.
        crawler.AddStage("a start on a new device while the server is down", [&] {
            server.PrepareNewAccounts({});
            player.Close();
            for (const auto& entry : std::filesystem::directory_iterator(player.DataFolder())) {
                if (entry.path().filename() != "guide.json") std::filesystem::remove_all(entry.path());
            }
            server.Set("server.maintenance", "true");
            server.Set("server.maintenance_time", "2027-03-01 04:00:00,2027-03-01 06:30:00");
            // An English device is a European one, which asks for consent, as a Korean one asks its own terms.
            if (Engine::Settings::GetString("device.locale") == "en_US")
                Engine::Settings::Set("device.locale", "en_IE");
            player.Launch();
            player.WaitForView("maintenance_popup", StartUpSeconds);
            crawler.Notice();
            server.Set("server.maintenance", "false");
            player.Tap("maintenance_popup/closeButton");
            AnswerTheTitle(crawler);
            // The tutorial has no way out: it is seen as far as its first fight, and then the account skips it.
            player.Tap("title_page/playButton");
            player.WaitForView("tutorial_intro_page", StartUpSeconds);
            constexpr float Longest = 60, Step = 0.5f;
            for (float seconds = 0; seconds < Longest && player.TopView() != "fighting_tutorial_page";
                 seconds += Step) {
                crawler.Notice();
                if (player.CanTap("continueButton")) player.Tap("continueButton");
                player.Wait(Step);
            }
            player.WaitForView("fighting_tutorial_page", 0);
            // Its picture is of the coach's first word, past the bare sea and the captain's welcome.
            for (float seconds = 0; seconds < Longest && !player.Sees("mediumScriptLabel"); seconds += Step) {
                if (player.CanTap("continueButton")) player.Tap("continueButton");
                player.Wait(Step);
            }
            player.Settle();
            crawler.Notice();
            server.Prepare({"skip_tutorial", "attended", "no_events"});
            player.Restart();
        });
    }

    /// As a new player does: through the terms, the sign-in and the download, with a look at the tips while the game
    /// loads, until the play button is there.
    void AnswerTheTitle(Crawler& crawler) {
        constexpr std::array Questions{"privacyPoliceDetail/confirmToggle", "privacyReadAndAgreeButton",
                                       "guestLoginButton", "downloadButton", "guideButton"};
        const auto isAsked = [&](const char* button) { return player.CanTap(button); };
        for (bool tips = false;;) {
            player.WaitUntil([&] { return player.CanTap("playButton") || std::ranges::any_of(Questions, isAsked); },
                             "the title", StartUpSeconds);
            crawler.Notice();
            auto question = std::ranges::find_if(Questions, isAsked);
            if (tips && question != std::end(Questions) && std::string_view(*question) == "guideButton") {
                question = std::end(Questions);
            }
            if (question == std::end(Questions)) {
                if (player.CanTap("playButton")) return;
                player.Wait(0.25f);
                continue;
            }
            player.Tap(*question);
            if (std::string_view(*question) == "guideButton") {
                tips = true;
                player.WaitForView("loading_guide_popup");
                crawler.Notice();
                continue;
            }
            if (std::string_view(*question) == Questions[0]) {
                player.Tap("termsServiceDetail/confirmToggle");
                player.Tap("confirmButton");
            }
            player.WaitUntilGone(*question);
        }
    }

    /// A new rod, at the top level of its grade, in the panel of the gear in use.
    void ShowARodAtItsTopLevel() {
        constexpr int MediumRod = 10500221, TopLevel = 10;
        server.Prepare({"equip_new," + std::to_string(MediumRod),
                        "gear_level," + std::to_string(MediumRod) + "," + std::to_string(TopLevel)});
        player.Restart();
        OpenGear();
        player.Tap("showEquipment");
        player.WaitFor("usedEquipInfoVc/equipEvolutionBtn");
    }
    void OpenGear() {
        player.Tap("menuButton");
        player.Tap("inventoryButton");
        player.WaitForView("equipment_page");
    }
    void OpenCooking() {
        player.Tap("menuButton");
        player.Tap("cookingButton");
        player.WaitForView("cooking_page");
    }
    void EnterARound() {
        player.Tap("campaignButton");
        player.WaitForView("broadcast_page");
        player.Tap("readyButton");
        player.WaitForView("fishing_ready_page");
        StartRound(player);
    }
    void EnterTheTournament() {
        player.Tap("tournamentButton");
        player.WaitForView("tournament_summary_popup");
        player.Tap("tournament_summary_popup/readyButton");
        player.WaitForView("tournament_page");
    }
    void StartAContinuityRun() {
        player.Tap("campaignButton");
        player.WaitUntil([&] { return player.Sees("broadcast_page") || player.Sees("continuity_fishing_page"); },
                         "the rounds or the run");
        if (player.Sees("continuity_fishing_page")) return;
        // The first episode, whose rounds are perfect, by its name in the run's language.
        player.TapText(Lurewick::LocalizeHelper::FromName("SNA_EPISODE_GULL_ROCK"));
        player.Tap("readyButton");
        player.WaitForView("fishing_ready_page");
        player.Tap("continuityToggle");
        player.Tap("fishing_ready_page/startButton");
        player.WaitForView("continuity_fishing_page");
    }

    /// Plays the fight on top as a sensible person does, one catch or none, runs down its clock and goes through its
    /// ceremony and what comes after, photographing each view on the way, until the view named is on top.
    void PlayToTheEnd(Crawler& crawler, const std::string& end, bool catches) {
        constexpr float Longest = 240, Step = 0.25f;
        constexpr std::string_view FailureGuide = "broadcast_round_failure_popup";
        const std::vector<std::string> onward{
            "level_up_popup/closeButton",    "rate_popup/closeButton", "mission_notification_popup/confirmButton",
            "receive_reward_popup/okButton", "continueButton",         "rouletteController/startButton",
            "dialogueObj/continueButton",    "confirmRewardButton"};
        // What comes over the result, such as a level gained, comes within this.
        constexpr float Stays = 2;
        bool fished = !catches, clockRunDown = false;
        for (float seconds = 0, onTop = 0; seconds < Longest; seconds += Step) {
            // The result is photographed once its ceremony is over; what comes before it, as it comes.
            if (player.TopView() != end) crawler.Notice();
            onTop = player.TopView() == end ? onTop + Step : 0;
            if (onTop >= Stays) return;
            const auto button = std::ranges::find_if(onward, [&](const auto& way) { return player.CanTap(way); });
            if (button != onward.end()) {
                player.Tap(*button);
            } else if (end != FailureGuide && player.TopView() == FailureGuide) {
                // A round that won no star, with a catch or without, shows its guide over the result first.
                player.Back();
            } else if (!fished && angler.CanCast()) {
                fished = true;
                try {
                    angler.CatchFish();
                } catch (const DriverFailure&) {
                    // It got away; the round's end comes all the same.
                }
            } else if (fished && !clockRunDown && player.CanTap("pauseButton")) {
                clockRunDown = true;
                Resolve<Lurewick::Fighting::FightingPlayTimerController>().SetCheatTimeOver();
            }
            player.Wait(Step);
        }
        player.WaitForView(end, 0);  // fails, and says what is in the way
    }

    /// As the whole-game journeys prepare it, with the modes open; and with something in each place that shows it.
    void Prepare() {
        player.PhotographsViews = false;
        // Materials to enhance gear with, a supporter with experience enough for the next level, a recipe cooked often
        // enough to improve, food in the fridge, and energy for the fights of the stages.
        constexpr int TinKit = 10500921;
        player.StartAt(Page::Home, {"clear_rounds,5",
                                    "treasure_box,11200001",
                                    "treasure_box,11200003",
                                    "send_post,Currency,10100002,700",
                                    "send_post,Consumable,10600203,1",
                                    "event,AttendTime,1",
                                    "event,EpisodeReward,1",
                                    "stat_points,9",
                                    "friends,3,2",
                                    "guest_book_entries,3",
                                    "buff_items,10600101,2",
                                    "supporter,Pro1,3",
                                    "supporter,Mc2,4",
                                    "recipe,10800001,100000",
                                    "stock_fridge,20",
                                    "material,10700002,1",
                                    "add_item," + std::to_string(TinKit) + ",8",
                                    "finish_tutorial_missions",
                                    "currency,Gold,900000",
                                    "currency,WhitePearl,90000",
                                    "currency,BlackPearl,9000",
                                    "currency,Energy,500"});
        server.Prepare(
            {"supporter_exp,Mc2," + std::to_string(Resolve<Lurewick::SupporterViewModel>().GetEquipMc()->TargetExp)});
        player.Restart();
        InviteAGuest();
    }

    /// The figures of the run, which scripts/crawl prints, and every view with the taps that first led there.
    static void Report(const Crawler& crawler, const std::string& part) {
        std::cout << RunName() << " " << part << ": " << crawler.Views().size() << " views, "
                  << crawler.ControlsTapped() << " controls, " << crawler.Findings().size() << " findings, "
                  << crawler.Restarts() << " restarts\n";
        for (const auto& [view, path] : crawler.Views()) std::cout << "  " << view << ": " << path << "\n";
        for (const std::string& finding : crawler.Findings()) std::cout << "  finding " << finding << "\n";
    }

    Angler angler{player};
};

TEST_F(Crawl, ReachesEveryScreenFromHome) {
    Prepare();
    Crawler crawler(player, "crawl/" + RunName());
    crawler.CrawlFromHome();
    Report(crawler, "from home");

    for (const std::string& view : Templates()) {
        const bool staged = std::ranges::count(ByStages, view) > 0;
        const auto* unreached = std::ranges::find(NotByTapping, view, [](const auto& entry) { return entry.View; });
        const bool listed = unreached != std::end(NotByTapping);
        if (crawler.Views().contains(view) && (listed || staged)) {
            std::cout << "  " << view << " is reached from the home page after all, and may leave its list\n";
        } else if (!crawler.Views().contains(view)) {
            EXPECT_TRUE(listed || staged)
                << view
                << " is neither reached nor listed with the stages or with the reason why the crawl does not "
                   "reach it";
        }
    }
}

TEST_F(Crawl, PlaysEveryStage) {
    Prepare();
    Crawler crawler(player, "crawl/" + RunName());
    AddStages(crawler);
    std::set<std::string> photographed, crawled;
    for (const std::string& view : Templates()) {
        const bool listed = std::ranges::any_of(NotByTapping, [&](const auto& entry) { return view == entry.View; });
        if (listed || std::ranges::count(ByStages, view)) continue;
        photographed.insert(view);
        if (!std::ranges::count(PassedFromHome, view)) crawled.insert(view);
    }
    crawler.CrawlStages(photographed, crawled);
    Report(crawler, "stages");
    for (const std::string_view view : ByStages) {
        EXPECT_TRUE(crawler.Views().contains(std::string(view))) << view << " is no longer reached by the stages";
    }
}

}  // namespace
}  // namespace Testing
