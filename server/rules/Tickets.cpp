/*
 * Spends, counts and sells the tickets of two competitive modes through one class. ForMatches and
 * ForTournaments each bind a player to a fixed set of terms, and the methods then work on the two
 * wallet currencies and the daily counts that these terms select. Take repeats Check before it
 * spends, while Buy fills the paid kind and leaves the free one alone.
 */
#include "server/rules/Tickets.h"

#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using namespace Constants;
using enum CurrencyType;

struct TicketUse {
    static constexpr std::string_view Kind = "tickets";
    // Keyed by the mode's paid currency, although it counts plays on free tickets.
    std::map<CurrencyType, DailyCount> free_plays;
    std::map<CurrencyType, DailyCount> bought_with_points;
    FIELDS(free_plays, bought_with_points);
};

}  // namespace

struct Tickets::Terms {
    CurrencyType paid;
    CurrencyType free;
    int full;
    int freePlaysADay;
    int pointPurchasesADay;
    int pearlPrice;
    int pointPrice;
    SERVER_ERROR lacking;
};

Tickets Tickets::ForMatches(Player player) {
    // Static because Tickets keeps only a reference to its terms.
    static constexpr Terms terms{BattleEnergy,
                                 BattleEnergyFree,
                                 BATTLE_ENERGY_COUNT_MAX,
                                 BATTLE_ENERGY_FREE_COUNT,
                                 BATTLE_ENERGY_FP_BUY_COUNT,
                                 BATTLE_ENERGY_PRICE_AMOUNT_01,
                                 BATTLE_ENERGY_PRICE_AMOUNT_02,
                                 SERVER_ERROR::NOT_ENOUHG_COLA};
    return {player, terms};
}

Tickets Tickets::ForTournaments(Player player) {
    static constexpr Terms terms{TournamentEnergy,
                                 TournamentEnergyFree,
                                 TOURNAMENT_ENERGY_COUNT_MAX,
                                 TOURNAMENT_ENERGY_FREE_COUNT,
                                 TOURNAMENT_ENERGY_FP_BUY_COUNT,
                                 TOURNAMENT_ENERGY_PRICE_AMOUNT_01,
                                 TOURNAMENT_ENERGY_PRICE_AMOUNT_02,
                                 SERVER_ERROR::TOURNAMENT_NOT_ENOUGH_TICKET};
    return {player, terms};
}

int Tickets::Paid() const { return Wallet::Amount(player, terms.paid); }
int Tickets::Free() const { return Wallet::Amount(player, terms.free); }
DateTime Tickets::MakeDate() const { return Wallet::MakeDate(player, terms.paid); }
int Tickets::FreePlaysToday() const { return player.Get<TicketUse>().free_plays[terms.paid].On(player.Now()); }

int Tickets::BoughtWithPointsToday() const {
    return player.Get<TicketUse>().bought_with_points[terms.paid].On(player.Now());
}

void Tickets::Check(bool isPaid) const {
    // A free ticket needs both one in the wallet and a play left today. A paid one has no daily
    // limit.
    Require(isPaid ? Paid() > 0 : Free() > 0 && FreePlaysToday() < terms.freePlaysADay, terms.lacking);
}

void Tickets::Take(bool isPaid) const {
    Check(isPaid);
    Wallet::Spend(player, isPaid ? terms.paid : terms.free, 1);
    if (!isPaid) player.Get<TicketUse>().free_plays[terms.paid].Add(player.Now());
}

void Tickets::Buy(bool withPearls, int& remainPearl, int& remainFriendshipPoint) const {
    // The price does not depend on how many tickets are missing: if full is 5, buying at 2 left
    // costs as much as at 0 and also ends at 5.
    Require(Paid() < terms.full, SERVER_ERROR::EXCESS_ITEM_MAXCOUNT);
    if (!withPearls) {
        Require(BoughtWithPointsToday() < terms.pointPurchasesADay, SERVER_ERROR::NOT_PURCHASE_LIMIT);
        player.Get<TicketUse>().bought_with_points[terms.paid].Add(player.Now());
    }
    // Both currencies go through Spend, one of them with 0, so that each call yields a total for
    // the answer.
    remainPearl = Wallet::Spend(player, WhitePearl, withPearls ? terms.pearlPrice : 0);
    remainFriendshipPoint = Wallet::Spend(player, FriendshipPoint, withPearls ? 0 : terms.pointPrice);
    Wallet::Set(player, terms.paid, terms.full);
}

}  // namespace Lurewick::Server
