#pragma once

#include "net/match/records/MatchRecords.h"
#include "net/match/records/QuillonProtocol.h"
#include "server/battle/LinkServer.h"
#include "server/frame/Rules.h"

namespace Lurewick::Server {

/// On the battle server's clock.
using Milliseconds = std::chrono::milliseconds;
using Bite = std::vector<FishSizeData>;

/// A member of the cast in a seat of a match. To the games it is a peer like any other: all that it says is relayed.
class Opponent : Zentrel::Realtime::RtHostCore {
public:
    /// What an opponent needs of its match.
    struct Waters {
        int goalFish = 0;
        std::function<Bite()> cast;
        std::function<void(const Bite&)> land;
    };

    Opponent(LinkServer& links, Player member);

    LinkID Link() const { return LinkID{_profile.hostMemberId}; }
    const MatchUserData& Profile() const { return _profile; }

    /// Answers a player's profile. The first player sets its strength, so that the match is a fair one.
    void Introduce(LinkID player, float playersSkillValue);
    /// Answers a player's report of having loaded, a moment later.
    void ReportLoaded(LinkID player, Milliseconds now);
    void BeginFight(LinkID group, Waters waters, Milliseconds firstCast);
    /// Another angler's skill draws out the fight with a fish that is on the line.
    void Hinder(int mcIndex);
    /// Does all that is due. Gives true when it has used its skill.
    bool Update(Milliseconds now);

private:
    /// The game's FightingState.
    enum class State { Entry = 1, Ready, Casting, Hooking, Play, Landing, Success, Failure };

    void Enter(State state, float leastSeconds, float mostSeconds);
    void TakeNextStep();
    bool Reel();

    bool IsServer() const override { return true; }
    bool SendByRpcProxy(const LinkServer::Segments& data, Zentrel::Realtime::RtSendOptions,
                        const LinkIDs& sendTo) override;
    void ExpandSendToList(const LinkIDs& input, LinkIDs& output) const override;

    LinkServer& _links;
    MatchUserData _profile;
    Quillon::ProxyC2C _say;
    std::map<LinkID, Milliseconds> _loadedReports;

    LinkID _group = LinkID::None;
    Waters _waters;
    State _state = State::Entry;
    Milliseconds _nextStep = Milliseconds::max();
    Bite _bite;
    int _secondsReeled = 0;
    float _secondsToReel = 0;
    int _gauge = 0;
};

}  // namespace Lurewick::Server
