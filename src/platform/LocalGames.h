#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The games service's stand-in: named accounts on this machine, each with its achievements, best scores and saved
/// games. Everything but signing in works on the account that is signed in, and fails without one.
namespace Platform::LocalGames {

struct Player {
    /// Follows from the name alone, so the same name is the same player in any data folder.
    std::string id;
    std::string name;
};

struct Score {
    Player player;
    int64_t value = 0;
    int rank = 0;
};

/// Which bests a leaderboard ranks: those of the running day or week (both in UTC, weeks from Monday), or of all time.
enum class ScorePeriod { Daily, Weekly, AllTime };

/// Succeeds at once for an account that is still signed in; otherwise the player is asked for a name.
void SignIn(std::function<void(bool)> done);
void SignOut();
std::optional<Player> CurrentPlayer();
/// The other accounts of this machine.
std::vector<Player> Friends();
std::optional<int> DaysSinceLastPlayed();
/// Names the signed-in player to a server, which may decode it: Base64 of a JSON object with "iss", "sub" (the
/// player's id), "name" and "iat" (the sign-in's Unix time). The stand-in cannot sign it. Empty without a player.
std::string IdentityToken();
/// A code for a server to prove the player's sign-in with; a new one at each sign-in. Empty without a player.
std::string ServerAuthCode();

/// An achievement is unlocked at FullProgress.
inline constexpr int FullProgress = 100;
bool AddAchievementProgress(const std::string& id, int steps);
std::vector<std::string> UnlockedAchievements();
void ShowAchievements();

/// Keeps the account's best of the day, of the week and of all time.
bool PostScore(const std::string& leaderboardId, int64_t score);
/// Best first, each player once.
std::vector<Score> Scores(const std::string& leaderboardId, ScorePeriod period = ScorePeriod::AllTime);
/// All leaderboards for an empty id.
void ShowLeaderboard(const std::string& leaderboardId);

bool WriteSavedGame(const std::string& name, const std::string& bytes);
/// A game that was never saved is empty.
std::optional<std::string> ReadSavedGame(const std::string& name);
bool DeleteSavedGame(const std::string& name);

}  // namespace Platform::LocalGames
