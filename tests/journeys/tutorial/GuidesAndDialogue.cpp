// Corners of these views that no page leads to, opened by hand over the home page.

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "engine/assets/Localization.h"
#include "engine/assets/Template.h"
#include "kit/LocalizeHelper.h"
#include "kit/ViewKit.h"
#include "screens/dialogue/DialogueControllers.h"
#include "state/guide/GuideViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {
using Lurewick::LocalizeHelper::FromDialogEvent;

using namespace Lurewick;

using GuidesAndDialogue = Journey;

// The dialogue group the last test plays; its first text is SDI_TUTORIAL_BOAT_1, and the third tap
// on continue ends it.
constexpr int TheoAndHob = 9101;

TEST_F(GuidesAndDialogue, PicturesGoRoundAndAnEmptyGuideCloses) {
    player.StartAt(Page::Home);
    // Pushed with no guides at all, the popup has to hide by itself: nothing is tapped between the
    // push and the wait.
    const auto closed = FlowNavigationHelper::WaitForHidePushPopup(Popup::Guide);
    player.WaitUntil([&] { return closed.IsDone(); }, "the empty guide to close");

    const auto& guides = Resolve<GuideViewModel>();
    FlowNavigationHelper::PushPopup(Popup::Guide,
                                    {{"guides", guides.GetGuide("FightingPause")}, {"show_dialogue", true}});
    // Looks the image up anew on every call, so picture() after a tap gives the sprite now shown,
    // while first keeps the one from before it.
    const auto picture = [this] { return player.WaitFor("guideImage")->GetComponent<Image>()->GetSprite(); };
    const auto first = picture();
    player.Tap("nextButton");
    EXPECT_NE(picture(), first);
    EXPECT_EQ(player.FindAll("onPageObjs").size(), 2u);
    player.Screenshot("guide_two_pictures");
    player.Tap("nextButton");
    // Two pictures: the first tap on next leads from one to two, the second wraps from two back to
    // one.
    EXPECT_EQ(picture(), first);
    player.Back();
    player.WaitForView("home_page");

    // More pictures than dots, and in another language.
    GuideViewModel::Guides many;
    // front() takes one picture from each of the seven guides, so each of these pages must have at
    // least one.
    for (const char* page : {"Broadcast", "Equipment", "Supporter", "Shop", "Training", "Friend", "MatchReady"}) {
        many.push_back(guides.GetGuide(page).front());
    }
    Localization::SetLanguage("ja");
    FlowNavigationHelper::PushPopup(Popup::Guide, {{"guides", many}});
    // Seven taps on seven pictures go once past the last, so the wrap is exercised with the longer
    // list too.
    for (std::size_t turn = 0; turn < many.size(); ++turn) player.Tap("nextButton");
    player.Screenshot("guide_japanese");
}

TEST_F(GuidesAndDialogue, AnAnnouncementOfNoMissionStillClosesFromItsButton) {
    player.StartAt(Page::Home);
    // The popup is pushed without naming a mission, yet its confirm button must still work and
    // complete the wait.
    const auto closed = FlowNavigationHelper::WaitForHidePushPopup(Popup::MissionNotification);
    player.WaitForView("mission_notification_popup");
    player.Tap("mission_notification_popup/confirmButton");
    player.WaitUntil([&] { return closed.IsDone(); }, "the announcement to close");
}

TEST_F(GuidesAndDialogue, TheSingleSpeakerViewPassesOverOtherPlacesAndHidesItself) {
    // Over a page without a host of its own, as the kitchen that shows this view in play.
    player.StartAt(Page::Home);
    player.Tap("mailBoxButton");
    player.WaitForView("mailbox_page");
    auto* view = Template::Get("View/dialogue_style2")
                     ->Instantiate(TreeNavigation::Instance().IndependenceViewGroup())
                     ->GetComponent<DialogueStyle2Controller>();
    int finished = 0;
    // Counts the calls rather than noting that one came, so a dialogue reporting its end twice
    // would fail the checks below.
    view->onFinished = [&] { ++finished; };
    view->PushAndShow({{"group_id", TheoAndHob}});
    player.WaitFor(Showing(FromDialogEvent("SDI_TUTORIAL_BOAT_1")));
    player.Wait(1);
    player.Screenshot("dialogue_style2");
    player.Tap("dialogue_style2/continueButton");
    EXPECT_FALSE(player.Sees(Showing(FromDialogEvent("SDI_TUTORIAL_BOAT_1"))) ||
                 player.Sees(Showing(FromDialogEvent("SDI_TUTORIAL_BOAT_2"))));
    // The first tap left neither BOAT_1 nor BOAT_2 showing; this one brings BOAT_3, and finished
    // stays 0 until a third tap closes the view.
    player.Tap("dialogue_style2/continueButton");
    EXPECT_TRUE(player.Sees(Showing(FromDialogEvent("SDI_TUTORIAL_BOAT_3"))));
    EXPECT_EQ(finished, 0);
    player.Tap("dialogue_style2/continueButton");
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(player.CanTap("homeButton"));

    // An unknown dialogue is over before it is shown, and must not stay up.
    view->PushAndShow({{"group_id", -1}});
    // One step is all the view gets: by then the count must have gone from 1 to 2 and the home
    // button must be free again.
    player.Step();
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(player.CanTap("homeButton"));
}

}  // namespace
}  // namespace Testing
