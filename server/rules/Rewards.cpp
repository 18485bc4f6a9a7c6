/*
 * Turns reward items from the tables into things that a player owns. Payout::Give first asks
 * Unpack whether an item is a container; the contents go through Give again, and the rest is
 * handed over or mailed. Along the way a Payout gathers what it gave, for the answer. The Draw
 * functions only choose and hand nothing over, so a caller has to pass their result to a Payout.
 */
#include "server/rules/Rewards.h"

#include "MasterData/AccountTables.h"
#include "MasterData/ShopTables.h"
#include "MasterData/SupporterTables.h"
#include "server/rules/Chance.h"
#include "server/rules/Cooking.h"
#include "server/rules/Inventory.h"
#include "server/rules/Mailbox.h"
#include "server/rules/Supporters.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

/// For the Reward and Box tables, which share their columns.
template <class Row>
Rewards::Prize DrawRow(int group) {
    const auto rows = RowsWith(&Row::GroupId, group);
    if (rows.empty()) return {};
    // A row weighs as much as its range is wide: ranges 0 to 700 and 700 to 1000 come up 70% and
    // 30% of the time.
    const Row* row =
        rows[Chance::Weighted(rows, [](const Row* r) { return r->EndProbabilityValue - r->StratProbabilityValue; })];
    // A losing row gives the same blank prize as an empty group, so its row number is 0 as well.
    if (row->ItemIndex == 0 || row->ItemIndex == Defines::LOSING_TICKET_ITEM_INDEX) return {};
    return {row->Index, {row->Type, row->ItemIndex, Chance::Between(row->Min, row->Max)}};
}

}  // namespace

void Payout::Give(CurrencyType type, int amount) {
    if (amount <= 0) return;
    Wallet::Add(player, type, amount);
    // One entry for each currency: 100 gold and then 50 gold are listed as 150.
    if (auto* listed = FindBy(currency, &RewardCurrencyData::currency_type, type))
        listed->currency_count += amount;
    else
        currency.push_back({amount, type});
}

void Payout::Give(const Item& item) {
    // Contents come back through here, so a box inside a package is opened too. The tables must
    // not let a package contain itself, or this would not end.
    if (const auto contents = Rewards::Unpack(item)) return Give(*contents);
    switch (item.type) {
        // Nothing changes hands for these. A bought pass is recorded by Pass::Buy instead.
        case RewardType::None:
        case RewardType::SeasonPass: break;
        // The index names a row of the Currency table, not the currency type itself.
        case RewardType::Currency: Give(Currency::Manager.GetItemByIndex(item.index)->Type, item.amount); break;
        case RewardType::Gear:
            // Each piece is added and listed singly, so an amount of 3 gives three entries.
            for (int count = 0; count < item.amount; ++count) gear.push_back(Inventory::Add(player, item.index));
            break;
        case RewardType::Supporter: GiveSupporter(item.index); break;
        case RewardType::FoodRecipe: Cooking::OpenRecipe(player, item.index); break;
        default: std::ranges::copy(Mailbox::Send(player, mailAs, {item}), std::back_inserter(posts)); break;
    }
}

void Payout::Give(const std::vector<Item>& items) {
    for (const Item& item : items) Give(item);
}

void Payout::GiveSupporter(int index) {
    const Supporter* row = Supporter::Manager.GetItemByIndex(index);
    // If Unlock returns nothing, the row's refund is paid instead. A refund that is itself a
    // supporter is passed over, since it could lead back here without end.
    if (const auto joined = Supporters::Unlock(player, row->Type))
        supporters.push_back(*joined);
    else if (row->RefundType != RewardType::Supporter)
        Give({row->RefundType, row->RefundIndex, row->RefundAmounts});
}

Item Rewards::Of(CurrencyType type, int amount) { return {RewardType::Currency, Wallet::ItemIndex(type), amount}; }

std::vector<Item> Rewards::Bundle(int packageGroup) {
    std::vector<Item> items;
    for (const Package* row : RowsWith(&Package::GroupId, packageGroup))
        items.push_back({row->Type, row->ItemIndex, row->RewardAmounts});
    return items;
}

Item Rewards::CurrencyOf(int packageGroup) {
    const auto items = Bundle(packageGroup);
    // A bundle without any currency is refused by Found.
    return *Found(FindBy(items, &Item::type, RewardType::Currency));
}

Rewards::Prize Rewards::Draw(int rewardGroup) { return DrawRow<Reward>(rewardGroup); }

Item Rewards::DrawFromBox(int boxGroup) { return DrawRow<Box>(boxGroup).item; }

std::vector<Item> Rewards::DrawGear(int gachaControl) {
    const GachaControl* control = Found(GachaControl::Manager.TryGet(gachaControl));
    const auto& table = TableExtension::GetGachaTable(control->GachaTableNo);
    std::vector<Item> items;
    for (int group = 1; const int count : control->GroupCount) {
        const auto rows = table.FindAll([&](const GachaRow* row) { return row->GroupId == group; });
        // Rows stay in the group after a draw, so the same gear can come up twice. A group without
        // rows is passed over, as there is nothing to weigh.
        for (int draw = 0; draw < count && !rows.empty(); ++draw) {
            const GachaRow* drawn = rows[Chance::Weighted(rows, [](const GachaRow* row) { return row->Weight; })];
            items.push_back({RewardType::Gear, drawn->ItemId, 1});
        }
        ++group;
    }
    return items;
}

// The payout is taken by value, so the caller's own lists stay as they were. Its currency and gear
// should arrive empty, because the first entries are what gets reported.
void Rewards::Spin(Payout payout, int rewardGroup, int& row, std::optional<RewardCurrencyData>& currency,
                   std::optional<RewardGearData>& gear) {
    Prize prize = Draw(rewardGroup);
    // The wheel shows a consumable as one, and an answer has room for one piece of gear.
    if (prize.item.type != RewardType::Currency) prize.item.amount = 1;
    payout.Give(prize.item);
    row = prize.row;
    // Where the prize has no currency or no gear, the field is left untouched.
    if (!payout.currency.empty()) currency = payout.currency.front();
    if (!payout.gear.empty()) gear = payout.gear.front();
}

// No value means that the item is handed over as it is. An empty list means a container that held
// nothing, for example one with an amount of 0.
std::optional<std::vector<Item>> Rewards::Unpack(const Item& item) {
    // A box that has a Consumable row is an item of its own, which the player opens in the mailbox.
    if (item.type != RewardType::Gacha && Consumable::Manager.ContainsKey(item.index)) return std::nullopt;
    std::vector<Item> contents;
    // Calls the draw afresh for each unit, so three boxes are three separate draws and not one
    // result three times.
    const auto repeat = [&](auto once) {
        for (int count = 0; count < item.amount; ++count) std::ranges::copy(once(), std::back_inserter(contents));
        return contents;
    };
    switch (item.type) {
        case RewardType::Package: return repeat([&] { return Bundle(item.index); });
        case RewardType::Box: return repeat([&] { return std::vector{DrawFromBox(item.index)}; });
        case RewardType::Gacha: return repeat([&] { return DrawGear(item.index); });
        default: return std::nullopt;
    }
}

COMMAND(give) { Payout(player).Give({args.Named<RewardType>(0), args.Int(1), args.Int(2)}); }

}  // namespace Lurewick::Server
