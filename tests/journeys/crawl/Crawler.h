#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>

#include "tests/support/game/Journey.h"

namespace Testing {

/// Visits every screen that taps lead to, breadth first, by the ids of the controls. On each screen it taps every
/// control in sight that takes a tap, each in turn; photographs what opens once it has settled and played its
/// entrance, such as a count of rewards, as <folder>/<view name>.png; and comes back by the back key or the popup's own
/// way out. A control is known by its view and the ids from the view down to it, without the places of list cells, so
/// each is tapped once and the crawl ends.
///
/// Every logged error, failed task, missing term or asset, and every screen that cannot be left is a finding: the
/// test fails with it, the game starts anew, and the crawl goes on.
///
///     Crawler crawler(player, "crawl/en-16x9");
///     crawler.CrawlFromHome();
class Crawler {
public:
    Crawler(GamePlayer& player, std::string folder);
    ~Crawler();

    /// From the home page, until nothing new is left.
    void CrawlFromHome();
    /// From each stage in turn, leaving to the crawl from the home page what that crawl covers: the home page, the
    /// controls of the bars and of the views below the one on top, the pictures of the views photographed there, and
    /// what lies beyond another view crawled there.
    void CrawlStages(std::set<std::string> photographedFromHome, std::set<std::string> crawledFromHome);

    /// A state that no tap from the home page leads to, such as a fight's end or a wait that has passed: the crawl
    /// plays it from the home page, and crawls what is then in sight as a place of its own. A stage that can be played
    /// as often as need be is played again for each control; one that is played once is crawled depth first, each
    /// thing that it leads to at once, as far as that play goes.
    void AddStage(std::string name, std::function<void()> play, bool playsAgain = false);
    /// For a stage on its way: notes and photographs the views in sight.
    void Notice() { Saw(); }

    /// Every page and popup that was on top at some point, with the taps from the home page that first led there.
    const std::map<std::string, std::string>& Views() const { return _views; }
    int ControlsTapped() const { return static_cast<int>(_tapped.size()); }
    const std::vector<std::string>& Findings() const { return _findings; }
    int Restarts() const { return _restarts; }

private:
    struct Stage {
        std::string name;
        std::function<void()> play;
        bool playsAgain = false;
        bool played = false;
    };
    /// A place that taps lead to from the home page, or from a stage.
    struct Place {
        std::vector<std::string> path;
        /// The views in sight, the top one first.
        std::vector<std::string> views;
        Stage* stage = nullptr;
    };
    struct Control {
        std::string key;
        Engine::GameObject* object;
        Engine::Vector2 point;
    };
    class FailureListener;

    void Explore(const Place& place);
    /// Taps it and looks at what came of it; false when the place had to be left the hard way.
    bool Try(const Place& place, const std::string& key);
    std::vector<Control> ControlsInSight() const;
    std::optional<Control> FindControl(const std::string& key) const;
    void TapControl(const std::string& key);
    /// Waits for what a tap sets off: an answer of the server, a transition, whatever comes in.
    void Settle();
    /// Whether the place is there, by its views and the path that led to it.
    bool IsAt(const Place& place) const;
    bool Reach(const Place& place);
    /// From the home page; false when it may not be played again or failed.
    bool Play(Stage& stage);
    void RunQueue();
    enum class Return { There, Elsewhere, Stuck };
    /// Stuck when a view on top can be left neither by the back key nor by a way out of its own.
    Return GoBackTo(const std::vector<std::string>& views);
    /// Notes and photographs the views on the way back.
    void Saw();
    void StartAgain();
    void Photograph(const std::string& name);
    std::string Where() const;
    /// The taps from the home page, or from the stage played.
    std::string Route(const std::vector<std::string>& path) const;

    GamePlayer& _player;
    std::string _folder;
    std::deque<Place> _queue;
    std::deque<Stage> _stages;
    /// The stage that the present place was reached from, if any.
    const Stage* _staged = nullptr;
    std::vector<std::string> _path;
    std::set<std::string> _known, _tapped, _photographed;
    /// While the stages are crawled: the views that the crawl from the home page photographs, and those that it crawls.
    std::set<std::string> _fromHome, _crawledFromHome;
    bool _staging = false;
    /// Views whose entrance outlasted the wait for it.
    std::set<std::string> _restless;
    std::map<std::string, std::string> _views;
    std::vector<std::string> _findings;
    std::string _doing;
    std::string _language;
    int _restarts = 0;
    std::unique_ptr<FailureListener> _listener;
    /// The controls in sight at the last look, in that frame and from that path.
    mutable struct {
        std::int64_t frame = -1;
        std::vector<std::string> path;
        std::vector<Control> controls;
    } _looked;
};

}  // namespace Testing
