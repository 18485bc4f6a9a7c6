// Every screen that taps lead to, in the language and on the screen of the run: LUREWICK_JOURNEY_LOCALE and
// LUREWICK_JOURNEY_SCREEN choose them, and scripts/crawl runs every language on every shape.

#include <numeric>

#include "BaseFrame/Utility/TextExtension.h"
#include "app/common/FlowNavigationHelper.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "engine/host/Screen.h"
#include "tests/journeys/crawl/Crawler.h"

namespace Testing {
namespace {

using Lurewick::Popup;

/// The views that the crawl does not reach, each with the reason; the journeys of the label named reach them. A view
/// that the crawl reaches after all is to leave this list.
constexpr struct {
    const char* View;
    const char* Why;
} NotByTapping[]{
    // Before the home page, or for a new player only.
    {"logo_page", "the first scene, before anything takes a tap (startup)"},
    {"terms_popup", "the title asks a new device once (startup)"},
    {"platform_login_popup", "the title's sign-in, before the home page (startup, social)"},
    {"asset_bundle_download_popup", "the title's first download on a new device (startup)"},
    {"maintenance_popup", "only while the server is down for maintenance (startup)"},
    {"loading_guide_popup", "the tips of a slow start (startup)"},
    {"dev_login_popup", "a developer's sign-in (startup)"},
    {"tutorial_intro_page", "a new player's tutorial (startup, tutorial)"},
    {"fighting_tutorial_page", "a new player's tutorial (tutorial)"},
    {"cheat_popup", "the developer's cheat screen (dev)"},
    // Nothing opens these: they have no template.
    {"create_nickname_popup", "no template, and nothing opens it"},
    {"fish_collection_reward_list_popup", "no template, and nothing opens it"},
    {"reward_result_popup", "no template, and nothing opens it"},
    // The crawl plays no fight: what a fight's end brings.
    {"fishing_failure_popup", "a lost fish (fight, whole)"},
    {"broadcast_round_result_popup", "a round's end (broadcast, whole)"},
    {"broadcast_round_failure_popup", "a round without a star (broadcast, whole)"},
    {"cooperation_round_result_popup", "a cooperation round's end (modes)"},
    {"continuity_fishing_page", "a round cleared with the continuity switch on (broadcast)"},
    {"continuity_fishing_result_popup", "a continuity run's end (broadcast)"},
    {"continuity_fishing_complete_popup", "a continuity run's end (broadcast)"},
    {"level_up_popup", "the experience of a catch (modes, startup, whole)"},
    {"rate_popup", "a good result (broadcast, startup, whole)"},
    {"recommend_event_popup", "an offer after a level gained (shop)"},
    {"mission_notification_popup", "a mission done in a fight (tutorial, gear, whole)"},
    {"tournament_reward_popup", "a tournament's end (modes)"},
    {"ticket_buy_popup", "tournament tickets spent in fights (modes)"},
    {"fighting_match_page", "matchmaking against other players (match)"},
    {"match_loading_page", "matchmaking against other players (match)"},
    // What a wait, a growing supporter or gear, or a cooking guest brings.
    {"training_complete_popup", "a training's hours have passed (rewards)"},
    {"supporter_change_popup", "a supporter seated beside others (supporters)"},
    {"supporter_upgrade_result_popup", "a supporter's upgrade with enough experience (supporters)"},
    {"supporter_unlock_direction_popup", "a supporter won (broadcast, rewards, supporters)"},
    {"equipment_enhancement_success_popup", "gear enhanced with materials (gear)"},
    {"equipment_evolution_popup", "gear at its top level (gear)"},
    {"equipment_evolution_success_popup", "gear at its top level (gear)"},
    {"recipe_popup", "a guest at the cooking table (supporters)"},
    {"recipe_upgrade_result_popup", "a recipe cooked often enough (supporters)"},
    {"cooking_ads_popup", "a guest at the cooking table (supporters)"},
};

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

class Crawl : public Journey {};

TEST_F(Crawl, ReachesEveryScreenAndLeavesItAgain) {
    player.PhotographsViews = false;
    // As the whole-game journeys prepare it, with the modes open; and with something in each place that shows it.
    player.StartAt(Page::Home, {"clear_rounds,5", "treasure_box,11200001", "treasure_box,11200003",
                                "send_post,Currency,10100002,700", "send_post,Consumable,10600203,1",
                                "event,AttendTime,1", "event,EpisodeReward,1", "stat_points,1", "friends,3,2",
                                "guest_book_entries,3", "buff_items,10600101,2", "supporter,Pro1,3",
                                "recipe,10800001,0", "material,10700002,1", "finish_tutorial_missions",
                                "currency,Gold,900000", "currency,WhitePearl,90000", "currency,BlackPearl,9000"});
    const std::string run = RunName();
    Crawler crawler(player, "crawl/" + run);
    crawler.Crawl();

    std::cout << run << ": " << crawler.Views().size() << " views, " << crawler.ControlsTapped() << " controls, "
              << crawler.Findings().size() << " findings, " << crawler.Restarts() << " restarts\n";
    for (const auto& [view, path] : crawler.Views()) std::cout << "  " << view << ": " << path << "\n";
    for (const std::string& finding : crawler.Findings()) std::cout << "  finding " << finding << "\n";

    for (const std::string& view : Templates()) {
        const auto* unreached = std::ranges::find(NotByTapping, view, [](const auto& entry) { return entry.View; });
        const bool listed = unreached != std::end(NotByTapping);
        if (crawler.Views().contains(view) && listed) {
            std::cout << "  " << view
                      << " is reached after all, and may leave the list of views that the crawl does not reach\n";
        } else if (!crawler.Views().contains(view)) {
            EXPECT_TRUE(listed) << view
                                << " is neither reached nor listed with the reason why the crawl does not reach it";
        }
    }
}

}  // namespace
}  // namespace Testing
