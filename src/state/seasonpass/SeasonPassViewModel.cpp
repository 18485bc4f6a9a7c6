/*
 * Joins the server's answer about the running season with the master tables, and works out point
 * caps, claimable rewards and times from the result. RequestSeasonPassData has to succeed first;
 * SetSeasonPassTable then adds the rows, and until it has run IsValidData is false and
 * GetRemainTime and GetPastTime return zero. A reset puts a new data set in place of the old one,
 * so a pointer kept from before goes on showing the old season.
 */
#include "state/seasonpass/SeasonPassViewModel.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "kit/LocalizeHelper.h"
#include "kit/TimeCheckHelper.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

constexpr double EndTickSeconds = 30;

SeasonPassDataSet::Track TrackOf(int groupId) {
    const auto rows =
        SeasonPassReward::Manager.FindAll([&](const SeasonPassReward* row) { return row->GroupId == groupId; });
    return Lists::SortedBy(rows, [](const SeasonPassReward* row) {
        // FinalStep is -1 and would come first by number. The bool in front of the pair moves it
        // to the end: steps -1, 2, 1 become 1, 2, -1.
        return std::pair(row->Step == SeasonPassDataSet::FinalStep, row->Step);
    });
}

/// The row of the next claim, or null.
const SeasonPassReward* NextReward(const SeasonPassDataSet& pass, bool isPayed) {
    // A claimed step of 0 means that nothing was claimed, so the search is open from the first
    // row. Otherwise it opens behind the claimed row: with steps 1, 2, 3 and 2 claimed, row 2 sets
    // isAhead and row 3 is returned if it has a reward. A claimed step that the track lacks gives
    // null.
    const int claimed = pass.GetCurrentRewardStep(isPayed);
    bool isAhead = claimed == 0;
    for (const SeasonPassReward* row : pass.GetTrack(isPayed)) {
        // Tested before isAhead is updated below, so the row just claimed is not offered again.
        if (isAhead && row->RewardType != RewardType::None) return row;
        isAhead |= row->Step == claimed;
    }
    return nullptr;
}

}  // namespace

const SeasonPassProgressManage* SeasonPassDataSet::todayProgressRow() const {
    // Counts whole days, so the first 24 hours of the season are day 0.
    const int day = (NetworkService::Now() - startDate).Days();
    const auto* today = Lists::Find(progressRowArr, [&](const auto* row) { return row->ProgressDay == day; });
    // Reads as (today or no rows) ? today : last row. The result is null only when there are no
    // rows; any day without a row of its own gets the last one.
    return today || progressRowArr.empty() ? today : progressRowArr.back();
}

int SeasonPassDataSet::MaxSeasonPassPoint() const {
    return progressRowArr.empty() ? 0 : progressRowArr.back()->TaskPointsMax;
}

int SeasonPassDataSet::TodayMaxSeasonPassPoint() const {
    const auto* today = todayProgressRow();
    return today ? today->TaskPointsMax : 0;
}

void SeasonPassDataSet::AddProgressPoint(int addPoint) {
    // With a cap of 100 and 90 points, adding 30 gives 100. Without progress rows the cap is 0,
    // and so is the total.
    passPoint = Clamp(passPoint + addPoint, 0, TodayMaxSeasonPassPoint());
}

// The server's passPoint is stored as it came, so the cap is applied on reading too; the stored
// value stays as it is.
int SeasonPassDataSet::GetProgressPoint() const { return Clamp(passPoint, 0, TodayMaxSeasonPassPoint()); }

std::optional<int> SeasonPassDataSet::GetNextRewardStep(bool isPayed) const {
    const SeasonPassReward* next = NextReward(*this, isPayed);
    return next ? std::optional(next->Step) : std::nullopt;
}

// Call it once per claimed reward, since each call moves on to the next row that has one. When
// none is left it stores FinalStep, after which NextReward finds nothing more.
void SeasonPassDataSet::AddRewardStep(bool isPayed) {
    (isPayed ? payRewardStep : freeRewardStep) = GetNextRewardStep(isPayed).value_or(FinalStep);
}

void SeasonPassViewModel::Initialize() {
    data = std::make_shared<SeasonPassDataSet>();
    TimeCheckHelper::Unregister(EndTimeCheckKey);
}

WaitForResponse<PassDataPacket::Res> SeasonPassViewModel::RequestSeasonPassData() {
    return Send<PassDataPacket>().OnSuccess(this, [this](const auto& response) {
        // Replaced before the check below, so that an answer without a season also clears the
        // earlier one.
        data = std::make_shared<SeasonPassDataSet>();
        if (!response.pass_season_data) return;
        const Common::PassSeasonData& season = *response.pass_season_data;
        const Common::UserPassData pass = response.user_pass_data.value_or(Common::UserPassData());
        *data = {.passNumber = season.pass_number,
                 .passIndex = season.pass_index,
                 .startDate = season.begin_date,
                 .endDate = season.end_date,
                 .isBuySilver = pass.is_buy_silver,
                 .isBuyGold = pass.is_buy_gold,
                 .passPoint = pass.pass_point,
                 .freeRewardStep = pass.free_reward_step,
                 .payRewardStep = pass.pay_reward_step};
        // The table rows are still unset at this point; SetSeasonPassTable has to fill them in.
        RegisterSeasonPassTimeEvent();
    });
}

void SeasonPassViewModel::RegisterSeasonPassTimeEvent() const {
    const double seconds = (data->endDate - NetworkService::Now()).TotalSeconds();
    // A season that is already over registers nothing.
    if (seconds > 0) TimeCheckHelper::RegisterRemainingTimeEvent(EndTimeCheckKey, seconds, {}, {}, {}, EndTickSeconds);
}

void SeasonPassViewModel::SetSeasonPassTable() {
    if (const SeasonPass* season = SeasonPass::Manager.TryGet(data->passIndex)) {
        const auto days = SeasonPassProgressManage::Manager.FindAll(
            [&](auto* row) { return row->GroupId == season->ProgressManageGroupId; });
        data->seasonPassRow = season;
        // The order matters: MaxSeasonPassPoint and todayProgressRow take the last element as the
        // last day.
        data->progressRowArr = Lists::SortedBy(days, &SeasonPassProgressManage::ProgressDay);
        data->freeRewardRowArr = TrackOf(season->FreeRewardGroupId);
        data->payedRewardRowArr = TrackOf(season->PayedRewardGroupId);
    }
    // Also catches a passIndex without a SeasonPass row, as both tracks are then still empty. The
    // reset makes IsValidData false again, and the pass missions are not set up.
    if (data->freeRewardRowArr.empty() || data->payedRewardRowArr.empty()) {
        data = std::make_shared<SeasonPassDataSet>();
        return;
    }
    _missionVm->SetupPassMission();
}

DateTime SeasonPassViewModel::TestNow() { return NetworkService::Now(); }

TimeSpan SeasonPassViewModel::GetRemainTime() const {
    return IsValidData() ? data->endDate - NetworkService::Now() : TimeSpan();
}

TimeSpan SeasonPassViewModel::GetPastTime() const {
    return IsValidData() ? NetworkService::Now() - data->startDate : TimeSpan();
}

TimeSpan SeasonPassViewModel::GetNextUnlockTime() const {
    // In a valid season this is the present time. At 21:30 the result is 2 hours 30 minutes.
    const DateTime now = data->startDate + GetPastTime();
    return now.AddDays(1).Date() - now;
}

std::string SeasonPassViewModel::TimeToString(TimeSpan span) {
    const auto amount = [](int value, const char* unitTerm) {
        return Format("{0}{1}", value, LocalizeHelper::FromUI(unitTerm));
    };
    // Shows two units at most: 3 days, 5 hours and 20 minutes gives days and hours, and less than
    // an hour gives minutes alone. Less than a minute gets a fixed term, while a span of zero or
    // below leaves the text empty before it is tagged.
    std::string text;
    if (span.Days() >= 1) {
        text = amount(span.Days(), "SUI000011") + " " + amount(span.Hours(), "SUI000012");
    } else if (span.Hours() >= 1) {
        text = amount(span.Hours(), "SUI000012") + " " + amount(span.Minutes(), "SUI000024");
    } else if (span.Minutes() >= 1) {
        text = amount(span.Minutes(), "SUI000024");
    } else if (span > TimeSpan::Zero()) {
        text = LocalizeHelper::FromUI("SUI000159");
    }
    return BaseFrame::AddTag(text, "color", "ff3300");
}

std::string SeasonPassViewModel::GetSeasonPassName() const {
    return IsValidData() ? Format(LocalizeHelper::FromName(data->seasonPassRow->NameTerm), data->passNumber) : "";
}

bool SeasonPassViewModel::IsReceivableReward() const {
    const auto canClaim = [this](bool isPayed) {
        // Null when the track is used up or no season is loaded; nothing can be claimed then.
        const SeasonPassReward* next = NextReward(*data, isPayed);
        // The gold pass opens every step, whatever the points.
        return next && (data->isBuyGold || data->GetProgressPoint() >= next->NeedPointCnt);
    };
    // The free track needs no purchase, the paid one needs either pass. With 250 points and a next
    // step at 300, silver has to wait while gold can claim on both tracks.
    return canClaim(false) || ((data->isBuySilver || data->isBuyGold) && canClaim(true));
}

}  // namespace Lurewick
