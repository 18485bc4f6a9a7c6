/*
 * Queues notices and scrolls them through a viewport one after another. While shown, a
 * subscription feeds Enqueue and a timer watches the special shop's expiry, both tied to
 * UntilHid(). Consume is the one coroutine that takes from _slideList; it ends when the queue is
 * empty, and Enqueue starts it again. Hide drops the queue and stops the coroutine, so nothing
 * waiting carries over to the next Show.
 */
#include "screens/home/SlideNoticeSubController.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/EpisodeTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/HomeTables.h"
#include "engine/core/Text.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "online/NetworkService.h"
#include "state/notice/NoticeViewModel.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {
namespace {

using namespace LocalizeHelper;
using MasterData::NoticeType;

constexpr float RectOffset = 5;
constexpr int Minute = 60, Hour = 60 * Minute;

// Null when the position is past the end, the text is not a number or the table has no such row,
// so callers need just one check.
template <class Row>
const Row* RowAt(const std::vector<std::string>& values, std::size_t position) {
    const auto index = position < values.size() ? TryParseInt(values[position]) : std::nullopt;
    return index ? Row::Manager.TryGet(*index) : nullptr;
}

}  // namespace

DESCRIBE(SlideNoticeSubController, SubViewController) {
    BIND(viewport, contentText, basicScrollSpeed, fastScrollSpeed, delayTime);
}

std::string SlideNoticeSubController::GetContentString(const SlideNoticeModel& notice) {
    const auto& values = notice.ContentList;
    if (values.empty()) return {};
    switch (notice.NoticeType) {
        case NoticeType::None: return FromDescription(values[0]);
        case NoticeType::SystemNotice: return values[0];
        case NoticeType::SpecialShopTimeNotice: return Format(FromDescription(notice.BaseTerm), values[0]);
        case NoticeType::GearEvolution:
        case NoticeType::GearObtain: {
            const auto* gear = RowAt<MasterData::Gear>(values, values.size() - 1);
            if (!gear) return {};
            const std::string name =
                Format("<Color={0}>[{1} ★{2}]</Color>", ColorHelper::GetSlideNoticeEquipGradeColor(gear->Grade),
                       FromName(gear->NameTerm), gear->Grade);
            // Tags inside the first value are shown as text, while the gear's name goes in as it
            // is because its colour tag has to work.
            return Format(FromDescription(notice.BaseTerm), BaseFrame::KeepTagsAsText(values[0]), name);
        }
        case NoticeType::BestFishRecord: {
            const auto* round = RowAt<MasterData::EpisodeRound>(values, 1);
            const auto* fish = RowAt<MasterData::Fish>(values, 2);
            if (!round || !fish) return {};
            return Format(FromDescription(notice.BaseTerm), BaseFrame::KeepTagsAsText(values[0]),
                          FromName(round->NameTerm), FromName(fish->NameTerm));
        }
    }
    return {};
}

std::string SlideNoticeSubController::SpecialShopMark(std::int64_t secondsLeft) {
    // 7200 seconds yield 2, 1800 yield 30 and 300 yield 5, each followed by its unit text; 5400
    // yields nothing. Zero needs its own test, since 0 % Hour is 0 as well.
    if (secondsLeft > 0 && secondsLeft % Hour == 0) return Format("{0}{1}", secondsLeft / Hour, FromUI("SUI000012"));
    if (secondsLeft == 30 * Minute || secondsLeft == 5 * Minute)
        return Format("{0}{1}", secondsLeft / Minute, FromUI("SUI000024"));
    return {};
}

void SlideNoticeSubController::Show() {
    // A second Show while active would subscribe again and queue each notice twice.
    if (Activated) return;
    SubViewController::Show();
    if (const auto expiry = Resolve<ShopViewModel>().GetSpecialShopLimitTime()) {
        Timer::Every(0, 1, UntilHid(), [this, expiry] { AnnounceSpecialShop(*expiry); });
    }
    Resolve<NoticeViewModel>().SlideNoticeSubject.Subscribe(
        UntilHid(), [this](const SlideNoticeModel& notice) { Enqueue(notice); });
}

void SlideNoticeSubController::Hide() {
    SubViewController::Hide();
    _slideList.clear();
    _consumer.Stop();
    contentText->SetText("");
}

void SlideNoticeSubController::Enqueue(const SlideNoticeModel& notice) {
    // Notices arrive faster than they scroll, and a long stay would otherwise pile them up.
    constexpr std::size_t MostWaiting = 30;
    // With 30 waiting, the newcomer is dropped and the older ones keep their places.
    if (_slideList.size() < MostWaiting) _slideList.push_back(notice);
    if (!_consumer.IsRunning()) _consumer = StartRoutine(Consume());
}

void SlideNoticeSubController::AnnounceSpecialShop(DateTime expiry) {
    const auto secondsLeft = TruncateToInt<std::int64_t>((expiry - NetworkService::Now()).TotalSeconds());
    // Two ticks can fall into the same whole second, for instance with 3600.9 and 3600.0 left, and
    // the later one stops here. Hide leaves the value alone, so reopening within that second does
    // not repeat the mark.
    if (std::exchange(_lastSecondsLeft, secondsLeft) == secondsLeft) return;
    const std::string mark = SpecialShopMark(secondsLeft);
    if (mark.empty()) return;
    const auto* row = MasterData::Notice::Manager.Single(
        [](const MasterData::Notice* notice) { return notice->NoticeType == NoticeType::SpecialShopTimeNotice; });
    // Goes in ahead of the notices already waiting and regardless of their limit: a mark that
    // names the time left would be out of date at the end of a long queue.
    _slideList.emplace_front(row, mark);
}

Routine SlideNoticeSubController::Consume() {
    const Ref<RectTransform> content = contentText->GetRectTransform();
    while (!_slideList.empty()) {
        const SlideNoticeModel notice = _slideList.front();
        _slideList.pop_front();
        contentText->SetText(GetContentString(notice));
        if (contentText->GetText().empty()) continue;

        // Half of each width, because positions are measured between centres: a viewport of 600
        // and a text of 200 give 300 + 100 + 5 = 405, so the text runs from 405 to -405. The width
        // has to be read after SetText, as it depends on the new text.
        const float start = viewport->Width() / 2 + contentText->PreferredWidth() / 2 + RectOffset;
        content->SetAnchoredPosition({start, 0});
        if (notice.NoticeAppearType == MasterData::NoticeAppearType::FastAndStop) {
            co_await MoveTo(0, fastScrollSpeed);
            co_await Delay(delayTime);
        }
        co_await MoveTo(-start, basicScrollSpeed);
    }
}

Routine SlideNoticeSubController::MoveTo(float x, float speed) {
    const Ref<RectTransform> content = contentText->GetRectTransform();
    // Moves leftwards only and returns at once when already at or past x. The last step may
    // overshoot by up to one frame's travel, and the speed must be above zero for the loop to end.
    while (content->AnchoredPosition().x > x) {
        co_await NextFrame();
        content->SetAnchoredPosition({content->AnchoredPosition().x - Time::Delta() * speed, 0});
    }
}

}  // namespace Lurewick
