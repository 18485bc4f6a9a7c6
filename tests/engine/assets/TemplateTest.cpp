/*
 * Loads small XML templates and checks what becomes of them: fields bound by id, parts, slots and
 * styles expanded, faults reported with their place, handlers and terms carried into clones, and
 * list cells reused. The two components below are described to the template system, so markup can
 * name SampleScreen as a controller and bring in SampleCell through an included template. Faults
 * surface as ContentError, while correct templates are inspected through the live objects.
 */
#include "engine/assets/Localization.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "tests/engine/assets/Samples.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Templates = Testing::SampleTest;

class SampleCell : public ListCell {
    COMPONENT(SampleCell);

public:
    // The closing full stop keeps "Fish 60." from being the beginning of "Fish 600.".
    void SetupCell(int index, const std::any&) override { label->SetText("Fish " + std::to_string(index) + "."); }
    Ref<Text> label;
};
DESCRIBE(SampleCell, ListCell) { BIND(label); }

// A controller that records what it saw and what was called on it, so tests can check the order of
// binding and the arguments of handlers.
class SampleScreen : public Component {
    COMPONENT(SampleScreen);

public:
    // Reads a bound field inside the hook. It could not find the text if binding came later.
    void OnCreate() override { labelWhenCreated = _label->GetText(); }
    void Choose(int number) { chosen.push_back(number); }

    Ref<Text> _label;
    std::vector<Ref<SampleCell>> cells;
    Ref<Image> glow;
    float delay = 0;
    std::string labelWhenCreated;
    std::vector<int> chosen;
};
DESCRIBE(SampleScreen, Component) {
    // An element reference listed here must be found, and _label is looked up under the id "label"
    // without the underscore. A plain value such as delay may be left out of the markup and then
    // keeps its default.
    BIND(_label, delay);
    // These may be missing from the markup. The vector gathers the controllers of the elements
    // that carry the id, here two.
    BIND_OPTIONAL(cells, glow);
    // Makes the method callable from markup by name, as in onClick="Choose 7".
    HANDLERS(Choose);
}

TEST_F(Templates, BindEachControllerToItsOwnIdsBeforeAnyHook) {
    const auto* screen = Show(R"(
        <column controller="SampleScreen" delay="1.5" glow="second/mark">
          <include src="sample_cell" id="cells"><icon id="mark" name="first"/></include>
          <include src="sample_cell" id="second cells"><icon id="mark" name="wanted"/></include>
          <button text="mine" labelId="label"/>
        </column>)")
                             ->GetComponent<SampleScreen>();

    // Each included cell has a label of its own. The screen must get the button's, which labelId
    // puts in its scope.
    EXPECT_EQ(screen->labelWhenCreated, "mine");
    EXPECT_EQ(screen->delay, 1.5f);
    EXPECT_EQ(screen->glow->GetGameObject()->Name(), "wanted");
    ASSERT_EQ(screen->cells.size(), 2u);
    for (const auto& cell : screen->cells) EXPECT_EQ(cell->label->GetTransform()->Parent(), cell->GetTransform());
}

TEST_F(Templates, WriteOutPartsSlotsStylesAndRepeats) {
    const GameObject* root = Show(R"(
        <column>
          <style for="text" name="big" fontSize="40" size="100 50"/>
          <style for="text" name="loud" style="big" color="coral"/>
          <part name="line" word="plain" marked="false">
            <row><slot name="lead"/><text style="loud" width="120" text="{word} {0}"/><text if="marked">*</text><slot/></row>
          </part>
          <line id="line" repeat="2" word="n{n}"/>
          <line id="line" marked="true"><text>last</text><text slot="lead">first</text></line>
        </column>)");

    // Indices start at 0 but {n} starts at 1, so line[1] reads "n2". The "{0}" is no parameter of
    // the part and stays as it is.
    EXPECT_EQ(player.Text("line[1]"), "n2 {0}");
    // The third line keeps the default word "plain". Its lead text is written last but lands in
    // the slot at the front, and "last" goes to the unnamed slot at the end.
    EXPECT_EQ(player.Text("line[2]"), "first plain {0} * last");
    const Text* loud = root->GetComponentInChildren<Text>();
    EXPECT_EQ(loud->FontSize(), 40);
    EXPECT_EQ(loud->GetColor(), Color::Hex(0xFF5D52));
    // Style "loud" builds on "big", whose size is 100 by 50. The element's own width of 120
    // replaces only the first number.
    EXPECT_EQ(loud->GetRectTransform()->Size(), Vector2(120, 50));
}

TEST_F(Templates, NameFileAndLineOfAFaultAndLeaveNothingBehind) {
    // Pairs of faulty markup and a piece of the message it must give.
    const std::pair<const char*, const char*> faults[] = {
        {"<text size='3></text>", "broken.xml:"},
        {"<txet/>", "broken.xml:2: <txet> is neither"},
        {"<button\n colour='red'/>", "broken.xml:3: unknown attribute 'colour'"},
        {"<text fontSize='big'/>", "broken.xml:2: fontSize: \"big\" is not a number"},
        {"<text style='huge'/>", "broken.xml:2: <text> has no style 'huge'"},
        {"<text term='UI/NOWHERE'/>", "broken.xml:2: term: 'UI/NOWHERE'"},
        {"<button term='UI/NOWHERE'/>", "broken.xml:2: term: 'UI/NOWHERE'"},
        {"<image sprite='nothing'/>", "broken.xml:2: sprite: Missing asset 'nothing'"},
        {"<include src='nowhere'/>", "broken.xml:2: there is no template 'nowhere'"},
        {"<node controller='Nobody'/>", "broken.xml:2: there is no component 'Nobody'"},
        {"<node controller='SampleScreen'/>", "broken.xml:2: SampleScreen.label: no element has the id 'label'"},
        {"<node controller='SampleScreen'><box id='label'/></node>", "is not of the field's type"},
        {"<node controller='SampleScreen'><text id='label' repeat='2'/></node>", "have the id 'label'"},
        {"<button onClick='Fly'/>", "broken.xml:2: button: no controller above it lists Fly"},
        {"<dialog><text slot='attic'/></dialog>", "broken.xml:2: <dialog> has no slot 'attic'"},
        {"<clip name='A'><track target='ghost' scale='2'/></clip>", "finds no 'ghost'"},
        {"<clip name='A'><track scale='1: 2; 0: 1'/></clip>", "broken.xml:2: scale: keys go by time"},
        {"<part name='loop'><row><loop/></row></part><loop/>", "itself"},
    };
    for (const auto& [xml, message] : faults) {
        const auto load = [&] { Show(Template::FromXml(std::string("<node>\n") + xml + "</node>", "broken.xml")); };
        EXPECT_THAT(load, ThrowsMessage<ContentError>(HasSubstr(message))) << xml;
        // A template that fails must leave no half-built objects on the canvas, which would also
        // spoil the cases after it.
        EXPECT_EQ(canvas->GetTransform()->ChildCount(), 0) << xml;
    }
}

TEST_F(Templates, KeepHandlersAndTermsInClones) {
    GameObject* root = Show(R"(
        <row controller="SampleScreen">
          <button id="original" term="SAMPLE/RETRY" onClick="Choose 7"/>
          <text id="label" term="SAMPLE/TITLE"/>
        </row>)");
    auto* screen = root->GetComponent<SampleScreen>();
    // The copy has to bring along both the handler with its argument 7 and the term, so that it
    // still follows a change of language.
    Clone(player.Find("original"), root->GetTransform())->SetName("copy");
    // Text set by code cuts the label loose from its term, so the switch to Japanese leaves it
    // alone.
    screen->_label->SetText("written by code");

    player.Tap("copy");
    Localization::SetLanguage("ja");

    EXPECT_THAT(screen->chosen, ElementsAre(7));
    EXPECT_EQ(player.Text("copy"), "もう一度");
    EXPECT_EQ(player.Text("label"), "written by code");
}

TEST_F(Templates, FillAListFromAnIncludedCell) {
    auto* list =
        Show(R"(<list id="list" size="300 200"><include src="sample_cell"/></list>)")->GetComponent<RecyclingList>();
    list->Show(std::vector<int>(10'000));

    player.ScrollTo("list", "'Fish 60.'");

    EXPECT_FALSE(player.SeesText("Fish 0."));
    // The count includes inactive cells, so fewer than 10 of them serve 10,000 rows: the list
    // reuses cells and does not merely hide them.
    EXPECT_LT(list->GetComponentsInChildren<SampleCell>(true).size(), 10u);
}

}  // namespace
}  // namespace Engine
