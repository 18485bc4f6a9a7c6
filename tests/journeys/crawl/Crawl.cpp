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

/// The views that no tap of a player's leads to, each with the reason. A view that the crawl reaches after all is to
/// leave this list.
constexpr struct {
    const char* View;
    const char* Why;
} NotByTapping[]{
    {"logo_page", "the first scene, before anything takes a tap"},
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
                                "recipe,10800001,0", "material,10700002,1", "finish_tutorial_missions"});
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
        if (crawler.Views().contains(view)) {
            EXPECT_FALSE(listed) << view << " is reached, and is to leave the list of views that no tap leads to";
        } else {
            EXPECT_TRUE(listed) << view << " is neither reached nor listed with the reason why no tap leads to it";
        }
    }
}

}  // namespace
}  // namespace Testing
