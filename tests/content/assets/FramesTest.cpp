/*
 * Lays a popup over a page and taps through the player, to see that the page's button is covered
 * and that both the close button and a tap beside the popup ask it to close. The popup only counts
 * these requests, so one instance serves for both.
 */
#include "BaseFrame/Views/ViewController.h"
#include "engine/scene/ComponentType.h"
#include "tests/support/ScreenTest.h"

namespace BaseFrame {
namespace {

using ThemeFrames = Testing::ScreenTest;

class CountingPopup : public PopupController {
    COMPONENT(CountingPopup);

public:
    // The base method is not called, so the popup stays up for the taps that follow.
    void OnClickClose() override { ++closes; }
    int closes = 0;
};
DESCRIBE(CountingPopup, PopupController) {}

TEST_F(ThemeFrames, PopupCoversThePageAndClosesByItsButtonOrATapBesideIt) {
    Show(R"(<page name="shop_page" controller="PageController">
              <button id="buyButton" as="FreezeButton" anchor="top-left" iconId="price" iconAs="AtlasImage" text="Buy">
                <tween animate="Scale" from="0.6" to="1"/>
              </button>
              <bar anchor="bottom" controller="ProgressBarController" slider="self" labelId="valueLabel"/>
            </page>)")
        ->GetComponent<PageController>()
        ->ShowAsync();
    // The button must be tappable first, or its being out of reach later would not show that the
    // popup covers it.
    player.WaitUntil([&] { return player.CanTap("buyButton"); }, "the page");
    auto* popup = Show(R"(<popup name="note_popup" controller="CountingPopup"/>)")->GetComponent<CountingPopup>();
    popup->ShowAsync();

    player.WaitForView("note_popup");
    player.Tap("closeButton");
    EXPECT_FALSE(player.CanTap("buyButton"));
    // This tap lands on the popup and leaves the count at 1; the one at x 20 falls beside it and
    // makes it 2.
    player.TapAt({640, 360});
    EXPECT_EQ(popup->closes, 1);
    player.TapAt({20, 360});
    EXPECT_EQ(popup->closes, 2);
}

}  // namespace
}  // namespace BaseFrame
