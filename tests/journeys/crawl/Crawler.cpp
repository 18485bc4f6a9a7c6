#include "tests/journeys/crawl/Crawler.h"

#include <chrono>

#include "BaseFrame/Views/ViewController.h"
#include "engine/assets/Localization.h"
#include "engine/async/Time.h"
#include "engine/core/Text.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"

namespace Testing {
namespace {

using namespace Engine;

/// How long a tap's consequences take at least to show: a server's answer, a popup that follows a short delay.
constexpr float AfterTap = 0.4f;
/// Such as a page's entrance, during which it takes no touches.
constexpr float LongestSettling = 6;
/// Ways back, beyond the back key, in the order in which a person looks for them; a fight is left by giving up.
constexpr std::array WaysOut{"closeButton",  "closeBtn",     "backButton",   "exitButton",    "okButton",
                             "okBtn",        "cancelButton", "closeButton2", "confirmButton", "sheetCancelButton",
                             "giveUpButton", "skipButton",   "homeButton",   "continueButton"};
constexpr int MostStepsBack = 16;
/// Fights without a pause: they end with their clock, and the crawl, which plays no fight, starts the game again.
constexpr std::array PlayedOut{"fighting_match_page", "fighting_tournament_page"};
/// A screen that shows no change after so many tries cannot be left.
constexpr int StepsWithoutChange = 3;
/// How long a fight takes at most to bring its interface in over the bare sea, on a loaded machine.
constexpr float LongestFightOpening = 60;
/// The match is photographed at its end, on its podium, where its clock has gone.
constexpr std::string_view PhotographedOnThePodium = "fighting_match_page";

bool IsView(const GameObject& object) { return object.Name().ends_with("_page") || object.Name().ends_with("_popup"); }

/// The view and the names from it down to the control; a control outside any view, such as the bars', by its names
/// from the top. Tabs of one name are told apart by their places, where list cells are one control.
std::string KeyOf(const GameObject& control) {
    std::string key = control.Name();
    if (const Transform* parent = control.GetTransform()->Parent(); parent && control.GetComponent<Toggle>()) {
        const auto& siblings = parent->Children();
        const auto place = std::ranges::find(siblings, control.GetTransform());
        const auto before = std::count_if(siblings.begin(), place, [&](const Transform* sibling) {
            return sibling->GetGameObject()->Name() == control.Name();
        });
        key += "[" + std::to_string(before) + "]";
    }
    for (const Transform* above = control.GetTransform()->Parent(); above; above = above->Parent()) {
        const GameObject& object = *above->GetGameObject();
        key = object.Name() + "/" + key;
        if (IsView(object)) break;
    }
    return key;
}

/// Views that ask a question, whose answers depend on what was asked: their controls are known by the control that
/// opened them too.
constexpr std::array Questions{"message_popup", "consume_currency_popup", "alert_popup"};

/// For a file name: "tabs[3]" is "tabs_3".
std::string LastId(const std::string& key) {
    return ReplaceAll(ReplaceAll(key.substr(key.rfind('/') + 1), "[", "_"), "]", "");
}

/// The active elements that a touch could reach: only those that hear touches are ever tapped.
void CollectTouchable(const Transform& node, std::vector<GameObject*>& objects) {
    if (!node.IsActiveSelf()) return;
    GameObject* object = node.GetGameObject();
    const auto hears = [](const auto& component) { return dynamic_cast<IPointerHandler*>(component.get()); };
    if (RectTransform::Of(object) && std::ranges::any_of(object->Components(), hears)) objects.push_back(object);
    for (const Transform* child : node.Children()) CollectTouchable(*child, objects);
}

/// A way out of the view: a button of that name, or its ground.
bool IsWayOut(const std::string& key) {
    const std::string last = key.substr(key.rfind('/') + 1);
    return last == "Bg" || std::ranges::count(WaysOut, last) > 0;
}

/// Buttons that leave for good what a stage has played, such as a round's retry: in a stage played once they come
/// after the ways out.
bool IsWayOn(const std::string& key) {
    constexpr std::array WaysOn{"retryButton", "shortCutButton"};
    return std::ranges::count(WaysOn, key.substr(key.rfind('/') + 1)) > 0;
}

/// Whether the control belongs to the view, or answers a question that the view asks.
bool IsOfView(const std::string& key, const std::string& view) {
    const auto answer = key.rfind(" > ");
    return key.compare(answer == std::string::npos ? 0 : answer + 3, view.size() + 1, view + "/") == 0;
}

std::string Joined(const std::vector<std::string>& path) { return path.empty() ? "(none)" : Join(path, " > "); }

}  // namespace

/// Hears every failure of the test while the crawler runs, and notes where the crawl was.
class Crawler::FailureListener : public ::testing::EmptyTestEventListener {
public:
    explicit FailureListener(Crawler& crawler) : _crawler(crawler) {}
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.failed()) _crawler._findings.push_back(_crawler.Where() + ": " + result.summary());
    }

private:
    Crawler& _crawler;
};

Crawler::Crawler(GamePlayer& player, std::string folder)
    : _player(player), _folder(std::move(folder)), _listener(std::make_unique<FailureListener>(*this)) {
    // Its pictures go by run, not by test.
    _player.PictureFolder.clear();
    ::testing::UnitTest::GetInstance()->listeners().Append(_listener.get());
}

Crawler::~Crawler() { ::testing::UnitTest::GetInstance()->listeners().Release(_listener.get()); }

namespace {
long SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

void Crawler::CrawlFromHome() {
    const auto start = std::chrono::steady_clock::now();
    _language = Localization::Language();
    const Place home{{}, _player.Views()};
    for (const std::string& view : home.views) _views.emplace(view, Joined({}));
    Photograph(home.views.front());
    for (const Control& control : ControlsInSight()) _known.insert(control.key);
    _queue.push_back(home);
    RunQueue();
    std::cout << "from the home page: " << SecondsSince(start) << " s" << std::endl;
}

void Crawler::CrawlStages(std::set<std::string> photographedFromHome, std::set<std::string> crawledFromHome) {
    _language = Localization::Language();
    _fromHome = std::move(photographedFromHome);
    _crawledFromHome = std::move(crawledFromHome);
    _staging = true;
    for (Stage& stage : _stages) {
        const auto start = std::chrono::steady_clock::now();
        if (!Play(stage)) continue;
        const Place place{{}, _player.Views(), &stage};
        for (const std::string& view : place.views) _views.emplace(view, Route({}));
        if (!place.views.empty()) Photograph(place.views.front());
        // Such as the new device's, which ends where the crawl from the home page starts.
        if (!place.views.empty() && place.views.front() != "home_page") {
            for (const Control& control : ControlsInSight()) _known.insert(control.key);
            _queue.push_back(place);
            RunQueue();
        }
        std::cout << "stage " << stage.name << " -> " << Join(place.views, ", ") << ": " << SecondsSince(start) << " s"
                  << std::endl;
    }
}

void Crawler::AddStage(std::string name, std::function<void()> play, bool playsAgain) {
    _stages.push_back({std::move(name), std::move(play), playsAgain});
}

void Crawler::RunQueue() {
    while (!_queue.empty()) {
        const Place place = std::move(_queue.front());
        _queue.pop_front();
        Explore(place);
    }
}

void Crawler::Explore(const Place& place) {
    _doing.clear();
    if (!Reach(place)) return;
    std::vector<std::string> keys;
    for (const Control& control : ControlsInSight()) {
        if (!_tapped.contains(control.key) &&
            (!_staging || (!place.views.empty() && IsOfView(control.key, place.views.front()))))
            keys.push_back(control.key);
    }
    if (place.stage && !place.stage->playsAgain) {
        // A stage played once is gone with its first way out, so the ways out are tapped last, and the ways on after
        // them.
        std::ranges::stable_partition(keys, [](const std::string& key) { return !IsWayOut(key) && !IsWayOn(key); });
        std::ranges::stable_partition(keys, [](const std::string& key) { return !IsWayOn(key); });
    }
    for (const std::string& key : keys) {
        if (_tapped.contains(key)) continue;
        // Each control is tapped where the place starts, not where a tab or a choice of the one before left it.
        if (!Reach(place)) return;
        Try(place, key);
    }
}

bool Crawler::Try(const Place& place, const std::string& key) {
    _tapped.insert(key);
    _doing = key;
    try {
        if (!FindControl(key)) return true;
        TapControl(key);
        Settle();
        std::vector<std::string> path = place.path;
        path.push_back(key);
        const auto views = _player.Views();
        std::cout << "tap " << key << " -> " << Join(views, ", ") << std::endl;
        for (const std::string& view : views) _views.emplace(view, Route(path));
        bool fresh = false, untapped = false;
        _path = path;
        for (const Control& control : ControlsInSight()) {
            fresh = _known.insert(control.key).second || fresh;
            untapped = untapped || !_tapped.contains(control.key);
        }
        // A view that the crawl from the home page crawls is crawled here only for what a stage's view brings to it,
        // and only as far as the next such view; the home page, where that crawl starts, not at all. A question's
        // answers depend on what asked it.
        const auto crawledThere = [&](const std::vector<std::string>& shown) {
            return !shown.empty() && _crawledFromHome.contains(shown.front()) &&
                   !std::ranges::count(Questions, shown.front());
        };
        if (_staging && views != place.views && !views.empty() &&
            (views.front() == "home_page" || (crawledThere(views) && crawledThere(place.views))))
            fresh = untapped = false;
        if (!views.empty()) {
            const std::string name = views == place.views ? views.front() + "_" + LastId(key) : views.front();
            if (views != place.views || fresh) Photograph(name);
        }
        if (_player.TopView() == "title_page") {
            // Signing out, or a language chosen, is a way out of its own; the crawl starts again as it began.
            StartAgain();
            return false;
        }
        const Place next{path, views, place.stage};
        // A stage played once cannot be played again to come back here later, so what it leads to is crawled now.
        const bool now = place.stage && !place.stage->playsAgain && (fresh || (untapped && views != place.views));
        if (fresh && !now) _queue.push_back(next);
        _path = std::move(path);
        if (now) {
            Explore(next);
            _doing = key;
            if (_staged != place.stage) return false;
        }
        if (views == place.views) return true;
        _path = place.path;
        const std::string opened = views.empty() ? std::string() : views.front();
        switch (GoBackTo(place.views)) {
            case Return::There: return true;
            // Such as a button that goes home: the place is to be reached again.
            case Return::Elsewhere:
                _path.clear();
                _staged = nullptr;
                return true;
            case Return::Stuck:
                ADD_FAILURE() << "cannot leave " << _player.TopView() << " (opened " << opened << "); see "
                              << _player.Screenshot(_folder + "/stuck/" + _player.TopView()).string();
                StartAgain();
                return false;
        }
        return true;
    } catch (const DriverFailure& failure) {
        ADD_FAILURE() << failure.what();
        StartAgain();
        return false;
    }
}

std::vector<Crawler::Control> Crawler::ControlsInSight() const {
    // Many questions are asked of one frame.
    if (_looked.frame == Time::FrameCount() && _looked.path == _path) return _looked.controls;
    std::vector<GameObject*> objects;
    for (const GameObject* root : Scenes::Roots()) CollectTouchable(*root->GetTransform(), objects);
    std::vector<Control> controls;
    std::set<std::string> keys;
    for (GameObject* object : objects) {
        const Rect box = Ui::VisibleRect(*RectTransform::Of(object));
        if (box.IsEmpty()) continue;
        for (const Vector2& share : {Vector2(0.5f, 0.5f), {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}}) {
            const Vector2 point = box.Min() + box.Size() * share;
            if (Ui::TapTargetAt(point) != object) continue;
            if (const auto* control = object->GetComponent<Selectable>(); control && !control->IsInteractable()) break;
            std::string key = KeyOf(*object);
            if (std::ranges::count(Questions, key.substr(0, key.find('/'))) && !_path.empty())
                key = _path.back() + " > " + key;
            if (keys.insert(key).second) controls.push_back({key, object, point});
            break;
        }
    }
    std::ranges::stable_sort(controls, {}, [](const Control& control) {
        const Rect box = RectTransform::Of(control.object)->ScreenRect();
        return std::pair(-RoundToInt(box.Top()), box.Left());
    });
    _looked = {Time::FrameCount(), _path, controls};
    return controls;
}

std::optional<Crawler::Control> Crawler::FindControl(const std::string& key) const {
    for (const Control& control : ControlsInSight()) {
        if (control.key == key) return control;
    }
    return std::nullopt;
}

void Crawler::TapControl(const std::string& key) {
    const auto control = FindControl(key);
    if (!control) throw DriverFailure("nothing to tap at " + key);
    _player.TapAt(control->point);
    // A field takes the keyboard, which a person puts away again.
    if (InputField* field = InputField::Focused()) field->Unfocus();
}

void Crawler::Settle() {
    _player.Wait(AfterTap);
    // What a view plays once it has come in, such as the count of a round's rewards, is seen to its end, and so is
    // what that brings on top. One whose entrance waits for the player is not waited for again.
    constexpr float Step = 0.25f;
    for (float seconds = 0;; seconds += Step) {
        _player.Settle(LongestSettling);
        const std::string top = _player.TopView();
        const GameObject* view = top.empty() || _restless.contains(top) ? nullptr : _player.Find(top);
        const auto* controller = view ? view->GetComponent<BaseFrame::CanvasViewController>() : nullptr;
        if (!controller || !controller->IsEntering()) break;
        if (seconds >= LongestSettling) {
            _restless.insert(top);
            break;
        }
        _player.Wait(Step);
    }
    // A fight comes up as the bare sea and brings its clock and controls in once the servers have answered: its
    // picture shows them.
    const std::string top = _player.TopView();
    if (top == PhotographedOnThePodium || _photographed.contains(top) || _player.MayPhotographIncomplete(top)) return;
    for (float seconds = 0; seconds < LongestFightOpening && _player.TopView() == top && !_player.IsComplete(top);
         seconds += Step) {
        _player.Wait(Step);
    }
}

bool Crawler::IsAt(const Place& place) const {
    return _staged == place.stage && _path == place.path && _player.Views() == place.views;
}

bool Crawler::Play(Stage& stage) {
    if (stage.played && !stage.playsAgain) return false;
    const std::vector<std::string> home{"home_page"};
    try {
        if (GoBackTo(home) != Return::There) StartAgain();
        _path.clear();
        _staged = nullptr;
        _doing = stage.name;
        stage.played = true;
        stage.play();
        Settle();
        _doing.clear();
        _staged = &stage;
        return true;
    } catch (const DriverFailure& failure) {
        ADD_FAILURE() << "playing " << stage.name << ": " << failure.what();
        StartAgain();
        return false;
    }
}

bool Crawler::Reach(const Place& place) {
    if (IsAt(place)) return true;
    // A stage played once stays as it was left: a tab or a choice made there stays made.
    if (place.stage && !place.stage->playsAgain && _staged == place.stage && _player.Views() == place.views) {
        _path = place.path;
        return true;
    }
    const std::vector<std::string> home{"home_page"};
    try {
        if (place.stage) {
            if (!Play(*place.stage)) return false;
        } else {
            if (GoBackTo(home) != Return::There) StartAgain();
            _path.clear();
            _staged = nullptr;
        }
        for (const std::string& key : place.path) {
            // What a tap led to once may not come again, such as an offer that was taken; that is no fault.
            if (!FindControl(key)) return false;
            TapControl(key);
            Settle();
            _path.push_back(key);
        }
        return _player.Views() == place.views;
    } catch (const DriverFailure& failure) {
        ADD_FAILURE() << failure.what();
        StartAgain();
        return false;
    }
}

Crawler::Return Crawler::GoBackTo(const std::vector<std::string>& views) {
    const auto look = [this] {
        std::vector<std::string> seen = _player.Views();
        for (const Control& control : ControlsInSight()) seen.push_back(control.key);
        return seen;
    };
    int unchanged = 0;
    for (int step = 0; step < MostStepsBack && _player.Views() != views; ++step) {
        const std::string top = _player.TopView();
        // Nothing lies behind the home page.
        if (top == "title_page" || std::ranges::count(PlayedOut, top) ||
            (top == "home_page" && !std::ranges::count(views, top)))
            return Return::Elsewhere;
        const auto before = look();
        _player.Back();
        Settle();
        Saw();
        if (_player.TopView() != top) {
            unchanged = 0;
            continue;
        }
        // The back key does nothing here: the view's own way out, then, or any in sight, such as the bar's or that of
        // a sheet of the platform's.
        std::vector<std::string> ways;
        for (const char* button : WaysOut) ways.push_back(top + "/" + button);
        ways.insert(ways.end(), WaysOut.begin(), WaysOut.end());
        const auto controls = ControlsInSight();
        const auto onward =
            std::ranges::find_if(controls, [&](const Control& control) { return control.key.starts_with(top + "/"); });
        if (const auto way = std::ranges::find_if(ways, [&](const auto& way) { return _player.CanTap(way); });
            way != ways.end()) {
            _player.Tap(*way);
        } else if (onward != controls.end()) {
            // A film or a dialogue goes on with a tap.
            _player.TapAt(onward->point);
        }
        Settle();
        Saw();
        unchanged = look() == before ? unchanged + 1 : 0;
        if (unchanged == StepsWithoutChange) return Return::Stuck;
    }
    return _player.Views() == views ? Return::There : Return::Elsewhere;
}

void Crawler::Saw() {
    const auto views = _player.Views();
    for (const std::string& view : views) _views.emplace(view, Where() + " and back");
    if (!views.empty()) Photograph(views.front());
}

void Crawler::StartAgain() {
    ++_restarts;
    _path.clear();
    _staged = nullptr;
    // A language chosen on the way is the run's own again.
    if (Localization::Language() != _language) Localization::SetLanguage(_language);
    try {
        _player.Restart();
    } catch (const DriverFailure& failure) {
        ADD_FAILURE() << "starting again: " << failure.what();
        _player.Restart();
    }
}

void Crawler::Photograph(const std::string& name) {
    // Once another language is chosen on the way, what shows is not the run's: its pictures come when the run's own
    // language shows the view.
    if (Localization::Language() != _language) return;
    if (!_fromHome.contains(name) && _photographed.insert(name).second) _player.Screenshot(_folder + "/" + name);
}

std::string Crawler::Where() const {
    std::vector<std::string> path = _path;
    if (!_doing.empty() && (path.empty() || path.back() != _doing)) path.push_back(_doing);
    return "after " + Route(path);
}

std::string Crawler::Route(const std::vector<std::string>& path) const {
    if (!_staged) return Joined(path);
    return "(" + _staged->name + ")" + (path.empty() ? "" : " > " + Join(path, " > "));
}

}  // namespace Testing
