/*
 * Drives toggles, sliders, dropdowns and input fields through touches, keys and direct calls.
 * Watch subscribes to a control's changes and writes them to reports as name and value, so the
 * tests can check the order of changes and also that calls without effect stay silent.
 */
#include "engine/host/Window.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/CanvasTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class Controls : public CanvasTest {
protected:
    template <class Control>
    Control* Watch(std::string_view name) {
        // Subscribes after the layout is shown, so starting values are not reported. The listener
        // keeps only a view of the name, which must outlive it; the callers pass literals.
        auto* control = Get<Control>(name);
        control->OnValueChanged.Subscribe(
            canvas, [this, name](const auto& value) { reports.push_back(fmt::format("{} {}", name, value)); });
        return control;
    }
    void Hit(std::initializer_list<Key> keys) {
        for (const Key key : keys) player.HitKey(key);
    }
    static void Type(const std::string& text) {
        Input::TypeText(text);
        Runtime::Step();
    }

    std::vector<std::string> reports;
};

TEST_F(Controls, AToggleGroupKeepsOneOnAndReportsOnlyChanges) {
    Show(
        R"(<row id="group" with="ToggleScope"><core:toggle id="a" isOn="true"/><core:toggle id="b"><box id="whenOn"/></core:toggle>
              <core:toggle id="alone" grouped="false"/></row>)");
    Toggle* a = Watch<Toggle>("a");
    Toggle* b = Watch<Toggle>("b");
    EXPECT_FALSE(Get("whenOn")->IsActiveSelf());
    // Neither call on a reports: it is on already, and as the only one on in its group it may not
    // be switched off. Turning b on switches a off first.
    a->SetIsOn(true);
    a->SetIsOn(false);
    b->SetIsOn(true);
    EXPECT_THAT(reports, ElementsAre("a false", "b true"));
    EXPECT_TRUE(Get("whenOn")->IsActiveSelf());

    Click(MiddleOf("b"));
    Click(MiddleOf("alone"));
    EXPECT_TRUE(b->IsOn() && Get<Toggle>("alone")->IsOn());
    Get<ToggleGroup>("group")->SetAllowSwitchOff(true);
    Click(MiddleOf("b"));
    // The ungrouped toggle is still on, but the group does not count it.
    EXPECT_FALSE(Get<ToggleGroup>("group")->AnyTogglesOn());
}

TEST_F(Controls, AToggleThatAListenerOverrulesEndsOff) {
    Show(R"(<toggles><core:toggle id="open" isOn="true"/><core:toggle id="locked"/></toggles>)");
    Toggle* locked = Watch<Toggle>("locked");
    Toggle* open = Get<Toggle>("open");
    // Subscribed after Watch, so "locked true" is recorded before this turns open back on and the
    // group turns locked off. On that nested false report, open is just given its own state again.
    locked->OnValueChanged.Subscribe(canvas, [open](bool on) { open->SetIsOn(on || open->IsOn()); });
    locked->SetIsOn(true);
    EXPECT_TRUE(open->IsOn());
    EXPECT_THAT(reports, ElementsAre("locked true", "locked false"));
}

TEST_F(Controls, ASliderKeepsToItsRangeAndFollowsTheFinger) {
    Show(R"(<core:slider id="s" anchor="bottom-left" size="200 40" value="4" max="10" wholeNumbers="true">
              <box id="sliderFill"/><box id="sliderHandle" size="20"/></core:slider>)");
    Slider* slider = Watch<Slider>("s");
    EXPECT_THAT(BoxOf("sliderFill"), IsBox(0, 0, 80, 40));
    // Rounds to the 4 it already has, so nothing is reported. 99 is held to 10, and lowering the
    // maximum pulls the value down to 8.
    slider->SetValue(4.2f);
    slider->SetValue(99);
    slider->SetMaxValue(8);
    // The press at 50 of 200 gives 2 of 8, and the move to 150 gives 6. The finger ends far above
    // the slider, but only its horizontal position counts.
    Slide({50, 20}, {100, 300}, 1);
    EXPECT_THAT(reports, ElementsAre("s 10", "s 8", "s 2", "s 6"));
    EXPECT_THAT(BoxOf("sliderHandle"), IsBox(140, 10, 20, 20));
}

TEST_F(Controls, AProgressBarLeavesTapsToTheButtonThatHoldsIt) {
    Show(
        R"(<core:button id="card" size="200"><core:slider interactable="false" value="1"><box id="sliderFill"/></core:slider></core:button>)");
    EXPECT_EQ(Ui::TapTargetAt({640, 360}), Get("card")->GetGameObject());
}

TEST_F(Controls, ADropdownOpensOverMasksAndClosesOnAChoiceOrATapOutside) {
    Show(
        R"(<mask anchor="bottom" size="240 48"><core:dropdown id="d" options="Cod, Perch, Tuna"><text id="caption"/></core:dropdown></mask>)");
    Dropdown* dropdown = Watch<Dropdown>("d");
    Click(MiddleOf("d"));
    EXPECT_TRUE(dropdown->IsOpen());
    // A tap away from the list closes it without a choice, so nothing is reported. The later
    // choice reports its index, counted from 0.
    Click({5, 700});
    EXPECT_FALSE(dropdown->IsOpen());
    Click(MiddleOf("d"));
    player.TapText("Tuna");
    EXPECT_THAT(reports, ElementsAre("d 2"));
    EXPECT_EQ(Get<Text>("caption")->GetText(), "Tuna");
    EXPECT_FALSE(dropdown->IsOpen());
}

TEST_F(Controls, TypingEditsWholeCharactersWithinTheLimit) {
    Show(
        R"(<core:input id="name" size="300 50" characterLimit="5"><text id="placeholder"/><text id="inputText"/></core:input>)");
    auto* field = Get<InputField>("name");
    Type("ignored");
    Click(MiddleOf("name"));
    Type("낚시왕");
    EXPECT_FALSE(Get("placeholder")->IsActiveSelf());
    // Removes the middle character and leaves the caret between the other two. Three more fit
    // within the limit of 5, so the line break and the last character are dropped, and the tag
    // stays as plain text.
    Hit({Key::Left, Key::Backspace});
    Type("<b>\n魚");
    EXPECT_EQ(field->GetText(), "낚<b>왕");
    EXPECT_EQ(Get<Text>("inputText")->PlainText(), "낚<b>왕");

    Hit({Key::SelectAll, Key::Cut});
    EXPECT_TRUE(Get("placeholder")->IsActiveSelf());
    Type("a");
    // The paste after "a" has room for only four of the five cut characters, so the last is lost.
    // Home and Delete then remove the "a".
    Hit({Key::Paste, Key::Home, Key::Delete});
    EXPECT_EQ(field->GetText(), "낚<b>");
}

TEST_F(Controls, ComposedTextShowsAtOnceButCountsOnlyWhenCommitted) {
    Show(R"(<core:input id="name" size="300 50"><text id="inputText"/></core:input>)");
    InputField* field = Watch<InputField>("name");
    field->OnEndEdit.Subscribe(canvas, [this] { reports.emplace_back("end"); });
    field->Focus();
    // Unfinished composition is shown by the field but not reported. The committed text replaces
    // it and is the only change in reports.
    Input::Compose("さかな");
    Runtime::Step();
    EXPECT_EQ(Get<Text>("inputText")->GetText(), "さかな");
    Type("魚");
    EXPECT_EQ(Get<Text>("inputText")->GetText(), "魚");

    Input::PressKey(Key::Escape);
    Runtime::Step();
    EXPECT_FALSE(Input::BackPressed()) << "leaving the field must not also close its popup";
    EXPECT_THAT(reports, ElementsAre("name 魚", "end"));
}

}  // namespace
}  // namespace Engine
