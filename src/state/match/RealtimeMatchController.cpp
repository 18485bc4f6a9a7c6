/*
 * Runs the client's half of a match over one realtime connection. ConnectServer fills the player's
 * profile and opens the Link; from then on the Link's callbacks move the session's state forward,
 * store what arrives in its opponent list and in MatchViewModel, and emit the matching signal.
 * Requests go to the server and Send calls to the group of peers, so they need the group id that
 * arrives when a match is formed. Opponents are keyed by serial, and by host id once their profile
 * has come. Disconnect forgets the opponents and the state, and the same Link then serves the next
 * match.
 */
#include "state/match/RealtimeMatchController.h"

#include <fmt/format.h>

#include "MasterData/FishTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "kit/LocalizeHelper.h"
#include "net/match/records/QuillonProtocol.h"
#include "net/zentrel/realtime/client/RtClient.h"
#include "online/ZentrelEngineRunner.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

using Zentrel::IPAddress;
using Zentrel::Realtime::LinkID;
using Zentrel::Realtime::RtStatus;
using Zentrel::Realtime::Client::RtClient;
using Zentrel::Realtime::Client::ZentrelEngineRunner;
using Context = const Zentrel::Realtime::RtRpcContext&;

// Three with a target of four: the list holds the others, while the player's own profile stays
// apart in myData.
constexpr int MostOpponents = RealtimeMatchController::TargetUserCount - 1;
constexpr int PlaceholderMc = 10310101;

/// Stands for an opponent who left or never answered.
MatchUserData Placeholder(const UserNickname& player) {
    // Loaded from the start, since this player will not send SetLoaded and GetUserLoadedCount must
    // not wait for it.
    return {.userSn = player.user_sn,
            .nickName = player.nick_name,
            .country = player.country,
            .level = 1,
            .mcIndex = PlaceholderMc,
            .isLoaded = true};
}

// An empty list has to be refused explicitly, because all_of is true for it and KeepForPanel reads
// the first fish.
bool IsBelievable(const SpwanFishInfo& info) {
    return !info.fish_datas.empty() && std::ranges::all_of(info.fish_datas, [](const SpwanFishData& fish) {
        // Both numbers are known to be at least 0 here, and NaN has already failed those
        // comparisons, so one test of the sum finds an infinity in either of them.
        return MasterData::Fish::Manager.TryGet(fish.fish_index) && fish.fish_length >= 0 && fish.fish_weight >= 0 &&
               std::isfinite(fish.fish_length + fish.fish_weight);
    });
}

/// Empty for a name that has no address. IPv4 comes first, as a server on "localhost" seldom listens on both.
std::future<std::vector<IPAddress>> LookUp(std::string host) {
    // An IPv6 literal may come as "[::1]"; TryParse and Resolve get "::1".
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    // The task holds its own copy of the host, as a detached thread goes on after this function
    // has returned.
    std::packaged_task task([host] {
        std::vector<IPAddress> addresses = Zentrel::Realtime::NetworkHelpers::Resolve(host);
        // The partition is stable, so the resolver's order holds within each family: v6a, v4a,
        // v6b, v4b becomes v4a, v4b, v6a, v6b. ConnectWhenFree uses just the first.
        std::ranges::stable_partition(addresses, [](const IPAddress& address) { return !address.IsV6(); });
        return addresses;
    });
    // Taken before the task is moved into the thread. A literal address runs the task right here,
    // so its future is ready at the first poll.
    auto addresses = task.get_future();
    // A name server may take seconds, and must not hold up the frames.
    IPAddress::TryParse(host) ? task() : std::thread(std::move(task)).detach();
    return addresses;
}

}  // namespace

// A nested class, and so free to write the session's private state and opponent list. One Link
// lives as long as its session: Create runs once, Open and Close for each connection.
class RealtimeMatchController::Link {
public:
    explicit Link(RealtimeMatchController& session) : _session(session) {}

    void Create();
    void Open();
    void Close();

    void AddPlaceholder(const UserNickname& player);

    std::string ServerIp;
    uint16_t ServerPort = 0;
    std::string EntryKey;
    // The group's full size, from which the number of missing members is worked out when somebody
    // leaves.
    int NeedUserCount = TargetUserCount;
    // Set when a match is formed and left as it is by Close; the address of what goes to the
    // peers.
    LinkID GroupId = LinkID::None;
    // Computed anew from the group's size at each departure, not counted up, and back to 0 when
    // the server answers an enter request.
    int DisconnectedUserCount = 0;
    /// Opponents whom the server has announced and who have no record yet.
    std::vector<UserNickname> OtherUserNicknames;
    // Filled by FightingReady, sent by RequestReadyComplete and emptied by the next ConnectServer.
    std::vector<int64_t> InGameUnloadedUserSnList;
    /// The last bite, as the server wrote it.
    std::string SpawnFish;
    Quillon::ProxyC2S ToServer;
    Quillon::ProxyC2C ToPeers;

private:
    /// Calls the member only for the connection in use: one that is being closed still delivers for a moment.
    template <class... Arguments>
    auto WhileOpen(void (Link::*member)(Arguments...)) {
        // The flag is read when the event arrives, not when the callback is made. That lets Create
        // hook everything up once, while Open and Close merely switch the flag.
        return [=, this](Arguments... arguments) {
            if (_isOpen) (this->*member)(arguments...);
        };
    }
    /// The same for what a peer says of itself: `handle` gets the serial, its record or null, and the other fields.
    auto FromPeer(auto handle) {
        return [=, this](LinkID sender, Context, int64_t userSn, const auto&... fields) {
            MatchUserData* record = FindRecord(&MatchUserData::userSn, userSn);
            // Once a profile has tied a serial to a host, that host alone may report for it: with
            // serial 500 on host 7, a message about 500 from host 9 is dropped. A serial without a
            // record passes, and its handler gets null.
            const bool speaksForAnother = record && record->hostMemberId != 0 && LinkID{record->hostMemberId} != sender;
            if (_isOpen && !speaksForAnother) handle(userSn, record, fields...);
        };
    }
    // Both arguments deduce Field, so the value must have exactly the field's type; a LinkID has
    // to be cast to int first. The pointer leads into the session's vector and must not be kept
    // across a change of the list.
    template <class Field>
    MatchUserData* FindRecord(Field MatchUserData::* field, Field value) {
        const auto found = std::ranges::find(_session._userDataList, value, field);
        return found == _session._userDataList.end() ? nullptr : &*found;
    }

    void ListenToServer();
    void ListenToPeers();
    void ConnectWhenFree();
    void AddUserData(const MatchUserData& record);

    void JoinServerCompleteHandler(const RtStatus& status, const Zentrel::Bytes&);
    void LeaveServerHandler(const RtStatus& status);
    void P2PMemberLeaveHandler(LinkID memberHostId, LinkID groupHostId, int memberCount);
    void ResponseMatchEnter(LinkID, Context, int me, int result, const std::string&);
    void ResponseMatchComplete(LinkID, Context, int groupId, const std::string& userNickname);
    void ResponseFightingStart(LinkID, Context, int playSeconds);
    void ResponseTimeSync(LinkID, Context, int remainingSeconds) { _session.TimeSyncHandler.Emit(remainingSeconds); }
    void ResponseFishSpawn(LinkID, Context, const std::string& spawnFish);
    void ResponseFightingResult(LinkID, Context, const std::string& result);
    void ReceiveAddUserData(LinkID sender, Context, const std::string& data);
    void ReceiveSuccessFish(int64_t userSn, MatchUserData* record, const std::string& spawnFish);
    void KeepForPanel(int64_t userSn, const SpwanFishInfo& info);

    RealtimeMatchController& _session;
    Inject<MatchViewModel> _matchVm;
    Quillon::StubS2C _s2cStub;
    Quillon::StubC2C _c2cStub;
    std::shared_ptr<RtClient> _netClient;
    // Replacing a future that is still pending does not block, since it comes from a packaged_task
    // and not from std::async. A slow lookup for an earlier Open is simply abandoned.
    std::future<std::vector<IPAddress>> _addresses;
    // The poll that waits for the old connection and the lookup; it ends with the connection
    // attempt or with Close.
    Subscription _connecting;
    // True from the start of the connection attempt, not from its success, until Close.
    bool _isOpen = false;
};

void RealtimeMatchController::Link::Create() {
    _netClient = RtClient::Create(ZentrelEngineRunner::Instance().Frames);
    auto& callbacks = _netClient->ClientEventCallbacks;
    callbacks.ConnectedToServer = WhileOpen(&Link::JoinServerCompleteHandler);
    callbacks.DisconnectedFromServer = WhileOpen(&Link::LeaveServerHandler);
    callbacks.GroupMemberLeft = WhileOpen(&Link::P2PMemberLeaveHandler);
    // This callback and the next are not bound to the open connection: they log and touch no match
    // state.
    callbacks.RpcUnhandled = [](Zentrel::RpcID methodID, const std::string& methodName) {
        Log::Info(fmt::format("RpcUnhandled({}, {}", static_cast<uint32_t>(methodID), methodName));
    };
    callbacks.Exception = [](LinkID remoteID, const std::exception& exception) {
        Log::Info(fmt::format("Exception> remoteID:{}, exception:{}", ToString(remoteID), exception.what()));
    };
    ListenToServer();
    ListenToPeers();
    _netClient->BindProxy(ToServer);
    _netClient->BindProxy(ToPeers);
}

void RealtimeMatchController::Link::ListenToServer() {
    _s2cStub.EnterFightingResponse = WhileOpen(&Link::ResponseMatchEnter);
    _s2cStub.MatchingCompleteResponse = WhileOpen(&Link::ResponseMatchComplete);
    _s2cStub.FightingBeginResponse = WhileOpen(&Link::ResponseFightingStart);
    _s2cStub.FishSpwanResponse = WhileOpen(&Link::ResponseFishSpawn);
    _s2cStub.FightingEndTimeResponse = WhileOpen(&Link::ResponseTimeSync);
    _s2cStub.FightingEndResponse = WhileOpen(&Link::ResponseFightingResult);
    _netClient->BindStub(_s2cStub);
}

void RealtimeMatchController::Link::ListenToPeers() {
    // Not wrapped by FromPeer, as a new opponent has no record yet and the handler itself needs
    // the sender's id to fill one.
    _c2cStub.AddUserData = WhileOpen(&Link::ReceiveAddUserData);
    _c2cStub.SetLoaded = FromPeer([this](int64_t userSn, MatchUserData* record) {
        if (record) record->isLoaded = true;
        // Loading is noted twice because it is read in two places: GetUserLoadedCount asks the
        // record, FightingReady the view model.
        if (record) _matchVm->SetUserInGameLoaded(userSn);
        _session.LoadCompleteHandler.Emit(userSn);
    });
    _c2cStub.SetFightingState = FromPeer([this](int64_t userSn, MatchUserData* record, int fightingState) {
        // Stored before it is announced, so that a subscriber who reads the opponent list finds
        // the new value there.
        if (record) record->fightingState = fightingState;
        _session.FightingStateHandler.Emit({userSn, fightingState});
    });
    _c2cStub.SetSkillPoint = FromPeer([this](int64_t userSn, MatchUserData* record, int skillPoint) {
        if (record) record->skillPoint = skillPoint;
        _session.SkillPointHandler.Emit({userSn, skillPoint});
    });
    // Using a skill, like landing a goal fish below, is a passing event: it is announced without
    // being stored.
    _c2cStub.SetUseSkill = FromPeer(
        [this](int64_t userSn, MatchUserData*, int skillType) { _session.SkillUseHandler.Emit({userSn, skillType}); });
    _c2cStub.SetGoalFish =
        FromPeer([this](int64_t userSn, MatchUserData*) { _session.UserGoalFishHandler.Emit(userSn); });
    _c2cStub.SetSuccessFishData = FromPeer(std::bind_front(&Link::ReceiveSuccessFish, this));
    _netClient->BindStub(_c2cStub);
}

// The connection

void RealtimeMatchController::Link::Open() {
    // Ends the previous connection and its poll first; the new one starts from ConnectWhenFree, on
    // a later frame if need be.
    Close();
    _addresses = LookUp(ServerIp);
    _connecting = Timer::EachFrame(&_session, [this] { ConnectWhenFree(); });
}

/// The last match's connection may still be saying goodbye.
void RealtimeMatchController::Link::ConnectWhenFree() {
    // A wait of zero seconds only asks whether the lookup is done and does not hold up the frame.
    if (!_netClient->IsNotConnected() || _addresses.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // The poll must stop before the future is read: get() empties it, and another wait_for on it
    // would be undefined.
    _connecting.Dispose();
    // Set before Connect, because the client's events are discarded while the flag is false.
    _isOpen = true;
    const std::vector<IPAddress> addresses = _addresses.get();
    // A failed lookup takes the path of a lost connection. It comes before the exchange below, so
    // the entry key is still there for another attempt.
    if (addresses.empty()) return LeaveServerHandler(RtStatus(Zentrel::Realtime::RtStatusCodes::UnknownAddress));
    // Good for one connection only.
    const std::string key = std::exchange(EntryKey, {});
    // The key travels as raw bytes in the greeting, which has to be in place when Connect is
    // called.
    _netClient->SetGreetingData({key.begin(), key.end()});
    _netClient->Connect(addresses.front(), ServerPort);
}

void RealtimeMatchController::Link::Close() {
    // Cleared before Disconnect, so that a goodbye delivered meanwhile does not reach
    // LeaveServerHandler and pass for a lost server.
    _isOpen = false;
    _connecting.Dispose();
    _netClient->Disconnect();
}

void RealtimeMatchController::Link::JoinServerCompleteHandler(const RtStatus& status, const Zentrel::Bytes&) {
    // A refused connection and a lost one end alike, in LeaveServerHandler.
    if (!status.IsOK()) return LeaveServerHandler(status);
    _session._state = State::JoinComplete;
    _session.JoinCompleteHandler.Emit(true);
}

void RealtimeMatchController::Link::LeaveServerHandler(const RtStatus& status) {
    Log::Info("The link to the battle server has ended: " + status.ToString());
    // Both answers are read before Disconnect, which resets the flag and the state they come from.
    // There are three outcomes: no match yet is a failed join, a match without a result is a lost
    // server, and after the result nothing is announced.
    const bool wasFormed = _session._isMatchingComplete;
    const bool hasResult = _session._state == State::Result;
    _session.Disconnect();
    if (!wasFormed) {
        // Written after Disconnect, which leaves the state at None.
        _session._state = State::Failed;
        _session.JoinCompleteHandler.Emit(false);
    } else if (!hasResult) {
        // Set before the two signals, so that their subscribers already find the flag in the view
        // model.
        _matchVm->SetEndMatchOnBackGround(true);
        _session.TimeSyncHandler.Emit(0);
        _session.ServerLostHandler.Emit();
    }
}

// What the server says

void RealtimeMatchController::Link::ResponseMatchEnter(LinkID, Context, int me, int result, const std::string&) {
    DisconnectedUserCount = 0;
    if (result == 0)
        _session.myData.hostMemberId = me;
    else
        _session.Disconnect();
    // Comes after the branch above, since Disconnect would put a refusal's Failed back to None.
    _session._state = result == 0 ? State::MatchingWait : State::Failed;
    _session.EnterMatchGroupHandler.Emit(result);
}

void RealtimeMatchController::Link::ResponseMatchComplete(LinkID, Context, int groupId,
                                                          const std::string& userNickname) {
    // The list replaces that of the last match. The server names the whole group, so the player's
    // own entry is taken out, by nickname: four names leave three opponents to wait for.
    OtherUserNicknames = FromJson<MatchingUserInfo>(userNickname).nickname_datas;
    std::erase_if(OtherUserNicknames,
                  [&](const UserNickname& player) { return player.nick_name == _session.myData.nickName; });
    // Stored before the signal, as a subscriber may answer at once with SendAddUserData, which
    // addresses this group.
    GroupId = LinkID{groupId};
    _session._state = State::MatchingComplete;
    // Kept apart from the state, which moves on with loading and the fight, while
    // LeaveServerHandler still has to know that a match was formed.
    _session._isMatchingComplete = true;
    _session.MatchCompleteHandler.Emit();
}

void RealtimeMatchController::Link::ResponseFightingStart(LinkID, Context, int playSeconds) {
    _session._state = State::Fighting;
    _session.FightingStartHandler.Emit(playSeconds);
}

/// An answer that cannot be fished is passed on without fish, and so asked for again.
void RealtimeMatchController::Link::ResponseFishSpawn(LinkID, Context, const std::string& spawnFish) {
    const auto info = TryFromJson<SpwanFishInfo>(spawnFish);
    if (!info || !IsBelievable(*info)) return _session.BiteFishHandler.Emit({});
    // Kept as text, so that SendSuccessFish passes the peers exactly what the server sent.
    SpawnFish = spawnFish;
    _session.BiteFishHandler.Emit(*info);
}

void RealtimeMatchController::Link::ResponseFightingResult(LinkID, Context, const std::string& result) {
    const auto rankInfo = FromJson<RankInfo>(result);
    // From here on the end of the link is expected: LeaveServerHandler closes the session without
    // reporting a lost server.
    _session._state = State::Result;
    _session.resultList = rankInfo.rank;
    _session.FightingResultHandler.Emit(rankInfo);
}

// The opponents

void RealtimeMatchController::Link::AddUserData(const MatchUserData& record) {
    // A second record for a serial and a fourth opponent are ignored, and a nickname refused here
    // stays among the awaited ones.
    if (FindRecord(&MatchUserData::userSn, record.userSn) || _session.GetUserDataCount() >= MostOpponents) return;
    // The view model comes first. If it throws on a profile, neither the list nor the awaited
    // nicknames have changed, and the player can still become a placeholder.
    _matchVm->SetOtherUserCompetitionData(record);
    _session._userDataList.push_back(record);
    std::erase_if(OtherUserNicknames, [&](const UserNickname& player) { return player.user_sn == record.userSn; });
}

void RealtimeMatchController::Link::AddPlaceholder(const UserNickname& player) {
    AddUserData(Placeholder(player));
    // The view model has its own loaded mark, which FightingReady looks at.
    _matchVm->SetUserInGameLoaded(player.user_sn);
}

/// A peer gets one profile, under a serial that the server has announced. One that cannot be shown is dropped, and its
/// sender becomes a placeholder like any silent player.
void RealtimeMatchController::Link::ReceiveAddUserData(LinkID sender, Context, const std::string& data) {
    auto record = TryFromJson<MatchUserData>(data);
    if (!record) return;
    // The transport's sender id replaces whatever the profile says, because FromPeer and
    // P2PMemberLeaveHandler match members by it.
    record->hostMemberId = static_cast<int>(sender);
    // Two conditions: the serial is still awaited, and this host has no record yet. If host 7 has
    // brought serial 500, a later profile from host 7 for serial 600 is not taken.
    const bool isAwaited = std::ranges::count(OtherUserNicknames, record->userSn, &UserNickname::user_sn) > 0 &&
                           !FindRecord(&MatchUserData::hostMemberId, record->hostMemberId);
    try {
        if (isAwaited && MasterData::Supporter::Manager.TryGet(record->mcIndex)) AddUserData(*record);
    } catch (const std::exception& error) {
        Log::Info(fmt::format("The profile of opponent {} was dropped: {}", record->userSn, error.what()));
    }
    _session.UpdateP2PLinkComplete();
}

void RealtimeMatchController::Link::ReceiveSuccessFish(int64_t userSn, MatchUserData* record,
                                                       const std::string& spawnFish) {
    const auto info = TryFromJson<SpwanFishInfo>(spawnFish);
    // One fish that fails the check discards the whole catch, before any total has changed.
    if (!info || !IsBelievable(*info)) return;
    for (const SpwanFishData& fish : info->fish_datas) {
        // Without a record there is nothing to add up, yet the catch is still announced below.
        if (!record) break;
        // Stops at the largest value, as going beyond it would be signed overflow. A catch of 1.5
        // and 2.0 in weight on a fresh record gives a count of 2, a maximum of 2.0 and a total of
        // 3.5.
        if (record->fishCount < INT32_MAX) ++record->fishCount;
        record->fishMaxWeight = std::max(record->fishMaxWeight, fish.fish_weight);
        record->fishMaxLength = std::max(record->fishMaxLength, fish.fish_length);
        record->totalFishWeight += fish.fish_weight;
        record->totalFishLength += fish.fish_length;
    }
    // Asked before the signal goes out: a catch is either kept for later or shown by a subscriber
    // now, not both.
    if (!_session.FishSuccessHandler.HasSubscribers()) KeepForPanel(userSn, *info);
    _session.FishSuccessHandler.Emit({userSn, *info});
}

/// While nobody shows the catches, as while this game still loads, a peer's goal fish wait in the history for the
/// angler panel, all of them as one catch.
void RealtimeMatchController::Link::KeepForPanel(int64_t userSn, const SpwanFishInfo& info) {
    // The first fish decides for the whole catch. It exists, since ReceiveSuccessFish has refused
    // empty ones.
    if (info.fish_datas.front().fish_index != _matchVm->TargetFishIndex) return;
    // Creates an empty text at a peer's first catch, which the next line takes as no fish yet. One
    // fish kept and two new ones are stored again as a single list of three.
    std::string& kept = _session.BiteFishListHistory[userSn];
    SpwanFishInfo all = kept.empty() ? SpwanFishInfo{} : FromJson<SpwanFishInfo>(kept);
    all.fish_datas.insert(all.fish_datas.end(), info.fish_datas.begin(), info.fish_datas.end());
    kept = ToJson(all);
}

void RealtimeMatchController::Link::P2PMemberLeaveHandler(LinkID memberHostId, LinkID groupHostId, int memberCount) {
    // Departures from another group, or after the session has been given up, do not concern this
    // match.
    if (_session._state == State::None || groupHostId != GroupId) return;
    // With 4 needed and 3 members left, one is missing.
    DisconnectedUserCount = NeedUserCount - memberCount;
    const int member = static_cast<int>(memberHostId);
    int64_t userSn = 0;
    if (MatchUserData* record = FindRecord(&MatchUserData::hostMemberId, member)) {
        // Someone who has gone will not finish loading, so the record counts as loaded and the
        // others do not wait for it.
        record->isLoaded = true;
        record->isConnected = false;
        userSn = record->userSn;
        _matchVm->SetUserDisconnect(userSn);
    } else {
        // Only a profile ties a host id to a serial, and none came, so the host id stands in for
        // the serial. The signal below then carries 0.
        AddPlaceholder({member, Format(LocalizeHelper::FromName("SNA_DISCONNECTED_USER_NICKNAME"), member), "us"});
    }
    _session.DisconnectedUserHandler.Emit(userSn);
}

// The session

DESCRIBE(RealtimeMatchController, ComponentSingletonBase) {}

// The Link merely stores the reference here, as the session is still under construction.
RealtimeMatchController::RealtimeMatchController() : _link(std::make_unique<Link>(*this)) {}
// Defined in this file because the header knows Link by name only, and unique_ptr needs the whole
// type to delete it.
RealtimeMatchController::~RealtimeMatchController() = default;

void RealtimeMatchController::OnCreate() {
    ComponentSingleton::OnCreate();
    // Until this call there is no client, and Open and Close use it without asking: neither
    // ConnectServer nor Disconnect may come earlier.
    _link->Create();
}

void RealtimeMatchController::OnDestroy() { Disconnect(); }

void RealtimeMatchController::SetServerInfo(std::string serverUrl, int /*for2*/, int for4) {
    _link->ServerIp = std::move(serverUrl);
    SetServerPort(for4, TargetUserCount);
}

// The cast keeps the low 16 bits, so a port has to lie within 0 to 65535: 65616 would become 80.
void RealtimeMatchController::SetServerPort(int port) { _link->ServerPort = static_cast<uint16_t>(port); }

void RealtimeMatchController::SetEntryKey(std::string key) { _link->EntryKey = std::move(key); }

void RealtimeMatchController::SetServerPort(int port, int forPlayers) {
    SetServerPort(port);
    _link->NeedUserCount = forPlayers;
}

void RealtimeMatchController::ConnectServer(bool /*isRetry*/) {
    _link->InGameUnloadedUserSnList.clear();
    BiteFishListHistory.clear();

    const auto& player = Resolve<PlayerViewModel>();
    const AvatarModel& avatar = Resolve<AvatarViewModel>().MyAvatar;
    UserMatchModel& me = *Resolve<MatchViewModel>().MyUserMatchModel;
    me.SkillValue = Resolve<StatusViewModel>().UserStatusModel.SkillValue;
    // Filled before the connection opens, since RequestEnterMatch and SendAddUserData send from
    // this copy. A supporter must be equipped, as its index is read without a check.
    myData.SetUserData(player.UserSerialNumber, player.NickName().Value(), player.UserCountryCode,
                       player.Level().Value(), Resolve<SupporterViewModel>().GetEquipMc()->Index, me.Rank, me.RankPoint,
                       me.WinCount, me.WinRate, me.SkillValue, avatar.ToPartsList(), avatar.ToScriptList());
    _state = State::Connecting;
    _link->Open();
}

// Emits nothing, so callers announce the end themselves. The last ranking, the player's profile
// and the kept catches survive it, and so do the opponents in the view model.
void RealtimeMatchController::Disconnect() {
    _isMatchingComplete = false;
    _state = State::None;
    _userDataList.clear();
    _link->Close();
}

// The return value concerns the sending; the server's answer comes through EnterMatchGroupHandler.
bool RealtimeMatchController::RequestEnterMatch() {
    return _link->ToServer.EnterFightingRequest(LinkID::Server, myData.userSn, myData.nickName,
                                                Resolve<MatchViewModel>().IsPay, myData.country);
}

bool RealtimeMatchController::RequestMatchComplete() {
    return _link->ToServer.MatchingCompleteRequest(LinkID::Server, static_cast<int>(_link->GroupId));
}

void RealtimeMatchController::SendAddUserData() { _link->ToPeers.AddUserData(_link->GroupId, ToJson(myData)); }

void RealtimeMatchController::UpdateP2PLinkComplete() {
    if (GetConnectedUserCount() + _link->DisconnectedUserCount != TargetUserCount) return;
    _state = State::InGameLoading;
    P2PLinkCompleteHandler.Emit();
}

void RealtimeMatchController::ForceStartP2PLinkComplete() {
    // Goes through a copy, because AddPlaceholder removes the player from the very list that is
    // being walked.
    for (const UserNickname& player : std::vector(_link->OtherUserNicknames)) {
        // After a lost server the view model still has the opponents that the session has forgotten.
        if (std::ssize(Resolve<MatchViewModel>().OtherUserCompetitionModelList) < MostOpponents)
            _link->AddPlaceholder(player);
    }
    _state = State::InGameLoading;
    P2PLinkCompleteHandler.Emit();
}

void RealtimeMatchController::SendLoadComplete() { _link->ToPeers.SetLoaded(_link->GroupId, myData.userSn); }

// Meant for one call per connection: it appends to the list of unloaded opponents, which
// ConnectServer alone empties.
void RealtimeMatchController::FightingReady() {
    for (const UserMatchModelPtr& opponent : Resolve<MatchViewModel>().OtherUserCompetitionModelList) {
        if (!opponent->IsGameLoaded) _link->InGameUnloadedUserSnList.push_back(opponent->UserSn);
    }
    _state = State::FightingReady;
}

bool RealtimeMatchController::RequestReadyComplete() {
    // The serials go out as one text, such as "17,42".
    return _link->ToServer.ReadyCompleteRequest(LinkID::Server, static_cast<int>(_link->GroupId),
                                                fmt::to_string(fmt::join(_link->InGameUnloadedUserSnList, ",")));
}

// An opponent who has left keeps a record with isConnected off, and so drops out here but still
// counts in GetUserDataCount.
int RealtimeMatchController::GetConnectedUserCount() const {
    return static_cast<int>(std::ranges::count(_userDataList, true, &MatchUserData::isConnected));
}

int RealtimeMatchController::GetUserLoadedCount() const {
    return static_cast<int>(std::ranges::count(_userDataList, true, &MatchUserData::isLoaded));
}

// The answer arrives in ResponseFishSpawn and is passed on by BiteFishHandler, without fish if it
// was unusable.
bool RealtimeMatchController::RequestFishSpawn() {
    return _link->ToServer.FishSpwanRequest(LinkID::Server, static_cast<int>(_link->GroupId),
                                            ToInt(Resolve<FightingViewModel>().CastingResult));
}

bool RealtimeMatchController::RequestFishCatchResult(bool isSuccess) {
    return _link->ToServer.FishCatchResultRequest(LinkID::Server, static_cast<int>(_link->GroupId), isSuccess);
}

// Does nothing before the first usable bite, as there is no fish to report yet.
void RealtimeMatchController::SendSuccessFish() {
    if (!_link->SpawnFish.empty()) _link->ToPeers.SetSuccessFishData(_link->GroupId, myData.userSn, _link->SpawnFish);
}

// The serial sent along is what the receiving side's FromPeer looks the record up by; this holds
// for the sends below too.
void RealtimeMatchController::SendSkillPoint(int skillPoint) {
    _link->ToPeers.SetSkillPoint(_link->GroupId, myData.userSn, skillPoint);
}

void RealtimeMatchController::SendSkillUse(int skillType) {
    _link->ToPeers.SetUseSkill(_link->GroupId, myData.userSn, skillType);
}

void RealtimeMatchController::SendCatchGoalFish() { _link->ToPeers.SetGoalFish(_link->GroupId, myData.userSn); }

void RealtimeMatchController::SendFightingState(int fightingState) {
    _link->ToPeers.SetFightingState(_link->GroupId, myData.userSn, fightingState);
}

float RealtimeMatchController::GetMinSkillValueFromUserData() const {
    // The smallest element of an empty list could not be read. With opponents at 0.4 and 0.7 and
    // the player at 0.2 the answer is 0.4, as the player's own value is left out.
    if (_userDataList.empty()) return myData.skillValue;
    return std::ranges::min_element(_userDataList, {}, &MatchUserData::skillValue)->skillValue;
}

}  // namespace Lurewick
