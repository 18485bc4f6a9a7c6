#include "platform/LocalGames.h"

#include <map>
#include <set>

#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Text.h"
#include "platform/SavedRecord.h"
#include "platform/Sheets.h"

namespace Platform::LocalGames {

using namespace Engine;

namespace {

constexpr size_t IdDigits = 20;

struct Account {
    std::string name;
    DateTime lastSignIn;
    DateTime previousSignIn;
    OrderedMap<std::string, int> achievements;
    std::map<std::string, int64_t> scores;
    std::map<std::string, std::string> savedGames;  // Base64
    FIELDS(name, lastSignIn, previousSignIn, achievements, scores, savedGames);
};

struct Accounts {
    std::string signedIn;
    std::string lastName;
    OrderedMap<std::string, Account> byId;
    FIELDS(signedIn, lastName, byId);

    Account* Current() { return byId.TryGet(signedIn); }
};

SavedRecord<Accounts> Open() { return SavedRecord<Accounts>("accounts.json"); }

bool ChangeCurrent(const std::function<void(Account&)>& change) {
    auto accounts = Open();
    if (!accounts.Current()) return false;
    change(*accounts.Current());
    return accounts.Save();
}

bool SignInAs(const std::string& name) {
    auto accounts = Open();
    accounts.signedIn = "local-" + Crypto::ToHex(Crypto::Sha256(ToLower(name))).substr(0, IdDigits);
    accounts.lastName = name;
    const DateTime now = DateTime::UtcNow();
    Account& account = accounts.byId.try_emplace(accounts.signedIn, Account{name, now}).first->second;
    account.previousSignIn = std::exchange(account.lastSignIn, now);
    return accounts.Save();
}

}  // namespace

void SignIn(std::function<void(bool)> done) {
    if (const auto player = CurrentPlayer()) return done(SignInAs(player->name));
    Sheets::AskAccountName(Open().lastName,
                           [done](const std::optional<std::string>& name) { done(name && SignInAs(*name)); });
}

void SignOut() {
    auto accounts = Open();
    accounts.signedIn.clear();
    accounts.Save();
}

std::optional<Player> CurrentPlayer() {
    auto accounts = Open();
    if (!accounts.Current()) return std::nullopt;
    return Player{accounts.signedIn, accounts.Current()->name};
}

std::vector<Player> Friends() {
    const auto accounts = Open();
    std::vector<Player> friends;
    for (const auto& [id, account] : accounts.byId)
        if (id != accounts.signedIn) friends.push_back({id, account.name});
    return friends;
}

std::optional<int> DaysSinceLastPlayed() {
    auto accounts = Open();
    if (!accounts.Current()) return std::nullopt;
    return (accounts.Current()->lastSignIn - accounts.Current()->previousSignIn).Days();
}

bool AddAchievementProgress(const std::string& id, int steps) {
    return ChangeCurrent([&](Account& account) {
        int& progress = account.achievements[id];
        progress = static_cast<int>(std::min<int64_t>(int64_t{progress} + std::max(steps, 0), FullProgress));
    });
}

std::vector<std::string> UnlockedAchievements() {
    auto accounts = Open();
    std::vector<std::string> ids;
    if (const Account* account = accounts.Current())
        for (const auto& [id, progress] : account->achievements)
            if (progress >= FullProgress) ids.push_back(id);
    return ids;
}

void ShowAchievements() { Sheets::ShowAchievements(UnlockedAchievements()); }

bool PostScore(const std::string& leaderboardId, int64_t score) {
    return !leaderboardId.empty() && ChangeCurrent([&](Account& account) {
        int64_t& best = account.scores.try_emplace(leaderboardId, score).first->second;
        best = std::max(best, score);
    });
}

std::vector<Score> Scores(const std::string& leaderboardId) {
    const auto accounts = Open();
    std::vector<Score> scores;
    for (const auto& [id, account] : accounts.byId)
        if (account.scores.contains(leaderboardId))
            scores.push_back({{id, account.name}, account.scores.at(leaderboardId)});
    std::ranges::stable_sort(scores, std::greater(), &Score::value);
    for (int rank = 0; Score & score : scores) score.rank = ++rank;
    return scores;
}

void ShowLeaderboard(const std::string& leaderboardId) {
    const auto accounts = Open();
    std::set<std::string> boards;
    for (const auto& [id, account] : accounts.byId)
        for (const auto& [board, score] : account.scores)
            if (leaderboardId.empty() || board == leaderboardId) boards.insert(board);

    std::vector<std::string> rows;
    for (const std::string& board : boards)
        for (const Score& score : Scores(board))
            rows.push_back(Format("{0}   {1}. {2}   {3:N0}", board, score.rank, score.player.name, score.value));
    Sheets::ShowLeaderboard(rows);
}

bool WriteSavedGame(const std::string& name, const std::string& bytes) {
    return ChangeCurrent([&](Account& account) { account.savedGames[name] = Crypto::ToBase64(bytes); });
}

std::optional<std::string> ReadSavedGame(const std::string& name) {
    auto accounts = Open();
    return accounts.Current() ? Crypto::FromBase64(accounts.Current()->savedGames[name]) : std::nullopt;
}

}  // namespace Platform::LocalGames
