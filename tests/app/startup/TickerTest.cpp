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
    static constexpr float Spacing = 80;

    Ticker() {
        ticker =
            Add(fmt::format(
                    "<include src='notice_ticker' anchor='top' width='700' margin='100 0 0 0' noticeSpacing='{}'/>",
                    Spacing))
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
    /// Found whether or not it is in sight, which the band is not while it is empty.
    template <class T>
    T* Part(std::string_view name) const {
        const auto parts = ticker->GetComponentsInChildren<T>();
        const auto part = std::ranges::find(parts, name, [](const T* one) { return one->GetGameObject()->Name(); });
        return part != parts.end() ? *part : throw std::logic_error("the ticker has no " + std::string(name));
    }
    Rect Window() const { return Part<RectTransform>("viewport")->ScreenRect(); }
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
    /// Steps frames until `done` and gives the seconds that took; fails where two notices come closer than the spacing.
    float Watch(const std::function<bool()>& done, float seconds = 30) {
        float waited = 0;
        for (; !done(); waited += 1 / 60.0f) {
            if (waited > seconds) return ADD_FAILURE() << "the ticker never got there", waited;
            std::vector<Rect> boxes;
            for (const auto& [words, box] : OnTheStrip()) boxes.push_back(box);
            std::ranges::sort(boxes, {}, &Rect::x);
            for (std::size_t i = 1; i < boxes.size(); ++i) {
                if (boxes[i].Left() - boxes[i - 1].Right() < Spacing - 1)
                    return ADD_FAILURE() << "two notices crowd each other", waited;
            }
            player.Step();
        }
        return waited;
    }
    bool Has(const std::string& words) const { return OnTheStrip().contains(words); }
    float Band() const { return Part<CanvasGroup>("band")->Alpha(); }

    SlideNoticeSubController* ticker;
};

TEST_F(Ticker, EachNoticeFollowsTheOneAheadAtTheSpacingSoTheStripNeverEmpties) {
    player.Wait(0.5f);
    EXPECT_EQ(Band(), 0) << "an empty band shows before the first notice";
    Publish("Let go of the reel before the tension reaches the top.");
    Publish("A slack line loses fish.");
    Publish("Five gold badges open co-op and the tournament.");
    Watch([&] { return Has("Let go of the reel before the tension reaches the top."); });
    for (const auto& [ahead, behind] :
         {std::pair{"Let go of the reel before the tension reaches the top.", "A slack line loses fish."},
          {"A slack line loses fish.", "Five gold badges open co-op and the tournament."}}) {
        Watch([&] {
            EXPECT_FALSE(OnTheStrip().empty()) << "the strip emptied before " << behind;
            return Has(behind);
        });
        const auto shown = OnTheStrip();
        ASSERT_TRUE(shown.contains(ahead)) << behind << " waited for " << ahead << " to leave";
        EXPECT_THAT(shown.at(behind).Left() - shown.at(ahead).Right(),
                    testing::AllOf(testing::Ge(Spacing), testing::Le(Spacing + 8)));
        player.Wait(1.5f);
        EXPECT_EQ(Band(), 1);
        player.Screenshot("notice_ticker");
    }
    Watch([&] { return OnTheStrip().empty(); });
    EXPECT_EQ(Band(), 1) << "the band went before the last notice had left it";
    player.Wait(0.5f);
    EXPECT_EQ(Band(), 0) << "the band stays up with nothing on it";

    // Once the line has run dry, the next notice comes in at once, and the band with it.
    Publish("Tight lines!");
    player.Wait(0.1f);
    EXPECT_TRUE(Has("Tight lines!"));
    player.Wait(0.3f);
    EXPECT_EQ(Band(), 1);
    ticker->Hide();
    EXPECT_TRUE(OnTheStrip().empty());
    EXPECT_EQ(Band(), 0);
}

TEST_F(Ticker, ANoticeThatStopsInTheMiddleWaitsUntilTheMiddleIsClearForIt) {
    const std::string stopping = "A record catch!";
    Publish("Let go of the reel before the tension reaches the top.");
    Publish(stopping, NoticeAppearType::FastAndStop);
    Publish("A slack line loses fish.");
    std::optional<float> last;
    const auto standing = [&] {
        const auto x = Has(stopping) ? std::optional(OnTheStrip().at(stopping).x) : std::nullopt;
        return std::exchange(last, x) == x && x;
    };
    Watch(standing);
    EXPECT_NEAR(OnTheStrip().at(stopping).Center().x, Window().Center().x, 16);
    EXPECT_NEAR(Watch([&] { return !standing(); }), 2, 0.05f);
    EXPECT_FALSE(Has("A slack line loses fish.")) << "it set off while the one ahead stood still";
    Watch([&] { return Has("A slack line loses fish."); });
}

}  // namespace
}  // namespace Lurewick
