#pragma once

#include "BaseFrame/services/IGameService.h"

namespace BaseFrame {

/// What the stores' games services have in common. The sign-in state is that of the stored flags, not the service's
/// own. On a desktop they all reach the local stand-in, whose accounts have no picture.
class PlatformGameService : public IGameService {
public:
    /// Reads the stored flags, once.
    void Initialize();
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

/// The games service of this build.
class GooglePlayGameService : public PlatformGameService {
public:
    /// One page of a leaderboard; the token asks for the rows after it.
    struct ScorePage {
        struct Token {
            std::string leaderboardId;
            size_t firstRow = 0;
        };
        std::vector<Platform::LocalGames::Score> scores;
        Token nextPageToken;
    };
    using ScoresLoaded = std::function<void(const ScorePage&)>;

    std::string PlatformTag() const override { return IsGuestUser() ? "" : "g"; }
    void Logout() override;
    void SavedGameData(const std::string& data, Done callback) override;
    void LoadGameData(DoneWithText callback) override;
    void DeleteGameData(Done callback) override { SavedGameData({}, std::move(callback)); }

    void IncrementAchievement(const std::string& achievementId, int steps, Done callback = {});
    void LoadScores(ScoresLoaded callback, int rowCount, const std::string& leaderboardId = {});
    void GetNextScorePage(const ScorePage::Token& nextPageToken, ScoresLoaded callback, int rowCount);
    /// Calls back only when the service knows the player.
    void RequestPlayerStats(std::function<void(int daysSinceLastPlayed)> callback);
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
