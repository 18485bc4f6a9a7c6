/*
 * Keeps each account's currencies in one stored purse and tops up the rechargeable ones lazily: no
 * timer runs, and the missing units are worked out whenever an amount is touched. Reads and
 * changes of the purse pass through Settled first, so callers see an up-to-date amount and the
 * recharge date moves with it. Gains and spending are then reported to the missions, while Set
 * changes the amount silently.
 */
#include "server/rules/Wallet.h"

#include "MasterData/AccountTables.h"
#include "net/packet/records/AccountPackets.h"
#include "server/rules/Levels.h"
#include "server/rules/Missions.h"
#include "server/rules/Pass.h"

namespace Lurewick::Server {
namespace {

using enum CurrencyType;

constexpr int StartingGold = 5000;
constexpr int StartingPearls = 300;
constexpr int StartingGiftBoxes = 3;
constexpr int64_t MostHeld = 999'999'999;

struct Purse {
    static constexpr std::string_view Kind = "wallet";
    std::map<CurrencyType, int> amounts;
    std::map<CurrencyType, DateTime> make_dates;
    FIELDS(amounts, make_dates);
};

struct Recharge {
    int seconds;
    int cap;
};

// No value means that the currency changes only through Add, Set and Spend. The cap for Energy
// comes from the player's level row, so it can differ between players.
std::optional<Recharge> RechargeOf(Player player, CurrencyType type) {
    using namespace Constants;
    switch (type) {
        case Energy:
            return {{static_cast<int>(BROADCAST_ENTRY_CURRENCY_CHARGE_TIME), Levels::Row(player)->MaxCiderAmounts}};
        case BattleEnergy: return {{static_cast<int>(BATTLE_ENTRY_CURRENCY_CHARGE_TIME), BATTLE_ENERGY_COUNT_MAX}};
        case TournamentEnergy: return {{TOURNAMENT_ENERGY_CHARGE_TIME, TOURNAMENT_ENERGY_COUNT_MAX}};
        default: return std::nullopt;
    }
}

/// The amount, with whatever has recharged by now. A new account has been recharging for ever, so it starts full.
int& Settled(Player player, CurrencyType type) {
    auto& purse = player.Get<Purse>();
    int& amount = purse.amounts[type];
    if (const auto recharge = RechargeOf(player, type)) {
        DateTime& since = purse.make_dates[type];
        const int periods = Calendar::SecondsBetween(since, player.Now()) / recharge->seconds;
        // Above the cap the difference is negative and nothing is made, so a surplus from Add or
        // Set is kept.
        const int made = std::clamp(recharge->cap - amount, 0, periods);
        amount += made;
        // Below the cap the date moves by whole periods only, which keeps the started one. With
        // 600 seconds a unit, a cap of 10, 4 held and 1500 seconds gone, 2 are made and 300
        // seconds still count. At the cap the date is now, so the wait starts when a unit is
        // spent.
        since = amount >= recharge->cap ? player.Now() : since.AddSeconds(made * recharge->seconds);
    }
    return amount;
}

void NoteChange(Player player, CurrencyType type, int change) {
    using enum MissionType;
    static const std::map<CurrencyType, std::pair<MissionType, MissionType>> gainAndUse{
        {Gold, {GetGold, UseGold}},
        {WhitePearl, {GetWhitePearl, UseWhitePearl}},
        {BlackPearl, {GetBlackPearl, UseBlackPearl}},
        {Energy, {GetCider, UseCider}}};
    // A currency outside the table, or a change of zero, notes nothing. Missions receive the size
    // of the change without its sign.
    if (const auto events = gainAndUse.find(type); events != gainAndUse.end() && change != 0)
        Missions::Note(player, change > 0 ? events->second.first : events->second.second, std::abs(change));
}

}  // namespace

int Wallet::Amount(Player player, CurrencyType type) { return Settled(player, type); }

void Wallet::Add(Player player, CurrencyType type, int amount) {
    if (type == Exp) return Levels::AddExp(player, amount);
    if (type == PassPoint) return Pass::AddPoints(player, amount);
    int& held = Settled(player, type);
    // The sum is taken in 64 bits because it can pass the range of int before it is clamped:
    // 999,999,999 held plus 2,000,000,000 would overflow.
    held = static_cast<int>(std::clamp<int64_t>(int64_t{held} + amount, 0, MostHeld));
    NoteChange(player, type, amount);
}

void Wallet::Set(Player player, CurrencyType type, int amount) {
    Settled(player, type) = static_cast<int>(std::clamp<int64_t>(amount, 0, MostHeld));
}

int Wallet::Spend(Player player, CurrencyType type, int amount, SERVER_ERROR otherwise) {
    int& held = Settled(player, type);
    // This check comes before the subtraction, so a refused request takes nothing. A negative
    // amount is refused too, as it would otherwise add currency.
    Require(amount >= 0 && held >= amount, otherwise);
    held -= amount;
    NoteChange(player, type, -amount);
    return held;
}

DateTime Wallet::MakeDate(Player player, CurrencyType type) {
    // Settling may move the date, so it has to come before the read.
    Settled(player, type);
    return player.Get<Purse>().make_dates[type];
}

int Wallet::ItemIndex(CurrencyType type) { return Found(RowWith(&Currency::Type, type))->Index; }

AT(NewAccount) {
    Wallet::Set(player, Gold, StartingGold);
    Wallet::Set(player, WhitePearl, StartingPearls);
    Wallet::Set(player, FriendshipGiftBox, StartingGiftBoxes);
}

RULE(GetEnergyPacket) {
    res.remain_energy = Wallet::Amount(player, Energy);
    res.energy_make_date = Wallet::MakeDate(player, Energy);
}

COMMAND(currency) { Wallet::Set(player, args.Named<CurrencyType>(0), args.Int(1)); }

}  // namespace Lurewick::Server
