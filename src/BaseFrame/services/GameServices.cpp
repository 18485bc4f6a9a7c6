/*
 * Carries out sign-in, achievements, leaderboards and cloud saves on top of the local games layer,
 * and reports results through callbacks. The sign-in state lives twice, as members for quick
 * answers and as stored flags in PlatformService, and the setters here change both together.
 * Initialize has to run first, since until then the members say that nobody is signed in, whatever
 * is stored. Leaderboard requests all end in GetNextScorePage, which cuts one page out of a
 * freshly read board.
 */
#include "BaseFrame/services/GameServices.h"

#include "BaseFrame/Utility/CallSafe.h"
#include "BaseFrame/services/PlatformService.h"
#include "platform/Device.h"

namespace BaseFrame {

namespace LocalGames = Platform::LocalGames;

namespace {

// Saving, loading and deleting all use this one name. Changing it would leave existing saves
// unreachable.
const std::string SavedDataFilename = std::string(Platform::ApplicationId) + "_cloud_savegame";

}  // namespace

bool PlatformGameService::Initialize() {
    // The exchange marks the service as initialised and tells whether it already was, so a second
    // call cannot overwrite the current state with a new read.
    if (std::exchange(_isInited, true)) return false;
    _isGuestUser = PlatformService::GetGuestUser();
    _isPlatformAuth = PlatformService::GetPlatformAuth();
    return true;
}

// The assignment inside the argument updates the member and passes the same value on to the stored
// flag, so the two cannot drift apart.
void PlatformGameService::SetGuestUser(bool active) { PlatformService::SetGuestUser(_isGuestUser = active); }
void PlatformGameService::SetPlatformAuth(bool active) { PlatformService::SetPlatformAuth(_isPlatformAuth = active); }
// With nobody signed in, a default Player stands in, so the call does not fail on an empty
// optional.
std::string PlatformGameService::PlayerId() const {
    return LocalGames::CurrentPlayer().value_or(LocalGames::Player{}).id;
}
std::string PlatformGameService::PlayerName() const {
    return LocalGames::CurrentPlayer().value_or(LocalGames::Player{}).name;
}

// Guest and platform sign-in exclude each other, so one flag is set and the other cleared. The
// callback comes last and already sees the new state and user id.
void PlatformGameService::LoginGuest(const std::string& uid, Done callback) {
    SetGuestUser(true);
    SetPlatformAuth(false);
    PlatformService::Instance().SetNewUID(uid);
    CallSafe(callback, true);
}

// A failed sign-in changes neither flags nor user id, so a guest who cancels remains a guest. The
// lambda keeps a pointer to this service, which must still exist when the answer arrives.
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

// Unlocking means adding the full amount of progress in one step, through the same call that
// IncrementAchievement uses for partial steps.
void PlatformGameService::UnlockAchievement(const std::string& achievementId, Done callback) {
    CallSafe(callback, LocalGames::AddAchievementProgress(achievementId, LocalGames::FullProgress));
}

void PlatformGameService::PostScore(int64_t score, Done callback, const std::string& leaderBoardId) {
    CallSafe(callback, LocalGames::PostScore(LeaderBoardOrDefault(leaderBoardId), score));
}

// Success says that a player is signed in, not that the list has entries; a player without friends
// gets true and an empty list.
void PlatformGameService::LoadFriends(FriendsLoaded callback) {
    CallSafe(callback, LocalGames::CurrentPlayer().has_value(), LocalGames::Friends());
}

// The base clears only the user id and the flags; the account behind the local games layer needs a
// sign-out of its own.
void GooglePlayGameService::Logout() {
    PlatformGameService::Logout();
    LocalGames::SignOut();
}

void GooglePlayGameService::Initialize(bool isEnableSavedGames, bool /*isRequestEmail*/, bool isRequestServerAuthCode,
                                       bool isRequestIdToken, InvitationReceived /*invitationReceivedCallback*/,
                                       MatchDelegate /*matchCallback*/) {
    // Only the first call counts: the switches passed to a later one are ignored.
    if (!PlatformGameService::Initialize()) return;
    _isEnableSavedGames = isEnableSavedGames;
    _isRequestServerAuthCode = isRequestServerAuthCode;
    _isRequestIdToken = isRequestIdToken;
}

// Needs both the switch from Initialize and a platform sign-in, so a guest gets an empty token.
// AccessCode follows the same rule.
std::string GooglePlayGameService::IdToken() const {
    return _isRequestIdToken && IsPlatformAuth() ? LocalGames::IdentityToken() : "";
}

std::string GooglePlayGameService::AccessCode() const {
    return _isRequestServerAuthCode && IsPlatformAuth() ? LocalGames::ServerAuthCode() : "";
}

void GooglePlayGameService::SavedGameData(const std::string& data, Done callback) {
    // With saved games switched off, the && skips the write and the callback receives false.
    // DeleteGameData behaves alike.
    CallSafe(callback, _isEnableSavedGames && LocalGames::WriteSavedGame(SavedDataFilename, data));
}

void GooglePlayGameService::LoadGameData(DoneWithText callback) {
    // Switched off and no save found look the same to the caller: false with an empty text.
    const auto data = _isEnableSavedGames ? LocalGames::ReadSavedGame(SavedDataFilename) : std::nullopt;
    CallSafe(callback, data.has_value(), data.value_or(""));
}

void GooglePlayGameService::DeleteGameData(Done callback) {
    CallSafe(callback, _isEnableSavedGames && LocalGames::DeleteSavedGame(SavedDataFilename));
}

void GooglePlayGameService::IncrementAchievement(const std::string& achievementId, int steps, Done callback) {
    CallSafe(callback, LocalGames::AddAchievementProgress(achievementId, steps));
}

std::vector<LocalGames::Score> GooglePlayGameService::Board(const ScorePage::Token& token) const {
    auto scores = LocalGames::Scores(token.leaderboardId, token.timeSpan);
    if (token.collection == LeaderboardCollection::Social) {
        // The player's circle: themself and their friends, ranked among themselves.
        const auto friends = LocalGames::Friends();
        const std::string self = PlayerId();
        std::erase_if(scores, [&](const LocalGames::Score& score) {
            return score.player.id != self &&
                   std::ranges::count(friends, score.player.id, &LocalGames::Player::id) == 0;
        });
        // Closes the gaps left by the filter: places 2, 5 and 9 on the public board become 1, 2
        // and 3. This relies on the scores arriving in ranking order.
        for (int rank = 0; LocalGames::Score & score : scores) score.rank = ++rank;
    }
    return scores;
}

void GooglePlayGameService::LoadScores(ScoresLoaded callback, LeaderboardStart start, LeaderboardCollection collection,
                                       LeaderboardTimeSpan timeSpan, int rowCount, const std::string& leaderboardId) {
    ScorePage::Token token{LeaderBoardOrDefault(leaderboardId), collection, timeSpan};
    // Puts the player near the middle of the page. With 10 rows, 5 go above: a player in row 7
    // starts the page at row 2, and one in row 3 starts it at row 0, because the min prevents an
    // unsigned wrap. A player without a score gets the top of the board.
    if (start == LeaderboardStart::PlayerCentered) {
        const auto scores = Board(token);
        const auto own = std::ranges::find(scores, PlayerId(), [](const auto& score) { return score.player.id; });
        const auto above = static_cast<size_t>(std::max(rowCount, 0) / 2);
        const auto ownRow = static_cast<size_t>(own - scores.begin());
        if (own != scores.end()) token.firstRow = ownRow - std::min(ownRow, above);
    }
    GetNextScorePage(token, std::move(callback), rowCount);
}

void GooglePlayGameService::GetNextScorePage(const ScorePage::Token& nextPageToken, ScoresLoaded callback,
                                             int rowCount) {
    const auto all = Board(nextPageToken);
    ScorePage page{.nextPageToken = nextPageToken};
    // The loop variable is a reference into the token, so filling the page also moves the token
    // on. With 25 scores, a first row of 20 and 10 rows wanted, the page gets 5 scores and the
    // token ends at 25, from which the next page is empty. A row count of zero or less gives an
    // empty page and leaves the token where it was.
    for (size_t& row = page.nextPageToken.firstRow; row < all.size() && std::ssize(page.scores) < rowCount; ++row)
        page.scores.push_back(all[row]);
    const std::string self = PlayerId();
    // Searches the whole board, so the player's row is found even when it lies outside this page.
    // The check for an empty id keeps a signed-out caller from matching a row whose id is empty.
    if (const auto own = std::ranges::find(all, self, [](const auto& score) { return score.player.id; });
        !self.empty() && own != all.end())
        page.playerScore = *own;
    CallSafe(callback, page);
}

void GooglePlayGameService::RequestPlayerStats(std::function<void(int)> callback) {
    if (const auto days = LocalGames::DaysSinceLastPlayed()) CallSafe(callback, *days);
}

// A specific board cannot be opened here: a non-empty id throws before anything is shown. Only the
// general view, without an id, reaches the base.
void AppleGameCenterService::ShowLeaderBoardUi(const std::string& leaderBoardId) {
    if (!leaderBoardId.empty()) Unsupported();
    PlatformGameService::ShowLeaderBoardUi();
}

// The unsupported calls throw instead of reporting false, so their callbacks never run.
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

// Becomes a guest without touching the user id, unlike LoginGuest, which stores the one it is
// given.
void EngineEditorService::Login(DoneWithText callback) {
    SetGuestUser(true);
    CallSafe(callback, true, std::string());
}

void EngineEditorService::Logout() {
    PlatformService::Instance().DeleteUID();
    SetGuestUser(false);
}

}  // namespace BaseFrame
