#pragma once

#include "MasterData/MatchTables.h"
#include "net/packet/records/MatchResult.h"
#include "server/frame/Rules.h"
#include "server/rules/Fishing.h"

/// The game server's side of realtime matches: stage, tickets, rank points and seasons. The fight itself is the battle
/// server's, which calls these inside GameService::Transact.
namespace Lurewick::Server::Matches {

/// The port that games are sent to: the setting "server.battle_port", which the battle server sets once it listens.
int BattlePort();

/// The stage of the day, with its target fish as the goal fish of its waters.
struct Stage {
    const BattleStage* row = nullptr;
    Fishing::Waters waters;
};

Stage StageNow(World& world);

/// Whether the player's start request was accepted a short while ago, and its ticket is not yet taken.
bool IsAdmitted(Player player);
/// A key for the player's game alone, which it sends when it connects to the battle server. It replaces the one before
/// and expires soon; only its digest is stored.
std::string IssueEntryKey(Player player);
/// The account that the key was issued to. The key is used up. Throws Refusal for a key that is unknown or expired.
int64_t RedeemEntryKey(World& world, std::string_view key);
/// When the match forms. Throws Refusal for a player who was not admitted.
void TakeTicket(Player player);
/// Stores the result for everybody in it, and pays points, boxes and first-time tier rewards.
void Settle(World& world, const std::vector<Quillon::FinghtingResultData>& ranking);

struct Standing {
    int rank = 0;  ///< 0 for a player who has not played this season
    int points = 0;
    int wins = 0;
    int plays = 0;
    int winsEver = 0;
};

Standing StandingOf(Player player);
const Rank* TierOf(int points);

}  // namespace Lurewick::Server::Matches
