#include "engine/ui/Text.h"
#include "screens/home/SlideNoticeSubController.h"
#include "state/notice/NoticeViewModel.h"
#include "tests/kit/SharedScreens.h"

namespace Lurewick {
namespace {

using MasterData::NoticeAppearType;

/// The home page's ticker on its own, fed by hand.
class Ticker : public SharedScreens {
protected:
    /// The template's steady speed, in units a second.
    static constexpr float Steady = 110;

    Ticker() {
        ticker = Add("<include src='notice_ticker' anchor='top' width='700' margin='100 0 0 0'/>")
                     ->GetComponent<SlideNoticeSubController>();
        ticker->Show();
    }

    static void Publish(std::string words, NoticeAppearType motion = NoticeAppearType::Basic) {
        SlideNoticeModel notice;
        notice.NoticeType = MasterData::NoticeType::SystemNotice;
        notice.NoticeAppearType = motion;
        notice.ContentList = {std::move(words)};
        Resolve<NoticeViewModel>().SlideNoticeSubject.Emit(notice);
    }
    Rect Window() const {
        const auto parts = ticker->GetComponentsInChildren<RectTransform>();
        return (*std::ranges::find(parts, "viewport",
                                   [](const RectTransform* one) { return one->GetGameObject()->Name(); }))
            ->ScreenRect();
    }
    /// The boxes of the notices that are at least partly in the window, by their words.
    std::map<std::string, Rect> OnTheStrip() const {
        std::map<std::string, Rect> shown;
        for (const Text* text : ticker->GetComponentsInChildren<Text>()) {
            const Rect box = text->GetRectTransform()->ScreenRect();
            if (!text->GetText().empty() && box.Right() > Window().Left() && box.Left() < Window().Right())
                shown.emplace(text->GetText(), box);
        }
        return shown;
    }
    /// Steps frames until `done` and gives the seconds that took; fails where two notices share the window.
    float Watch(const std::function<bool()>& done, float seconds = 30) {
        float waited = 0;
        for (; !done(); waited += 1 / 60.0f) {
            if (waited > seconds) return ADD_FAILURE() << "the ticker never got there", waited;
            if (OnTheStrip().size() > 1) return ADD_FAILURE() << "two notices share the strip", waited;
            player.Step();
        }
        return waited;
    }
    bool Has(const std::string& words) const { return OnTheStrip().contains(words); }

    SlideNoticeSubController* ticker;
};

TEST_F(Ticker, EachNoticeEntersOnceTheOneAheadHasLeftTheWindow) {
    player.Wait(0.5f);
    EXPECT_TRUE(player.Sees("viewport")) << "the strip stands whether or not a notice is on it";
    const std::vector<std::string> notices = {"Let go of the reel before the tension reaches the top.",
                                              "A slack line loses fish.",
                                              "Five gold badges open co-op and the tournament."};
    for (const std::string& notice : notices) Publish(notice);
    Watch([&] { return Has(notices[0]) && OnTheStrip().at(notices[0]).Center().x < Window().Center().x; });
    player.Screenshot("notice_ticker");
    for (std::size_t next = 1; next < notices.size(); ++next) {
        Watch([&] { return !Has(notices[next - 1]); });
        EXPECT_TRUE(OnTheStrip().empty()) << notices[next] << " came in before " << notices[next - 1] << " had left";
        // It sets off at once, from just beyond the right edge.
        EXPECT_LT(Watch([&] { return Has(notices[next]); }), 0.2f) << notices[next];
        EXPECT_NEAR(OnTheStrip().at(notices[next]).Left(), Window().Right(), 12) << notices[next];
    }
    Watch([&] { return OnTheStrip().empty(); });
    EXPECT_TRUE(player.Sees("viewport"));

    // Once the line has run dry, the next notice comes in at once; a hide stops it, and a show starts empty.
    Publish("Tight lines!");
    Publish("A slack line loses fish.");
    player.Wait(0.2f);
    EXPECT_TRUE(Has("Tight lines!"));
    ticker->Hide();
    EXPECT_TRUE(OnTheStrip().empty());
    ticker->Show();
    player.Wait(3);
    EXPECT_TRUE(OnTheStrip().empty()) << "what waited before the hide came back";
}

TEST_F(Ticker, ANoticeThatStopsInTheMiddleWaitsThereThenLeavesAtTheSteadySpeed) {
    const std::string stopping = "A record catch!";
    Publish(stopping, NoticeAppearType::FastAndStop);
    Publish("A slack line loses fish.", NoticeAppearType::None);
    std::optional<float> last;
    const auto standing = [&] {
        const auto x = Has(stopping) ? std::optional(OnTheStrip().at(stopping).x) : std::nullopt;
        return std::exchange(last, x) == x && x;
    };
    EXPECT_LT(Watch(standing), 1) << "it did not run fast to the middle";
    EXPECT_NEAR(OnTheStrip().at(stopping).Center().x, Window().Center().x, 16);
    EXPECT_NEAR(Watch([&] { return !standing(); }), 2, 0.05f);
    const float leftAt = OnTheStrip().at(stopping).Right();
    EXPECT_NEAR((leftAt - Window().Left()) / Watch([&] { return !Has(stopping); }), Steady, 6)
        << "it left at another speed";

    // A notice without a motion runs across at the steady speed, as a steady one does.
    const std::string plain = "A slack line loses fish.";
    Watch([&] { return Has(plain); });
    const float enteredAt = OnTheStrip().at(plain).Left();
    EXPECT_NEAR((enteredAt - Window().Left()) /
                    Watch([&] { return !Has(plain) || OnTheStrip().at(plain).Left() <= Window().Left(); }),
                Steady, 6);
}

}  // namespace
}  // namespace Lurewick
