/*
 * Keeps one record per player of the supporters owned, each with a level, an experience total and
 * a seat, and answers the requests that seat, swap and upgrade them. A member stores its type and
 * level, and its table row is looked up from both each time, so an upgrade also changes the index
 * sent to the client. Seating requests pass the checks in SeatAsAsked before they reach
 * Supporters::Seat, which does not check the slot itself. Experience is a running total: AddExp
 * raises no level, and an upgrade takes nothing off it.
 */
#include "server/rules/Supporters.h"

#include "MasterData/SupporterTables.h"
#include "net/packet/records/SupporterPackets.h"
#include "server/rules/Buffs.h"
#include "server/rules/Missions.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

// Slots count from 1, so a slot of 0 can mean that the member has no seat. The pros' slots follow
// from 2 on.
constexpr int McSlot = 1;
// Indexed by the number of pro slots already open, so the first purchase pays entry 0. The length
// is also the limit on purchases.
constexpr std::array SlotPrices{Constants::SUPPORTER_SLOT_PRICE_1, Constants::SUPPORTER_SLOT_PRICE_2};
constexpr std::array OptionLevels{Constants::SUPPORTER_OPTION_1_OPEN_LEVEL, Constants::SUPPORTER_OPTION_2_OPEN_LEVEL,
                                  Constants::SUPPORTER_OPTION_3_OPEN_LEVEL};

const Supporter* RowAt(SupporterType type, int level) {
    return TableExtension::GetItemByTypeLevel(Supporter::Manager, type, level);
}

struct Member {
    SupporterType type{};
    int level = 1;
    int exp = 0;
    int slot = 0;
    DateTime joined;
    FIELDS(type, level, exp, slot, joined);

    const Supporter* Row() const { return Found(RowAt(type, level), NOT_FIND_SUPPORTER); }

    // Looked up by category and level, not by type, so supporters of one category share their
    // experience steps and upgrade costs.
    const UpgradeSupporter* Rung(int atLevel) const {
        const SupporterCategory category = Row()->Category;
        return Found(UpgradeSupporter::Manager.Find(
            [&](const UpgradeSupporter* row) { return row->Category == category && row->Lv == atLevel; }));
    }

    SupporterData Data() const {
        return {Row()->Category, Row()->Index, exp, static_cast<int16_t>(level), static_cast<int16_t>(slot), joined};
    }
};

struct Crew {
    static constexpr std::string_view Kind = "supporters";
    std::vector<Member> members;
    // Open slots beyond the main character's: with 2, slots 1 to 3 can be used.
    int pro_slots = 0;
    FIELDS(members, pro_slots);
};

// The reference points into the members vector, so it must not be held across an Unlock, which may
// move the elements.
Member& Owned(Player player, SupporterType type) {
    return *Found(FindBy(player.Get<Crew>().members, &Member::type, type), NOT_FIND_SUPPORTER);
}

// Goes from the row to its type, so the index of another level of the same supporter finds the
// member too.
Member& Named(Player player, int index) {
    return Owned(player, Found(Supporter::Manager.TryGet(index), NOT_FIND_SUPPORTER)->Type);
}

void SeatAsAsked(Player player, int index, int slot) {
    const Member& member = Named(player, index);
    Require(slot >= McSlot && slot <= McSlot + player.Peek<Crew>().pro_slots, NOT_ENOUHG_SUPPORTER_SLOT);
    // Both sides must agree: the first slot takes nothing but an Mc, and an Mc fits in no other
    // slot.
    Require((slot == McSlot) == (member.Row()->Category == SupporterCategory::Mc), NOT_ENOUHG_SUPPORTER_SLOT);
    Require(member.slot == 0, ALREADY_IN_SUPPORTER_SLOT);
    Supporters::Seat(player, member.type, slot);
}

bool IsTaken(Player player, int slot) { return FindBy(player.Peek<Crew>().members, &Member::slot, slot) != nullptr; }

}  // namespace

std::optional<SupporterData> Supporters::Unlock(Player player, SupporterType type) {
    if (Owns(player, type)) return std::nullopt;
    return player.Get<Crew>().members.emplace_back(Member{.type = type, .joined = player.Now()}).Data();
}

bool Supporters::Owns(Player player, SupporterType type) { return Level(player, type) > 0; }

int Supporters::Level(Player player, SupporterType type) {
    const Member* member = FindBy(player.Peek<Crew>().members, &Member::type, type);
    return member ? member->level : 0;
}

void Supporters::Seat(Player player, SupporterType type, int slot) {
    auto& crew = player.Get<Crew>();
    // Emptied first, so that no two members share a slot. A member already sitting there is
    // cleared and then given the same slot again.
    if (Member* seated = FindBy(crew.members, &Member::slot, slot)) seated->slot = 0;
    Owned(player, type).slot = slot;
    // Seating in slot 3 makes this at least 2. A lower slot never closes one that is open.
    crew.pro_slots = std::max(crew.pro_slots, slot - McSlot);
}

std::vector<SupporterData> Supporters::Equipped(Player player) {
    std::vector<SupporterData> equipped;
    for (const Member& member : player.Peek<Crew>().members) {
        if (member.slot != 0) equipped.push_back(member.Data());
    }
    std::ranges::sort(equipped, {}, &SupporterData::slot_number);
    return equipped;
}

std::vector<int> Supporters::EquippedOptions(Player player) {
    std::vector<int> options;
    for (const Member& member : player.Peek<Crew>().members) {
        if (member.slot == 0) continue;
        const Supporter* row = member.Row();
        std::ranges::copy(row->StatIndex, std::back_inserter(options));
        for (size_t option = 0; option < std::min(row->OptionIndex.size(), OptionLevels.size()); ++option) {
            if (member.level >= OptionLevels[option]) options.push_back(row->OptionIndex[option]);
        }
    }
    return options;
}

// Compares the total with what level 10 starts from, whatever level the member has been upgraded
// to so far.
bool Supporters::HasAllExp(Player player, SupporterType type) {
    constexpr int TopLevel = 10;
    const Member& member = Owned(player, type);
    return member.exp >= member.Rung(TopLevel)->TotalExp;
}

SupporterExp Supporters::AddExp(Player player, SupporterType type, int exp) {
    Member& member = Owned(player, type);
    member.exp += exp;
    return {member.Row()->Index, exp};
}

std::vector<SupporterExp> Supporters::RewardEquipped(Player player, int exp) {
    const float factor = 1 + Buffs::Bonus(player, OptionType::RewardSupporterExpUp);
    // A bonus of 0.25 on 10 experience makes 12.5, which is rounded to 13.
    const int gained = static_cast<int>(std::lround(static_cast<float>(exp) * factor));
    std::vector<SupporterExp> gains;
    for (const SupporterData& equipped : Equipped(player))
        gains.push_back(AddExp(player, Named(player, equipped.supporter_index).type, gained));
    return gains;
}

AT(NewAccount) {
    // The unlock has to come first, because Seat fails for a supporter that is not owned.
    Supporters::Unlock(player, SupporterType::Mc2);
    Supporters::Seat(player, SupporterType::Mc2, McSlot);
}

RULE(SupporterDataPacket) {
    const auto& crew = player.Peek<Crew>();
    for (const Member& member : crew.members) res.supporter_datas.push_back(member.Data());
    res.supporter_slot_count = static_cast<int16_t>(crew.pro_slots);
}

RULE(SupporterINPacket) {
    Require(!IsTaken(player, req.slot_index), ALREADY_IN_SUPPORTER_SLOT);
    SeatAsAsked(player, req.supporter_index, req.slot_index);
}

RULE(SupporterChangePacket) {
    Require(IsTaken(player, req.slot_index), EMPTY_SUPPORTER_SLOT);
    SeatAsAsked(player, req.supporter_index, req.slot_index);
}

RULE(SupporterUpgradePacket) {
    Member& member = Named(player, req.supporter_index);
    Require(RowAt(member.type, member.level + 1) != nullptr, CAN_NOT_UPGRADE_MORE);
    const UpgradeSupporter* rung = member.Rung(member.level);
    // TotalExp is what the current level starts from: at a TotalExp of 300 and a NextExp of 200,
    // the member needs 500 in all.
    Require(member.exp - rung->TotalExp >= rung->NextExp, NOT_ENOUHG_EXP);
    Wallet::Spend(player, rung->CostType, rung->UpgradeCost);

    ++member.level;
    res.new_supporter_index = member.Row()->Index;
    res.remain_pearl = Wallet::Amount(player, CurrencyType::WhitePearl);
    res.remain_blackpearl = Wallet::Amount(player, CurrencyType::BlackPearl);
    Missions::Note(player, MissionType::SupporterUpgrade);
}

RULE(SupporterAddSlotPacket) {
    int& slots = player.Get<Crew>().pro_slots;
    Require(slots < std::ssize(SlotPrices), NOT_ENOUHG_SUPPORTER_SLOT);
    res.remain_pearl = Wallet::Spend(player, CurrencyType::WhitePearl, SlotPrices[slots++]);
}

COMMAND(supporter) {
    const auto type = args.Named<SupporterType>(0);
    Supporters::Unlock(player, type);
    Member& member = Owned(player, type);
    member.level = args.Int(1);
    // Set to where the level begins, so that the next upgrade needs exactly one step's experience.
    member.exp = member.Rung(member.level)->TotalExp;
}

COMMAND(supporter_exp) { Supporters::AddExp(player, args.Named<SupporterType>(0), args.Int(1)); }
COMMAND(seat_supporter) { Supporters::Seat(player, args.Named<SupporterType>(0), args.Int(1)); }

}  // namespace Lurewick::Server
