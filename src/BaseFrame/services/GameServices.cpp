#include "BaseFrame/services/GameServices.h"

#include "BaseFrame/Utility/CallSafe.h"
#include "BaseFrame/services/PlatformService.h"
#include "platform/Device.h"

namespace BaseFrame {

namespace LocalGames = Platform::LocalGames;

namespace {

const std::string SavedDataFilename = std::string(Platform::ApplicationId) + "_cloud_savegame";

}  // namespace

void PlatformGameService::Initialize() {
    if (std::exchange(_isInited, true)) return;
    _isGuestUser = PlatformService::GetGuestUser();
    _isPlatformAuth = PlatformService::GetPlatformAuth();
}

void PlatformGameService::SetGuestUser(bool active) { PlatformService::SetGuestUser(_isGuestUser = active); }
void PlatformGameService::SetPlatformAuth(bool active) { PlatformService::SetPlatformAuth(_isPlatformAuth = active); }
std::string PlatformGameService::PlayerId() const {
    return LocalGames::CurrentPlayer().value_or(LocalGames::Player{}).id;
}
std::string PlatformGameService::PlayerName() const {
    return LocalGames::CurrentPlayer().value_or(LocalGames::Player{}).name;
}

void PlatformGameService::LoginGuest(const std::string& uid, Done callback) {
    SetGuestUser(true);
    SetPlatformAuth(false);
    PlatformService::Instance().SetNewUID(uid);
    CallSafe(callback, true);
}

void PlatformGameService::Login(DoneWithText callback) {
    LocalGames::SignIn([this, callback](bool success) {
        if (success) {
            PlatformService::Instance().SetNewUID(PlatformService::Instance().DefaultUID);
            SetGuestUser(false);
            SetPlatformAuth(true);
        }
        CallSafe(callback, success, std::string(success ? "" : "The sign-in was cancelled"));
    });
}

void PlatformGameService::Logout() {
    PlatformService::Instance().DeleteUID();
    SetGuestUser(false);
    SetPlatformAuth(false);
}

void PlatformGameService::ShowAchievementsUi() { LocalGames::ShowAchievements(); }
void PlatformGameService::ShowLeaderBoardUi(const std::string& leaderBoardId) {
    LocalGames::ShowLeaderboard(leaderBoardId);
}

void PlatformGameService::UnlockAchievement(const std::string& achievementId, Done callback) {
    CallSafe(callback, LocalGames::AddAchievementProgress(achievementId, LocalGames::FullProgress));
}

void PlatformGameService::PostScore(int64_t score, Done callback, const std::string& leaderBoardId) {
    CallSafe(callback, LocalGames::PostScore(LeaderBoardOrDefault(leaderBoardId), score));
}

void PlatformGameService::LoadFriends(FriendsLoaded callback) {
    CallSafe(callback, LocalGames::CurrentPlayer().has_value(), LocalGames::Friends());
}

void GooglePlayGameService::Logout() {
    PlatformGameService::Logout();
    LocalGames::SignOut();
}

void GooglePlayGameService::SavedGameData(const std::string& data, Done callback) {
    CallSafe(callback, LocalGames::WriteSavedGame(SavedDataFilename, data));
}

void GooglePlayGameService::LoadGameData(DoneWithText callback) {
    const auto data = LocalGames::ReadSavedGame(SavedDataFilename);
    CallSafe(callback, data.has_value(), data.value_or(""));
}

void GooglePlayGameService::IncrementAchievement(const std::string& achievementId, int steps, Done callback) {
    CallSafe(callback, LocalGames::AddAchievementProgress(achievementId, steps));
}

void GooglePlayGameService::LoadScores(ScoresLoaded callback, int rowCount, const std::string& leaderboardId) {
    GetNextScorePage({LeaderBoardOrDefault(leaderboardId)}, std::move(callback), rowCount);
}

void GooglePlayGameService::GetNextScorePage(const ScorePage::Token& nextPageToken, ScoresLoaded callback,
                                             int rowCount) {
    const auto all = LocalGames::Scores(nextPageToken.leaderboardId);
    ScorePage page{.nextPageToken = nextPageToken};
    for (size_t& row = page.nextPageToken.firstRow; row < all.size() && std::ssize(page.scores) < rowCount; ++row)
        page.scores.push_back(all[row]);
    CallSafe(callback, page);
}

void GooglePlayGameService::RequestPlayerStats(std::function<void(int)> callback) {
    if (const auto days = LocalGames::DaysSinceLastPlayed()) CallSafe(callback, *days);
}

void AppleGameCenterService::ShowLeaderBoardUi(const std::string& leaderBoardId) {
    if (!leaderBoardId.empty()) Unsupported();
    PlatformGameService::ShowLeaderBoardUi();
}

void AppleGameCenterService::Unsupported() { throw std::logic_error("The App Store games center does not offer this"); }

void EngineEditorService::Initialize() {
    if (!std::exchange(_isInited, true)) _isGuestUser = PlatformService::GetGuestUser();
}

void EngineEditorService::SetGuestUser(bool active) { PlatformService::SetGuestUser(_isGuestUser = active); }

void EngineEditorService::LoginGuest(const std::string& uid, Done callback) {
    SetGuestUser(true);
    PlatformService::Instance().SetNewUID(uid);
    CallSafe(callback, true);
}

void EngineEditorService::Login(DoneWithText callback) {
    SetGuestUser(true);
    CallSafe(callback, true, std::string());
}

void EngineEditorService::Logout() {
    PlatformService::Instance().DeleteUID();
    SetGuestUser(false);
}

}  // namespace BaseFrame
