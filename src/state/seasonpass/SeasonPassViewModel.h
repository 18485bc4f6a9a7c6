#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MasterData/SeasonPassTables.h"
#include "net/packet/records/SeasonPassPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"

namespace Lurewick {

class MissionViewModel;

/// The running season and the player's pass. After login it changes only locally.
struct SeasonPassDataSet {
    using Track = std::vector<const MasterData::SeasonPassReward*>;
    /// The Step of a track's last row.
    static constexpr int FinalStep = -1;

    // Points. Those beyond today's cap are lost.
    /// The last row once the season has outlasted its rows.
    const MasterData::SeasonPassProgressManage* todayProgressRow() const;
    int MaxSeasonPassPoint() const;
    int TodayMaxSeasonPassPoint() const;
    void AddProgressPoint(int addPoint);
    int GetProgressPoint() const;

    // Steps are claimed in order; rows without a reward are passed over.
    const Track& GetTrack(bool isPayed) const { return isPayed ? payedRewardRowArr : freeRewardRowArr; }
    int GetCurrentRewardStep(bool isPayed) const { return isPayed ? payRewardStep : freeRewardStep; }
    std::optional<int> GetNextRewardStep(bool isPayed) const;
    /// After a claim.
    void AddRewardStep(bool isPayed);

    int passNumber = 0;
    int passIndex = 0;
    Engine::DateTime startDate;
    Engine::DateTime endDate;
    bool isBuySilver = false;
    bool isBuyGold = false;
    int passPoint = 0;
    int freeRewardStep = 0;  ///< The last one claimed, or 0.
    int payRewardStep = 0;
    const MasterData::SeasonPass* seasonPassRow = nullptr;
    std::vector<const MasterData::SeasonPassProgressManage*> progressRowArr;
    Track freeRewardRowArr;
    Track payedRewardRowArr;
};

class SeasonPassViewModel : public BaseViewModel {
public:
    static constexpr const char* EndTimeCheckKey = "SeasonPassEndTimeCheckKey";

    void Initialize() override;

    /// Never null; see IsValidData.
    std::shared_ptr<SeasonPassDataSet> data = std::make_shared<SeasonPassDataSet>();

    WaitForResponse<Packet::PassDataPacket::Res> RequestSeasonPassData();
    /// Joins the answer with the tables. A season that they lack counts as none.
    void SetSeasonPassTable();

    bool IsValidData() const { return data->seasonPassRow != nullptr; }
    bool IsValidTime() const { return GetRemainTime().TotalSeconds() > 0; }
    Engine::TimeSpan GetRemainTime() const;
    Engine::TimeSpan GetPastTime() const;
    /// Until midnight.
    Engine::TimeSpan GetNextUnlockTime() const;
    static std::string TimeToString(Engine::TimeSpan span);
    static Engine::DateTime TestNow();
    std::string GetSeasonPassName() const;

    bool IsValidBuySilver() const { return !data->isBuySilver && !data->isBuyGold; }
    bool IsValidBuyGold() const { return IsValidBuySilver(); }
    bool IsValidBuyGoldUpgrade() const { return data->isBuySilver && !data->isBuyGold; }
    bool IsReceivableReward() const;

private:
    void RegisterSeasonPassTimeEvent() const;

    Engine::Inject<MissionViewModel> _missionVm;
};

}  // namespace Lurewick
