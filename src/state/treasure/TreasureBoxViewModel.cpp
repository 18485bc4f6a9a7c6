/*
 * Tracks the treasure boxes in a fixed set of slots, from locked through counting down to ready
 * and emptied. Box data from the server rewrites all slots; after that, unlocking and opening
 * change single ones. One timer under TimeCheckKey serves whichever box is counting down, and its
 * callbacks write to the slot model. The slot objects are made once and then cleared in place, so
 * pointers to them stay valid. The red dot is worked out again when a box may have become ready or
 * stopped being so.
 */
#include "state/treasure/TreasureBoxViewModel.h"

#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "MasterData/RewardTables.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "kit/AttributionHelper.h"
#include "kit/GameTexts.h"
#include "kit/TimeCheckHelper.h"
#include "online/Packet.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

constexpr double UnlockTickSeconds = 0.1;

// TreasureIndex 0 alone marks a free slot; the status is not looked at.
bool IsEmpty(const TreasureModelPtr& slot) { return slot->TreasureIndex == 0; }

// SlotPosition is left alone, because it is the slot's fixed identity from the constructor.
void Clear(TreasureModel& slot) {
    slot.SlotNumber = 0;
    slot.TreasureIndex = 0;
    slot.RemainTime.Set(0);
    slot.TreasureStatus.Set(TreasureStatus::None);
}

}  // namespace

// Rounds up, so a started block of seconds costs a whole pearl. If a pearl bought 600 seconds, 601
// would cost 2 and 0 would cost nothing.
int TreasureModel::GetOpenPrice() const { return CeilToInt(RemainTime.Value() / Constants::SECONDS_PER_PEARL); }

TreasureBoxViewModel::TreasureBoxViewModel() {
    // Positions count up from Slot0 in array order. GetBoxModel relies on this when it subtracts
    // Slot0 to get the array index.
    for (int position = ToInt(TreasureSlotPosition::Slot0); TreasureModelPtr & slot : _slots) {
        slot = std::make_shared<TreasureModel>();
        slot->SlotPosition = static_cast<TreasureSlotPosition>(position++);
    }
}

void TreasureBoxViewModel::Initialize() {
    TimeCheckHelper::Unregister(TimeCheckKey);
    for (const TreasureModelPtr& slot : _slots) Clear(*slot);
    RepeatRewardCount = 0;
}

// Queries

TreasureModelPtr TreasureBoxViewModel::GetBoxModel(TreasureSlotPosition slotPosition) const {
    return _slots.at(ToInt(slotPosition) - ToInt(TreasureSlotPosition::Slot0));
}

bool TreasureBoxViewModel::IsExistEmptySpace() const { return Lists::Any(_slots, IsEmpty); }

TreasureSlotPosition TreasureBoxViewModel::GetEmptySlotPosition() const {
    // Throws when no slot is free, so IsExistEmptySpace has to be asked first.
    return Lists::Where(_slots, IsEmpty).at(0)->SlotPosition;
}

TreasureModelPtr TreasureBoxViewModel::FindByStatus(TreasureStatus status) const {
    return Lists::Find(_slots, [&](const auto& slot) { return slot->TreasureStatus.Value() == status; });
}

// Unlocked means that the countdown is running. A box that is ready to open has the status
// EndTime.
TreasureModelPtr TreasureBoxViewModel::FindUnlockedTreasureBox() const {
    return FindByStatus(TreasureStatus::Unlocked);
}

TreasureModelPtr TreasureBoxViewModel::FindCompletedTreasureBox() const {
    return FindByStatus(TreasureStatus::EndTime);
}

double TreasureBoxViewModel::GetRemainTimeUnlockedTreasureBox() const {
    const TreasureModelPtr unlocking = FindUnlockedTreasureBox();
    return unlocking ? unlocking->RemainTime.Value() : 0;
}

std::pair<std::vector<std::string>, std::vector<std::string>> TreasureBoxViewModel::GetGoodsIconNamesAndItemName(
    int index) {
    // The two lists run in parallel: an icon and its name share the same position. An unknown box
    // index leaves both empty.
    std::pair<std::vector<std::string>, std::vector<std::string>> goods;
    const TreasureBox* box = TreasureBox::Manager.TryGet(index);
    if (!box) return goods;
    const auto list = [&](RewardType type, const auto& table) {
        for (const Reward* reward : TableExtension::GetItemsByGroupId(Reward::Manager, box->Reward)) {
            if (reward->Type != type || reward->ItemIndex == 0) continue;
            const auto* item = table.GetItemByIndex(reward->ItemIndex);
            goods.first.push_back(item->IconName);
            goods.second.push_back(item->NameTerm);
        }
    };
    // Currencies come before gear whatever the order of the reward rows: gear, currency, gear is
    // listed as currency, gear, gear.
    list(RewardType::Currency, Currency::Manager);
    list(RewardType::Gear, Gear::Manager);
    return goods;
}

// Changes

void TreasureBoxViewModel::SetTreasureBox(const std::vector<Common::BattleBoxData>& boxes) {
    // The answer replaces everything, so a slot that it does not mention ends up empty.
    for (const TreasureModelPtr& slot : _slots) Clear(*slot);
    for (const auto& box : boxes) {
        if (box.box_index == 0) continue;
        const TreasureBox* row = TreasureBox::Manager.GetItemByIndex(box.box_index);
        TreasureModel& slot = *GetBoxModel(static_cast<TreasureSlotPosition>(box.slot_num));
        slot.TreasureIndex = box.box_index;
        slot.SlotNumber = box.slot_num;
        // State 0 is a box not yet started, which shows its full UnlockTime from the table.
        // Otherwise the remaining seconds decide: 90 gives Unlocked with 90 on the clock, 0 gives
        // EndTime.
        const bool isLocked = box.box_state == 0;
        const TreasureStatus started = box.remain_second > 0 ? TreasureStatus::Unlocked : TreasureStatus::EndTime;
        slot.RemainTime.Set(isLocked ? row->UnlockTime : box.remain_second);
        slot.TreasureStatus.Set(isLocked ? TreasureStatus::Get : started);
    }
    // Without a box counting down this passes null and starts nothing. A timer from before may
    // still be registered, but its callbacks skip a slot that is not Unlocked.
    StartTimeCheck(FindUnlockedTreasureBox());
    UpdateRedDot();
}

void TreasureBoxViewModel::StartTimeCheck(TreasureModelPtr model) {
    if (!model) return;
    // Later box data may have put something else into the slot.
    const auto isUnlocking = [model] { return model->TreasureStatus.Value() == TreasureStatus::Unlocked; };
    const auto tick = [=](double seconds) {
        if (isUnlocking()) model->RemainTime.Set(seconds);
    };
    const auto complete = [=, this] {
        if (!isUnlocking()) return;
        model->RemainTime.Set(0);
        model->TreasureStatus.Set(TreasureStatus::EndTime);
        // Comes after the status change, because the red dot looks for a slot with EndTime.
        UpdateRedDot();
    };
    // There is one key for all slots, so a new countdown takes the place of the old one.
    TimeCheckHelper::Unregister(TimeCheckKey);
    TimeCheckHelper::RegisterRemainingTimeEvent(TimeCheckKey, model->RemainTime.Value(), this, tick, complete,
                                                UnlockTickSeconds);
}

void TreasureBoxViewModel::StartUnlockProcess(TreasureSlotPosition slotPosition, double remainTime) {
    const TreasureModelPtr slot = GetBoxModel(slotPosition);
    // Time and status go in before StartTimeCheck, which reads its duration from RemainTime and
    // whose callbacks act only on an Unlocked slot.
    slot->RemainTime.Set(remainTime);
    slot->TreasureStatus.Set(TreasureStatus::Unlocked);
    StartTimeCheck(slot);
}

void TreasureBoxViewModel::EmptyBox(TreasureSlotPosition slotPosition) {
    Clear(*GetBoxModel(slotPosition));
    UpdateRedDot();
}

void TreasureBoxViewModel::UpdateRedDot() { _noticeVm->SetRewardBoxState(FindCompletedTreasureBox() != nullptr); }

// Requests

Task<> TreasureBoxViewModel::UnlockBox(TreasureSlotPosition slotPosition, int slotNumber, bool isAd) {
    // The position finds the local slot, while the number goes to the server. The ad event is sent
    // only after the server has accepted the unlock.
    return RequestUnlockBox(slotNumber, isAd).OnSuccess(this, [=, this](const auto& response) {
        if (isAd) AttributionHelper::SendAdsViewTrackingEvent(AdType::BattleBox);
        StartUnlockProcess(slotPosition, response.remain_second);
    });
}

WaitForResponse<BattleBoxDataPacket::Res> TreasureBoxViewModel::RequestBattleBoxData() {
    return Send<BattleBoxDataPacket>().OnSuccess(this, [this](const auto& response) {
        SetTreasureBox(response.box_data);
        RepeatRewardCount = response.repeat_count;
    });
}

// Only sends. UnlockBox is what starts the local countdown, so a direct caller has to apply the
// answer itself.
WaitForResponse<BattleBoxUnlockPacket::Res> TreasureBoxViewModel::RequestUnlockBox(int slotNumber, bool isAd) {
    return Send<BattleBoxUnlockPacket>({.slot_num = slotNumber, .is_ad = isAd});
}

WaitForResponse<BattleBoxOpenPacket::Res> TreasureBoxViewModel::RequestOpenBox(TreasureSlotPosition position,
                                                                               int slotNumber, int index, bool isNow) {
    return Send<BattleBoxOpenPacket>({.is_now = isNow, .box_index = index, .slot_num = slotNumber})
        .OnSuccess(this, [=, this](const auto& response) {
            EmptyBox(position);
            // Checked after the slot is emptied, since the opened box may have been the one
            // counting down. Another box's countdown keeps its timer.
            if (!IsExistUnlockedTreasureBox()) TimeCheckHelper::Unregister(TimeCheckKey);
            _itemVm->ObtainGears(response.reward_gear);
            // Sets the balance outright, so it must precede the rewards: pearls added earlier
            // would be overwritten.
            if (isNow) _playerVm->UpdateCurrency(CurrencyType::WhitePearl, response.remain_pearl);
            _playerVm->IncreaseCurrencies(response.reward_currency);
        });
}

WaitForResponse<BattlePackageBoxRewardPacket::Res> TreasureBoxViewModel::RequestOpenRepeatRewardBox() {
    return Send<BattlePackageBoxRewardPacket>().OnSuccess(this, [this](const auto& response) {
        // Reset here without waiting for new box data, which later brings the server's count
        // again.
        RepeatRewardCount = 0;
        _playerVm->IncreaseCurrency(CurrencyTool::GetCurrencyTypeByIndex(response.reward_currency_index),
                                    response.reward_count);
    });
}

}  // namespace Lurewick
