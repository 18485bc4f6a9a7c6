/*
 * Shows sample pages and a row of state badges in the game's theme, then checks that they fit,
 * translate and react to touch. Screen shape and language are set first and the player is stepped
 * before anything is measured, so that the layout reflects them. Screenshots are taken along the
 * way under names that tell the cases apart.
 */
#include "engine/assets/Catalog.h"
#include "engine/assets/Localization.h"
#include "engine/host/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/assets/Samples.h"

namespace Engine {
namespace {

using Theme = Testing::SampleTest;

TEST_F(Theme, DialogFitsEveryShapeAndLanguage) {
    Show(Template::Get("View/sample_popup"));
    // The height stays at 720 while the width grows, from 4:3 through 16:9 to 20:9.
    for (const glm::ivec2& shape : {glm::ivec2(960, 720), {1280, 720}, {1600, 720}}) {
        for (const std::string& language : Localization::Languages()) {
            Screen::SetPixelSize(shape.x, shape.y);
            Localization::SetLanguage(language);
            player.Step();

            player.Screenshot(fmt::format("theme/dialog_{}_{}", shape.x, language));
            EXPECT_EQ(player.Text("retryButton"), Localization::Translate("SAMPLE/RETRY"));
            for (const char* button : {"roundsButton", "retryButton", "closeButton"}) {
                EXPECT_TRUE(player.CanTap(button)) << button;
                // A button must also be at least 48 high, since one that can be tapped may still
                // be too small for a finger.
                EXPECT_GE(RectTransform::Of(player.Find(button))->Height(), 48) << button;
            }
        }
    }
}

TEST_F(Theme, ControlsAnswerToTouches) {
    Show(Template::Get("View/sample_page"));
    player.Screenshot("theme/parts");

    player.Tap("secondTab");
    player.Tap("check");
    player.Drag("slider", {400, 0});
    player.Type("input", "Old Finn");

    // Turning on the second tab has to turn off the first.
    EXPECT_FALSE(player.Find("firstTab")->GetComponent<Toggle>()->IsOn());
    // The box starts out ticked, so the tap clears it and hides the part shown only while it is
    // on.
    EXPECT_FALSE(player.Sees("check/whenOn"));
    // The drag of 400 to the right ends at the slider's full value.
    EXPECT_EQ(player.Find("slider")->GetComponent<Slider>()->Value(), 1);
    EXPECT_EQ(player.Text("input"), "Old Finn");
    EXPECT_FALSE(player.CanTap("lockedButton"));
}

// The words of done, claimed and owned fit the room that the screens give them, in each language.
TEST_F(Theme, StatesFitEachLanguage) {
    // The badges get differing widths, and the "owned" one has a smaller font and icon to fit its
    // 150. Longer translations show up as overflow here first.
    Show(R"(<row anchor="center" size="auto 190" gap="24">
              <card id="lockedCard" term="UI/HOME_MATCH" size="170 190"><locked/></card>
              <column size="200 190" gap="12">
                <done id="done"/>
                <done id="claimed" term="UI/STATE_CLAIMED" size="182 58"/>
                <done id="owned" term="UI/SUI000229" fontSize="21" iconSize="32" width="150"/>
              </column>
              <tile id="claimedTile" icon="icon_gold" text="1,200"><doneCover/></tile>
            </row>)");
    for (const std::string& language : Localization::Languages()) {
        Localization::SetLanguage(language);
        player.Step();
        player.Screenshot("theme/states_" + language);
        // Overflows lists the texts that do not fit, so an empty list is the pass. Comparing with
        // one prints the culprits on failure.
        EXPECT_EQ(player.Overflows(), std::vector<std::string>()) << language;
        EXPECT_EQ(player.Text("claimed"), Localization::Translate("UI/STATE_CLAIMED")) << language;
    }
}

}  // namespace
}  // namespace Engine
