/*
 * Plays the game's interface as a person would: it runs frames, finds objects by selector, sends
 * touches, keys and wheel turns, and photographs what shows. Waits and gestures advance the game
 * through Step, which also turns logged errors into test failures and takes a picture of each new
 * view when asked to. A gesture on a selector first goes through Reach, which waits for a point
 * that takes a touch and has stopped moving. A wait that runs out ends in Fail, which throws with
 * a picture, the visible texts and the last log lines.
 */
#include "tests/support/Driver.h"

#include "tests/support/LookChecks.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/http/Http.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace Testing {

using namespace Engine;

namespace {

/// By then a view has finished coming in; one that never comes to rest is photographed all the same after the second.
constexpr int FramesUntilPhotograph = 60, FramesUntilRestlessPhotograph = 300;
constexpr std::size_t RecentLogLines = 12;
constexpr std::size_t TextsInFailure = 40;

// At least one frame, so a wait of zero seconds still lets the game run once.
int FramesIn(float seconds) { return std::max(RoundToInt(seconds / Runtime::FrameSeconds), 1); }

Rect VisibleBox(const GameObject* object) {
    const RectTransform* box = RectTransform::Of(object);
    // An object without a RectTransform gets an empty box and so counts as out of sight.
    return box ? Ui::VisibleRect(*box) : Rect();
}

bool InSight(const GameObject* object) { return !VisibleBox(object).IsEmpty(); }

bool IsInside(const GameObject* object, const GameObject* outer) {
    return object->GetTransform()->IsChildOf(outer->GetTransform());
}

/// The active objects, from the one drawn first to the one drawn last.
std::vector<GameObject*> InDrawingOrder(std::vector<GameObject*> objects) {
    // The sort has to be stable: objects of equal canvas order keep the order they came in, which
    // for ActiveObjects is parents before children and earlier siblings first. Objects outside a
    // canvas count as order 0.
    std::ranges::stable_sort(objects, {}, [](const GameObject* object) {
        const Canvas* canvas = object->GetComponentInParent<Canvas>();
        return canvas ? canvas->SortingOrder() : 0;
    });
    return objects;
}

void CollectActive(const Transform& node, std::vector<GameObject*>& objects) {
    // An inactive object hides its whole subtree, so its children are not visited even if they are
    // active themselves.
    if (!node.IsActiveSelf()) return;
    objects.push_back(node.GetGameObject());
    for (const Transform* child : node.Children()) CollectActive(*child, objects);
}

std::vector<GameObject*> ActiveObjects() {
    std::vector<GameObject*> objects;
    for (const GameObject* root : Scenes::Roots()) CollectActive(*root->GetTransform(), objects);
    return objects;
}

// Orders by rows from the top down, then from left to right. Tops are rounded so that a fraction
// does not split a row: 100.2 and 99.8 both become 100, and the left edge decides. Each object
// must have a RectTransform, which Match makes sure of.
void SortForReading(std::vector<GameObject*>& objects) {
    std::ranges::stable_sort(objects, {}, [](const GameObject* object) {
        const Rect box = RectTransform::Of(object)->ScreenRect();
        return std::pair(-RoundToInt(box.Top()), box.Left());
    });
}

/// One step of a selector.
struct SelectorStep {
    std::string id;
    // Set only for the quoted last step, which is then matched by its text and not by its id.
    std::optional<std::string> words;
    // Counted from zero in reading order, among all the matches of this step.
    std::optional<int> index;

    bool Fits(const GameObject& object) const {
        if (!words) return HasId(object, id);
        const auto* text = object.GetComponent<Engine::Text>();
        return text && Contains(text->PlainText(), *words);
    }
};

// Splits a selector into steps from the outermost inwards. For example, shop_popup/item[2]/'Buy /
// Sell' gives the id shop_popup, the id item with index 2, and the words Buy / Sell. The quoted
// part is cut off before the split, so slashes in it survive, and it runs to the last quote, so an
// apostrophe within the words does too.
std::vector<SelectorStep> ParseSelector(std::string_view selector) {
    std::vector<SelectorStep> steps;
    const std::size_t quote = selector.find('\'');
    for (const std::string& piece : Split(selector.substr(0, quote), '/', SplitOptions::RemoveEmpty)) {
        const std::size_t bracket = piece.find('[');
        steps.push_back({.id = piece.substr(0, bracket)});
        if (bracket != std::string::npos) steps.back().index = ParseInt(Trim(piece.substr(bracket), "[]"));
    }
    if (quote != std::string_view::npos) {
        steps.push_back({.words = std::string(selector.substr(quote + 1, selector.rfind('\'') - quote - 1))});
    }
    return steps;
}

std::vector<std::string> TextsIn(const GameObject& object) {
    std::vector<std::string> texts;
    for (const auto* text : object.GetComponentsInChildren<Engine::Text>()) {
        if (InSight(text->GetGameObject()) && !text->GetText().empty()) texts.push_back(text->PlainText());
    }
    return texts;
}

/// Whether a touch at the point reaches the object, something in it, or the control that it is part of.
bool Reaches(Vector2 point, const GameObject* object) {
    const GameObject* top = Ui::TopAt(point);
    if (!top) return false;
    const GameObject* target = Ui::TapTargetAt(point);
    // A control that is switched off takes the touch without acting on it, so the point is no use
    // for anything there.
    if (const auto* control = target ? target->GetComponent<Selectable>() : nullptr;
        control && !control->IsInteractable())
        return false;
    // A control has to be the tap target itself; a smaller control lying on it would take the tap
    // instead. For other objects it is enough that the topmost thing is in them, or that they are
    // part of the target, like the label of a button.
    if (const auto* own = object->GetComponent<Selectable>()) return own->IsEnabled() && target == object;
    return IsInside(top, object) || (target && IsInside(object, target));
}

// Tries the middle first, then points towards the four sides and one near a corner, so an object
// that is partly covered can still be touched.
std::optional<Vector2> ReachablePoint(const GameObject* object) {
    const Rect box = VisibleBox(object);
    for (const Vector2& share :
         {Vector2(0.5f, 0.5f), {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.04f, 0.04f}}) {
        const Vector2 point = box.Min() + box.Size() * share;
        if (Reaches(point, object)) return point;
    }
    return std::nullopt;
}

/// While it lives, loops stand at their start, which is their pose at rest: a clip at its first key, an endless tween
/// at its first value, a sweep of light before it reaches its picture. After it, they go on where they were.
class LoopsAtRest {
public:
    LoopsAtRest() {
        for (const GameObject* object : ActiveObjects()) {
            if (!RectTransform::Of(object)) continue;
            for (auto* animator : object->GetComponents<Animator>()) {
                if (!animator->IsLooping()) continue;
                // The normalized time times the length gives the position that Seek takes back in
                // the destructor.
                _clips.emplace_back(animator, animator->NormalizedTime() * animator->CurrentLength());
                animator->Seek(0);
            }
            for (auto* shine : object->GetComponents<ShineEffect>()) {
                if (!shine->IsAutoPlay()) continue;
                _sweeps.emplace_back(shine, shine->SweepTime());
                shine->SeekSweep(0);
            }
        }
    }
    ~LoopsAtRest() {
        ResumeTweens(_tweens);
        for (const auto& [animator, time] : _clips) animator->Seek(time);
        for (const auto& [shine, time] : _sweeps) shine->SeekSweep(time);
    }
    LoopsAtRest(const LoopsAtRest&) = delete;
    LoopsAtRest& operator=(const LoopsAtRest&) = delete;

private:
    // These are plain pointers, so no frame may run while the object lives: one could destroy an
    // animator or an effect that the destructor still writes to.
    std::vector<std::pair<Animator*, float>> _clips;
    std::vector<std::pair<ShineEffect*, float>> _sweeps;
    // The initializer runs before the constructor's body, so the endless tweens are already at
    // rest when the clips and sweeps are moved.
    std::vector<TweenTime> _tweens = RestEndlessTweens();
};

/// "Suite/Test" of the test that runs, with the slashes of a parameter's name turned to dashes.
std::string TestFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test the folder is empty, and pictures land directly in the screenshots
    // folder.
    if (!test) return {};
    return ReplaceAll(test->test_suite_name(), "/", "-") + "/" + ReplaceAll(test->name(), "/", "-");
}

std::filesystem::path ScreenshotsFolder() {
    const char* folder = std::getenv("LUREWICK_SCREENSHOTS");
    // A variable that is set but empty counts as unset.
    return folder && *folder ? std::filesystem::path(folder) : Files::ProjectRoot() / "build/screenshots";
}

// Positive notches move towards the end of the list, which is what ScrollTo and ScrollTowards
// count on when they choose a sign.
void TurnWheel(const ScrollView& view, float notches) {
    Input::TurnWheel(VisibleBox(view.GetGameObject()).Center(), {0, -notches});
}

}  // namespace

Driver::Driver() : PictureFolder(TestFolder()) {
    _outerSink = Log::SetSink([this](Log::Level level, std::string_view message) {
        // Messages may come from other threads, so both lists are touched only under the lock.
        const std::lock_guard lock(_logLock);
        if (level == Log::Level::Error) _errors.emplace_back(message);
        // Drops the oldest line once twelve are held, so the report of a failure shows the latest
        // ones.
        if (_recentLog.size() == RecentLogLines) _recentLog.erase(_recentLog.begin());
        _recentLog.emplace_back(Utf16Substring(message, 0, 200));
    });
}

Driver::~Driver() {
    // The sink holds a pointer to this driver, so it has to go first. The last errors are reported
    // before the loop below, because that is what marks an expected error as seen.
    Log::SetSink(std::move(_outerSink));
    ReportErrors();
    for (const ExpectedError& expected : _expected) {
        if (!expected.seen) ADD_FAILURE() << "No error was logged with the words: " << expected.words;
    }
}

// Gives an answer under way up to two seconds of real time, so a slow server does not use up waits
// that are counted in frames.
void Driver::BeforeStep() { Http::WaitForAnswer(TimeSpan::FromSeconds(2)); }

void Driver::SendWhatTheFrameAsked() {
    // A request that the frame began has only its connection open until the game's next frame sends it, and the local
    // server closes a connection that stays silent for a second. Between two frames a journey may photograph and look
    // over a screen, which takes longer than that on a loaded machine, where a player's game would go straight on.
    constexpr TimeSpan Moment = TimeSpan::FromMilliseconds(5);
    Http::WaitForAnswer(Moment);
}

void Driver::Step() {
    BeforeStep();
    Runtime::Step();
    SendWhatTheFrameAsked();
    // Errors are reported after each frame, so a failure shows up close to the step that caused
    // it.
    ReportErrors();
    constexpr int FramesBetweenLooks = 10;
    if (!PhotographsViews || Time::FrameCount() % FramesBetweenLooks != 0) return;
    const std::string view = TopView();
    // The exchange compares with the view of the last look and stores the new one in one go. A
    // change starts the count at 0, so a view has to stay on top for six more looks, 60 frames,
    // before it can be photographed.
    _framesOnView = view == std::exchange(_lastView, view) ? _framesOnView + FramesBetweenLooks : 0;
    if (_framesOnView < FramesUntilPhotograph || view.empty() || _photographed.contains(view)) return;
    // A view still building up is given longer before it is taken as it stands.
    const bool complete = IsComplete(view);
    if (!complete && !MayPhotographIncomplete(view)) return;
    const int restless = complete ? FramesUntilRestlessPhotograph : 4 * FramesUntilRestlessPhotograph;
    // A complete view is taken as soon as it rests, or after 300 frames if it never does. An
    // incomplete one that may be taken at all waits 1200 frames, even if nothing in it moves.
    if (_framesOnView >= restless || (complete && IsSettled())) PhotographNewView();
}

// Names the first thing found in motion, or gives an empty string when all is at rest. Objects
// that never rest are left out from the start, so their clips and tweens do not count.
std::string Driver::WhatMoves() const {
    std::unordered_map<const void*, const GameObject*> shown;
    for (const GameObject* object : ActiveObjects()) {
        if (!RectTransform::Of(object) || NeverRests(*object)) continue;
        // Tween targets are known only by their tokens, so the object and its components are all
        // filed under theirs, to lead back to a path for the message.
        shown.emplace(object->LifeToken().Identity(), object);
        for (const auto& component : object->Components()) {
            shown.emplace(component->LifeToken().Identity(), object);
            const auto* animator = dynamic_cast<const Animator*>(component.get());
            if (animator && animator->IsEnabled() && animator->IsChanging())
                return "the clip " + animator->CurrentState() + " of " + object->Path();
            // A burst, such as the top bar's when an amount changes, is over once its last spark has gone.
            const auto* burst = dynamic_cast<const ParticleSystem*>(component.get());
            if (burst && burst->IsEnabled() && !burst->Loops() && burst->IsPlaying())
                return "the particles of " + object->Path();
        }
    }
    for (const CancellationToken& target : ChangingTweenTargets()) {
        // A target that is not among the shown objects is passed over: a tween nobody can see
        // holds nothing up.
        if (const auto found = shown.find(target.Identity()); found != shown.end())
            return "a tween of " + found->second->Path();
    }
    return {};
}

// Unlike WaitUntil, this gives up quietly when the time is over, since some views never rest.
void Driver::Settle(float seconds) {
    for (int frames = FramesIn(seconds); frames > 0 && !IsSettled(); --frames) Step();
}

void Driver::Wait(float seconds) {
    for (int frames = FramesIn(seconds); frames > 0; --frames) Step();
}

void Driver::WaitUntil(const std::function<bool()>& condition, const std::string& what, float seconds) {
    // The condition is checked before the first frame and once more after the last, so one that
    // already holds costs no frame. Fail throws, which is what ends the loop.
    for (int frames = FramesIn(seconds); !condition(); --frames) {
        if (frames == 0) Fail(fmt::format("Waited {} s in vain for {}", seconds, what));
        Step();
    }
}

GameObject* Driver::WaitFor(const std::string& selector, float seconds) {
    WaitUntil([&] { return Sees(selector); }, selector + " to show", seconds);
    // No frame runs between the last look and this one, so what was seen is still there to be
    // found.
    return Find(selector);
}

void Driver::WaitUntilGone(const std::string& selector, float seconds) {
    WaitUntil([&] { return !Sees(selector); }, selector + " to go", seconds);
}

void Driver::WaitForView(const std::string& view, float seconds) {
    WaitUntil([&] { return TopView() == view; }, view + " to be on top", seconds);
}

std::vector<GameObject*> Driver::Match(const std::string& selector, bool scrolledAwayToo) const {
    const std::vector<GameObject*> all = ActiveObjects();
    // No value means that no step has run yet, so the first step looks everywhere. An empty list
    // means that a step found nothing, and then the later steps find nothing either.
    std::optional<std::vector<GameObject*>> matches;
    for (const SelectorStep& step : ParseSelector(selector)) {
        std::vector<GameObject*> next;
        for (GameObject* object : all) {
            if (!step.Fits(*object) || !RectTransform::Of(object)) continue;
            if (matches &&
                std::ranges::none_of(*matches, [&](const GameObject* outer) { return IsInside(object, outer); }))
                continue;
            // With scrolledAwayToo, an object out of sight still counts if the list that holds it
            // can be seen.
            const auto* scroller = scrolledAwayToo ? object->GetComponentInParent<ScrollView>() : nullptr;
            if (InSight(object) || (scroller && InSight(scroller->GetGameObject()))) next.push_back(object);
        }
        // The index picks from the matches of the step as a whole, not from those within each
        // outer object. An index out of range leaves nothing.
        if (step.index) {
            SortForReading(next);
            next = *step.index >= 0 && *step.index < std::ssize(next) ? std::vector{next[*step.index]}
                                                                      : std::vector<GameObject*>();
        }
        matches = std::move(next);
    }
    return InDrawingOrder(matches.value_or(std::vector<GameObject*>()));
}

GameObject* Driver::Find(const std::string& selector) const {
    const auto matches = Match(selector);
    if (matches.empty()) return nullptr;
    // Among those of the top-most view, the first that a reader comes to.
    const Canvas* top = matches.back()->GetComponentInParent<Canvas>();
    auto candidates = matches;
    std::erase_if(candidates, [&](const GameObject* object) { return object->GetComponentInParent<Canvas>() != top; });
    SortForReading(candidates);
    return candidates.front();
}

std::vector<GameObject*> Driver::FindAll(const std::string& selector) const {
    auto matches = Match(selector);
    SortForReading(matches);
    return matches;
}

std::string Driver::Text(const std::string& selector) {
    const GameObject* object = WaitFor(selector);
    // A field gives its whole content; anything else gives only the texts in sight, joined by
    // spaces.
    if (const auto* input = object->GetComponent<InputField>()) return input->GetText();
    return Join(TextsIn(*object), " ");
}

std::vector<std::string> Driver::Views() const {
    auto views = ActiveObjects();
    std::erase_if(views, [](const GameObject* object) {
        return !(object->Name().ends_with("_page") || object->Name().ends_with("_popup")) || !InSight(object);
    });
    std::vector<std::string> names;
    // Inserting at the front turns drawing order around, so the top view comes first.
    for (const GameObject* view : InDrawingOrder(views)) names.insert(names.begin(), view->Name());
    return names;
}

std::string Driver::TopView() const {
    const auto views = Views();
    return views.empty() ? std::string() : views.front();
}

// Goes through all the matches, so a covered one does not hide another that can be touched.
std::optional<Vector2> Driver::TapPoint(const std::string& selector) const {
    for (const GameObject* object : FindAll(selector)) {
        if (const auto point = ReachablePoint(object)) return point;
    }
    return std::nullopt;
}

Vector2 Driver::Reach(const std::string& selector, float seconds) {
    constexpr float AtRest = 2;
    std::optional<Vector2> point;
    WaitUntil(
        [&] {
            // The point found one frame earlier has to lie within 2 units of the new one, so an
            // object that is still sliding in is not touched on its way.
            const auto before = std::exchange(point, TapPoint(selector));
            if (!point) ScrollTowards(selector);
            return point && before && glm::distance(*point, *before) < AtRest;
        },
        selector + " to take a touch", seconds);
    // The touch may close or change the view, so this is the last chance to picture it as it was.
    if (IsComplete(TopView())) PhotographNewView();
    return *point;
}

void Driver::ScrollTowards(const std::string& selector) {
    for (const GameObject* object : Match(selector, true)) {
        const auto* view = object->GetComponentInParent<ScrollView>();
        if (!view || view->IsMoving()) continue;
        const Rect window = VisibleBox(view->GetGameObject());
        const Vector2 middle = RectTransform::Of(object)->ScreenRect().Center();
        const GameObject* top = Ui::TopAt(window.Center());
        // An object whose middle is in the window is covered by something, and scrolling would not
        // help. A window with something else over it would not get the wheel.
        if (window.Contains(middle) || !top || !IsInside(top, view->GetGameObject())) continue;
        const Vector2 away = middle - window.Center();
        // Turns one notch and stops, as Reach calls again after the next frame. Upwards is
        // positive, so an object 300 below the middle has away.y of -300 and gives +1, towards the
        // end of the list.
        return TurnWheel(*view, std::copysign(1.0f, view->Direction() == ScrollDirection::Vertical ? -away.y : away.x));
    }
}

void Driver::Tap(const std::string& selector, float seconds) { TapAt(Reach(selector, seconds)); }

void Driver::TapAt(Vector2 point) {
    PressAt(point);
    Release();
}

void Driver::Press(const std::string& selector, int finger) { PressAt(Reach(selector, Patience), finger); }

void Driver::PressAt(Vector2 point, int finger) {
    // The position is remembered for each finger, because MoveBy and Release go on from it.
    Input::PressTouch(finger, _fingers[finger] = point);
    Step();
}

void Driver::MoveBy(Vector2 offset, float seconds, int finger) {
    const int frames = FramesIn(seconds);
    for (int frame = 0; frame < frames; ++frame) {
        // Moves in equal parts: 300 units in 10 frames is 30 a frame. The finger must be down
        // already, or at() throws.
        Input::MoveTouch(finger, _fingers.at(finger) += offset / static_cast<float>(frames));
        Step();
    }
}

void Driver::Release(int finger) {
    const auto held = _fingers.extract(finger);
    // Releasing a finger that is not down does nothing and runs no frame.
    if (!held) return;
    Input::ReleaseTouch(finger, held.mapped());
    Step();
}

void Driver::Hold(const std::string& selector, float seconds) {
    Press(selector);
    Wait(seconds);
    Release();
}

void Driver::Drag(const std::string& selector, Vector2 offset, float seconds) {
    Press(selector);
    MoveBy(offset, seconds);
    Release();
}

void Driver::ScrollTo(const std::string& list, const std::string& selector) {
    const Ref<ScrollView> view = WaitFor(list)->GetComponentInChildren<ScrollView>();
    if (!view) Fail(list + " does not scroll");
    float direction = 1;
    constexpr float LongestSearch = 120;
    WaitUntil(
        [&] {
            if (view->IsMoving()) return false;
            if (Sees(list + "/" + selector)) return true;
            // The search goes to the end of the list first, then turns once and goes back to the
            // start, so it finds the entry wherever the list stood.
            if (view->Offset() >= view->MaxOffset() - 1) direction = -1;
            TurnWheel(*view, direction);
            return false;
        },
        selector + " to scroll into " + list, LongestSearch);
}

void Driver::Type(const std::string& selector, const std::string& text) {
    Tap(selector);
    if (!InputField::Focused()) Fail(selector + " takes no typing");
    // Selecting everything and deleting it clears the old content, so the new text replaces it.
    HitKey(Key::SelectAll);
    HitKey(Key::Backspace);
    Input::TypeText(text);
    Step();
    // The typing may have closed the field or taken its focus, so the focus is looked up again.
    if (InputField* field = InputField::Focused()) field->Unfocus();
    Step();
}

// The press and the release each get a frame of their own, so the game sees both.
void Driver::HitKey(Key key) {
    Input::PressKey(key);
    Step();
    Input::ReleaseKey(key);
    Step();
}

std::filesystem::path Driver::Screenshot(const std::string& name, float settleSeconds) {
    Settle(settleSeconds);
    // The checks read the screen as the picture shows it, with a blinking or pulsing part at its pose at rest.
    const LoopsAtRest rest;
    const Bitmap picture = Renderer::Screenshot();
    const std::filesystem::path folder(PictureFolder);
    std::string unique = name;
    // A name taken before gets a number: the second picture of Shop is Shop 2, the third Shop 3.
    for (int taken = 2; !_pictures.insert(folder / unique).second; ++taken) unique = fmt::format("{} {}", name, taken);
    const auto file = SavePicture((folder / unique).string(), picture);
    for (const std::string& overflow : Overflows()) ADD_FAILURE() << overflow << "; see " << file.string();
    CheckLook(name, picture, file);
    return file;
}

std::vector<std::string> Driver::Overflows() const {
    std::vector<std::string> lines;
    for (const auto* text : Ui::OverflowingTexts()) {
        const Vector2 box = text->GetRectTransform()->Size();
        lines.push_back(fmt::format("\"{}\" overflows the {:.0f} x {:.0f} of {}", text->PlainText(), box.x, box.y,
                                    text->GetGameObject()->Path()));
    }
    return lines;
}

void Driver::PhotographNewView() {
    if (!PhotographsViews) return;
    // The view is noted before the picture is taken, because Screenshot runs frames while it
    // settles, and Step would otherwise start another picture of the same view.
    if (const std::string view = TopView(); !view.empty() && _photographed.insert(view).second) Screenshot(view);
}

std::filesystem::path Driver::SavePicture(const std::string& name) { return SavePicture(name, RestingPicture()); }

Bitmap Driver::RestingPicture() const {
    const LoopsAtRest rest;
    return Renderer::Screenshot();
}

std::filesystem::path Driver::SavePicture(const std::string& name, const Bitmap& picture) {
    const auto file = ScreenshotsFolder() / (name + ".png");
    // Tests that run side by side reach the same views.
    Files::WriteAtomic(file, picture.ToPng());
    return file;
}

void Driver::Fail(const std::string& what) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Saves the screen without settling, so it shows the moment of the failure.
    const auto picture = SavePicture("failed/" + ReplaceAll(test ? test->name() : "test", "/", "_"));
    const GameObject* top = TopView().empty() ? nullptr : Find(TopView());
    auto texts = top ? TextsIn(*top) : std::vector<std::string>();
    texts.resize(std::min(texts.size(), TextsInFailure));
    const std::lock_guard lock(_logLock);
    throw DriverFailure(
        fmt::format("{}\nViews, the top one first: {}\nIt reads: {}\nScreenshot: {}\nThe log ends:\n  {}", what,
                    Join(Views(), ", "), Join(texts, " | "), picture.string(), Join(_recentLog, "\n  ")));
}

// The words may be any part of the message. One expectation covers every error that contains them,
// and the destructor adds a failure if none came.
void Driver::ExpectError(std::string words) { _expected.push_back({std::move(words)}); }

void Driver::ReportErrors() {
    const std::lock_guard lock(_logLock);
    // The list is emptied as it is read, so each error is reported only once.
    for (const std::string& error : std::exchange(_errors, {})) {
        bool wasExpected = false;
        for (ExpectedError& expected : _expected) {
            if (Contains(error, expected.words)) wasExpected = expected.seen = true;
        }
        if (!wasExpected) ADD_FAILURE() << "Logged error: " << error;
    }
}

}  // namespace Testing
