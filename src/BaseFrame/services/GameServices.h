#pragma once

#include <optional>

#include "BaseFrame/services/IGameService.h"

namespace BaseFrame {

/// What the stores' games services have in common. The sign-in state is that of the stored flags, not the service's
/// own. On a desktop they all reach the local stand-in, whose accounts have no picture.
class PlatformGameService : public IGameService {
public:
    /// Reads the stored flags, once; false when that was done before.
    bool Initialize();
    void SetPlatformAuth(bool active);

    std::string PlayerId() const override;
    std::string PlayerName() const override;
    std::shared_ptr<Engine::Texture> PlayerImage() const override { return nullptr; }
    std::string PlayerImageUrl() const override { return {}; }
    bool IsAuthenticated() const override { return _isGuestUser || _isPlatformAuth; }
    bool IsPlatformAuth() const override { return _isPlatformAuth; }
    bool IsGuestUser() const override { return _isGuestUser; }

    using IGameService::Login;
    void LoginGuest(const std::string& uid, Done callback) override;
    void Login(DoneWithText callback) override;
    void SetGuestUser(bool active) override;
    void Logout() override;

    void ShowAchievementsUi() override;
    void UnlockAchievement(const std::string& achievementId, Done callback = {}) override;
    void SetDefaultLeaderBoard(const std::string& leaderBoardId) override { _defaultLeaderBoardId = leaderBoardId; }
    void PostScore(int64_t score, Done callback = {}, const std::string& leaderBoardId = {}) override;
    void ShowLeaderBoardUi(const std::string& leaderBoardId = {}) override;
    void LoadFriends(FriendsLoaded callback) override;

protected:
    const std::string& LeaderBoardOrDefault(const std::string& id) const {
        return id.empty() ? _defaultLeaderBoardId : id;
    }

private:
    std::string _defaultLeaderBoardId;
    bool _isInited = false;
    bool _isGuestUser = false;
    bool _isPlatformAuth = false;
};

/// Where a page of a leaderboard begins: at the top, or around the signed-in player.
enum class LeaderboardStart { TopScores, PlayerCentered };
/// Whose scores a leaderboard ranks: everyone's, or the player's and their friends'.
enum class LeaderboardCollection { Public, Social };
using LeaderboardTimeSpan = Platform::LocalGames::ScorePeriod;

/// The games service of this build.
class GooglePlayGameService : public PlatformGameService {
public:
    /// A multiplayer invitation, and whether the player has already accepted it.
    using InvitationReceived = std::function<void(const std::string& invitationId, bool shouldAutoAccept)>;
    /// A multiplayer match that the player chose to play, and whether to start it at once.
    using MatchDelegate = std::function<void(const std::string& matchId, bool shouldAutoLaunch)>;

    /// One page of a leaderboard; the token asks for the rows after it.
    struct ScorePage {
        struct Token {
            std::string leaderboardId;
            LeaderboardCollection collection = LeaderboardCollection::Public;
            LeaderboardTimeSpan timeSpan = LeaderboardTimeSpan::AllTime;
            size_t firstRow = 0;
        };
        std::vector<Platform::LocalGames::Score> scores;
        Token nextPageToken;
        /// The signed-in player's own row, when they have a score in this collection and time span.
        std::optional<Platform::LocalGames::Score> playerScore;
    };
    using ScoresLoaded = std::function<void(const ScorePage&)>;

    /// Runs once. Saved games work, and the identity token and the server code are handed out, only when switched on
    /// here. The local stand-in's accounts have no e-mail address and it offers no multiplayer, so the e-mail request
    /// and the two handlers have nothing to act on.
    void Initialize(bool isEnableSavedGames, bool isRequestEmail, bool isRequestServerAuthCode, bool isRequestIdToken,
                    InvitationReceived invitationReceivedCallback, MatchDelegate matchCallback);

    std::string PlatformTag() const override { return IsGuestUser() ? "" : "g"; }
    void Logout() override;
    void SavedGameData(const std::string& data, Done callback) override;
    void LoadGameData(DoneWithText callback) override;
    void DeleteGameData(Done callback) override;

    /// The signed-in player's identity token for a server; empty unless asked for at Initialize.
    std::string IdToken() const;
    /// The code with which a server confirms the sign-in; empty unless asked for at Initialize.
    std::string AccessCode() const;

    void IncrementAchievement(const std::string& achievementId, int steps, Done callback = {});
    void LoadScores(ScoresLoaded callback, LeaderboardStart start, LeaderboardCollection collection,
                    LeaderboardTimeSpan timeSpan, int rowCount, const std::string& leaderboardId = {});
    void GetNextScorePage(const ScorePage::Token& nextPageToken, ScoresLoaded callback, int rowCount);
    /// Calls back only when the service knows the player.
    void RequestPlayerStats(std::function<void(int daysSinceLastPlayed)> callback);

private:
    using PlatformGameService::Initialize;
    std::vector<Platform::LocalGames::Score> Board(const ScorePage::Token& token) const;

    bool _isEnableSavedGames = false;
    bool _isRequestServerAuthCode = false;
    bool _isRequestIdToken = false;
};

/// The App Store build's variant: it cannot sign out of the platform and has no cloud save.
class AppleGameCenterService : public PlatformGameService {
public:
    std::string PlayerId() const override { return IsGuestUser() ? "" : PlatformGameService::PlayerId(); }
    std::string PlayerName() const override { return IsGuestUser() ? "" : PlatformGameService::PlayerName(); }
    std::string PlatformTag() const override { return IsGuestUser() ? "" : "a"; }
    void ShowLeaderBoardUi(const std::string& leaderBoardId = {}) override;
    void SavedGameData(const std::string&, Done) override { Unsupported(); }
    void LoadGameData(DoneWithText) override { Unsupported(); }
    void DeleteGameData(Done) override { Unsupported(); }

private:
    [[noreturn]] static void Unsupported();
};

/// For development without any platform: it signs in at once, as a guest, and ignores everything else.
class EngineEditorService : public IGameService {
public:
    std::string Name;
    std::shared_ptr<Engine::Texture> Image;
    std::string ImageUrl;

    void Initialize();

    std::string PlayerId() const override { return {}; }
    std::string PlayerName() const override { return Name; }
    std::shared_ptr<Engine::Texture> PlayerImage() const override { return Image; }
    std::string PlayerImageUrl() const override { return ImageUrl; }
    bool IsAuthenticated() const override { return _isGuestUser; }
    bool IsPlatformAuth() const override { return true; }
    std::string PlatformTag() const override { return "n"; }
    bool IsGuestUser() const override { return _isGuestUser; }

    using IGameService::Login;
    void LoginGuest(const std::string& uid, Done callback) override;
    void Login(DoneWithText callback) override;
    void SetGuestUser(bool active) override;
    void Logout() override;

    void ShowAchievementsUi() override {}
    void UnlockAchievement(const std::string&, Done) override {}
    void SetDefaultLeaderBoard(const std::string&) override {}
    void PostScore(int64_t, Done, const std::string&) override {}
    void ShowLeaderBoardUi(const std::string&) override {}
    void SavedGameData(const std::string&, Done) override {}
    void LoadGameData(DoneWithText) override {}
    void DeleteGameData(Done) override {}
    void LoadFriends(FriendsLoaded) override {}

private:
    bool _isInited = false;
    bool _isGuestUser = false;
};

}  // namespace BaseFrame
