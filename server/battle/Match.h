#pragma once

#include "server/battle/Opponent.h"
#include "server/rules/Matches.h"

namespace Lurewick::Server {

class GameService;

/// One match, from the forming of its group to its ranking.
class Match {
public:
    static constexpr size_t SeatCount = 4;

    /// A game that has asked for a match.
    struct Entrant {
        LinkID link;
        int64_t serial;
    };

    /// What all matches share.
    struct Venue {
        GameService& service;
        LinkServer& links;
        Quillon::ProxyS2C& tell;
        const Milliseconds& now;
    };

    /// Takes the entrants' tickets and fills the other seats from the cast. Nothing is said before Announce.
    Match(Venue venue, World& world, const std::vector<Entrant>& entrants);
    Match(const Match&) = delete;

    void Announce();
    void Update();
    bool IsOver() const { return _phase == Phase::Over; }
    /// Whether that player's game is in this match and has not left.
    bool Seats(LinkID link) const;

    // What the games say, each of them seated here.
    void OnProfile(LinkID link, const std::string& json);
    void OnLoaded(LinkID link);
    void OnReady(LinkID link, const std::string& unloadedSerials);
    void OnCast(LinkID link, int castingPoint);
    void OnCatchResult(LinkID link, bool isSuccess);
    void OnSkill(LinkID link);
    void OnLeft(LinkID link);
    /// Whether the fish are those of the player's last bite, as the server sent them, and the player has landed it.
    /// Each landing vouches for one report to the peers.
    bool TakeLanded(LinkID link, const std::string& fish);

private:
    enum class Phase { Loading, Fighting, TimeUp, Over };

    struct Seat {
        LinkID link;
        UserNickname player;
        int mcIndex = 0;
        /// Null for a real player.
        std::unique_ptr<Opponent> opponent;
        bool hasLeft = false;
        bool isReady = false;
        /// Another game has given up waiting for this one to load.
        bool isGivenUp = false;
        Bite onTheLine;
        /// The last bite landed, as the player's game was sent it, until its report to the peers.
        std::string landed;
        Fishing::Haul haul;
    };

    Seat& AddSeat(LinkID link, Player player);
    Seat& SeatOf(LinkID link);
    Bite Cast(const Seat& seat, float castingValue);
    void Hinder(const Seat& by);
    int SecondsLeft() const;
    void Begin();
    void Fight();
    std::vector<Quillon::FinghtingResultData> Ranking() const;
    void End();

    Venue _venue;
    Matches::Stage _stage;
    std::vector<Seat> _seats;
    LinkID _group = LinkID::None;
    Phase _phase = Phase::Loading;
    /// When the phase ends, at the latest.
    Milliseconds _deadline;
    int _playSeconds;
    Milliseconds _nextTimeReport{};
};

}  // namespace Lurewick::Server
