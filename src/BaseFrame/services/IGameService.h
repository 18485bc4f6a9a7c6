#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalGames.h"

namespace Engine {
class Texture;
}

namespace BaseFrame {

/// The platform's games service: sign-in, achievements, leaderboards, the cloud save and friends.
/// Any callback may be left empty.
class IGameService {
public:
    using Done = std::function<void(bool success)>;
    using DoneWithText = std::function<void(bool success, const std::string& text)>;
    using FriendsLoaded = std::function<void(bool success, const std::vector<Platform::LocalGames::Player>& friends)>;

    virtual ~IGameService() = default;

    virtual std::string PlayerId() const = 0;
    virtual std::string PlayerName() const = 0;
    virtual std::shared_ptr<Engine::Texture> PlayerImage() const = 0;
    virtual std::string PlayerImageUrl() const = 0;
    /// Signed in, as a guest or through the platform.
    virtual bool IsAuthenticated() const = 0;
    virtual bool IsPlatformAuth() const = 0;
    /// One letter for the platform; empty for a guest.
    virtual std::string PlatformTag() const = 0;
    virtual bool IsGuestUser() const = 0;

    virtual void LoginGuest(const std::string& uid, Done callback) = 0;
    void Login(Done callback) {
        Login([callback](bool success, const std::string&) {
            if (callback) callback(success);
        });
    }
    /// The text says why it failed.
    virtual void Login(DoneWithText callback) = 0;
    virtual void SetGuestUser(bool active) = 0;
    /// Also forgets the user id.
    virtual void Logout() = 0;

    virtual void ShowAchievementsUi() = 0;
    virtual void UnlockAchievement(const std::string& achievementId, Done callback = {}) = 0;

    virtual void SetDefaultLeaderBoard(const std::string& leaderBoardId) = 0;
    virtual void PostScore(int64_t score, Done callback = {}, const std::string& leaderBoardId = {}) = 0;
    /// All leaderboards for an empty id.
    virtual void ShowLeaderBoardUi(const std::string& leaderBoardId = {}) = 0;

    virtual void SavedGameData(const std::string& data, Done callback) = 0;
    /// The text is the saved bytes.
    virtual void LoadGameData(DoneWithText callback) = 0;
    virtual void DeleteGameData(Done callback) = 0;

    virtual void LoadFriends(FriendsLoaded callback) = 0;
};

}  // namespace BaseFrame
