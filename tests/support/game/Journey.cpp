/*
 * Runs the whole game in the test's process against a ServerProcess, with settings, data folder
 * and clocks turned to the test's own. StartAt sends the commands for new accounts first and then
 * launches the game and taps through the title, since an account is prepared only as it is made.
 * While the game steps, BeforeStep moves the realtime clock with each frame and the server's
 * battles with every sixth. The overrides of Driver tell it when a view is still moving or not yet
 * complete. ChangedTables stands apart: it swaps edited tables in for the game's.
 */
#include "tests/support/game/Journey.h"

#include <thread>

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/FileHelper.h"
#include "BaseFrame/Views/ViewControllerEffector.h"
#include "MasterData/Enums.h"
#include "MasterData/TsvTableData.h"
#include "app/Application.h"
#include "engine/assets/Template.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "engine/host/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "kit/Bundles.h"
#include "net/zentrel/runtime/Clocks.h"
#include "online/NetworkService.h"
#include "state/match/RealtimeMatchController.h"

namespace Testing {
namespace {

using namespace Engine;

constexpr float StartUpSeconds = 60;
constexpr float QuietSeconds = 1.5f;
constexpr int BattleStepMilliseconds = 100;
// At sixty frames a second six frames last 100 ms, so the server's battles keep pace with the
// game.
constexpr int FramesInBattleStep = 6;

bool IsFightPage(const std::string& view) { return view.starts_with("fighting_") && view.ends_with("_page"); }

/// The realtime client's clock, which moves with the frames.
std::atomic<int64_t> frameTicks = Zentrel::DateTime::UnixEpochTicks;

/// A run of the journeys that looks at every view in another language or on another screen sets these, such as
/// LUREWICK_JOURNEY_LOCALE=ko_KR and LUREWICK_JOURNEY_SCREEN=1024x768. Tests that pick their own still do.
std::string FromEnvironment(const char* name, const std::string& otherwise) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return value && *value ? value : otherwise;
}

void ShapeTheScreen() {
    int width = 0, height = 0;
    // Both numbers must be read: "1024" alone, or no value, leaves the screen as it is.
    if (std::sscanf(FromEnvironment("LUREWICK_JOURNEY_SCREEN", "").c_str(), "%dx%d", &width, &height) == 2)
        Screen::SetPixelSize(width, height);
}

}  // namespace

std::string Stretch(std::string_view words) {
    std::string_view longest;
    std::size_t start = 0;
    const auto take = [&](std::size_t end) {
        // The first of two equally long stretches wins. The check of end against start also guards
        // substr: after a tag that never closes, start lies one past the end of the words.
        if (end > start && end - start > longest.size()) longest = TrimView(words.substr(start, end - start));
    };
    for (std::size_t at = 0; at < words.size(); ++at) {
        const char c = words[at];
        // Tables write a line break as a backslash and an "n", two characters that are both
        // skipped.
        const bool escape = c == '\\' && at + 1 < words.size() && words[at + 1] == 'n';
        if (c != '\n' && c != '{' && c != '<' && !escape) continue;
        take(at);
        const char closing = c == '{' ? '}' : c == '<' ? '>' : '\0';
        // Jumps to the closing bracket, so that nothing inside it counts as text. In "Hello {0},
        // welcome back" the brace at 6 yields "Hello", the scan goes on after the bracket at 8,
        // and ", welcome back" wins as the longer one.
        at = closing ? std::min(words.find(closing, at), words.size()) : at + (escape ? 1 : 0);
        start = at + 1;
    }
    take(words.size());
    return std::string(longest);
}

GamePlayer::GamePlayer(ServerProcess& server) : _server(server) {
    Files::SetDataFolder(DataFolder());
    Settings::Set("management.url", server.Url());
    Settings::Set("management.probe_url", server.Url() + "/Service/Check");
    Settings::Set("device.locale", FromEnvironment("LUREWICK_JOURNEY_LOCALE", "en_US"));
    Random::Seed(1);
    Zentrel::SystemClock::SetSource([] { return frameTicks.load(); });
}

GamePlayer::~GamePlayer() {
    // The game ends first, while the settings and clocks it runs on still stand.
    Close();
    Settings::Reset();
    WallClock::Reset();
    Zentrel::SystemClock::SetSource(nullptr);
}

void GamePlayer::BeforeStep() {
    using Session = Lurewick::RealtimeMatchController;
    Driver::BeforeStep();
    frameTicks += Zentrel::SystemClock::FromSeconds(Runtime::FrameSeconds);
    const auto state = _runtime && Session::HasInstance() ? Session::Instance().GetState() : Session::State::None;
    // Without a match under way the battles' clock is left alone, for the first AdvanceBattles
    // takes it over for good.
    if (state == Session::State::None || state == Session::State::Failed) return;
    // A handshake takes real time, which the frames must not outrun.
    if (state < Session::State::MatchingWait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (Time::FrameCount() % FramesInBattleStep != 0) return;
    try {
        _server.AdvanceBattles(BattleStepMilliseconds);
    } catch (const std::runtime_error&) {
        // The test has stopped the server, as the game is about to find out.
    }
}

std::string GamePlayer::WhatMoves() const {
    using BaseFrame::TreeNavigation;
    if (!_runtime || !TreeNavigation::HasInstance()) return Driver::WhatMoves();
    const TreeNavigation& navigation = TreeNavigation::Instance();
    if (navigation.IsInTransition()) return "the navigation, between two screens";
    if (navigation.IsTouchLocked()) return "the navigation, which holds off touches";
    if (navigation.IsWaitingForNetwork()) return "an answer of the server";
    return Driver::WhatMoves();
}

bool GamePlayer::NeverRests(const GameObject& object) const {
    // Goes from the object outwards, so the nearest match decides: a notice inside a fight page is
    // met before the page and still has to come to rest.
    for (const Transform* above = object.GetTransform(); above; above = above->Parent()) {
        // The notices slide in over the fight, and a picture waits for them.
        if (HasId(*above->GetGameObject(), "notificationController")) return false;
        if (IsFightPage(above->GetGameObject()->Name())) return true;
    }
    return false;
}

bool GamePlayer::IsAboveTheBlur(const std::string& popup) const {
    const auto* blur = Engine::Scenes::FindComponent<BaseFrame::BlurEffector>();
    const Engine::GameObject* above = Engine::Scenes::Find("popupViewGroup");
    if (!blur || !blur->IsActivated() || !above) return false;
    // Only direct children of the group count, so an element of the same name deeper within a
    // popup does not.
    return std::ranges::any_of(above->GetTransform()->Children(), [&](const Engine::Transform* child) {
        return child->GetGameObject()->Name() == popup && child->GetGameObject()->IsActiveSelf();
    });
}

bool GamePlayer::IsComplete(const std::string& view) const {
    // A fight page comes up as the bare sea and its opening panel slides over it; then its states bring the
    // interface in, popping in.
    if (!IsFightPage(view)) return true;
    constexpr std::int64_t FramesToPopIn = 60;
    if (!Sees(view + "/digitalNumObj") || Sees(view + "/challenge")) {
        // Losing the interface, or finding the opening panel over it, starts the count again. If
        // the interface is first seen at frame 500, the page is complete from frame 560.
        _interfaceSince = {};
        return false;
    }
    if (_interfaceSince.first != view) _interfaceSince = {view, Time::FrameCount()};
    return Time::FrameCount() - _interfaceSince.second >= FramesToPopIn;
}

// How many frames a fight's opening takes depends on how soon the servers answer, which a busy machine delays by
// many: its page waits for its clock, never for a count of frames. The tutorial's fight has neither an opening
// panel nor a clock.
bool GamePlayer::MayPhotographIncomplete(const std::string& view) const {
    return !IsFightPage(view) || view == "fighting_tutorial_page";
}

void GamePlayer::Launch(const std::string& scene) {
    _runtime.emplace();
    ShapeTheScreen();
    Lurewick::Application::Start(scene);
}

void GamePlayer::Close() { _runtime.reset(); }

void GamePlayer::WaitForWords(const std::function<std::string()>& words, float seconds) {
    // The words are fetched again at each look, but the description of a failure is built once,
    // from the words as they read when the wait began.
    WaitUntil([&] { return Sees(Showing(words())); }, "the words " + Showing(words()) + " to show", seconds);
}

void GamePlayer::StartAt(Page page, const Commands& commands) {
    Commands all =
        page == Page::Home ? Commands{"skip_tutorial", "nickname,Angler", "attended", "no_events"} : Commands{};
    // The caller's commands come after the standard ones, which only Home has; for other pages
    // they are the whole list.
    all.insert(all.end(), commands.begin(), commands.end());
    _server.PrepareNewAccounts(all);
    if (page == Page::Home && !SeesGuides) MarkGuidesAsSeen();
    PlayTo(page);
}

void GamePlayer::Restart(Page page) {
    // The data folder belongs to this object and not to the runtime, so the game that starts next
    // finds the same player's files.
    Close();
    PlayTo(page);
}

void GamePlayer::MarkGuidesAsSeen() {
    Lurewick::Bundle::GuideBundle seen;
    // Lists every location by its enum name. It must be saved before the launch for the game to
    // start with it.
    for (const auto place : EnumValues<Lurewick::MasterData::LocationType>()) {
        seen.CheckedPageNameList.push_back(EnumName(place));
    }
    BaseFrame::FileHelper::Save("guide.json", seen);
}

void GamePlayer::PlayTo(Page page) {
    // The start-up journeys photograph these screens; all others only pass through them.
    const bool photographs = std::exchange(PhotographsViews, false);
    // Restores the switch on every way out, the early returns and the exceptions included.
    const Finally restore([&] { PhotographsViews = photographs; });
    Launch();
    ReachPlayButton();
    if (page == Page::Title) return;
    Tap("playButton");
    if (page == Page::Home) return SettleAtHome();
    if (page != Page::TutorialIntro) throw std::invalid_argument("a journey taps its own way to " + EnumName(page));
    WaitForView("tutorial_intro_page", StartUpSeconds);
}

namespace {
/// What a Korean device's title asks to agree to first.
constexpr std::string_view KoreanTerms = "privacyPoliceDetail/confirmToggle";
}  // namespace

void GamePlayer::AgreeToKoreanTerms() {
    Tap(std::string(KoreanTerms));
    Tap("termsServiceDetail/confirmToggle");
    Tap("confirmButton");
}

void GamePlayer::ReachPlayButton() {
    // In order of precedence: when several can be tapped, the first is answered. The data() of
    // KoreanTerms ends in a null, as it views a whole literal.
    constexpr std::array Questions{KoreanTerms.data(), "privacyReadAndAgreeButton", "guestLoginButton",
                                   "downloadButton"};
    const auto isAsked = [this](const char* button) { return CanTap(button); };
    while (true) {
        WaitUntil([&] { return CanTap("playButton") || std::ranges::any_of(Questions, isAsked); }, "the title",
                  StartUpSeconds);
        const auto question = std::ranges::find_if(Questions, isAsked);
        // No question is left, so it was the play button that ended the wait. An open question is
        // answered even if the play button can be tapped already.
        if (question == Questions.end()) return;
        if (*question == KoreanTerms)
            AgreeToKoreanTerms();
        else
            Tap(*question);
        // Until the answered question has gone it could still be tapped, and the next round would
        // answer it twice.
        WaitUntilGone(*question);
    }
}

void GamePlayer::SignInAs(const std::string& name, Commands commands) {
    // The standard commands go in front of the caller's. They must reach the server before the
    // login below, which may make the account.
    commands.insert(commands.begin(),
                    {"skip_tutorial", "finish_tutorial_missions", "attended", "no_events", "nickname," + name});
    _server.PrepareNewAccounts(commands);
    // A Korean device asks for the terms again once the last account has left.
    const std::string terms(KoreanTerms);
    WaitUntil([&] { return CanTap("googlePlayLoginButton") || CanTap(terms); }, "the sign-in", StartUpSeconds);
    if (CanTap(terms)) AgreeToKoreanTerms();
    Tap("googlePlayLoginButton");
    Type("accountNameInput", name);
    Tap("sheetConfirmButton");
    WaitUntilGone("platform_login_popup");
    ReachPlayButton();
    Tap("playButton");
    SettleAtHome();
}

void GamePlayer::SettleAtHome() {
    constexpr int MostPopups = 12;
    WaitFor("home_page", StartUpSeconds);
    for (int closed = 0; closed < MostPopups; ++closed) {
        // Popups may open one after another, so the home page counts as quiet only if it is still
        // on top after the whole pause.
        Wait(QuietSeconds);
        if (TopView() == "home_page") return;
        Back();
    }
    WaitForView("home_page");
}

bool GamePlayer::CatchFadingIn(const std::string& view) {
    const auto fade = [&]() -> float {
        const GameObject* root = Find(view);
        const auto* effector = root ? root->GetComponentInChildren<BaseFrame::ViewControllerEffector>() : nullptr;
        // A view that is missing or has no effector reads as 0, not yet begun, so the wait goes
        // on.
        return effector ? effector->GetComponent<CanvasGroup>()->Alpha() : 0;
    };
    WaitUntil([&] { return fade() > 0; }, view + " to begin to show");
    // False means the view was already fully shown at the first look that found it.
    return fade() < 1;
}

void GamePlayer::AdvanceClock(TimeSpan span) {
    _server.AdvanceClock(span);
    WallClock::Advance(span);
}

// Moves the device by the difference: with the server at 12:00 and the device at 09:30, it goes
// forward by two and a half hours.
void GamePlayer::SetClockToServers() { WallClock::Advance(_server.Now() - Lurewick::NetworkService::Now()); }

ChangedTables::ChangedTables(const std::vector<Cell>& cells) {
    std::filesystem::copy(Files::ProjectRoot() / "content" / "tables", Path());
    for (const Cell& cell : cells) {
        const std::filesystem::path file = Path() / (cell.table + ".txt");
        // Each cell reads its file afresh, so several changes to one table add up.
        std::vector<std::string> lines = Split(Files::Read(file), '\n');
        const std::vector<std::string> columns = Split(lines.at(0), '\t');
        const auto column = std::ranges::find(columns, cell.column);
        if (column == columns.end()) throw std::invalid_argument(cell.table + " has no column " + cell.column);
        // The tab belongs to the search: index 5 must not find the row of 50.
        const auto row = std::ranges::find_if(
            lines, [&](const std::string& line) { return line.starts_with(std::to_string(cell.index) + "\t"); });
        if (row == lines.end()) throw std::invalid_argument(cell.table + " has no row " + std::to_string(cell.index));
        std::vector<std::string> values = Split(*row, '\t');
        values.at(column - columns.begin()) = cell.value;
        *row = Join(values, "\t");
        Files::WriteAtomic(file, Join(lines, "\n"));
    }
    // Drops tables loaded earlier, so that the changed ones take their place.
    Lurewick::MasterData::TsvTableData::Unload();
    Lurewick::MasterData::TsvTableData::EnsureLoaded(Path());
}

// The next game of this process reads the game's own tables again.
ChangedTables::~ChangedTables() { Lurewick::MasterData::TsvTableData::Unload(); }

}  // namespace Testing
