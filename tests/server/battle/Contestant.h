/*
 * Plays one player's side of a live battle against a running server. Requests go out over Account
 * before the connection and over ToServer and ToPeers on it, and the handlers that Listen installs
 * write what comes back into the public fields. Await and Hear update the frame runner that drives
 * the client, so a field read without them may lag behind. The order is AskForKey, which stores
 * the port, then Connect, then EnterAs; Settle comes after these, for it needs an enter answer to
 * be there already.
 */
#pragma once

#include <gmock/gmock.h>

#include "net/match/records/MatchRecords.h"
#include "net/match/records/QuillonProtocol.h"
#include "net/packet/records/MatchPackets.h"
#include "net/zentrel/realtime/client/RtClient.h"
#include "tests/server/WireClient.h"
#include "tests/support/ServerProcess.h"

namespace Testing {

using Zentrel::Realtime::LinkID;

/// A player with an account and a realtime client but no game: it says what the test tells it to, and notes all that
/// it hears.
class Contestant {
public:
    Contestant(ServerProcess& server, const std::string& nickname) : Account(server.Url()) {
        EXPECT_EQ(Account.LogIn("device-" + nickname), 0);
        // The login has to come first: the preparation and the profile both use the serial that it
        // fills in.
        server.Prepare({"nickname," + nickname, "clear_rounds,5", "goal_fish_only"}, Account.serial);
        Profile = {.userSn = Account.serial,
                   .nickName = nickname,
                   .country = "us",
                   .level = 1,
                   .mcIndex = 10310101,
                   .isConnected = true,
                   .skillValue = 2000};
        // Last in the constructor, because Listen asks the server for the stage through Account,
        // which must be logged in by then.
        Listen();
    }

    int64_t Serial() const { return Account.serial; }
    int Group() const { return static_cast<int>(GroupLink); }
    Lurewick::Packet::BattleStageDataPacket::Res Stage() {
        return Account.Send<Lurewick::Packet::BattleStageDataPacket>();
    }
    void AskToStart() {
        EXPECT_EQ(Account.Send<Lurewick::Packet::BattleStartPacket>({{}, Stage().bs_index, true}).error_code, 0);
    }

    /// The battle server's port and a key for one connection to it, as the game asks for them.
    std::string AskForKey() {
        const auto check = Account.Send<Lurewick::Packet::BattleServerCheckPacket>();
        _port = check.battle_port;
        return check.entry_key;
    }
    /// Gives the status of the attempt, once it is over.
    int Connect(const std::string& key) {
        // An old status would end the wait below at once, before the new attempt has an answer.
        ConnectStatus.reset();
        Client->SetGreetingData({key.begin(), key.end()});
        Client->Connect("127.0.0.1", _port);
        // Waits for the status and also for the client to be fully connected or fully
        // disconnected, so no caller meets a link that is still changing. Await throws on a
        // timeout, so the optional holds a value when it is read below.
        Await([&] { return ConnectStatus.has_value() && (Client->IsConnected() || Client->IsNotConnected()); });
        return *ConnectStatus;
    }

    /// Connects and asks for a match; gives the server's answer.
    int Enter() {
        EXPECT_EQ(Connect(AskForKey()), 0);
        return EnterAs(Serial(), Profile.nickName);
    }
    /// On the link that is open.
    int EnterAs(int64_t serial, const std::string& nickname) {
        // Besides clearing the old answer, this tells the EnterFightingResponse handler to store
        // the next one as the result and not to count it as a refusal.
        EnterResult.reset();
        ToServer.EnterFightingRequest(LinkID::Server, serial, nickname, true, "us");
        Await([&] { return EnterResult.has_value(); });
        return *EnterResult;
    }

    /// Until the server has read all that was sent, and all that it had sent by then has been heard.
    void Settle() {
        // The empty request serves as a marker: its answer comes after the server has dealt with
        // what was sent before it. EnterResult must already hold a value, or the handler would
        // store the answer there, _refusals would not move and the wait would time out.
        const int before = _refusals;
        ToServer.EnterFightingRequest(LinkID::Server, 0, "", false, "");
        Await([&] { return _refusals > before; });
    }

    // Useful once an enter answer has put the member id into Profile and the match has formed,
    // since GroupLink is None until then.
    void Introduce() { ToPeers.AddUserData(GroupLink, Engine::ToJson(Profile)); }
    void Ready(const std::string& unloaded = "") {
        ToServer.ReadyCompleteRequest(LinkID::Server, Group(), unloaded);
        Settle();
    }

    // Settle stands between the requests and the use of LastBite, so that the bite is the one just
    // asked for. The whole bite is added to this player's count, whereas the SetSuccessFishData
    // handler counts only fish with the target index; the two agree as long as bites hold nothing
    // but target fish.
    void Fish(bool landsIt) {
        ToServer.FishSpwanRequest(LinkID::Server, Group(), 3);
        ToServer.FishCatchResultRequest(LinkID::Server, Group(), landsIt);
        Settle();
        if (!landsIt) return;
        Landed[Serial()] += std::ssize(Engine::FromJson<Lurewick::SpwanFishInfo>(LastBite).fish_datas);
        ToPeers.SetSuccessFishData(GroupLink, Serial(), LastBite);
    }

    void Leave(int gracefulTimeout) {
        Client->Disconnect(
            Zentrel::Realtime::Client::RtDisconnectOptions().SetGracefulDisconnectTimeout(gracefulTimeout));
        Await([&] { return Client->IsNotConnected(); });
    }

    /// Handles what has come, without waiting.
    void Hear() { _frames->Update(0.05f, 0.05f); }

    // The condition is tested before anything else, so one that already holds returns without a
    // frame. Otherwise each turn runs EachWait, updates the frames and sleeps a millisecond, for
    // up to 20 seconds of real time. It throws instead of noting a failure, which lets callers
    // read their optionals afterwards.
    void Await(const std::function<bool()>& condition) {
        using namespace std::chrono;
        for (const auto end = steady_clock::now() + 20s; !condition(); std::this_thread::sleep_for(1ms)) {
            if (steady_clock::now() > end) throw std::runtime_error(Profile.nickName + " has waited in vain");
            EachWait();
            _frames->Update(0.05f, 0.05f);
        }
    }

    /// For a test in which the client's clock has to be moved.
    std::function<void()> EachWait = [] {};
    WireClient Account;
    Lurewick::MatchUserData Profile;
    Quillon::ProxyC2S ToServer;
    Quillon::ProxyC2C ToPeers;

    std::optional<int> ConnectStatus;
    std::optional<int> EnterResult;
    LinkID GroupLink = LinkID::None;
    // Taken inside the matching handler, so members who leave later do not change it.
    size_t MembersAtForming = 0;
    std::vector<Lurewick::UserNickname> Players;
    std::vector<LinkID> Left;
    std::map<int64_t, Lurewick::MatchUserData> Profiles;
    /// Every profile text that came, as it came.
    std::vector<std::string> ProfileTexts;
    std::set<int64_t> Loaded, SkillUsers, GoalFish;
    // Sets keep which states a player reported, but neither their order nor how often they came.
    std::map<int64_t, std::set<int>> States;
    /// Target fish, by serial.
    std::map<int64_t, int> Landed;
    std::optional<int> PlaySeconds;
    std::vector<int> RemainingSeconds;
    std::string LastBite;
    /// As JSON.
    std::string Result;

private:
    void Listen() {
        using namespace Lurewick;
        using Engine::FromJson;
        _server.EnterFightingResponse = [this](auto, auto&, int me, int result, auto) {
            Profile.hostMemberId = me;
            // This check must stand before the assignment below. The other way round, the first
            // answer would be stored and then counted as a refusal too.
            if (EnterResult) ++_refusals;
            if (!EnterResult) EnterResult = result;
        };
        _server.MatchingCompleteResponse = [this](auto, auto&, int group, auto json) {
            GroupLink = LinkID{group};
            MembersAtForming = Client->GetGroupInfo(GroupLink).value().Members.size();
            Players = FromJson<MatchingUserInfo>(json).nickname_datas;
        };
        _server.FightingBeginResponse = [this](auto, auto&, int seconds) { PlaySeconds = seconds; };
        _server.FightingEndTimeResponse = [this](auto, auto&, int seconds) { RemainingSeconds.push_back(seconds); };
        _server.FishSpwanResponse = [this](auto, auto&, auto json) { LastBite = json; };
        _server.FightingEndResponse = [this](auto, auto&, auto json) { Result = json; };

        _peers.AddUserData = [this](auto, auto&, auto json) {
            ProfileTexts.push_back(json);
            // A text that does not parse stays in ProfileTexts but leaves Profiles as it was.
            if (const auto profile = Engine::TryFromJson<MatchUserData>(json)) Profiles[profile->userSn] = *profile;
        };
        _peers.SetLoaded = [this](auto, auto&, int64_t serial) { Loaded.insert(serial); };
        _peers.SetFightingState = [this](auto, auto&, int64_t serial, int state) { States[serial].insert(state); };
        _peers.SetUseSkill = [this](auto, auto&, int64_t serial, int) { SkillUsers.insert(serial); };
        _peers.SetSkillPoint = [](auto, auto&, int64_t, int gauge) { EXPECT_TRUE(gauge >= 0 && gauge <= 200); };
        _peers.SetGoalFish = [this](auto, auto&, int64_t serial) { GoalFish.insert(serial); };
        // The target index is fetched once, while the handler is being made, and kept for the life
        // of the object; a later change of stage does not reach it.
        _peers.SetSuccessFishData = [this, target = Stage().target_fish_index](auto, auto&, int64_t serial, auto json) {
            for (const auto& fish : FromJson<SpwanFishInfo>(json).fish_datas)
                Landed[serial] += fish.fish_index == target;
        };

        Client->ClientEventCallbacks.ConnectedToServer = [this](const auto& status, auto&) {
            ConnectStatus = status.StatusCode;
        };
        Client->ClientEventCallbacks.GroupMemberLeft = [this](LinkID member, auto&&...) { Left.push_back(member); };
        // An exception in the client fails the running test instead of passing unnoticed.
        Client->ClientEventCallbacks.Exception = [](LinkID, const auto& error) { ADD_FAILURE() << error.what(); };
        Client->BindProxy(ToServer);
        Client->BindProxy(ToPeers);
        Client->BindStub(_server);
        Client->BindStub(_peers);
    }

    Quillon::StubS2C _server;
    Quillon::StubC2C _peers;
    int _refusals = 0;
    int _port = 0;
    std::shared_ptr<Zentrel::Realtime::Client::FrameRunner> _frames =
        std::make_shared<Zentrel::Realtime::Client::FrameRunner>();

public:
    // Declared after _frames because members are initialised in order of declaration and Create
    // needs the runner to exist.
    const std::shared_ptr<Zentrel::Realtime::Client::RtClient> Client =
        Zentrel::Realtime::Client::RtClient::Create(_frames);
};

}  // namespace Testing
