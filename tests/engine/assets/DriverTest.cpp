/*
 * Checks the test driver itself: what it reports when a tap is blocked, how it reaches elements
 * outside the view, and how it brings overflowing text and logged errors to light.
 */
#include "engine/assets/Localization.h"
#include "engine/ui/Button.h"
#include "tests/engine/assets/Samples.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace Engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Driver = Testing::SampleTest;

TEST_F(Driver, CannotTapThroughAPopupAndSaysWhatIsInTheWay) {
    Show(R"(<canvas name="alert_popup" order="2"><box fill="panel"/><text>No bait left</text></canvas>)");
    // Shown second but with the lower order, so the popup stays on top. Being seen does not mean
    // being reachable: the tap fails, naming the canvases from the top down and the popup's text.
    Show(R"(<canvas name="home_page" order="1"><button id="castButton"/></canvas>)");

    EXPECT_TRUE(player.Sees("castButton"));
    EXPECT_THAT([&] { player.Tap("castButton", 0.1f); },
                ::testing::ThrowsMessage<Testing::DriverFailure>(
                    AllOf(HasSubstr("castButton"), HasSubstr("alert_popup, home_page"), HasSubstr("No bait left"))));
}

TEST_F(Driver, ScrollsToWhatItIsAskedToTap) {
    const GameObject* root =
        Show(R"(<scroll size="300 200"><column><button id="row{n}" repeat="20"/></column></scroll>)");
    int clicks = 0;
    // The repeat numbers rows from 1, so the last button is row20.
    root->GetComponentsInChildren<Button>().back()->OnClick.Subscribe(root, [&] { ++clicks; });

    EXPECT_FALSE(player.Sees("row20"));
    player.Tap("row20");

    EXPECT_EQ(clicks, 1);
}

TEST_F(Driver, ReportsOverflowAndLoggedErrors) {
    Show(R"(<node><text id="tight" size="60 20">Far too many words for so small a box</text><text>Fits</text></node>)");
    EXPECT_THAT(player.Overflows(), ElementsAre(HasSubstr("tight")));

    Localization::Translate("UI/NOWHERE");
    // A logged error that was not expected fails the test at the next step, not at the call that
    // logged it.
    EXPECT_NONFATAL_FAILURE(player.Step(), "Missing term 'UI/NOWHERE'");
}

}  // namespace
}  // namespace Engine
