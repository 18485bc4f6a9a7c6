/*
 * Fills a popup with one cell for each day of the attendance cycle and, when today's reward is
 * still open, claims it without a tap. Opening the popup works out today's day from the view
 * model's record, hands the master rows to their cells and then starts the claim as a coroutine.
 * While the claim is in flight, a flag shared with the close and back handlers keeps the popup
 * open.
 */
#include "MasterData/EventTables.h"
#include "engine/tween/Tween.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "screens/hud/Tooltips.h"
#include "state/attendance/AttendanceViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

/// One day of the cycle.
class AttendanceCellController : public Component {
    COMPONENT(AttendanceCellController);

public:
    void Setup(const MasterData::Attendance& row, bool isLast, bool hasRewarded, bool isFirstReceive) {
        constexpr float StampScale = 5, StampSeconds = 0.7f;
        if (const auto icon = ItemSpriteHelper::GetRewardIconSprite(row.RewardType, row.RewardId)) {
            ResourcesLoadHelper::LoadSpriteAsync(icon->SpritePath, itemImage);
            nameLabel->SetText(icon->ItemName);
        }
        countLabel->SetText(std::to_string(row.RewardAmounts));
        dayText->SetText(std::to_string(row.Day));
        lastReceiveObject->SetActive(isLast);
        rewardCheckObject->SetActive(hasRewarded);
        if (isFirstReceive) {
            // Blowing the stamp up to 5 first gives the tween its start, from which it drops to 1
            // over 0.7 seconds with a bounce.
            markCompleteObject->SetLocalScale(Vector3(StampScale));
            TweenScale(markCompleteObject, 1, StampSeconds).SetEase(Ease::OutBounce);
        }
        tooltip->SetTooltip(MasterData::TableName::Attendance, row.Index);
    }

private:
    void OnDestroy() override { ResourcesLoadHelper::ReleaseSprite(itemImage.Get()); }

    Ref<Text> dayText, countLabel, nameLabel;
    Ref<Image> itemImage;
    Ref<GameObject> rewardCheckObject, lastReceiveObject;
    Ref<Transform> markCompleteObject;
    Ref<PressureTypeTooltip> tooltip;
};

DESCRIBE(AttendanceCellController, Component) {
    BIND(dayText, countLabel, nameLabel, itemImage, rewardCheckObject, lastReceiveObject, markCompleteObject, tooltip);
}

/// Shows the cycle's days, and claims today's by itself. It cannot be closed while it does.
class AttendancePopupController : public PopupController {
    COMPONENT(AttendancePopupController);

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        const auto record = _attendanceVm->AttendanceInfo;
        if (!record) return;
        const int attended = record->AttendanceCnt;
        const bool cycleComplete = attended >= std::ssize(attendanceCells);
        // With 3 days attended and today not yet received, this is true and today becomes day 4;
        // once today is received, a count of 3 means that today is day 3. A full cycle is not
        // claimed again.
        const bool claims = attended == 0 || (!record->IsAttendance && !cycleComplete);
        const int today = claims ? attended + 1 : attended;
        for (const MasterData::Attendance* row : MasterData::Attendance::Manager) {
            const bool isToday = row->Day == today && (claims || record->IsAttendance);
            // Days count from 1 and cells from 0; a row whose day has no cell makes at() throw.
            attendanceCells.at(row->Day - 1)->Setup(*row, isToday, row->Day <= today, isToday && claims);
        }
        rewardNoticeText->SetText(Format(LocalizeHelper::FromUI("SUI000375"), today));
        if (claims) Claim(record);
    }

    // The record is taken by value so that the coroutine's own frame keeps it alive across the
    // awaits.
    Task<> Claim(std::shared_ptr<AttendanceModel> record) {
        constexpr float PauseSeconds = 0.8f;
        _isClaiming = true;
        // Runs on each way out, the early co_return included, so a refused claim does not leave
        // the popup locked.
        const Finally release([this] { _isClaiming = false; });
        co_await Delay(PauseSeconds, Token());
        const auto response = co_await _attendanceVm->RequestAttendanceCheck();
        record->IsAttendance = true;
        if (response.error_code != 0) co_return;
        ++record->AttendanceCnt;
        Resolve<HeadlineController>().AddHeadline(LocalizeHelper::FromSystemMessage("SSC000001"));
        _missionVm->AddMissionProgress(MasterData::MissionType::ContinuousAttendance, 1);
        _missionVm->RequestAllMissionUpdate();
    }

    void OnClickClose() override {
        if (_isClaiming) return;
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }
    // Sent through the close button's handler so that the claim guard holds for the back key too.
    void OnBackKey() override { OnClickClose(); }

    Ref<Text> rewardNoticeText;
    std::vector<Ref<AttendanceCellController>> attendanceCells;

    Inject<AttendanceViewModel> _attendanceVm;
    Inject<MissionViewModel> _missionVm;
    bool _isClaiming = false;
};

DESCRIBE(AttendancePopupController, PopupController) { BIND(rewardNoticeText, attendanceCells); }

}  // namespace Lurewick
