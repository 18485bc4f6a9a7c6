#pragma once

#include <deque>

#include "BaseFrame/Views/ViewController.h"
#include "engine/core/DateTime.h"
#include "state/notice/SlideNoticeModel.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Lurewick {

/// The ticker: scrolls tips and the server's notices from right to left, one at a time: a notice enters once the one
/// ahead has left the window.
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
    Routine MoveTo(float x, float speed);

    Ref<RectTransform> viewport;
    Ref<Text> contentText;
    float basicScrollSpeed = 0, fastScrollSpeed = 0, delayTime = 0;

    std::deque<SlideNoticeModel> _slideList;
    RoutineHandle _consumer;
    std::int64_t _lastSecondsLeft = 0;
};

}  // namespace Lurewick
