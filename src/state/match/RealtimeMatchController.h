#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaseFrame/Utility/Singleton.h"
#include "engine/reactive/Observable.h"
#include "net/match/records/MatchRecords.h"

namespace Lurewick {

/// A number that an opponent reports: a skill's type, the skill gauge or a FightingState. It is not checked.
struct PeerValue {
    int64_t userSn = 0;
    int value = 0;
};

/// What an opponent has landed: at least one fish, each of them in the fish table.
struct PeerCatch {
    int64_t userSn = 0;
    SpwanFishInfo info;
};

/// The client's side of a realtime match, from matchmaking to the result. It has no screen: what it learns it stores
/// and announces, always on the main thread.
class RealtimeMatchController : public BaseFrame::ComponentSingleton<RealtimeMatchController> {
    COMPONENT(RealtimeMatchController);

public:
    enum class State {
        None,
        Connecting,
        JoinComplete,
        MatchingWait,
        MatchingComplete,
        InGameLoading,
        FightingReady,
        Fighting,
        Result,
        Failed
    };

    static constexpr int TargetUserCount = 4;

    RealtimeMatchController();
    ~RealtimeMatchController() override;

    /// The connection attempt has ended. Also false when the server goes before a match is formed.
    Subject<bool> JoinCompleteHandler;
    /// The answer to RequestEnterMatch: 0, or the code of the refusal, after which the session is disconnected.
    Subject<int> EnterMatchGroupHandler;
    Signal MatchCompleteHandler;
    /// Every opponent is accounted for, or the wait was given up. May be raised more than once.
    Signal P2PLinkCompleteHandler;
    Subject<int64_t> LoadCompleteHandler;
    /// With the play time in seconds.
    Subject<int> FightingStartHandler;
    Subject<SpwanFishInfo> BiteFishHandler;
    /// With the remaining seconds, once a second.
    Subject<int> TimeSyncHandler;
    Subject<RankInfo> FightingResultHandler;
    Subject<PeerValue> SkillUseHandler;
    Subject<PeerValue> SkillPointHandler;
    Subject<int64_t> UserGoalFishHandler;
    Subject<PeerValue> FightingStateHandler;
    Subject<PeerCatch> FishSuccessHandler;
    /// With the serial of the player who left, or 0 when that player's profile never came.
    Subject<int64_t> DisconnectedUserHandler;
    /// The server went between the forming of a match and its result, and nothing more will come. By now the session is
    /// disconnected, MatchViewModel::IsEndMatchOnBackGround is set and TimeSyncHandler has reported 0: whoever waits
    /// for the others or for the start goes on towards the result.
    Signal ServerLostHandler;

    /// Serial to fish JSON: the goal fish that peers landed while no angler panel listened, which the panel replays
    /// and empties. Emptied by each connect.
    std::map<int64_t, std::string> BiteFishListHistory;
    /// The player's own profile, as the peers get it.
    MatchUserData myData;
    /// The rows of the last ranking.
    std::vector<Quillon::FinghtingResultData> resultList;

    // The connection.
    void SetServerInfo(std::string serverUrl, int for2, int for4);
    void SetServerPort(int port);
    void SetServerPort(int port, int forPlayers);
    /// What the game server has handed this game for its next connection, which the battle server lets in by it.
    void SetEntryKey(std::string key);
    void ConnectServer(bool isRetry);
    void Disconnect();
    State GetState() const { return _state; }
    void SetState(State state) { _state = state; }

    // Matchmaking.
    bool RequestEnterMatch();
    bool RequestMatchComplete();
    /// From the forming of a match until the next Disconnect.
    bool IsMatchingComplete() const { return _isMatchingComplete; }
    void SendAddUserData();
    void UpdateP2PLinkComplete();
    /// Gives up waiting: opponents without a profile become placeholders.
    void ForceStartP2PLinkComplete();

    // Loading.
    void SendLoadComplete();
    void FightingReady();
    bool RequestReadyComplete();
    int GetConnectedUserCount() const;
    int GetUserLoadedCount() const;

    // The fight.
    bool RequestFishSpawn();
    bool RequestFishCatchResult(bool isSuccess);
    void SendSuccessFish();
    void SendSkillPoint(int skillPoint);
    void SendSkillUse(int skillType);
    void SendCatchGoalFish();
    void SendFightingState(int fightingState);

    // The opponents, at most three, in the order of their arrival.
    /// Without opponents, the player's own.
    float GetMinSkillValueFromUserData() const;
    const std::vector<MatchUserData>& GetUserDataList() const { return _userDataList; }
    int GetUserDataCount() const { return static_cast<int>(_userDataList.size()); }
    void ClearUserData() { _userDataList.clear(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The realtime client with the protocol's proxies and stubs, and all that handles what they receive.
    class Link;

    std::unique_ptr<Link> _link;
    State _state = State::None;
    bool _isMatchingComplete = false;
    std::vector<MatchUserData> _userDataList;
};

}  // namespace Lurewick
