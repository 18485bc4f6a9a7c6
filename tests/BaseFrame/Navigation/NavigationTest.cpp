/*
 * Drives the navigation through scripted pushes, pops, branch changes and scene changes, and
 * checks what the player could see and tap afterwards. The fixture replaces spawning with small
 * probe views whose hooks write to one shared journal, so tests can compare the order of calls
 * across views. A test usually builds a stack with Open, starts one operation, lets it settle,
 * then reads the journal, the branch history or the popups above the blur. The last test covers
 * the Parameters bag that carries values to the views.
 */
#include <gmock/gmock.h>

#include "BaseFrame/Navigation/SceneController.h"
#include "BaseFrame/Navigation/TransitionController.h"
#include "BaseFrame/Navigation/TreeNavigation.h"
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/Util.h"
#include "engine/async/Wait.h"
#include "engine/core/Text.h"
#include "engine/scene/ComponentType.h"
#include "tests/support/ScreenTest.h"

using namespace BaseFrame;
using testing::ElementsAre;

namespace {

using Notes = std::vector<std::string>;
// One list for all probes, add-ons and scenes, so entries from different objects keep their
// relative order. Tests empty it with std::exchange or clear() when a later check must see new
// entries alone.
Notes& Journal() { return PerRun<Notes>(); }

/// Notes its hooks, and fails or waits in the one that its parameters name.
template <class Base>
class Probe : public Base {
public:
    Parameters received;

protected:
    // The entry is written before the throw, so a hook that fails still shows in the journal.
    // Without a "fail" parameter the lookup gives an empty string, which matches no hook.
    void Note(const std::string& hook) {
        Journal().push_back(this->GetGameObject()->Name() + "." + hook);
        if (received.GetValue<std::string>("fail") == hook) throw std::runtime_error("broken " + hook);
    }
    // The parameters are stored first because Note reads "fail" from them, in this hook and in
    // later ones. The delay is unscaled, so "wait" holds the push open for a second even while
    // game time is paused.
    Task<> OnPrepareAsync(Parameters parameters) override {
        received = parameters;
        if (parameters.ContainsKey("wait")) co_await DelayUnscaled(1);
        Note("prepare");
    }
    // The base runs before the note on a push and after it on a pop, so both entries are written
    // while the base class still has the view set up.
    void OnPush(Parameters parameters) override {
        Base::OnPush(parameters);
        Note("push");
    }
    void OnPop() override {
        Note("pop");
        Base::OnPop();
    }
    void OnShowed() override { Note("showed"); }
    void OnHide() override { Note("hide"); }
    void OnBackground(const std::string& name) override { Note("behind " + name); }
    void OnForeground(const std::string& name) override { Note("back from " + name); }
    void OnTransitionComplete() override { Note("complete"); }
};

class ProbePage : public Probe<PageController> {
    COMPONENT(ProbePage);
};
DESCRIBE(ProbePage, PageController) {}

class ProbePopup : public Probe<PopupController> {
    COMPONENT(ProbePopup);
};
DESCRIBE(ProbePopup, PopupController) {}

/// An add-on that notes what it is told.
class ProbeExtension : public CanvasViewControllerExtension {
    COMPONENT(ProbeExtension);

public:
    // The "add-on" prefix lets a test pick these entries out from those of the views.
    void OnPush(CanvasViewController* view) override {
        Journal().push_back("add-on.push " + view->GetGameObject()->Name());
    }
    void OnPop(CanvasViewController* view) override {
        Journal().push_back("add-on.pop " + view->GetGameObject()->Name());
    }
};
DESCRIBE(ProbeExtension, CanvasViewControllerExtension) {}

// Gives every scene the same root page, Home. The capital letter makes the spawner build it as a
// page with a "go" button.
class ProbeScene : public SceneController {
    std::optional<Configuration> GetRootViewConfiguration() override {
        return Configuration{.Name = "Home", .TemplateName = "Home"};
    }
    void FinishTransition() override { Journal().push_back("finished"); }
};

class NavigationTest : public Testing::ScreenTest {
protected:
    // Replaces the loading and removal of views, then enters scene "First", whose name a later
    // test expects as "prev_scene". The journal is cleared last, so the hooks of the first Home do
    // not appear in any test.
    NavigationTest() {
        Template::Get("View/hybrid_navigation")->Instantiate(nullptr);
        Navigation().SpawnAsync = Spawn;
        Navigation().Despawn = [](Transform* view) { Destroy(view->GetGameObject()); };
        Scenes::SetBuilder([](const std::string& name) { GameObject::Create(name)->AddComponent<ProbeScene>(); });
        Navigation().ChangeSceneAsync({.Name = "First"});
        Settle();
        Journal().clear();
    }

    static TreeNavigation& Navigation() { return TreeNavigation::Instance(); }
    /// Names in capitals are pages.
    static GameObject* Make(const std::string& name, Transform* parent) {
        // The first letter picks the kind: "Shop" becomes a page with a "go" button, "a" a popup.
        // The object is renamed afterwards because the journal and tap paths such as "Shop/go" use
        // that name.
        const char* xml = std::isupper(name[0])
                              ? R"(<page controller="ProbePage"><button id="go" anchor="left"/></page>)"
                              : R"(<popup controller="ProbePopup"/>)";
        GameObject* view = Template::FromXml(xml)->Instantiate(parent);
        view->SetName(name);
        return view;
    }
    // The name is taken by value because the coroutine goes on after the caller's string may be
    // gone. Waiting a frame keeps a spawn from finishing inside the call that asked for it, and
    // makes "Missing" fail later, through the task.
    static TreeNavigation::ViewTask Spawn(std::string name, Transform* parent) {
        co_await NextFrame();
        if (name == "Missing") throw std::runtime_error("broken template");
        co_return Make(name, parent)->GetComponent<CanvasViewController>();
    }
    // One name serves as both view name and template name, and its first letter also picks the
    // layer, in step with what Make builds.
    static Configuration View(const std::string& name, Parameters parameters = {}, TransitionType transition = {}) {
        return {name,       name, std::isupper(name[0]) ? ContentLayer::Page : ContentLayer::Popup,
                parameters, {},   transition};
    }
    // A page opens a new branch, while a popup is added as a leaf to a branch that is already
    // there.
    static TreeNavigation::ViewTask Start(const Configuration& view) {
        return view.Layer == ContentLayer::Page ? Navigation().PushBranchAsync(view) : Navigation().PushLeafAsync(view);
    }

    // Steps one more frame after the transition flag clears, so checks run on a completed frame
    // and not in the middle of one.
    void Settle() {
        player.WaitUntil([] { return !Navigation().IsInTransition(); }, "the transition to end");
        player.Step();
    }
    // Opens the views one by one, each settled before the next, and returns the last. It needs at
    // least one name, since the result is read from the last push.
    Ref<CanvasViewController> Open(const std::string& names) {
        TreeNavigation::ViewTask last;
        for (const std::string& name : Split(names, ' ')) {
            last = Start(View(name));
            Settle();
        }
        Journal().clear();
        return last.Result();
    }
    void Back() {
        player.Back();
        Settle();
    }
    /// The branches in the order of the history: "Home | Shop a b".
    static std::string Stack() {
        // Neighbouring branches that read the same are merged, so a history of Home, Home gives
        // "Home". The comparison uses the joined view names, not the branch name.
        const ViewTree& tree = Navigation().Tree();
        Notes branches;
        for (const std::string& name : tree.BranchHistory) {
            Notes views;
            for (const auto& view : tree.FindBranch(name)->Views) views.push_back(view->Name);
            if (branches.empty() || branches.back() != Join(views, " ")) branches.push_back(Join(views, " "));
        }
        return Join(branches, " | ");
    }
    // Lists every child of the popup group, so an expected "b" also proves that no other popup is
    // left up there.
    static std::string AboveBlur() {
        if (!Scenes::FindComponent<BlurEffector>()->IsActivated()) return "no blur";
        Notes names;
        for (const Transform* child : Scenes::Find("popupViewGroup")->GetTransform()->Children())
            names.push_back(child->GetGameObject()->Name());
        return Join(names, " ");
    }
};

TEST_F(NavigationTest, APageCoversTheOneBelowAndGivesItBack) {
    // The owners are fetched before the push, since one asked for after a hide belongs to the next
    // hide.
    const auto home = Ref(Navigation().GetViewController("Home"));
    const Owner untilHid = home->UntilHid(), untilPopped = home->UntilPopped();
    const auto push = Start(View("Shop"));
    Settle();
    // Home goes behind only after Shop has prepared, so a slow or failing preparation leaves the
    // old page in place. Home notes no "hide" here, although its UntilHid owner ends.
    EXPECT_THAT(std::exchange(Journal(), {}),
                ElementsAre("Shop.prepare", "Home.behind Shop", "Shop.push", "Shop.showed", "Shop.complete"));
    EXPECT_EQ(push.Result().As<ProbePage>()->received.GetValue<std::string>("from_view"), "Home");
    EXPECT_TRUE(untilHid.IsCancellationRequested() && !untilPopped.IsCancellationRequested());
    EXPECT_FALSE(player.Sees("Home"));

    Back();
    EXPECT_THAT(Journal(), ElementsAre("Home.back from Shop", "Shop.hide", "Shop.pop"));
    EXPECT_TRUE(player.CanTap("Home/go"));
    // The raw history holds Home twice at this point, which Stack() would show as one.
    EXPECT_THAT(Navigation().Tree().BranchHistory, ElementsAre("Home", "Home"));
}

// A sub view's own hide, as when its tab is switched off, ends what is bound to its hide and nothing of its page's.
TEST_F(NavigationTest, ASubViewsOwnHideEndsOnlyItsHideOwner) {
    const auto shop = Open("Shop");
    auto* sheet = Template::FromXml(R"(<node controller="SubViewController"/>)")
                      ->Instantiate(shop->GetTransform())
                      ->GetComponent<SubViewController>();
    sheet->Show();
    // All three owners are taken while the sheet is shown, so the single Hide below is the only
    // thing that could end them.
    const Owner sheetHid = sheet->UntilHid(), sheetPopped = sheet->UntilPopped(), pageHid = shop->UntilHid();
    sheet->Hide();
    EXPECT_TRUE(sheetHid.IsCancellationRequested());
    EXPECT_FALSE(sheetPopped.IsCancellationRequested());
    EXPECT_FALSE(pageHid.IsCancellationRequested());
    EXPECT_FALSE(sheet->UntilHid().IsCancellationRequested()) << "what is bound after the hide lasts to the next";
}

// A popup does not cover the page: what is bound to the page's hide goes on. An add-on on a view hears of its push
// and pop only from whoever tells it, never from the navigation.
TEST_F(NavigationTest, APopupLeavesThePageShownAndAnAddOnIsToldOnlyByItsOwner) {
    const auto shop = Open("Shop");
    const Owner untilHid = shop->UntilHid();
    auto* addOn = static_cast<CanvasViewControllerExtension*>(shop->GetGameObject()->AddComponent<ProbeExtension>());
    addOn->OnPush(shop.Get());
    addOn->OnPop(shop.Get());
    EXPECT_THAT(std::exchange(Journal(), {}), ElementsAre("add-on.push Shop", "add-on.pop Shop"));

    Start(View("a"));
    Settle();
    // This first back closes only the popup, so the page's hide owner must still be alive. The
    // second one pops Shop itself, and the journal, emptied above, must then hold no add-on entry.
    Back();
    EXPECT_FALSE(untilHid.IsCancellationRequested());
    Back();
    EXPECT_THAT(Journal(), testing::Contains("Shop.pop"));
    EXPECT_THAT(Journal(), testing::Not(testing::Contains(testing::StartsWith("add-on"))));
}

TEST_F(NavigationTest, OnlyTheNewestPopupIsAboveTheBlurAndTheBackKeyUnwindsOneAtATimeEvenInAPause) {
    Util::PauseTime();
    EXPECT_EQ(Open("Shop a b")->GetSortingOrder(), 10);
    EXPECT_EQ(AboveBlur(), "b");
    // Popup a now lies under the blur, so its close button must be out of reach.
    EXPECT_FALSE(player.CanTap("a/closeButton"));
    Open("Bag");
    EXPECT_EQ(AboveBlur(), "no blur");
    // The stack starts as "Home | Shop a b | Bag". The first back removes Bag and brings b up over
    // the blur again, the next two close b and a, and the fourth pops Shop.
    const std::pair<const char*, const char*> steps[] = {
        {"Home | Shop a b", "b"}, {"Home | Shop a", "a"}, {"Home | Shop", "no blur"}, {"Home", "no blur"}};
    for (const auto& [stack, aboveBlur] : steps) {
        Back();
        EXPECT_EQ(Stack(), stack);
        EXPECT_EQ(AboveBlur(), aboveBlur);
    }
}

TEST_F(NavigationTest, APopWithoutRestoreLeavesAHiddenPageHiddenButNothingUnderTheBlur) {
    Open("Shop a b");
    // The three pops take away b, a and Shop. Even without a restore, a is lifted above the blur
    // once b is gone, as it would otherwise stay out of reach. Home, which Shop had covered, stays
    // hidden.
    for (const char* aboveBlur : {"a", "no blur", "no blur"}) {
        Navigation().PopAsync(false);
        Settle();
        EXPECT_EQ(AboveBlur(), aboveBlur);
    }
    EXPECT_FALSE(player.Sees("Home"));
}

TEST_F(NavigationTest, ATransitionSwallowsTapsAndTheBackKeyButNotASystemPopupsTaps) {
    Open("Shop");
    // The "wait" parameter stretches Bag's preparation to a second, so 0.3 seconds in the
    // transition is surely still running. The back key pressed then must be lost and not queued:
    // the final stack still has both Shop and Bag.
    Start(View("Bag", {{"wait", true}}));
    player.Wait(0.3f);
    EXPECT_FALSE(player.CanTap("Shop/go"));
    player.Back();
    Settle();
    EXPECT_EQ(Stack(), "Home | Shop | Bag");

    // Neither the transition nor the network progress is ended in this test, so the alert has to
    // take its tap through both locks.
    Navigation().BeginTransitionAsync(TransitionType::LoadingPage);
    Navigation().BeginNetworkProgress();
    Navigation().PushLeafAsync({.Name = "alert", .TemplateName = "alert", .Layer = ContentLayer::System});
    player.Tap("alert/closeButton");
    player.WaitUntilGone("alert");
    EXPECT_TRUE(Navigation().IsInTransition());
}

TEST_F(NavigationTest, BranchOperations) {
    using Operation = std::function<void()>;
    // Each row gives the views to open first, the operation and the stack it must leave. Pushing
    // an open page moves its branch to the top without its popups, so "Shop a Bag" plus Shop gives
    // "Home | Bag | Shop"; if it is already on top, nothing changes and a stays. Passing true
    // replaces the current branch, but never the root. Two pushes of Bag in a row open it once.
    // ChangeBranch drops everything above Home, including Home's own popups. A preload key that
    // was never preloaded does not stop the push.
    const std::tuple<const char*, Operation, const char*> cases[] = {
        {"Shop a Bag", [] { Start(View("Shop")); }, "Home | Bag | Shop"},
        {"Shop a", [] { Start(View("Shop")); }, "Home | Shop a"},
        {"Shop a", [] { Navigation().PushBranchAsync(View("Bag"), true); }, "Home | Bag"},
        {"", [] { Navigation().PushBranchAsync(View("Bag"), true); }, "Home | Bag"},
        {"", [] { Start(View("Bag")), Start(View("Bag")); }, "Home | Bag"},
        {"a Shop b Bag c", [] { Navigation().ChangeBranch(View("Mail")); }, "Home | Mail"},
        {"Shop a", [] { Navigation().ChangeBranch(View("Shop")); }, "Home | Shop"},
        {"Shop", [] { Navigation().ChangeBranch(View("Home")); }, "Home"},
        {"a Shop b Bag c", [] { Navigation().GoBackRoot(TransitionType::Fade); }, "Home"},
        {"Shop a Bag b", [] { Navigation().PopToAsync("Shop"); }, "Home | Shop"},
        {"Shop", [] { Navigation().PopToAsync("Shop"); }, "Home | Shop"},
        {"", [] { Start(View("Bag", {{"preload_key", "Mail"}})); }, "Home | Bag"},
        {"",
         [] { Navigation().PreloadAsync("Mail", ContentLayer::Page), Start(View("Bag", {{"preload_key", "Mail"}})); },
         "Home | Bag"},
    };
    // Counted with only Home open. Every row ends with a scene change that must return to this
    // number, so a view or preload that outlives its scene shows up as a surplus.
    const int baseline = Scenes::ObjectCount();
    for (const auto& [before, operation, after] : cases) {
        // An empty first column means the operation starts from Home alone.
        if (*before) Open(before);
        operation();
        Settle();
        EXPECT_EQ(Stack(), after) << before;
        // Only popup a can be on top among these results; every other row ends on a page, which
        // has a "go" button.
        EXPECT_TRUE(player.CanTap(Navigation().GetTopMostViewName() == "a" ? "a/closeButton"
                                                                           : Navigation().GetTopMostViewName() + "/go"))
            << before;
        Navigation().ChangeSceneAsync({.Name = "Next"});
        Settle();
        EXPECT_EQ(Scenes::ObjectCount(), baseline) << before;
    }
}

TEST_F(NavigationTest, AFailedPushLeavesTheGameUsable) {
    // "Missing" fails while spawning, the others in the named hook of their probe. The last row
    // pushes Home, which is already open as the root, and it must survive its own failure.
    const std::pair<const char*, const char*> cases[] = {{"Missing", ""},  {"Bag", "prepare"}, {"Bag", "push"},
                                                         {"b", "prepare"}, {"b", "showed"},    {"Home", "prepare"}};
    Open("Shop a");
    // All failures run on the same stack, so anything one of them leaves behind would also disturb
    // the next.
    for (const auto& [name, hook] : cases) {
        const auto push = Start(View(name, {{"fail", hook}}, TransitionType::Fade));
        Settle();
        EXPECT_THROW(push.Result(), std::runtime_error);
        EXPECT_EQ(Stack(), "Home | Shop a") << name << hook;
        EXPECT_EQ(AboveBlur(), "a") << name << hook;
        EXPECT_TRUE(player.CanTap("a/closeButton")) << name << hook;
    }
    // Unlike a failed push, a failed branch change does not bring back Shop and a: the player
    // lands on Home.
    const auto change = Navigation().ChangeBranch(View("Bag", {{"fail", "prepare"}}));
    Settle();
    EXPECT_THROW(change.Result(), std::runtime_error);
    EXPECT_EQ(Stack(), "Home");
    EXPECT_TRUE(player.CanTap("Home/go"));
}

TEST_F(NavigationTest, APopDuringTheShowEndsThePushAsCancelled) {
    const auto push = Start(View("a"));
    // After 0.1 seconds the popup has been pushed but has not finished showing. The pop therefore
    // leaves out "showed" and "complete", yet still runs hide and pop, so whatever the push set up
    // is taken down.
    player.Wait(0.1f);
    Navigation().PopAsync();
    Settle();
    EXPECT_TRUE(push.IsCancelled());
    EXPECT_THAT(Journal(), ElementsAre("a.prepare", "a.push", "a.hide", "a.pop"));
    EXPECT_TRUE(player.CanTap("Home/go"));
}

// Both arguments are taken by value because the coroutine keeps them until the popup answers, long
// after the call that started it has returned.
Task<> Then(Task<PopupEndCode> answer, std::function<void(PopupEndCode)> action) { action(co_await answer); }

TEST_F(NavigationTest, AWaiterMayNavigateFromInsideThePop) {
    std::vector<PopupEndCode> answers;
    const auto await = [&](const std::string& names, std::function<void()> next) {
        const Ref popup = Open(names).As<PopupController>();
        // The answers outlive every waiter and are captured by reference, while next is copied
        // because it is a parameter of a call that ends before the popup closes.
        Then(popup->WaitForPopAsync(), [&answers, next](PopupEndCode answer) {
            answers.push_back(answer);
            next();
        });
        return popup;
    };
    // Closing b runs the callback inside b's pop. It pops a and pushes Bag at once, and both
    // requests must still be carried out once b is gone.
    await("Shop a b", [] { Navigation().PopAsync(), Start(View("Bag")); })->CloseWith(PopupEndCode::Ok, false);
    Settle();
    EXPECT_EQ(Stack(), "Home | Shop | Bag");

    // The scene change closes c, whose waiter gets Close and tries to open d. That popup must not
    // reach the new scene.
    await("c", [] { Start(View("d")); });
    Navigation().ChangeSceneAsync({.Name = "Next"});
    Settle();
    EXPECT_EQ(Stack(), "Home");
    EXPECT_THAT(answers, ElementsAre(PopupEndCode::Ok, PopupEndCode::Close));
}

TEST_F(NavigationTest, APopupThatAPageCarriesGoesAboveTheBlurAndBackToItsPage) {
    Transform* page = Navigation().GetViewController("Home")->GetTransform();
    Configuration terms = View("terms");
    // The view already exists as a child of the page, so the push has to borrow this instance and
    // hand it back on close, not destroy it.
    terms.Instance = Make("terms", page)->GetComponent<CanvasViewController>();
    // The second round proves that the returned instance can be opened again.
    for (int round = 0; round < 2; ++round) {
        Start(terms);
        Settle();
        EXPECT_EQ(AboveBlur(), "terms");
        player.Tap("terms/closeButton");
        Settle();
        EXPECT_EQ(terms.Instance->GetTransform()->Parent(), page);
        EXPECT_FALSE(terms.Instance->IsActiveSelf());
    }
}

TEST_F(NavigationTest, ASceneChangeDropsViewsLocksAndWhateverWasOpening) {
    Open("Shop a");
    // Bag is still preparing when the scene changes, and the network progress begun below is never
    // ended. Both must go with the old scene, or Home could not be tapped.
    const auto opening = Start(View("Bag", {{"wait", true}}, TransitionType::LoadingPage));
    player.Wait(0.3f);
    Navigation().BeginNetworkProgress();
    Navigation().ChangeSceneAsync(
        {.Name = "Title", .Parameters = {{"why", 7}}, .TransitionType = TransitionType::Fade});
    // Longer than Bag's one-second preparation, so a push that lived on would have had time to
    // appear.
    player.Wait(3);
    EXPECT_TRUE(opening.IsCancelled());
    EXPECT_EQ(Stack(), "Home");
    EXPECT_TRUE(player.CanTap("Home/go"));
    EXPECT_THAT(Journal(), testing::Contains("finished"));
    // The new root gets the scene's own parameters, and the navigation adds the name of the scene
    // it came from.
    const Parameters received = Navigation().GetViewController<ProbePage>("Home")->received;
    EXPECT_EQ(received.GetValue<std::string>("prev_scene"), "First");
    EXPECT_EQ(received.GetValue<int>("why"), 7);
}

TEST_F(NavigationTest, TheLazySpinnerWaitsASecondAndTheHardOneOverrulesIt) {
    Util::PauseTime();  // as a pause popup leaves it: the wait is real time
    Navigation().BeginLazyNetworkProgress();
    player.Wait(0.9f);
    // Taps are blocked from the start; only the picture waits for the full second.
    EXPECT_FALSE(player.CanTap("go") || player.Sees("networkProgressImageObject"));
    player.Wait(0.2f);
    EXPECT_TRUE(player.Sees("networkProgressImageObject"));
    // The lazy progress is begun a second time here but ended only once. Ending it must not take
    // away the hard spinner, and ending the hard one must clear everything. The two-second wait
    // gives a delayed spinner time to turn up.
    Navigation().BeginLazyNetworkProgress();
    Navigation().BeginNetworkProgress();
    Navigation().EndLazyNetworkProgress();
    EXPECT_TRUE(player.Sees("networkProgressImageObject"));
    Navigation().EndNetworkProgress();
    player.Wait(2);
    EXPECT_TRUE(player.CanTap("go") && !player.Sees("networkProgressImageObject"));
}

TEST_F(NavigationTest, TheLoadingPageStaysUpForItsLeastTime) {
    Util::PauseTime();
    Start(View("Shop", {}, TransitionType::LoadingPage));
    // Shop spawns within a frame and does not wait, so it is the loading page's least time that
    // still holds the transition at 0.6 seconds. By 0.9 it is over, even with game time paused.
    player.Wait(0.6f);
    EXPECT_TRUE(Navigation().IsInTransition());
    player.Screenshot("loading_transition");
    player.Wait(0.3f);
    EXPECT_TRUE(player.CanTap("Shop/go"));
}

TEST_F(NavigationTest, ALoadingPageShownAgainWhileItWaitsToGoBelongsToTheLaterTransition) {
    auto* cover = Scenes::FindComponent<PageTransitionController>();
    // Counts as covered only at full alpha, so a fade that has merely begun already reads as
    // uncovered.
    const auto covered = [cover] { return cover->GetComponent<CanvasGroup>()->Alpha() == 1; };
    cover->ShowAsync();
    player.Wait(0.3f);
    const auto first = cover->HideAsync();  // waits for the rest of its least time
    player.Wait(0.2f);
    // The first hide is asked for at 0.3 seconds and is still waiting when this show comes at 0.5.
    // At 1.1 seconds that hide has finished, but the cover must remain until the later transition
    // hides it.
    cover->ShowAsync();
    player.Wait(0.6f);
    EXPECT_TRUE(first.IsDone());
    EXPECT_TRUE(covered()) << "the earlier end must not uncover the later load";
    cover->HideAsync();
    player.Wait(0.5f);
    EXPECT_FALSE(covered());
}

TEST_F(NavigationTest, APageBoundTransitionEndsItsPopAFrameLater) {
    auto* transition = GameObject::Create("transition")->AddComponent<PageTransition>();
    transition->Show({{"why", 1}});
    const auto pop = transition->PopAsync();
    // A caller that awaits the pop is thus resumed in a later frame, never inside the call itself.
    EXPECT_FALSE(pop.IsDone());
    player.Step();
    EXPECT_TRUE(pop.IsDone());
}

// Stands for a record type with no empty value of its own, so reading it from a missing key has to
// throw.
struct Stats {
    int attack = 0;
};

TEST(Parameters, AValueReadsAsItsOwnTypeAndAMissingOneOnlyWhereTheTypeHasNone) {
    const Parameters parameters{{"code", PopupEndCode::Cancel},
                                {"sn", std::int64_t{1} << 40},
                                {"count", 3},
                                {"title", ""},
                                {"flag", true},
                                {"rate", 0.5f},
                                {"stats", Stats{7}}};
    // Whole numbers of any width while they fit, and an enumeration as its number or itself.
    EXPECT_EQ(parameters.GetValue<int>("code"), 2);
    // The same entry reads as 2 or as Cancel, and the plain 3 under "count" reads as Other1.
    EXPECT_EQ(parameters.GetValue<PopupEndCode>("code"), PopupEndCode::Cancel);
    EXPECT_EQ(parameters.GetValue<PopupEndCode>("count"), PopupEndCode::Other1);
    EXPECT_EQ(parameters.GetValue<std::int64_t>("count"), 3);
    // This is 1099511627776, far above the int limit of 2147483647, which is why reading it as an
    // int is among the failures below.
    EXPECT_EQ(parameters.GetValue<std::int64_t>("sn"), std::int64_t{1} << 40);
    EXPECT_EQ(parameters.GetValue<float>("rate"), 0.5f);
    EXPECT_EQ(parameters.GetValue<Stats>("stats").attack, 7);

    // Types are not converted for convenience: even float to double is refused. A default helps
    // only when the key is missing, so "title" read with a default of 0 throws and does not return
    // 0.
    const std::pair<const char*, std::function<void()>> wrongTypes[] = {
        {"one enumeration as another", [&] { parameters.GetValue<ContentLayer>("code"); }},
        {"a number too big", [&] { parameters.GetValue<int>("sn"); }},
        {"a flag as a number", [&] { parameters.GetValue<int>("flag"); }},
        {"a number as a flag", [&] { parameters.GetValue<bool>("count"); }},
        {"a float as a double", [&] { parameters.GetValue<double>("rate"); }},
        {"text as a number", [&] { parameters.GetValueOrDefault("title", 0); }},
        {"a record as another", [&] { parameters.GetValue<std::string>("stats"); }}};
    for (const auto& [read, attempt] : wrongTypes) EXPECT_THROW(attempt(), std::invalid_argument) << read;

    // A missing key: none where the type has one, a failure where it has not, and the default when one is given.
    EXPECT_EQ(parameters.GetValue<std::string>("other"), "");
    EXPECT_EQ(parameters.GetValue<std::shared_ptr<Stats>>("other"), nullptr);
    EXPECT_TRUE(parameters.GetValue<std::vector<int>>("other").empty());
    EXPECT_FALSE(parameters.GetValue<std::function<void()>>("other"));
    EXPECT_FALSE(parameters.GetValue<std::optional<Stats>>("other"));
    EXPECT_THROW(parameters.GetValue<bool>("other"), std::out_of_range);
    EXPECT_THROW(parameters.GetValue<PopupEndCode>("other"), std::out_of_range);
    EXPECT_THROW(parameters.GetValue<Stats>("other"), std::out_of_range);
    EXPECT_EQ(parameters.GetValueOrDefault("other", Stats{4}).attack, 4);
    // An empty text that is present counts as a value, so the default is not used.
    EXPECT_EQ(parameters.GetValueOrDefault("title", "Notice"), "");
    EXPECT_EQ(parameters.GetValueOrDefault("other", "Notice"), "Notice");

    // The value is set on a temporary copy and still appears in the original, so copies share
    // their storage. Code that changes the parameters it was handed also changes them for everyone
    // else who holds them.
    Parameters(parameters).Set("added", 1);
    EXPECT_TRUE(parameters.ContainsKey("added"));
}

}  // namespace
