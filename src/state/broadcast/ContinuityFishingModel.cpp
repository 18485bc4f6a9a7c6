// The continuity run: its models, and its half of EpisodeViewModel.
#include "state/broadcast/ContinuityFishingModel.h"

#include <cmath>
#include <numeric>

#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/BundleSystem.h"
#include "state/ItemViewModel.h"
#include "state/LocalPushServiceController.h"
#include "state/PlayerViewModel.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

using MasterData::CurrencyType;
using State = ContinuityFishingState;

/// The page lists this many fish, and no more rewards are fetched at once.
constexpr int ListedFishCount = 9;
constexpr int SecondsPerMinute = 60;

void SaveRun() { Resolve<BundleSystem>().SaveContinuityFishingData(); }

}  // namespace

void ContinuityFishingRoundModel::SetRewardAmounts(const Packet::Common::ContinuityFishingReward& reward) {
    GearRewardAmount = reward.gear_reward;
    GoldRewardAmount = reward.gold_reward;
    FriendlyRewardAmount = reward.friendly_reward;
    ExpRewardAmount = reward.exp_reward;
}

// RemainFishingCount is left as it is, because it counts the day's fish and not those of one run.
void ContinuityFishingModel::Reset() {
    Index = NowCount = MaxCount = AdsCount = 0;
    StartTime = NetworkService::Now();
    ReducedAdsSeconds = 0;
    ClearRewards();
}

// The two lists run in parallel, one fish number for each reward, so they must be cleared
// together.
void ContinuityFishingModel::ClearRewards() {
    GainedRewards.clear();
    GainedFishNumbers.clear();
}

float EpisodeViewModel::TotalProgressSeconds() const {
    return static_cast<float>(ContinuityFishingModel.MaxCount) * ContinuityProgressDefaultSeconds;
}

float EpisodeViewModel::RemainTotalProgressSeconds() const {
    const auto& run = ContinuityFishingModel;
    // The server's clock is taken as ours plus InterpoleSeconds, so that offset shortens the wait.
    // With a start 5 seconds ahead of our clock and an offset of 5, ten seconds later this gives
    // the total minus 10: 5 because the start has passed and 5 for the offset.
    const double untilEnd = (run.StartTime - NetworkService::Now()).TotalSeconds() + TotalProgressSeconds();
    // The fraction is cut off before the advertisement seconds are taken away, and a run that is
    // over gives 0 instead of a negative time.
    return std::max(0.0f, static_cast<float>(std::trunc(untilEnd - run.InterpoleSeconds)) - run.ReducedAdsSeconds);
}

float EpisodeViewModel::RemainRoundProgressSeconds() const {
    const auto& run = ContinuityFishingModel;
    const double passed = (NetworkService::Now() - run.StartTime).TotalSeconds() + run.InterpoleSeconds;
    // fmod leaves the time spent on the present fish. If a fish took 60 seconds, 130 passed would
    // leave 60 - 10 = 50. Exactly on a boundary the result is a full fish's time, not 0.
    return ContinuityProgressDefaultSeconds - static_cast<float>(std::fmod(passed, ContinuityProgressDefaultSeconds));
}

void EpisodeViewModel::SetReduceByAdsSeconds(float remainMinute) {
    auto& run = ContinuityFishingModel;
    // The count is raised first, and the reduction is worked out anew for the advertisements so
    // far, not added to the old value: the second one at 10 minutes gives 10 * 60 * 2 = 1200
    // seconds.
    run.ReducedAdsSeconds = remainMinute * SecondsPerMinute * static_cast<float>(++run.AdsCount);
}

void EpisodeViewModel::SetInProgressRound(ContinuityFishingRoundModelPtr round) {
    // The round that was in progress before keeps its state, so it has to be moved on first, as
    // SetRequestRewardRounds does.
    round->FishingState = State::Progress;
    InProgressContinuityFishingRoundModel = std::move(round);
}

ContinuityFishingRoundModelPtr EpisodeViewModel::FindNextModel() const {
    // The list runs by fish number, so the first waiting fish is the earliest. Null means that
    // none is left to start.
    for (const auto& round : ContinuityFishingRoundModels) {
        if (round->FishingState == State::Wait) return round;
    }
    return nullptr;
}

std::vector<ContinuityFishingRoundModelPtr> EpisodeViewModel::GetContinuityFishingModel() const {
    std::vector<ContinuityFishingRoundModelPtr> listed;
    // Walks back from the newest fish. With 11 of 12 fish started, the result holds numbers 11
    // down to 3, and fish 2 and 1 drop off.
    for (const auto& round : ContinuityFishingRoundModels | std::views::reverse) {
        if (round->FishingState != State::Wait && listed.size() < ListedFishCount) listed.push_back(round);
    }
    return listed;
}

void EpisodeViewModel::SetRequestRewardRounds() {
    auto& run = ContinuityFishingModel;
    // Working back from the remaining time makes the advertisement seconds count as progress. With
    // 5 fish of 60 seconds and 170 seconds remaining, (300 - 170) / 60 is about 2.17, cut to 2
    // finished fish. The clamp covers a start that still lies ahead, which would give a negative
    // number.
    const float finished = (TotalProgressSeconds() - RemainTotalProgressSeconds()) / ContinuityProgressDefaultSeconds;
    run.NowCount = static_cast<int>(std::clamp(finished, 0.0f, static_cast<float>(run.MaxCount)));
    for (const auto& round : ContinuityFishingRoundModels | std::views::take(run.NowCount)) {
        // Fish whose reward is on its way or known keep their state, otherwise it would be asked
        // for again.
        if (round->FishingState == State::Wait || round->FishingState == State::Progress)
            round->FishingState = State::Complete;
    }
}

std::pair<int, int> EpisodeViewModel::GetRangeRewardableRounds() {
    if (!IsInProgressContinuityFishing()) return {};
    int last = 0, count = 0;
    for (const auto& round : ContinuityFishingRoundModels) {
        if (round->FishingState != State::Complete) continue;
        // Marked at once, so that another call made before the answer does not claim the same
        // fish.
        round->FishingState = State::WaitForResponse;
        last = round->Number;
        ++count;
    }
    // The start is a place in the list, counted from 0, while fish numbers count from 1. If fish 1
    // to 12 are complete, it is 12 - 9 = 3, which is fish 4. The count stays 12, and the caller
    // caps it. With none complete the pair is {0, 0}.
    return {last - std::min(count, ListedFishCount), count};
}

void EpisodeViewModel::SetGetRewardRounds(int startCount, int range,
                                          const std::vector<Packet::Common::ContinuityFishingReward>& rewards) {
    // The smallest of what was asked for, what the answer holds and what the list has from
    // startCount on. If the list was emptied while the request was under way, the bound is zero or
    // less and no reward is placed.
    const auto end =
        std::min<std::ptrdiff_t>({range, std::ssize(rewards), std::ssize(ContinuityFishingRoundModels) - startCount});
    for (int i = 0; i < end; ++i) {
        ContinuityFishingRoundModel& round = *ContinuityFishingRoundModels.at(startCount + i);
        round.FishingState = State::GetReward;
        round.SetRewardAmounts(rewards[i]);
        ContinuityFishingModel.GainedRewards.push_back(rewards[i]);
        ContinuityFishingModel.GainedFishNumbers.push_back(round.Number);
    }
    SaveRun();
}

Task<bool> EpisodeViewModel::CheckCompleteRound() {
    // Finished fish are marked first, then claimed for the request, and the next fish starts after
    // the answer. False means that no fish was newly complete and nothing was sent.
    SetRequestRewardRounds();
    const auto [start, count] = GetRangeRewardableRounds();
    if (count == 0) co_return false;
    co_await RequestContinuityFishingData(start, std::min(count, ListedFishCount));
    if (const auto next = FindNextModel()) SetInProgressRound(next);
    co_return true;
}

void EpisodeViewModel::ResetContinuityFishing() {
    // Drops the rewards and the round list without saving, and leaves the times and counts alone.
    // ClearContinuityFishingData does the reverse: it resets those and saves, but keeps the round
    // list.
    ContinuityFishingModel.Index = 0;
    ContinuityFishingModel.ClearRewards();
    ContinuityFishingRoundModels.clear();
    InProgressContinuityFishingRoundModel = nullptr;
}

void EpisodeViewModel::ClearContinuityFishingData() {
    // With Index back at 0, a bundle from GetBundle restores no run when it comes in through
    // SetBundleData.
    ContinuityFishingModel.Reset();
    SaveRun();
}

void EpisodeViewModel::SetBundleData(Bundle::ContinuityFishingBundle bundle) {
    // The copy is kept before the vectors are moved out, because ApplyContinuityData later
    // compares its StartTime with the server's.
    _continuityFishingBundle = bundle;
    if (bundle.RoundIndex == 0) return;
    auto& run = ContinuityFishingModel;
    run.Index = bundle.RoundIndex;
    run.InterpoleSeconds = bundle.InterpolateSeconds;
    run.GainedRewards = std::move(bundle.RewardsBundleData);
    run.GainedFishNumbers = std::move(bundle.RewardFishNumbers);
    // When the numbers do not match the rewards in count, the rewards are taken to belong to the
    // first fish: 4 rewards without numbers become fish 1 to 4.
    if (run.GainedFishNumbers.size() != run.GainedRewards.size()) {
        run.GainedFishNumbers.resize(run.GainedRewards.size());
        std::iota(run.GainedFishNumbers.begin(), run.GainedFishNumbers.end(), 1);
    }
}

Bundle::ContinuityFishingBundle EpisodeViewModel::GetBundle() {
    const auto& run = ContinuityFishingModel;
    _continuityFishingBundle.RoundIndex = run.Index;
    _continuityFishingBundle.InterpolateSeconds = run.InterpoleSeconds;
    _continuityFishingBundle.RewardsBundleData = run.GainedRewards;
    _continuityFishingBundle.RewardFishNumbers = run.GainedFishNumbers;
    _continuityFishingBundle.StartTime = run.StartTime;
    return _continuityFishingBundle;
}

void EpisodeViewModel::ApplyContinuityData(const Packet::EpisodeDataPacket::Res& response) {
    auto& run = ContinuityFishingModel;
    const auto isListed = [&](int number) { return number >= 1 && number <= response.max_continuity_count; };
    // A bundle without a start time borrows the server's, so the gap is 0 and the index and the
    // fish numbers decide alone.
    const TimeSpan startsApart = _continuityFishingBundle.StartTime.value_or(response.start_time) - response.start_time;
    // Must be settled before run.Index is overwritten below, or the indexes would agree every
    // time. The fish numbers are checked because RebuildContinuityRounds turns them into places in
    // the list, where one beyond the count would throw.
    const bool isSavedRun = run.Index == response.continuity_index && std::abs(startsApart.TotalSeconds()) < 1 &&
                            std::ranges::all_of(run.GainedFishNumbers, isListed);
    if (!isSavedRun) {
        run.ClearRewards();
        run.InterpoleSeconds = 0;
    }
    run.Index = response.continuity_index;
    run.StartTime = response.start_time;
    run.RemainFishingCount = response.remain_count;
    run.MaxCount = std::max(response.max_continuity_count, 0);
    run.AdsCount = response.ad_count;
    // The reduction has to be complete before RebuildContinuityRounds, which times the reminder by
    // the remaining seconds.
    run.ReducedAdsSeconds = 0;
    if (run.AdsCount > 0) {
        const auto ad =
            Resolve<AdvertisementsViewModel>().GetAdvertisementsModelByAdType(MasterData::AdType::ContinueFishing);
        run.ReducedAdsSeconds = static_cast<float>(ad->ProcessTime * run.AdsCount * SecondsPerMinute);
    }
    RebuildContinuityRounds();
}

/// Lists the run's fish with the rewards that are known, and plans the reminder if one is still to come.
void EpisodeViewModel::RebuildContinuityRounds() {
    const auto& run = ContinuityFishingModel;
    // Fish before the last known reward that have none of their own stay at WaitForResponse and
    // are not asked for again. With rewards for fish 4 to 12 of 15, fish 1 to 3 stay so, 4 to 12
    // get their rewards and 13 goes into progress.
    const int lastKnown = run.GainedFishNumbers.empty() ? 0 : std::ranges::max(run.GainedFishNumbers);
    ContinuityFishingRoundModels.clear();
    for (int number = 1; number <= run.MaxCount; ++number) {
        const auto round = std::make_shared<ContinuityFishingRoundModel>(number);
        if (number <= lastKnown) round->FishingState = State::WaitForResponse;
        ContinuityFishingRoundModels.push_back(round);
    }
    for (std::size_t i = 0; i < run.GainedRewards.size(); ++i) {
        ContinuityFishingRoundModel& round = *ContinuityFishingRoundModels.at(run.GainedFishNumbers.at(i) - 1);
        round.FishingState = State::GetReward;
        round.SetRewardAmounts(run.GainedRewards[i]);
    }
    // Null covers a run without fish as well as one whose fish are all accounted for. The reminder
    // is timed for the end of the whole run, not for the next fish.
    const auto next = FindNextModel();
    if (!next) return;
    SetInProgressRound(next);
    if (auto* reminders = LocalPushServiceController::Instance())
        reminders->RegisterPushMessage(LocalPushCallType::ContinuityFishing, RemainTotalProgressSeconds());
}

// Expects the rewards and advertisements of an earlier run to be cleared already, because
// RebuildContinuityRounds puts whatever GainedRewards holds onto the new fish.
WaitForResponse<Packet::EpisodeContinuityStartPacket::Res> EpisodeViewModel::RequestContinuityFishingStart(
    int roundIndex, int count) {
    count = std::max(count, 0);
    return Packet::Send<Packet::EpisodeContinuityStartPacket>({.index = roundIndex, .continuity_count = count})
        .OnSuccess(this, [=, this](const Packet::EpisodeContinuityStartPacket::Res& response) {
            auto& run = ContinuityFishingModel;
            run.StartTime = response.start_time;
            // Measured when the answer arrives, so that moment counts as the start and the
            // countdown begins with the full time.
            run.InterpoleSeconds = (response.start_time - NetworkService::Now()).TotalSeconds();
            run.Index = roundIndex;
            run.MaxCount = count;
            run.NowCount = 1;
            // Builds on the start, offset and count set above, so it has to follow them.
            RebuildContinuityRounds();
            _playerVm->UpdateCurrency(CurrencyType::Energy, response.remain_energy);
            Resolve<MissionViewModel>().RequestCompletedMission();
            _playerVm->CheckMakeEnergy(CurrencyType::Energy, false, response.energy_make_date);
            SaveRun();
        });
}

WaitForResponse<Packet::EpisodeContinuityDataPacket::Res> EpisodeViewModel::RequestContinuityFishingData(int startCount,
                                                                                                         int range) {
    // The request and the placing of its answer use the same start, so the first reward lands on
    // fish startCount + 1.
    return Packet::Send<Packet::EpisodeContinuityDataPacket>({.min = startCount, .round_count = range})
        .OnSuccess(this, [=, this](const Packet::EpisodeContinuityDataPacket::Res& response) {
            SetGetRewardRounds(startCount, range, response.continuity_fishing_rewards);
        });
}

WaitForResponse<Packet::EpisodeContinuityCompletePacket::Res> EpisodeViewModel::RequestContinuityFishingComplete(
    bool isNow) {
    return Packet::Send<Packet::EpisodeContinuityCompletePacket>({.is_now = isNow})
        .OnSuccess(this, [this](const Packet::EpisodeContinuityCompletePacket::Res& response) {
            ContinuityFishingModel.RemainFishingCount = response.remain_count;
            _playerVm->UpdateCurrency(ContinuityCompleteCurrencyType, response.remain_pearl);
            _playerVm->IncreaseCurrency(CurrencyType::Gold, response.reward_gold);
            _itemVm->ObtainGears(response.reward_gear);
            _supporterVm->SetEquippedSupporterExpListFromServer(response.supporter_get_exp);
            Resolve<MissionViewModel>().RequestCompletedMission();
            // Withdraws the reminder that RebuildContinuityRounds planned, since the run may be
            // closed before its time is up. The rounds and rewards stay until one of the clearing
            // methods drops them.
            if (auto* reminders = LocalPushServiceController::Instance())
                reminders->CancelPushMessage(LocalPushCallType::ContinuityFishing);
        });
}

}  // namespace Lurewick
