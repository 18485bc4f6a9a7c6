/*
 * Checks which calls the tab controllers make on their sheets, and in what order. Each sheet
 * appends its name and the call to one shared string, and Open and Tap act on the page and then
 * empty that string, so an expectation covers only the calls since the one before. Build puts the
 * sheets a and b on a page beside the tab container under test.
 */
#include "kit/widgets/TabViews.h"

#include "engine/core/PerRun.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Toggle.h"
#include "kit/widgets/ScrollViews.h"
#include "tests/support/ScreenTest.h"

namespace Lurewick {
namespace {

// Reading also empties the notes; otherwise the calls of one step would turn up again in the next
// expectation.
std::string TakeNotes() { return std::exchange(PerRun<std::string>(), {}); }

// The two OnChangedTab overloads leave different marks, so the notes tell whether a controller
// reported an index or an id: tab 1 gives "b.index1 " or "b.id1 ". Every note ends in a space,
// which the expected strings must have too.
class NotingSheet : public TabSheetController {
    COMPONENT(NotingSheet);

    void Note(const std::string& what) { PerRun<std::string>() += GetGameObject()->Name() + what + " "; }
    void OnPush(Parameters) override { Note(".push"); }
    void OnShow() override { Note(".show"); }
    void OnHide() override { Note(".hide"); }
    void OnChangedTab(int index) override { Note(".index" + std::to_string(index)); }
    void OnChangedTab(TabId id) override { Note(".id" + std::to_string(id.Value)); }
};
DESCRIBE(NotingSheet, TabSheetController) {}

// An id's value doubles as a position among the children, so id 1 means the second toggle and the
// second sheet. An id beyond them throws from at().
class TabbedPage : public PageController, public ITabViewControllerDelegate {
    COMPONENT(TabbedPage);

    std::vector<TabId> GetIds() override { return {TabId(0), TabId(1)}; }
    Toggle* GetTabButton(TabId id) override { return GetComponentsInChildren<Toggle>().at(id.Value); }
    TabSheetController* GetTabSheetController(TabId id) override {
        return GetComponentsInChildren<NotingSheet>().at(id.Value);
    }
};
DESCRIBE(TabbedPage, PageController) {}

class TwoOpenTabs : public ScrollTabViewController {
    COMPONENT(TwoOpenTabs);

    // With 2, the tabs at 0 and 1 can be tapped and the one at 2 cannot, as the scrolling test
    // expects.
    int ClickableIndex() override { return 2; }
};
DESCRIBE(TwoOpenTabs, ScrollTabViewController) {}

class TabViews : public Testing::ScreenTest {
protected:
    void Build(const std::string& container) {
        page = Show(
                   "<page controller='TabbedPage'><node id='a sheetControllers' controller='NotingSheet'/><node id='b "
                   "sheetControllers' controller='NotingSheet'/>" +
                   container + "</page>")
                   ->GetComponent<TabbedPage>();
    }
    std::string Open(Parameters parameters) {
        page->Push(parameters);
        page->ShowAsync();
        player.Wait(0.3f);
        return TakeNotes();
    }
    std::string Tap(const std::string& selector) {
        player.Tap(selector);
        return TakeNotes();
    }
    static std::string Tabs(const std::string& attributes) {
        return "<tabs anchor='top' " + attributes + "><tab repeat='2' id='tabToggles'/></tabs>";
    }

    Ref<CanvasViewController> page;
};

TEST_F(TabViews, ADelegatesTabsAreWiredOnceHoweverOftenThePageIsPushed) {
    Build(Tabs("controller='TabViewController'"));
    // The index arrives here as an enumerator and below as a plain 1; both must open b.
    EXPECT_EQ(Open({{"tab_index", PopupEndCode::Ok}}), "a.push b.push b.id1 b.show ");
    page->ForceHide();
    page->Pop();
    EXPECT_EQ(Open({{"tab_index", 1}}), "a.push b.push b.id1 ");
    // Each note appears once although the page was pushed twice. A toggle wired at both pushes
    // would repeat them.
    EXPECT_EQ(Tap("tabToggles[0]"), "b.hide a.id0 a.show ");
}

TEST_F(TabViews, ListedTabsPushEachSheetOnceAndAnnounceOnlyLaterChanges) {
    Build(Tabs("controller='LegacyTabViewController'"));
    // The opening tab is shown without an index note; the tap below brings one.
    EXPECT_EQ(Open({{"tab_index", 1}}), "a.push b.push b.show ");
    EXPECT_EQ(page->GetComponentInChildren<LegacyTabViewController>()->FindActiveOnTabCanvas(), 1);
    EXPECT_EQ(Tap("tabToggles[0]"), "b.hide a.index0 a.show ");
}

TEST_F(TabViews, TheDefaultSheetShowsWhileNoTabIsOn) {
    Build("<node id='none defaultController' controller='NotingSheet' isShowOnPushed='false'/>" +
          Tabs("controller='TabViewUseDefaultController' allowSwitchOff='true'"));
    // This must come before Open, which pushes the page. The loop reaches a and b as well, whose
    // markup does not set the flag.
    for (auto* sheet : page->GetComponentsInChildren<NotingSheet>()) sheet->isShowOnPushed = false;
    EXPECT_EQ(Open({}), "a.push b.push none.push none.show ");
    EXPECT_EQ(Tap("tabToggles[1]"), "b.index1 b.show none.hide ");
    // The second tap on the same toggle turns it off, which allowSwitchOff permits, so no tab is
    // on and the default sheet returns.
    EXPECT_EQ(Tap("tabToggles[1]"), "b.hide none.show ");
}

// A shortcut or a saved choice may name a tab that the screen no longer has: the screen still opens.
TEST_F(TabViews, ATabThatIsNotThereOpensTheFirstOrTheDefault) {
    const std::string defaultSheet = "<node id='none defaultController' controller='NotingSheet'/>";
    // There are two tabs, so only 0 and 1 exist: 2 is the first index past the end, and -1 lies
    // before the start. The controller with a default sheet falls back to that sheet, the others
    // to tab 0.
    const struct {
        std::string container;
        int index;
        std::string opened;
    } cases[] = {
        {Tabs("controller='TabViewController'"), 9, "a.push b.push a.id0 a.show "},
        {Tabs("controller='LegacyTabViewController'"), 5, "a.push b.push a.show "},
        {Tabs("controller='LegacyTabViewController'"), -1, "a.push b.push a.show "},
        {defaultSheet + Tabs("controller='TabViewUseDefaultController' allowSwitchOff='true'"), 2,
         "a.push b.push none.push none.show "},
    };
    for (const auto& [container, index, opened] : cases) {
        SCOPED_TRACE(container + " " + std::to_string(index));
        Build(container);
        for (auto* sheet : page->GetComponentsInChildren<NotingSheet>()) sheet->isShowOnPushed = false;
        EXPECT_EQ(Open({{"tab_index", index}}), opened);
    }
}

TEST_F(TabViews, AScrollingRowReportsOnlyNewAndOpenTabs) {
    Build(
        "<list id='loopScrollRect' controller='TwoOpenTabs' direction='Horizontal' anchor='top' "
        "height='52'><scrollTab/></list>");
    // Three captions make three tabs over two sheets. The chosen index is reported to the first
    // sheet alone, hence a.index1 and no b.index1, while both sheets are shown.
    EXPECT_EQ(Open({{"tab_index", 1}, {"tab_string", std::vector<std::string>{"One", "Two", "Three"}}}),
              "a.push b.push a.index1 a.show b.show ");
    // Tab 1 is already the chosen one, so tapping it reports nothing.
    EXPECT_EQ(Tap("'Two'"), "");
    EXPECT_EQ(Tap("'One'"), "a.index0 ");
    EXPECT_EQ(player.FindAll("activeObj").size(), 1u);
    EXPECT_FALSE(player.CanTap("button[2]"));
}

}  // namespace
}  // namespace Lurewick
