/*
 * Stores buff items and running buffs, and adds up a player's bonuses for other rules. Using an
 * item takes one from its stack and starts or extends the buff of its type. Running is the way in
 * to the running buffs for both the requests and Bonus, so expired ones are gone before they can
 * count.
 */
#include "server/rules/Buffs.h"

#include "MasterData/AccountTables.h"
#include "MasterData/GearTables.h"
#include "net/packet/records/BuffPackets.h"
#include "server/rules/Inventory.h"
#include "server/rules/Supporters.h"

namespace Lurewick::Server {
namespace {

constexpr int MostInStack = 99;

struct BuffShelf {
    static constexpr std::string_view Kind = "buffs";
    std::map<int, int> items;  ///< counts by Consumable
    std::map<BuffType, BuffData> running;
    FIELDS(items, running);
};

std::map<BuffType, BuffData>& Running(Player player) {
    auto& running = player.Get<BuffShelf>().running;
    // A buff that ends exactly now is already over. This erases from the record, which is why
    // Running uses Get and not Peek.
    std::erase_if(running, [&](const auto& entry) { return entry.second.expire_date <= player.Now(); });
    return running;
}

const BuffList* BuffOf(int consumable) {
    const Consumable* row = Found(Consumable::Manager.TryGet(consumable));
    Require(row->Type == ConsumableType::BuffItem);
    // The first entry in Value is the index of the buff's row.
    return BuffList::Manager.GetItemByIndex(row->Value.at(0));
}

}  // namespace

BuffInvenData Buffs::AddItems(Player player, int consumable, int count) {
    // Called for its checks: an item that is not a buff item must be refused before it gets a
    // stack.
    BuffOf(consumable);
    int& held = player.Get<BuffShelf>().items[consumable];
    // Comparing with the room left avoids overflow from a huge count. With 97 held, 2 more are
    // accepted and 3 are refused.
    Require(count > 0 && count <= MostInStack - held, SERVER_ERROR::EXCESS_ITEM_MAXCOUNT);
    held += count;
    return {consumable, count};
}

float Buffs::Bonus(Player player, OptionType type) {
    std::vector<int> options = Inventory::EquippedOptions(player);
    std::ranges::copy(Supporters::EquippedOptions(player), std::back_inserter(options));
    for (const auto& [kind, buff] : Running(player))
        options.push_back(BuffList::Manager.GetItemByIndex(buff.buff_index)->OptionId);

    float sum = 0;
    for (const int index : options) {
        // An index without a row in Option adds nothing.
        if (const Option* option = Option::Manager.TryGet(index); option && option->Type == type) sum += option->Value;
    }
    return sum;
}

RULE(GetBuffDataPacket) {
    for (const auto& [kind, buff] : Running(player)) res.buff_datas.push_back(buff);
}

RULE(GetBuffInvenDataPacket) {
    for (const auto& [index, count] : player.Peek<BuffShelf>().items) res.buff_inven_datas.push_back({index, count});
}

// The same buff is extended; another of its kind is replaced.
RULE(BuffUsePacket) {
    const BuffList* row = BuffOf(req.buff_inven_index);
    int& held = player.Get<BuffShelf>().items[req.buff_inven_index];
    Require(held > 0, SERVER_ERROR::NOT_ENOUHG_CURRENCY);
    --held;

    BuffData& buff = Running(player)[row->BuffType];
    // Extending adds to the old end: a 30-minute buff used with 10 minutes left runs for 40.
    // Another buff of the same type starts from now, and the old one's remaining time is lost.
    const DateTime start = buff.buff_index == row->Index ? buff.expire_date : player.Now();
    buff = {row->Index, start.AddMinutes(row->Duration)};
    res.expire_date = buff.expire_date;
}

COMMAND(buff_items) { Buffs::AddItems(player, args.Int(0), args.Int(1)); }

/// What a server with newer tables than the game's sends: an item and a running buff that the game does not know of.
COMMAND(unknown_buffs) {
    constexpr int Unknown = 99'999'999;
    // Written straight into the record, since AddItems looks the item up in the tables.
    player.Get<BuffShelf>().items[Unknown] = 3;
    player.Get<BuffShelf>().running[BuffType::None] = {Unknown, player.Now().AddMinutes(60)};
}

}  // namespace Lurewick::Server
