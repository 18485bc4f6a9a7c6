#pragma once

#include "net/packet/records/AttendancePackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"

namespace Lurewick {

struct AttendanceModel {
    /// Days attended in the present cycle.
    int AttendanceCnt = 0;
    Engine::DateTime LastDate;
    /// Already attended in the game day in which the record was fetched.
    bool IsAttendance = false;
};

/// The daily attendance. The popup changes the record in place when it has claimed a day.
class AttendanceViewModel : public BaseViewModel {
public:
    void Initialize() override { AttendanceInfo = nullptr; }

    WaitForResponse<Packet::AttendanceDataPacket::Res> RequestAttendanceInfo();
    /// The day's reward arrives as mail.
    WaitForResponse<Packet::AttendanceCheckPacket::Res> RequestAttendanceCheck();

    /// Null until the first answer.
    std::shared_ptr<AttendanceModel> AttendanceInfo;
};

}  // namespace Lurewick
