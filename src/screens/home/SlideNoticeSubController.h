#pragma once

#include <deque>
#include <optional>

#include "BaseFrame/Views/ViewController.h"
#include "engine/core/DateTime.h"
#include "state/notice/SlideNoticeModel.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

namespace Lurewick {

/// The ticker: scrolls tips and the server's notices from right to left, one after the other. A notice enters as soon
/// as the one ahead has left it `noticeSpacing` of room, so that the strip reads as one line rather than emptying
/// between notices; one that stops in the middle waits until the middle is clear for it. The band fades in with the
/// first notice and out once the last has left, so that an empty strip never shows.
class SlideNoticeSubController : public SubViewController {
    COMPONENT(SlideNoticeSubController);

public:
    /// Empty for a notice whose values name nothing in the tables.
    static std::string GetContentString(const SlideNoticeModel& notice);
    /// What the special shop announces with that many whole seconds left; empty between its marks.
    static std::string SpecialShopMark(std::int64_t secondsLeft);

    void Show() override;
    void Hide() override;

private:
    void Enqueue(const SlideNoticeModel& notice);
    void AnnounceSpecialShop(DateTime expiry);
    Routine Consume();
    /// One notice's way across, on one of the texts.
    Routine Slide(std::size_t line, float start, bool stops);
    Routine MoveTo(Ref<RectTransform> content, float x, float speed);
    /// Whether a notice that will reach `leftEdge` may set off behind the last one that did.
    bool HasRoomFor(float leftEdge) const;
    /// Whether a notice other than the one on `line` is on its way across or about to set off.
    bool IsBusyBesides(std::size_t line) const;

    Ref<CanvasGroup> band;
    Ref<RectTransform> viewport;
    /// The texts that notices take in turn; one a notice on the strip.
    std::vector<Ref<Text>> contentText;
    float basicScrollSpeed = 0, fastScrollSpeed = 0, delayTime = 0, noticeSpacing = 0;

    std::deque<SlideNoticeModel> _slideList;
    RoutineHandle _consumer;
    std::vector<RoutineHandle> _slides;
    /// The text of the notice that set off last, and whether it is on its last, steady stretch.
    std::optional<std::size_t> _lastLine;
    bool _lastIsLeaving = false;
    std::int64_t _lastSecondsLeft = 0;
};

}  // namespace Lurewick
