#include "engine/scene/ComponentType.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/CanvasTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class WordCell : public ListCell {
    COMPONENT(WordCell);

public:
    void SetupCell(int, const std::any& content) override {
        GetComponentInChildren<Text>()->SetText(std::any_cast<std::string>(content));
    }
    void ReturnCell() override { GetComponentInChildren<Text>()->SetText("returned"); }
    std::string Word() const { return GetComponentInChildren<Text>()->GetText(); }

    bool created = false;

protected:
    void OnCreate() override { created = true; }
};
DESCRIBE(WordCell, ListCell) {}

class Scrolling : public CanvasTest {
protected:
    RecyclingList* ShowList(std::string_view listAttributes, std::string_view cellAttributes) {
        Show(fmt::format(
            R"(<core:list id="list" anchor="top-left" size="400 300" {}><node id="cell" controller="WordCell" {}><text/></node></core:list>)",
            listAttributes, cellAttributes));
        return Get<RecyclingList>("list");
    }
    static std::vector<std::string> Numbers(int count) {
        std::vector<std::string> numbers;
        while (std::ssize(numbers) < count) numbers.push_back(std::to_string(numbers.size()));
        return numbers;
    }
    static std::vector<std::string> Words(const RecyclingList* list) {
        std::vector<std::string> words;
        for (const WordCell* cell : list->Cells<WordCell>()) words.push_back(cell->Word());
        return words;
    }
    static Rect CellBox(const RecyclingList* list, int index) {
        return list->CellAt(index)->GetRectTransform()->ScreenRect();
    }
};

TEST_F(Scrolling, AFlingCoastsAndAnOvershootSpringsBackWithoutClicking) {
    Show(
        R"(<scroll id="view" size="300"><column><core:button id="row" height="1500"/><node id="last" height="500"/></column></scroll>)");
    auto* view = Get<ScrollView>("view");
    Get<Button>("row")->OnClick.Subscribe(canvas, [] { ADD_FAILURE() << "a drag clicked"; });
    Slide({640, 260}, {0, 150}, 10);
    EXPECT_NEAR(view->Offset(), 150, 1);
    Lift();
    Runtime::StepFor(3);
    EXPECT_THAT(view->Offset(), testing::AllOf(testing::Gt(400), testing::Lt(700)));
    EXPECT_FALSE(view->IsMoving());

    view->ScrollTo(0);
    Slide({640, 460}, {0, -200}, 5);
    EXPECT_THAT(view->Offset(), testing::AllOf(testing::Lt(-20), testing::Gt(-120)));
    Lift();
    Runtime::StepFor(1);
    EXPECT_EQ(view->Offset(), 0);

    Input::TurnWheel({640, 360}, {0, -100});
    Runtime::StepFor(0.5f);
    EXPECT_NEAR(BoxOf("last").Bottom(), BoxOf("view").Bottom(), 0.01f);
}

TEST_F(Scrolling, ALongerViewFadesOverALongerStretchOfItsEdge) {
    // A short list keeps a narrow fade; a strip across a whole popup needs a wider one to read as more to come.
    for (const auto& [length, fade] : {std::pair{300, 28.0f}, {800, 56.0f}, {1200, 80.0f}}) {
        SCOPED_TRACE(length);
        // A track under the rows, longer than the view, is no row that an edge cuts.
        Show(fmt::format(
            R"(<scroll id="view{0}" size="{0} 100" direction="Horizontal"><row><node width="{1}"/></row></scroll>)",
            length, 3 * length));
        auto* view = Get<ScrollView>(fmt::format("view{}", length));
        EXPECT_FLOAT_EQ(view->ClipFade().Right, fade);
        EXPECT_EQ(view->ClipFade().Left, 0) << "nothing lies before the start";
        view->ScrollTo(view->MaxOffset());
        EXPECT_FLOAT_EQ(view->ClipFade().Left, fade);
        EXPECT_EQ(view->ClipFade().Right, 0);
    }
}

TEST_F(Scrolling, TheFadeReachesOverAllOfARowThatTheEdgeCuts) {
    // A row cut through its middle fades over the part in view and half as much again, but never into the gap before
    // the row whole in view beside it, and up to a third of the view; one that barely shows, or none, keeps the usual
    // fade.
    struct Case {
        int rowHeight, gap;
        float scrolled, top, bottom;
    };
    for (const Case& cut : {Case{120, 0, 0, 0, 60}, Case{100, 24, 0, 0, 76}, Case{150, 50, 0, 0, 105},
                            Case{145, 0, 0, 0, 28}, Case{100, 0, 0, 0, 28}, Case{100, 24, 200, 36, 28}}) {
        SCOPED_TRACE(fmt::format("rows of {} {} apart scrolled by {}", cut.rowHeight, cut.gap, cut.scrolled));
        const std::string row = fmt::format(R"(<node height="{}"/>)", cut.rowHeight);
        const std::string id = fmt::format("view{}_{}_{}", cut.rowHeight, cut.gap, cut.scrolled);
        // A track under the rows, longer than the view, is no row that an edge cuts.
        Show(fmt::format(
            R"(<scroll id="{0}" size="300"><column gap="{1}"><node float="true" height="900"/>{2}{2}{2}{2}{2}</column></scroll>)",
            id, cut.gap, row));
        auto* view = Get<ScrollView>(id);
        view->ScrollTo(cut.scrolled);
        Runtime::Step();
        EXPECT_FLOAT_EQ(view->ClipFade().Top, cut.top);
        EXPECT_FLOAT_EQ(view->ClipFade().Bottom, cut.bottom);
    }
}

TEST_F(Scrolling, ADragGoesToTheViewThatMovesThatWay) {
    Show(
        R"(<scroll id="outer" size="300"><node height="900"><scroll id="inner" direction="Horizontal"><node width="900"/></scroll></node></scroll>)");
    Slide({640, 300}, {5, 60}, 2);
    Slide({700, 300}, {-80, 5}, 2, 1);
    EXPECT_NEAR(Get<ScrollView>("outer")->Offset(), 60, 1);
    EXPECT_NEAR(Get<ScrollView>("inner")->Offset(), 80, 1);
}

TEST_F(Scrolling, TenThousandEntriesScrollWithAConstantNumberOfCells) {
    RecyclingList* list = ShowList(R"(gap="10" padding="5")", R"(height="90")");
    EXPECT_FALSE(Get<WordCell>("cell")->created);
    list->Show(Numbers(10000));
    EXPECT_THAT(Words(list), ElementsAre("0", "1", "2"));
    list->ScrollTo(50);
    const int objects = Scenes::ObjectCount();
    for (float offset = 0; offset < list->MaxOffset(); offset += 1777) {
        list->ScrollTo(offset);
        Runtime::Step();
        for (const WordCell* cell : list->Cells<WordCell>()) ASSERT_EQ(cell->Word(), std::to_string(cell->CellIndex()));
    }
    list->SetProgress(1);
    EXPECT_THAT(CellBox(list, 9999), IsBox(5, 425, 383, 90));
    EXPECT_EQ(Scenes::ObjectCount(), objects);
}

TEST_F(Scrolling, RefreshingKeepsThePlaceAndFollowsAShorterList) {
    RecyclingList* list = ShowList(R"(gap="0")", R"(height="100")");
    std::vector<std::string> items = Numbers(20);
    list->Show(items, 10);
    items[11] = "sold";
    list->SetItems(items);
    list->RefreshCells();
    EXPECT_THAT(Words(list), testing::IsSupersetOf({"10", "sold", "12"}));
    EXPECT_EQ(list->Offset(), 1000);

    list->SetItems(Numbers(2));
    list->RefreshCells();
    EXPECT_THAT(Words(list), ElementsAre("0", "1"));
    EXPECT_EQ(list->Offset(), 0);
    list->ClearCells();
    Runtime::Step();
    EXPECT_THAT(Words(list), ElementsAre());
}

TEST_F(Scrolling, AGridFilledWhileHiddenAppearsWithAsManyLanesAsFit) {
    RecyclingList* list = ShowList(R"(direction="Horizontal" lanes="0" gap="20")", R"(size="100 120")");
    list->SetActive(false);
    list->Show(Numbers(50), 7);
    list->SetActive(true);
    Runtime::Step();
    EXPECT_THAT(CellBox(list, 6), IsBox(0, 580, 100, 120));
    EXPECT_THAT(CellBox(list, 9), IsBox(120, 440, 100, 120));
}

/// The bar is 4 wide and 2 in from the right of a list 400 wide; the gutter leaves 6 more of air.
constexpr float BarLeft = 400 - 6, ClearOfTheBar = 400 - 12;

TEST_F(Scrolling, RowsThatFillTheViewEndBeforeItsBarWhileItShows) {
    RecyclingList* rows = ShowList(R"(gap="10" padding="5")", R"(height="90")");
    rows->Show(Numbers(3));
    Runtime::Step();
    EXPECT_EQ(CellBox(rows, 0).width, 390) << "a list that cannot scroll has no bar and keeps its width";
    rows->Show(Numbers(30));
    Runtime::Step();
    EXPECT_EQ(CellBox(rows, 0).Right(), ClearOfTheBar);

    // The content of a plain view too, unless its own margin keeps it further off.
    for (const auto& [name, margin, right] : {std::tuple{"bare", "0", ClearOfTheBar}, {"spaced", "0 20 0 0", 380.0f}}) {
        // A track under the rows, longer than the view, is no row that an edge cuts.
        Show(fmt::format(
            R"(<scroll anchor="top-left" size="400 300"><column id="{}" anchor="top" margin="{}"><node height="900"/></column></scroll>)",
            name, margin));
        Runtime::Step();
        EXPECT_EQ(BoxOf(name).Right(), right) << name;
        EXPECT_LT(BoxOf(name).Right(), BarLeft);
    }
}

TEST_F(Scrolling, AGridCountedFromItsWidthKeepsItsLanesBesideTheBar) {
    // Four columns of 94 with gaps of 6 just fit 400: the gaps give way rather than a column.
    RecyclingList* grid = ShowList(R"(lanes="0" gap="6")", R"(size="94 90")");
    grid->Show(Numbers(4));
    Runtime::Step();
    EXPECT_THAT(CellBox(grid, 3), IsBox(303, 630, 94, 90));
    grid->Show(Numbers(40));
    Runtime::Step();
    EXPECT_EQ(CellBox(grid, 3).Top(), CellBox(grid, 0).Top());
    EXPECT_EQ(CellBox(grid, 0).Left(), 0);
    EXPECT_EQ(CellBox(grid, 3).Right(), ClearOfTheBar);
    EXPECT_LT(CellBox(grid, 4).Top(), CellBox(grid, 0).Bottom());
}

TEST_F(Scrolling, CellsThatFitTheirTextFollowOneAnother) {
    RecyclingList* list = ShowList(R"(gap="4")", R"(height="auto")");
    list->Show(std::vector<std::string>{"one", "two\nlines", "three"});
    Runtime::Step();
    EXPECT_NEAR(CellBox(list, 1).height, 2 * CellBox(list, 0).height, 1);
    EXPECT_NEAR(CellBox(list, 2).Top(), CellBox(list, 1).Bottom() - 4, 0.01f);
}

TEST_F(Scrolling, ASourceGivesEachCellItsOwnLength) {
    struct Source : Component, IListSource {
        int GetNumberOfCells(RecyclingList&) override { return 3; }
        float GetCellViewSize(RecyclingList&, int index) override { return index == 1 ? 800 : 0; }
        ListCell* GetCellView(RecyclingList& list, int, int) override { return list.GetCellView(); }
    };
    RecyclingList* list = ShowList(R"(gap="0")", R"(height="50")");
    list->SetSource(list->GetGameObject()->AddComponent<Source>());
    EXPECT_EQ(list->MaxOffset(), 600);
    EXPECT_THAT(CellBox(list, 1), IsBox(0, -130, 388, 800));
    EXPECT_EQ(list->CellAt(2), nullptr);
}

TEST_F(Scrolling, CellsThatKeepTheirShapeGrowInProportionToFillTheirLanes) {
    const auto list = [this](std::string_view id, std::string_view lanes, std::string_view cell, int count) {
        Show(fmt::format(
            R"(<core:list id="{}" anchor="top-left" size="400 300" direction="Horizontal" keepShape="true" lanes="{}" gap="20"><node controller="WordCell" size="{}"><text/><node id="caption" anchor="bottom" height="30"/></node></core:list>)",
            id, lanes, cell));
        auto* shown = Get<RecyclingList>(id);
        shown->Show(Numbers(count));
        Runtime::Step();
        return shown;
    };
    // A list 300 high has one lane of 300, or as many as fit: two of 140 with a gap of 20.
    for (const auto& [id, lanes, cell, box] :
         {std::tuple{"one", "1", "100 150", Rect{0, 420, 200, 300}}, {"two", "0", "120 120", Rect{0, 580, 140, 140}}}) {
        const RecyclingList* shown = list(id, lanes, cell, 1);
        EXPECT_THAT(CellBox(shown, 0), IsBox(box.x, box.y, box.width, box.height)) << id;
        EXPECT_THAT(shown->CellAt(0)->GetComponentInChildren<Text>()->GetRectTransform()->ScreenRect(),
                    IsBox(box.x, box.y, box.width, box.height))
            << id << ": the content grows with its cell";
        EXPECT_EQ(RectTransform::Of(shown->CellAt(0)->GetTransform()->Find("caption"))->ScreenRect().height, 30)
            << id << ": and is laid out in it, not scaled, so that a caption keeps its size";
    }
    // Once it scrolls, the cells get smaller to end above the bar, and the next one follows on.
    const RecyclingList* many = list("many", "1", "100 150", 30);
    EXPECT_EQ(CellBox(many, 0).Bottom(), 720 - 300 + (400 - ClearOfTheBar));
    EXPECT_NEAR(CellBox(many, 0).width / CellBox(many, 0).height, 100.0f / 150, 0.001f);
    EXPECT_NEAR(CellBox(many, 1).Left(), CellBox(many, 0).Right() + 20, 0.01f);
    // Padding that already clears the bar leaves the cells as large whether the list scrolls or not.
    for (const auto& [id, count] : {std::pair{"fits", 1}, {"scrolls", 30}}) {
        Show(fmt::format(
            R"(<core:list id="{}" anchor="top-left" size="400 300" direction="Horizontal" keepShape="true" padding="20 0 30 0"><node controller="WordCell" size="100 150"><text/></node></core:list>)",
            id));
        auto* padded = Get<RecyclingList>(id);
        padded->Show(Numbers(count));
        Runtime::Step();
        EXPECT_EQ(CellBox(padded, 0).height, 300 - 20 - 30) << id;
    }
}

TEST_F(Scrolling, ABoxGrowsOnATallScreenOnlyAsFarAsItsShownListGainsRoom) {
    struct Case {
        std::string_view list;
        float tall;
    };
    const Case cases[] = {
        // 900 rows in a view of 360: all the 240 extra units of 4:3, less nothing for the margins.
        {R"(<scroll id="view" margin="20"><column><node height="900"/></column></scroll>)", 640},
        // Only as far as the rows need.
        {R"(<scroll id="view" margin="20"><column><node height="460"/></column></scroll>)", 500},
        {R"(<scroll id="view" margin="20"><column><node height="300"/></column></scroll>)", 400},
        // A view of fixed height would leave the extra room empty.
        {R"(<scroll id="view" anchor="top" height="200"><column><node height="900"/></column></scroll>)", 400},
        // Nor beside a list that grows with the box but shows all it has, as a column of tabs does.
        {R"(<scroll anchor="left" width="100"><column><node height="100"/></column></scroll>
            <scroll id="view" anchor="right" size="300 200"><column><node height="900"/></column></scroll>)",
         400},
        {R"(<scroll id="view" direction="Horizontal" margin="20"><row><node width="900"/></row></scroll>)", 400},
    };
    const auto heightOn = [&](Vector2 window, std::string_view list) {
        Screen::SetPixelSize(static_cast<int>(window.x), static_cast<int>(window.y));
        GameObject* box =
            Show(fmt::format(R"(<node anchor="center" size="600 400"><with:GrowsForLists/>{}</node>)", list));
        Runtime::StepFor(0.2f);
        const float height = RectTransform::Of(box)->Height();
        Destroy(box);
        return height;
    };
    for (const auto& [list, tall] : cases) {
        EXPECT_EQ(heightOn({1280, 720}, list), 400) << "16:9 " << list;
        EXPECT_EQ(heightOn({1600, 720}, list), 400) << "20:9 " << list;
        EXPECT_EQ(heightOn({960, 720}, list), tall) << "4:3 " << list;
    }
}

TEST_F(Scrolling, ABoxOnATallScreenKeepsNoneOfTheHeightItsListNeededOnlyAtFirst) {
    // The list held more for its first layout only, as a grid does before it knows its width: once it shows all it
    // holds with room to spare, the box gives that room back.
    Screen::SetPixelSize(960, 720);
    Show(R"(<node id="box" anchor="center" size="600 400"><with:GrowsForLists/>
              <core:list id="list" margin="20" lanes="0" gap="6"><node controller="WordCell" size="64 100"><text/></node></core:list></node>)");
    auto* list = Get<RecyclingList>("list");
    list->Show(Numbers(40));
    Runtime::Step();
    list->Show(Numbers(8));
    Runtime::StepFor(0.2f);
    EXPECT_EQ(BoxOf("box").height, 400);
    EXPECT_EQ(list->MaxOffset(), 0);
}

TEST_F(Scrolling, ABoxOnATallScreenFollowsTheTabThatIsShown) {
    Screen::SetPixelSize(960, 720);
    Show(R"(<node id="box" anchor="center" size="600 400"><with:GrowsForLists/>
              <group id="long" alpha="0"><scroll margin="20"><column><node height="900"/></column></scroll></group>
              <group id="short"><scroll margin="20"><column><node height="100"/></column></scroll></group></node>)");
    Runtime::StepFor(0.2f);
    EXPECT_EQ(BoxOf("box").height, 400) << "a faded sheet asks for nothing";
    Get<CanvasGroup>("long")->SetAlpha(1);
    Get<CanvasGroup>("short")->SetAlpha(0);
    Runtime::StepFor(0.2f);
    EXPECT_EQ(BoxOf("box").height, 640);
    Screen::SetPixelSize(1280, 720);
    Runtime::StepFor(0.2f);
    EXPECT_EQ(BoxOf("box").height, 400) << "a window that turns to 16:9 takes the height back";
    Screen::SetPixelSize(960, 720);
    Runtime::StepFor(0.2f);
    EXPECT_EQ(BoxOf("box").height, 640);
    Get<CanvasGroup>("long")->SetAlpha(0);
    Get<CanvasGroup>("short")->SetAlpha(1);
    Runtime::StepFor(0.2f);
    EXPECT_EQ(BoxOf("box").height, 400);
}

}  // namespace
}  // namespace Engine
