#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MasterData/AccountTables.h"
#include "MasterData/GearTables.h"
#include "engine/core/OrderedMap.h"
#include "engine/reactive/ReactiveProperty.h"
#include "net/packet/records/BuffPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"

namespace Lurewick {

class StatusViewModel;

/// One kind of buff item: how many the player owns, and whether its buff is running.
struct BuffModel : Model {
    explicit BuffModel(const MasterData::Consumable* consumable);

    int ConsumableIndex;
    int BuffItemCount = 0;
    bool IsActivated = false;
    const MasterData::BuffList* Data;
    const MasterData::Consumable* ConsumableData;
    const MasterData::Option* Option;
    Engine::DateTime EndTime;
    MasterData::BuffType BuffType;
    std::string RemainSecondsString;  ///< Kept by the buff screens.
    bool IsNew = false;
};

using BuffModelPtr = std::shared_ptr<BuffModel>;

/// Buff items and the running buffs, at most one of each BuffType. An item is named by its Consumable index.
class BuffEffectionViewModel : public BaseViewModel {
public:
    /// What using an item would do.
    NESTED_ENUM(BuffUseState, Equal, Changed, New, NoneBuffItems);

    static constexpr int MaxAmount = 99;

    void Initialize() override;

    Engine::ReactiveProperty<int> BuffCount;  ///< Running buffs.
    Engine::ReactiveProperty<bool> NewBuffItem;

    /// The largest value among the running buffs of that option, or 0.
    float GetConsumableBuffValue(MasterData::OptionType optionType) const;
    /// The smallest Option index among all buffs of that option, or 0.
    int GetConsumableBuffIndex(MasterData::OptionType optionType) const;
    std::vector<MasterData::OptionType> GetAllOptionTypes() const;
    std::vector<int> GetAllOptionIndexes() const;
    /// Seconds until the last buff ends; negative when all have.
    double GetLongestBuffTime() const;
    std::vector<BuffModelPtr> GetAllBuffList() const { return _playerBuffDict.Values(); }
    std::vector<BuffModelPtr> GetUsedBuffList() const;
    /// Null when no buff of that type is running.
    BuffModelPtr GetUsedBuffData(MasterData::BuffType buffType) const;
    BuffModelPtr GetBuffModel(int index) const { return _playerBuffDict.at(index); }
    BuffUseState CheckBuffState(int buffIndex, MasterData::BuffType buffType) const;

    /// Whether there is room for that many more.
    bool AcquireBuffItem(int buffIndex, int amount) const;
    /// Adds items that came by mail.
    void SetBuffItem(int buffIndex, int amount);
    void SetNewBuffItem(bool isNew);
    /// Ends the buffs whose time is up, and gives them.
    std::vector<BuffModelPtr> CheckEndBuffes();

    WaitForResponse<Packet::GetBuffInvenDataPacket::Res> RequestBuffInvenData();
    WaitForResponse<Packet::GetBuffDataPacket::Res> RequestUsedBuffData();
    WaitForResponse<Packet::BuffUsePacket::Res> RequestUseBuff(int index, int buffIndex, MasterData::BuffType buffType);

private:
    void ApplyUsedBuffs(const std::vector<Packet::Common::BuffData>& buffs);
    void UpdateBuffCount();

    Engine::Inject<StatusViewModel> _statusVm;

    Engine::OrderedMap<int, BuffModelPtr> _playerBuffDict;
    Engine::OrderedMap<MasterData::BuffType, int> _usedBuffDict;
};

}  // namespace Lurewick
