/*
 * Fetches the attendance record and claims the day's reward; the fetch replaces AttendanceInfo,
 * while the claim only hands the reward posts to the mail view model.
 */
#include "state/attendance/AttendanceViewModel.h"

#include "online/Packet.h"
#include "online/TimeTool.h"
#include "state/mail/MailViewModel.h"

namespace Lurewick {

WaitForResponse<Packet::AttendanceDataPacket::Res> AttendanceViewModel::RequestAttendanceInfo() {
    return Packet::Send<Packet::AttendanceDataPacket>().OnSuccess(this, [this](const auto& response) {
        // Makes a new object, so whoever still holds the earlier pointer keeps the earlier record.
        AttendanceInfo = std::make_shared<AttendanceModel>(response.attendance_count, response.last_attendance_date,
                                                           TimeTool::IsOverDay(response.last_attendance_date));
    });
}

WaitForResponse<Packet::AttendanceCheckPacket::Res> AttendanceViewModel::RequestAttendanceCheck() {
    // AttendanceInfo stays as it was fetched, so the caller has to update it or fetch again.
    return Packet::Send<Packet::AttendanceCheckPacket>().OnSuccess(this, [](const auto& response) {
        for (const auto& post : response.reward_posts) Resolve<MailViewModel>().AddMailInfo(post);
    });
}

}  // namespace Lurewick
