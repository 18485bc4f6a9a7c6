/*
 * Keeps a player's gear in one Rack and answers the requests to equip, lock, upgrade, evolve and
 * sell it or to buy more slots. A piece is known by its serial; its fixed data is read from the
 * Gear table through its index, and its level is not stored but worked out from exp by Rung and
 * LevelOf. Upgrade materials and sold gear both leave through Consume, which protects locked and
 * equipped pieces. Owned hands out references into the rack's vector, so gear must be added or
 * consumed before such a reference is taken.
 */
#include "server/rules/Inventory.h"

#include "MasterData/AccountTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/SupporterTables.h"
#include "net/packet/records/AccountPackets.h"
#include "net/packet/records/GearPackets.h"
#include "server/rules/Chance.h"
#include "server/rules/Missions.h"
#include "server/rules/Pass.h"
#include "server/rules/Supporters.h"
#include "server/rules/Ticker.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

// Bounds a single add_item command, which does not look at the free slots.
constexpr int MostGearByCheat = 500;

struct Piece {
    int64_t serial = 0;
    int index = 0;
    int exp = 0;
    bool locked = false;
    FIELDS(serial, index, exp, locked);

    const Gear* Row() const { return Gear::Manager.GetItemByIndex(index); }
};

struct Rack {
    static constexpr std::string_view Kind = "gear";
    std::vector<Piece> pieces;
    // The serial of the worn piece; Equipped gives nothing while no piece has it.
    int64_t equipped = 0;
    int expansions = 0;
    FIELDS(pieces, equipped, expansions);

    // The InventorySlot row reached so far. Bought steps are added to the first row's Index, so
    // the rows must be numbered without gaps: starting from 1, two expansions lead to row 3.
    const InventorySlot* Step() const {
        return InventorySlot::Manager.GetItemByIndex(InventorySlot::Manager.Values().at(0)->Index + expansions);
    }
};

// Returns a reference into the vector, which adding or erasing a piece makes invalid. The search
// covers this player's rack alone, so another player's serial is not found.
Piece& Owned(Player player, int64_t serial) {
    return *Found(FindBy(player.Get<Rack>().pieces, &Piece::serial, serial));
}

/// Takes a piece out of the inventory, to be sold or fed to another.
Piece Consume(Player player, const GearIndexData& named) {
    auto& rack = player.Get<Rack>();
    // A copy, because the erase below would leave a reference pointing at another piece or past
    // the end.
    const Piece piece = Owned(player, named.gear_sn);
    Require(piece.index == named.gear_index);
    Require(!piece.locked && piece.serial != rack.equipped, CAN_NOT_USE_MATERIAL_GEAR);
    std::erase_if(rack.pieces, [&](const Piece& other) { return other.serial == piece.serial; });
    return piece;
}

std::vector<const Upgrade*> LadderOf(const Piece& piece) {
    return RowsWith(&Upgrade::GroupIndex, piece.Row()->UpgradeGroupIndex);
}

/// The ladder's row that the piece is working on; null at the top level.
const Upgrade* Rung(const Piece& piece) {
    // Takes the first limit above exp, so the rows have to come in rising order. With limits of
    // 100 and 300, exp 99 is on the first row, 100 is on the second, and 300 gives null.
    for (const Upgrade* rung : LadderOf(piece)) {
        if (piece.exp < rung->LimitTotalExp) return rung;
    }
    return nullptr;
}

int LevelOf(const Piece& piece) {
    const Upgrade* rung = Rung(piece);
    // Having no rung means one of two things: gear without a ladder stays at level 1, and gear
    // that has passed the last limit is at the top.
    return rung ? rung->Lv : LadderOf(piece).empty() ? 1 : Constants::ITEM_LV_MAX;
}

// The highest limit of the ladder, at which Rung becomes null; 0 for gear without a ladder.
int MostExp(const Piece& piece) {
    int most = 0;
    for (const Upgrade* rung : LadderOf(piece)) most = std::max(most, rung->LimitTotalExp);
    return most;
}

// Counts the material's level, not its progress within that level. At level 5 with an
// UpgradeMaterialExp of 10, the factor is 4 * 0.5 + 1 = 3, which gives 30.
int ExpAsMaterial(const Piece& piece) {
    constexpr float ExtraPerLevel = 0.5f;
    return static_cast<int>((static_cast<float>(LevelOf(piece) - 1) * ExtraPerLevel + 1) *
                            static_cast<float>(piece.Row()->UpgradeMaterialExp));
}

/// The supporter who looks after this gear makes a big hit likelier with each level.
bool RollBigHit(Player player, const Gear* row) {
    const int support = Supporters::Level(player, row->GradeUpLimitSupporterType);
    return Chance::Hits(static_cast<float>(Constants::BASIC_UPGRADE_GREAT_SUCCESS_RATE +
                                           Constants::BASIC_UPGRADE_GREAT_SUCCESS_SUPPORT_RATE * support));
}

RewardGearData AsReward(const Piece& piece) {
    return {piece.serial, piece.index, piece.Row()->Type, static_cast<int16_t>(piece.Row()->Grade)};
}

GearData AsData(const Rack& rack, const Piece& piece) {
    const Gear* row = piece.Row();
    return {.gear_sn = piece.serial,
            .gear_index = piece.index,
            .gear_type = row->Type,
            .gear_exp = piece.exp,
            .gear_grade = static_cast<int16_t>(row->Grade),
            .is_equip = piece.serial == rack.equipped,
            .is_lock = piece.locked,
            .chain_type = row->SetChainId,
            .inven_slot_index = rack.Step()->Index};
}

}  // namespace

// Does not look for room. The push may move the vector, so references from Owned do not survive
// this call.
RewardGearData Inventory::Add(Player player, int gearIndex) {
    const Gear* row = Found(Gear::Manager.TryGet(gearIndex));
    auto& pieces = player.Get<Rack>().pieces;
    pieces.push_back({player.GetWorld().NewSerial(), gearIndex});
    Ticker::AnnounceGear(player, NoticeType::GearObtain, row);
    return AsReward(pieces.back());
}

void Inventory::RequireRoom(Player player) {
    const auto& rack = player.Peek<Rack>();
    // Asks for one free slot and reserves nothing, so a caller that then adds several pieces can
    // go over the limit.
    Require(std::ssize(rack.pieces) < rack.Step()->SlotCounts, EXCESS_ITEM_MAXCOUNT);
}

void Inventory::Equip(Player player, int64_t serial) {
    Require(Owned(player, serial).Row()->Category != ItemCategory::UpgradeMaterial, CAN_NOT_USE_MATERIAL_GEAR);
    // Being worn is just this serial, so equipping replaces the piece worn before.
    player.Get<Rack>().equipped = serial;
}

std::optional<GearData> Inventory::Equipped(Player player) {
    const auto& rack = player.Peek<Rack>();
    const Piece* piece = FindBy(rack.pieces, &Piece::serial, rack.equipped);
    return piece ? std::optional(AsData(rack, *piece)) : std::nullopt;
}

std::vector<int> Inventory::OwnedRows(Player player) {
    std::set<int> rows;
    // The set drops duplicates and puts the rows in rising order.
    for (const Piece& piece : player.Peek<Rack>().pieces) rows.insert(piece.index);
    return {rows.begin(), rows.end()};
}

std::vector<int> Inventory::EquippedOptions(Player player) {
    const auto equipped = Equipped(player);
    if (!equipped) return {};
    const Gear* row = Gear::Manager.GetItemByIndex(equipped->gear_index);

    // Collects types of gear, not pieces. The other parts of the set need only be owned, not worn,
    // and a second part of the same type adds nothing.
    std::set<FishType> otherTypesOfSet;
    for (const Piece& piece : player.Peek<Rack>().pieces) {
        const Gear* other = piece.Row();
        if (row->SetChainId != SetChainType::None && other->SetChainId == row->SetChainId && other->Type != row->Type)
            otherTypesOfSet.insert(other->Type);
    }
    std::vector<int> options = row->OptionIndex;
    // Premium gear has its options in full. Other gear unlocks them from the front: with three
    // options and two other types owned, the first two stay. With more types than options, resize
    // fills the rest with zeros.
    if (row->Category != ItemCategory::Premium) options.resize(otherTypesOfSet.size());
    options.insert(options.end(), {row->GearTypeOptionIndex1, row->GearTypeOptionIndex2});
    return options;
}

RULE(GetGearDataPacket) {
    const auto& rack = player.Peek<Rack>();
    for (const Piece& piece : rack.pieces) res.gear_datas.push_back(AsData(rack, piece));
    res.inven_slot_index = rack.Step()->Index;
}

RULE(GearEquipPacket) { Inventory::Equip(player, req.gear_sn); }

RULE(GearLockPacket) { Owned(player, req.gear_sn).locked = req.is_lock; }

RULE(GearUpgradePacket) {
    const int count = static_cast<int>(req.materials.size());
    Require(count > 0 && count <= Constants::UPGRADE_MATERIAL_LIMIT_COUNTS, MATERIAL_LIMIT_COUNT);
    int gained = 0;
    // A material is gone once consumed, so a serial listed twice is not found the second time. The
    // same holds for the piece to be upgraded if it was named as its own material.
    for (const GearIndexData& material : req.materials) gained += ExpAsMaterial(Consume(player, material));

    // Looked up after the materials are consumed, since each erase can move pieces within the
    // vector.
    Piece& piece = Owned(player, req.gear_sn);
    Require(piece.Row()->Category != ItemCategory::UpgradeMaterial, CAN_NOT_UPGRADE_MORE);
    const Upgrade* rung = Found(Rung(piece), CAN_NOT_UPGRADE_MORE);
    // The rung was taken before exp grows, so every material is priced at the starting level, even
    // when the upgrade passes several levels.
    res.remain_gold = Wallet::Spend(player, CurrencyType::Gold, rung->UpgradeCost * count);

    res.is_big_hit = RollBigHit(player, piece.Row());
    if (res.is_big_hit)
        gained = static_cast<int>(static_cast<float>(gained) * Constants::GREAT_SUCCESS_INCREASE_UPGRADE_EXP_RATE);
    // Exp beyond the top of the ladder is lost: 250 and 100 more, with a highest limit of 300,
    // gives 300.
    piece.exp = std::min(piece.exp + gained, MostExp(piece));
    res.remain_gear_exp = piece.exp;
    res.get_mission = Missions::Offer(player, ConditionType::Upgrade);
    Missions::Note(player, MissionType::UpgradeItem, count);
}

RULE(GearEvolvePacket) {
    Require(req.gear_data.has_value());
    Piece& piece = Owned(player, req.gear_data->gear_sn);
    const Gear* row = piece.Row();
    Require(row->Index == req.gear_data->gear_index);
    const Gear* next = Found(Gear::Manager.TryGet(row->NextGradeUpItemIndex), CAN_NOT_UPGRADE_MORE);
    Require(LevelOf(piece) == Constants::ITEM_LV_MAX, NOT_ENOUHG_EXP);
    // A condition that matches no Supporter row sets no limit.
    if (const Supporter* needed = Supporter::Manager.TryGet(row->GradeUpLimitCondition))
        Require(Supporters::Level(player, needed->Type) >= needed->Lv, NOT_FIND_SUPPORTER);

    // Paid before the roll, so a failed attempt costs the same. The cost may be in another
    // currency, which is why the pearls are read separately.
    Wallet::Spend(player, row->GradeUpCostType, row->GradeUpCost);
    res.remain_pearl = Wallet::Amount(player, CurrencyType::WhitePearl);
    res.is_success = Chance::Hits(row->GradeUpSuccessRate);
    if (res.is_success) {
        // The serial stays the same, so the lock and the equipped state carry over to the evolved
        // piece.
        piece.index = next->Index;
        piece.exp = 0;
        res.get_gear = AsReward(piece);
        res.get_mission = Missions::Offer(player, ConditionType::Evolution);
        Ticker::AnnounceGear(player, NoticeType::GearEvolution, next);
    }
    // Stands outside the success branch, so failed attempts count for the mission too.
    Missions::Note(player, MissionType::EvolutionItem);
    res.pass_point = Pass::Points(player);
}

RULE(GearSellPacket) {
    Require(!req.sell_items.empty());
    int takings = 0;
    // Consume returns its own copy, so the price can still be read after the piece has left the
    // rack.
    for (const GearIndexData& item : req.sell_items) takings += Consume(player, item).Row()->SellPrice;
    Wallet::Add(player, CurrencyType::Gold, takings);
    res.remain_gold = Wallet::Amount(player, CurrencyType::Gold);
    Missions::Note(player, MissionType::SellItem, static_cast<int>(req.sell_items.size()));
}

RULE(GearAddSlotPacket) {
    auto& rack = player.Get<Rack>();
    Require(req.inven_slot_index > rack.Step()->Index, MAX_ITEM_SLOT);
    int price = 0;
    // Takes the steps one after another up to the row asked for, adding the cost of the row being
    // left. Going from row 1 to row 3 costs the SlotIncreaseCost of rows 1 and 2. A NextIndex of 0
    // marks the last row and refuses the request.
    for (; rack.Step()->Index < req.inven_slot_index; ++rack.expansions) {
        Require(rack.Step()->NextIndex != 0, MAX_ITEM_SLOT);
        price += rack.Step()->SlotIncreaseCost;
    }
    res.remain_pearl = Wallet::Spend(player, CurrencyType::WhitePearl, price);
    res.inven_slot_index = rack.Step()->Index;
}

// Any command may add gear, and the answer lists it.
RULE(CheatPacket) {
    // Draws a serial just to have a mark. Gear added by the command is recognised by a higher
    // serial, so this needs serials that rise.
    const int64_t before = player.GetWorld().NewSerial();
    Rules::RunCommand(player, req.cheat_string);
    for (const Piece& piece : player.Peek<Rack>().pieces) {
        if (piece.serial > before) res.reward_gear.push_back(AsReward(piece));
    }
}

COMMAND(add_item) {
    Require(args.Int(1) <= MostGearByCheat, EXCESS_ITEM_MAXCOUNT);
    for (int count = 0; count < args.Int(1); ++count) Inventory::Add(player, args.Int(0));
}

COMMAND(equip_new) { Inventory::Equip(player, Inventory::Add(player, args.Int(0)).gear_sn); }

COMMAND(gear_level) {
    for (Piece& piece : player.Get<Rack>().pieces) {
        if (piece.index != args.Int(0)) continue;
        // Climbs one rung at a time by setting exp to the limit where the rung ends. With limits
        // of 100 and 300, exp can go from 0 to 100 to 300, and it stops once the level is reached
        // or Rung is null.
        for (piece.exp = 0; Rung(piece) && LevelOf(piece) < args.Int(1);) piece.exp = Rung(piece)->LimitTotalExp;
    }
}

COMMAND(fill_inventory) {
    const auto& rack = player.Peek<Rack>();
    // The loop below tests the size afresh after each Add, and a rack that is already overfull
    // gets nothing.
    const Gear* filler = Found(RowWith(&Gear::Category, ItemCategory::General));
    while (std::ssize(rack.pieces) < rack.Step()->SlotCounts) Inventory::Add(player, filler->Index);
}

}  // namespace Lurewick::Server
