#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// One wedge of a roulette, or one possible content of a treasure box.
struct Reward : BaseTable {
    int Index = 0;
    int GroupId = 0;
    MasterData::RewardType Type{};
    int ItemIndex = 0;
    int Min = 0;
    int Max = 0;
    int StratProbabilityValue = 0;
    int EndProbabilityValue = 0;
    FIELDS(Index, GroupId, Type, ItemIndex, Min, Max, StratProbabilityValue, EndProbabilityValue);

    static BaseManager<Reward> Manager;
};
using RewardManager = BaseManager<Reward>;

/// A kind of box that unlocks over time in one of the player's slots.
struct TreasureBox : BaseTable {
    int Index = 0;
    std::string NameTerm;
    MasterData::TreasureBoxGrade Grade{};
    MasterData::CurrencyType ImmediatelyOpenCostType{};
    int ImmediatelyOpenCost = 0;
    int UnlockTime = 0;  ///< Seconds.
    int Reward = 0;      ///< A Reward group.
    int Min = 0;
    int Max = 0;
    std::string IconName;
    std::string AtlasName;
    FIELDS(Index, NameTerm, Grade, ImmediatelyOpenCostType, ImmediatelyOpenCost, UnlockTime, Reward, Min, Max, IconName,
           AtlasName);

    static BaseManager<TreasureBox> Manager;
};
using TreasureBoxManager = BaseManager<TreasureBox>;

/// One possible content of a box item. Only a server draws from these.
struct Box : BaseTable {
    int Index = 0;
    int GroupId = 0;
    MasterData::RewardType Type{};
    int ItemIndex = 0;
    int Min = 0;
    int Max = 0;
    int StratProbabilityValue = 0;
    int EndProbabilityValue = 0;
    FIELDS(Index, GroupId, Type, ItemIndex, Min, Max, StratProbabilityValue, EndProbabilityValue);

    static BaseManager<Box> Manager;
};
using BoxManager = BaseManager<Box>;

/// Which Box group an opening draws from.
struct BoxManage : BaseTable {
    int Index = 0;
    int Manageid = 0;
    int GroupId = 0;
    int LimitGroupType = 0;
    int FixOpenCount = 0;
    int StratProbabilityValue = 0;
    int EndProbabilityValue = 0;
    int LimitCount = 0;
    int TotalCount = 0;
    FIELDS(Index, Manageid, GroupId, LimitGroupType, FixOpenCount, StratProbabilityValue, EndProbabilityValue,
           LimitCount, TotalCount);

    static BaseManager<BoxManage> Manager;
};
using BoxManageManager = BaseManager<BoxManage>;

/// A gear draw: its draw table, and how many items each group of that table gives.
struct GachaControl : BaseTable {
    int Index = 0;
    bool IsUse = false;
    int GachaTableNo = 0;
    std::vector<int> GroupCount;
    FIELDS(Index, IsUse, GachaTableNo, GroupCount);

    static BaseManager<GachaControl> Manager;
};
using GachaControlManager = BaseManager<GachaControl>;

/// One weighted item of a draw table.
struct GachaRow : BaseTable {
    int Index = 0;
    int GroupId = 0;
    int ItemId = 0;
    int Weight = 0;
    FIELDS(Index, GroupId, ItemId, Weight);
};

/// The twenty draw tables share one layout.
template <int Number>
struct GachaTable : GachaRow {
    static inline BaseManager<GachaRow> Manager{static_cast<TableName>(Engine::ToInt(TableName::Gacha0) + Number)};
};
using Gacha0 = GachaTable<0>;
using Gacha1 = GachaTable<1>;
using Gacha2 = GachaTable<2>;
using Gacha3 = GachaTable<3>;
using Gacha4 = GachaTable<4>;
using Gacha5 = GachaTable<5>;
using Gacha6 = GachaTable<6>;
using Gacha7 = GachaTable<7>;
using Gacha8 = GachaTable<8>;
using Gacha9 = GachaTable<9>;
using Gacha10 = GachaTable<10>;
using Gacha11 = GachaTable<11>;
using Gacha12 = GachaTable<12>;
using Gacha13 = GachaTable<13>;
using Gacha14 = GachaTable<14>;
using Gacha15 = GachaTable<15>;
using Gacha16 = GachaTable<16>;
using Gacha17 = GachaTable<17>;
using Gacha18 = GachaTable<18>;
using Gacha19 = GachaTable<19>;

/// All draw tables have the one manager type; the names say which table is meant.
using Gacha0Manager = BaseManager<GachaRow>;
using Gacha1Manager = BaseManager<GachaRow>;
using Gacha2Manager = BaseManager<GachaRow>;
using Gacha3Manager = BaseManager<GachaRow>;
using Gacha4Manager = BaseManager<GachaRow>;
using Gacha5Manager = BaseManager<GachaRow>;
using Gacha6Manager = BaseManager<GachaRow>;
using Gacha7Manager = BaseManager<GachaRow>;
using Gacha8Manager = BaseManager<GachaRow>;
using Gacha9Manager = BaseManager<GachaRow>;
using Gacha10Manager = BaseManager<GachaRow>;
using Gacha11Manager = BaseManager<GachaRow>;
using Gacha12Manager = BaseManager<GachaRow>;
using Gacha13Manager = BaseManager<GachaRow>;
using Gacha14Manager = BaseManager<GachaRow>;
using Gacha15Manager = BaseManager<GachaRow>;
using Gacha16Manager = BaseManager<GachaRow>;
using Gacha17Manager = BaseManager<GachaRow>;
using Gacha18Manager = BaseManager<GachaRow>;
using Gacha19Manager = BaseManager<GachaRow>;

inline namespace Extension {
namespace TableExtension {

std::vector<const Reward*> GetItemsByGroupId(const RewardManager& manager, int groupId);
/// The group's first row. Throws std::out_of_range for an empty group.
const Reward* GetItemByGroupId(const RewardManager& manager, int groupId);
/// The box, and a count drawn from its Min up to, but not including, its Max.
std::pair<const TreasureBox*, int> GetItemAndRoofCount(const TreasureBoxManager& manager, int index);
/// Room for the items and the amounts of `count` draws, all zero: the draws themselves are the server's.
std::pair<std::vector<int>, std::vector<int>> GetRewardItemsAndAmountsFromRewardIndex(const RewardManager& manager,
                                                                                      int index, int count);
/// The draw table that GachaControl::GachaTableNo names. Throws std::out_of_range.
const BaseManager<GachaRow>& GetGachaTable(int tableNo);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
