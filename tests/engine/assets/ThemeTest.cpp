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
    for (const glm::ivec2& shape : {glm::ivec2(960, 720), {1280, 720}, {1600, 720}}) {
        for (const std::string& language : Localization::Languages()) {
            Screen::SetPixelSize(shape.x, shape.y);
            Localization::SetLanguage(language);
            player.Step();

            player.Screenshot(fmt::format("theme/dialog_{}_{}", shape.x, language));
            EXPECT_EQ(player.Text("retryButton"), Localization::Translate("SAMPLE/RETRY"));
            for (const char* button : {"roundsButton", "retryButton", "closeButton"}) {
                EXPECT_TRUE(player.CanTap(button)) << button;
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

    EXPECT_FALSE(player.Find("firstTab")->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(player.Sees("check/whenOn"));
    EXPECT_EQ(player.Find("slider")->GetComponent<Slider>()->Value(), 1);
    EXPECT_EQ(player.Text("input"), "Old Finn");
    EXPECT_FALSE(player.CanTap("lockedButton"));
}

}  // namespace
}  // namespace Engine
