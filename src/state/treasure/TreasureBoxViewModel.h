#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"
#include "net/packet/records/TreasureBoxPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"

namespace Lurewick {

class ItemViewModel;
class NoticeViewModel;
class PlayerViewModel;

/// The values are the server's slot numbers.
NAMED_ENUM(TreasureSlotPosition, Slot0 = 1, Slot1, Slot2, Slot3);
/// No box, locked, counting down, ready to open.
NAMED_ENUM(TreasureStatus, None, Get, Unlocked, EndTime);

/// One slot for a box won in a match.
struct TreasureModel : Model {
    /// White pearls to open it at once.
    int GetOpenPrice() const;

    int TreasureIndex = 0;  ///< Its TreasureBox row; 0 when the slot is empty.
    TreasureSlotPosition SlotPosition{};
    int SlotNumber = 0;
    Engine::ReactiveProperty<Lurewick::TreasureStatus> TreasureStatus;
    Engine::ReactiveProperty<double> RemainTime;  ///< Seconds.
};

using TreasureModelPtr = std::shared_ptr<TreasureModel>;

/// The four box slots, of which one unlocks at a time, and the reward for playing repeatedly.
class TreasureBoxViewModel : public BaseViewModel {
public:
    static constexpr const char* TimeCheckKey = "TreasureBox";

    TreasureBoxViewModel();
    void Initialize() override;

    int RepeatRewardCount = 0;
    bool IsFullBoxSlot = false;  ///< As it was before the last match's box.

    TreasureModelPtr GetBoxModel(TreasureSlotPosition slotPosition) const;
    bool IsEmptySlot(TreasureSlotPosition slotPosition) const { return GetBoxModel(slotPosition)->TreasureIndex == 0; }
    bool IsExistEmptySpace() const;
    /// Throws when there is none.
    TreasureSlotPosition GetEmptySlotPosition() const;
    bool IsExistUnlockedTreasureBox() const { return FindUnlockedTreasureBox() != nullptr; }
    TreasureModelPtr FindUnlockedTreasureBox() const;
    TreasureModelPtr FindCompletedTreasureBox() const;
    double GetRemainTimeUnlockedTreasureBox() const;
    /// The icon names and name terms of what a kind of box may hold: currencies, then gear.
    static std::pair<std::vector<std::string>, std::vector<std::string>> GetGoodsIconNamesAndItemName(int index);

    void SetTreasureBox(const std::vector<Packet::Common::BattleBoxData>& boxes);
    void StartTimeCheck(TreasureModelPtr model);
    void EmptyBox(TreasureSlotPosition slotPosition);
    Engine::Task<> UnlockBox(TreasureSlotPosition slotPosition, int slotNumber, bool isAd);
    void StartUnlockProcess(TreasureSlotPosition slotPosition, double remainTime);

    WaitForResponse<Packet::BattleBoxDataPacket::Res> RequestBattleBoxData();
    WaitForResponse<Packet::BattleBoxUnlockPacket::Res> RequestUnlockBox(int slotNumber, bool isAd);
    WaitForResponse<Packet::BattleBoxOpenPacket::Res> RequestOpenBox(TreasureSlotPosition position, int slotNumber,
                                                                     int index, bool isNow);
    WaitForResponse<Packet::BattlePackageBoxRewardPacket::Res> RequestOpenRepeatRewardBox();

private:
    TreasureModelPtr FindByStatus(TreasureStatus status) const;
    void UpdateRedDot();

    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<ItemViewModel> _itemVm;
    Engine::Inject<NoticeViewModel> _noticeVm;

    std::array<TreasureModelPtr, 4> _slots;
};

}  // namespace Lurewick
