/*
 * Keeps one BuffModel per buff consumable, and a second map from BuffType to the Consumable index
 * of the running one. Initialize builds the models from the table, and the requests then fill in
 * counts and end times from the server's answers. IsActivated, the running map and BuffCount
 * describe the same state, so code that starts or ends a buff has to change them together. An
 * expired buff stays in the map until CheckEndBuffes runs or an answer replaces it.
 */
#include "state/BuffEffectionViewModel.h"

#include "engine/core/Lists.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/StatusViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

// The consumable's first Value is the index of its BuffList row. Data is declared before Option
// and BuffType in the struct and must stay there: members are initialized in declaration order,
// and both read it.
BuffModel::BuffModel(const Consumable* consumable)
    : ConsumableIndex(consumable->Index),
      Data(BuffList::Manager.GetItemByIndex(consumable->Value.at(0))),
      ConsumableData(consumable),
      Option(Option::Manager.GetItemByIndex(Data->OptionId)),
      BuffType(Data->BuffType) {}

void BuffEffectionViewModel::Initialize() {
    _playerBuffDict.clear();
    for (const Consumable* row : Consumable::Manager) {
        if (row->Type == ConsumableType::BuffItem) _playerBuffDict[row->Index] = std::make_shared<BuffModel>(row);
    }
    _usedBuffDict.clear();
    UpdateBuffCount();
    SetNewBuffItem(false);
}

float BuffEffectionViewModel::GetConsumableBuffValue(OptionType optionType) const {
    std::optional<float> largest;
    for (const auto& [index, buff] : _playerBuffDict) {
        // A number compares as greater than an empty optional, so the first running match is taken
        // even when it is negative; 0.1 followed by 0.25 gives 0.25.
        if (buff->IsActivated && buff->Option->Type == optionType && buff->Option->Value > largest)
            largest = buff->Option->Value;
    }
    return largest.value_or(0);
}

int BuffEffectionViewModel::GetConsumableBuffIndex(OptionType optionType) const {
    int smallest = 0;
    for (const auto& [index, buff] : _playerBuffDict) {
        if (buff->Option->Type == optionType && (smallest == 0 || buff->Option->Index < smallest))
            smallest = buff->Option->Index;
    }
    return smallest;
}

std::vector<BuffModelPtr> BuffEffectionViewModel::GetUsedBuffList() const {
    return Lists::Map(_usedBuffDict.Values(), [this](int index) { return GetBuffModel(index); });
}

std::vector<OptionType> BuffEffectionViewModel::GetAllOptionTypes() const {
    std::vector<OptionType> types;
    for (const BuffModelPtr& buff : GetUsedBuffList()) Lists::AddOnce(types, buff->Option->Type);
    return types;
}

std::vector<int> BuffEffectionViewModel::GetAllOptionIndexes() const {
    return Lists::Map(GetUsedBuffList(), [](const BuffModelPtr& buff) { return buff->Option->Index; });
}

double BuffEffectionViewModel::GetLongestBuffTime() const {
    if (_playerBuffDict.empty()) return 0;
    // All models are read, used or not, and the latest end decides: ends 30 and 90 seconds away
    // give 90. The check above is needed because the maximum of an empty range is undefined.
    return (std::ranges::max(Lists::Map(GetAllBuffList(), &BuffModel::EndTime)) - NetworkService::Now()).TotalSeconds();
}

BuffModelPtr BuffEffectionViewModel::GetUsedBuffData(BuffType buffType) const {
    const int* index = _usedBuffDict.TryGet(buffType);
    return index ? GetBuffModel(*index) : nullptr;
}

BuffEffectionViewModel::BuffUseState BuffEffectionViewModel::CheckBuffState(int buffIndex, BuffType buffType) const {
    const BuffModelPtr item = _playerBuffDict.GetOr(buffIndex);
    // An empty stock is reported first, so an item that is running with none left gives
    // NoneBuffItems rather than Equal.
    if (item && item->BuffItemCount == 0) return BuffUseState::NoneBuffItems;
    const int* running = _usedBuffDict.TryGet(buffType);
    if (!running) return BuffUseState::New;
    return *running == buffIndex ? BuffUseState::Equal : BuffUseState::Changed;
}

bool BuffEffectionViewModel::AcquireBuffItem(int buffIndex, int amount) const {
    // Only a question: 97 owned plus 2 fits, 98 plus 2 does not. SetBuffItem adds without this
    // check, so the caller has to ask first.
    return GetBuffModel(buffIndex)->BuffItemCount + amount <= MaxAmount;
}

void BuffEffectionViewModel::SetBuffItem(int buffIndex, int amount) {
    const BuffModelPtr item = _playerBuffDict.GetOr(buffIndex);
    if (!item) return;
    item->BuffItemCount += amount;
    item->IsNew = true;
    SetNewBuffItem(true);
}

void BuffEffectionViewModel::SetNewBuffItem(bool isNew) { NewBuffItem.Set(isNew); }

void BuffEffectionViewModel::UpdateBuffCount() { BuffCount.Set(static_cast<int>(_usedBuffDict.size())); }

std::vector<BuffModelPtr> BuffEffectionViewModel::CheckEndBuffes() {
    const DateTime now = NetworkService::Now();
    // The comparison is strict, so a buff ending exactly now runs on. The list is gathered before
    // the loop erases from the map it came from.
    const auto ended = Lists::Where(GetUsedBuffList(), [&](const BuffModelPtr& buff) { return buff->EndTime < now; });
    for (const BuffModelPtr& buff : ended) {
        buff->IsActivated = false;
        _usedBuffDict.erase(buff->BuffType);
    }
    UpdateBuffCount();
    if (!ended.empty()) _statusVm->SetMyUserStatus();
    return ended;
}

WaitForResponse<GetBuffInvenDataPacket::Res> BuffEffectionViewModel::RequestBuffInvenData() {
    return Send<GetBuffInvenDataPacket>().OnSuccess(this, [this](const auto& response) {
        for (const auto& stack : response.buff_inven_datas) {
            if (const BuffModelPtr item = _playerBuffDict.GetOr(stack.buff_inven_index))
                item->BuffItemCount = stack.buff_count;
        }
    });
}

WaitForResponse<GetBuffDataPacket::Res> BuffEffectionViewModel::RequestUsedBuffData() {
    return Send<GetBuffDataPacket>().OnSuccess(this,
                                               [this](const auto& response) { ApplyUsedBuffs(response.buff_datas); });
}

void BuffEffectionViewModel::ApplyUsedBuffs(const std::vector<Common::BuffData>& buffs) {
    if (buffs.empty()) return;
    for (const BuffModelPtr& buff : GetUsedBuffList()) buff->IsActivated = false;
    _usedBuffDict.clear();
    for (const auto& running : buffs) {
        // The server names a BuffList row, while the models are keyed by Consumable index, so the
        // match goes through Data.
        const BuffModelPtr buff = Lists::Find(
            GetAllBuffList(), [&](const BuffModelPtr& item) { return item->Data->Index == running.buff_index; });
        if (!buff) continue;
        buff->IsActivated = true;
        buff->EndTime = running.expire_date;
        _usedBuffDict[buff->BuffType] = buff->ConsumableIndex;
    }
    UpdateBuffCount();
}

WaitForResponse<BuffUsePacket::Res> BuffEffectionViewModel::RequestUseBuff(int index, int buffIndex,
                                                                           BuffType buffType) {
    return Send<BuffUsePacket>({.buff_inven_index = index}).OnSuccess(this, [=, this](const auto& response) {
        const BuffModelPtr item = GetBuffModel(index);
        --item->BuffItemCount;
        item->EndTime = response.expire_date;
        item->IsActivated = true;

        if (const BuffModelPtr running = GetUsedBuffData(buffType)) {
            // Using the running item again only moves its end time and takes one from the stock;
            // the map, the number of running buffs and the status stay as they are.
            if (running->ConsumableIndex == buffIndex) return;
            running->IsActivated = false;
            // Ending the replaced buff now keeps its old end time out of GetLongestBuffTime.
            running->EndTime = NetworkService::Now();
        }
        _usedBuffDict[buffType] = buffIndex;
        UpdateBuffCount();
        _statusVm->SetMyUserStatus();
    });
}

}  // namespace Lurewick
