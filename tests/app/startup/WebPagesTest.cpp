/*
 * Drives the web popup against a scripted local HTTP server and checks which pages it shows and
 * how tall its frame stands. The fixture points the `links.portal` setting at that server before a
 * test body runs, and the server picks its answer by the end of the request path. A test pushes
 * the popup, waits until text from the served page appears, and closes it with the back key, so a
 * wait that succeeds shows that the page was fetched and drawn.
 */
#include <atomic>

#include "engine/core/Format.h"
#include "engine/core/Settings.h"
#include "engine/ui/RectTransform.h"
#include "kit/FlowNavigationHelper.h"
#include "screens/web/QethWebPopupController.h"
#include "tests/kit/SharedScreens.h"
#include "tests/support/http/ScriptedServer.h"

namespace Lurewick {
namespace {

/// The portal answers the notice, the list of events given, and numbered event pages.
class WebPages : public SharedScreens {
protected:
    // Members are built before this body runs, so `portal` already has an address to store.
    WebPages() { Settings::Set("links.portal", portal.Url()); }
    ~WebPages() override { Settings::Reset(); }

    void ServeEvents(std::string list) {
        // The list is captured by value because the handler runs after this call has returned.
        portal.AnswerWith([this, list](const Testing::ScriptedServer::Request& request) {
            if (request.path.ends_with("AppMainEventGetPar.aspx")) return Testing::ScriptedServer::Answer{.body = list};
            // The number comes from the count of requests, not from the event asked for, so the
            // first page of a case reads `Event page 1`.
            const std::string heading = request.path.ends_with("AppMainEvent.aspx")
                                            ? Format("Event page {0}", ++eventPages)
                                            : std::string("Harbour notice");
            return Testing::ScriptedServer::Answer{.body = "<h1>" + heading + "</h1>"};
        });
    }
    void Close() {
        player.Back();
        player.Wait(0.5f);
    }

    Testing::ScriptedServer portal;
    // Atomic, so that the handler may count on another thread than the test that resets and reads
    // it.
    std::atomic<int> eventPages = 0;
};

TEST_F(WebPages, AfterTheNoticeEachEventPageFollowsAndTheLastCloseEndsThePopup) {
    // A bar parts the events: `31|42` must bring two pages, an empty list none, and `7` one.
    const std::pair<std::string, int> cases[]{{"31|42", 2}, {"", 0}, {"7", 1}};
    for (const auto& [list, pages] : cases) {
        ServeEvents(list);
        eventPages = 0;
        FlowNavigationHelper::PushPopup(Popup::QethWeb, {{"qeth_web_type", QethWebType::Notice}});
        Settle();
        player.WaitFor("'Harbour notice'");
        for (int page = 1; page <= pages; ++page) {
            Close();
            player.WaitFor(Format("'Event page {0}'", page));
            EXPECT_EQ(Top(), "QethWeb") << list;
        }
        Close();
        Settle();
        EXPECT_NE(Top(), "QethWeb") << list;
        EXPECT_EQ(eventPages, pages) << list;
    }
}

TEST_F(WebPages, TheFrameFitsAShortPageAndKeepsItsHeightForOneThatScrolls) {
    std::string longPage = "<h1>Tide tables</h1>";
    for (int day = 1; day <= 30; ++day)
        longPage += Format("<p>Day {0}: high water at dawn, low water at noon.</p>", day);
    portal.AnswerWith([&](const Testing::ScriptedServer::Request& request) {
        return Testing::ScriptedServer::Answer{
            .body = request.path.ends_with("short") ? "<h1>Harbour notice</h1><p>Calm seas.</p>" : longPage};
    });
    const auto frameHeight = [&](const std::string& page) {
        FlowNavigationHelper::PushPopup(Popup::QethWeb,
                                        {{"qeth_web_type", QethWebType::OnlyUrl}, {"url", portal.Url() + page}});
        Settle();
        player.WaitFor(page == "/short" ? "'Calm seas.'" : "'Day 1:'");
        // The text can be present before the frame has its final size, so the height is read after
        // a second settling.
        Settle();
        const float height = RectTransform::Of(player.Find("popupPanel"))->Height();
        Close();
        Settle();
        return height;
    };
    // Twice over, so that the popup that comes back for the long page has shed the short page's fit.
    for (int round = 0; round < 2; ++round) {
        const float shortFrame = frameHeight("/short");
        const float longFrame = frameHeight("/long");
        EXPECT_LT(shortFrame, 400) << round;
        EXPECT_EQ(longFrame, 566) << round;
    }
}

}  // namespace
}  // namespace Lurewick
