#pragma once

#include "server/frame/Rules.h"

namespace Lurewick::Server {

/// The tickets of a competitive mode: paid ones, which recharge, and free ones, which only so many plays a day may use.
class Tickets {
public:
    static Tickets ForMatches(Player player);
    static Tickets ForTournaments(Player player);

    int Paid() const;
    int Free() const;
    DateTime MakeDate() const;
    int FreePlaysToday() const;
    int BoughtWithPointsToday() const;

    /// Refuses the request when there is no such ticket to take.
    void Check(bool isPaid) const;
    void Take(bool isPaid) const;

    /// Fills the paid tickets up, and the answer's two totals.
    void Buy(bool withPearls, int& remainPearl, int& remainFriendshipPoint) const;

private:
    struct Terms;

    Tickets(Player player, const Terms& terms) : player(player), terms(terms) {}

    Player player;
    const Terms& terms;
};

}  // namespace Lurewick::Server
