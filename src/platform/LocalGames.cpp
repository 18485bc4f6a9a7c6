/*
 * Keeps player accounts in the record accounts.json, which the calls open afresh instead of
 * sharing one in memory. signedIn is the key into byId that selects the current account: SignIn
 * sets it, SignOut clears it and leaves the account's data in place. Changes to that account go
 * through ChangeCurrent, which edits and saves in one step, while Friends, Scores and
 * ShowLeaderboard look across the accounts.
 */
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
constexpr size_t AuthCodeDigits = 32;
constexpr int DaysPerWeek = 7;

DateTime StartOfWeek(DateTime time) {
    // Turns a day number that starts at Sunday into the days since Monday: Monday gives (1 + 6) %
    // 7 = 0 and Sunday (0 + 6) % 7 = 6.
    const int daysSinceMonday = (static_cast<int>(time.DayOfWeek()) + DaysPerWeek - 1) % DaysPerWeek;
    return time.Date().AddDays(-daysSinceMonday);
}

/// An account's bests on one leaderboard in the running periods; a period that has passed counts as no score.
struct RecentBests {
    DateTime day;
    int64_t dayBest = 0;
    DateTime week;
    int64_t weekBest = 0;
    FIELDS(day, dayBest, week, weekBest);

    // A score in the stored period competes with its best; in a new period it replaces that best
    // even when lower. After 500 yesterday, 300 today leaves a daily best of 300, while after 500
    // earlier today it stays 500.
    void Post(int64_t score, DateTime now) {
        const auto keepBest = [score](DateTime& period, int64_t& best, DateTime current) {
            best = period == current ? std::max(best, score) : score;
            period = current;
        };
        keepBest(day, dayBest, now.Date());
        keepBest(week, weekBest, StartOfWeek(now));
    }
    // Compares periods on reading, so an old best drops out when the day or week turns, without a
    // write. AllTime is answered by Account::Best.
    std::optional<int64_t> Best(ScorePeriod period, DateTime now) const {
        if (period == ScorePeriod::Daily && day == now.Date()) return dayBest;
        if (period == ScorePeriod::Weekly && week == StartOfWeek(now)) return weekBest;
        return std::nullopt;
    }
};

struct Account {
    std::string name;
    DateTime lastSignIn;
    // Takes over the old lastSignIn at each sign-in; DaysSinceLastPlayed is the gap between the
    // two.
    DateTime previousSignIn;
    OrderedMap<std::string, int> achievements;
    std::map<std::string, int64_t> scores;  // the all-time bests
    std::map<std::string, RecentBests> recentScores;
    std::map<std::string, std::string> savedGames;  // Base64
    FIELDS(name, lastSignIn, previousSignIn, achievements, scores, recentScores, savedGames);

    std::optional<int64_t> Best(const std::string& leaderboardId, ScorePeriod period, DateTime now) const {
        if (period == ScorePeriod::AllTime)
            return scores.contains(leaderboardId) ? std::optional(scores.at(leaderboardId)) : std::nullopt;
        const auto recent = recentScores.find(leaderboardId);
        return recent != recentScores.end() ? recent->second.Best(period, now) : std::nullopt;
    }
};

/// What the identity token says.
struct IdentityClaims {
    std::string iss = "LocalGames";
    std::string sub;
    std::string name;
    int64_t iat = 0;
    FIELDS(iss, sub, name, iat);
};

struct Accounts {
    std::string signedIn;
    // Outlives SignOut, so that the next name prompt can start from it.
    std::string lastName;
    OrderedMap<std::string, Account> byId;
    FIELDS(signedIn, lastName, byId);

    // Points into this object's byId, so the result must not outlive the opened record; null when
    // nobody is signed in.
    Account* Current() { return byId.TryGet(signedIn); }
};

SavedRecord<Accounts> Open() { return SavedRecord<Accounts>("accounts.json"); }

// False means that nobody is signed in, in which case change is not called, or that saving failed.
bool ChangeCurrent(const std::function<void(Account&)>& change) {
    auto accounts = Open();
    if (!accounts.Current()) return false;
    change(*accounts.Current());
    return accounts.Save();
}

bool SignInAs(const std::string& name) {
    auto accounts = Open();
    // Lower case before hashing makes "Mina" and "MINA" one account. The id is "local-" and the
    // first 20 hex digits of the hash.
    accounts.signedIn = "local-" + Crypto::ToHex(Crypto::Sha256(ToLower(name))).substr(0, IdDigits);
    accounts.lastName = name;
    const DateTime now = DateTime::UtcNow();
    // An existing account keeps its data and the spelling it was created with. A new one starts
    // with lastSignIn at now, so the exchange below sets both times to now and the days since last
    // played are 0.
    Account& account = accounts.byId.try_emplace(accounts.signedIn, Account{name, now}).first->second;
    account.previousSignIn = std::exchange(account.lastSignIn, now);
    return accounts.Save();
}

}  // namespace

void SignIn(std::function<void(bool)> done) {
    // Signing in again under the stored name finds the same account and renews its sign-in times,
    // and with them the server code. A prompt closed without a name reports false.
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
    // While nobody is signed in, signedIn is empty and equals no id, so the list holds all
    // accounts.
    for (const auto& [id, account] : accounts.byId)
        if (id != accounts.signedIn) friends.push_back({id, account.name});
    return friends;
}

std::optional<int> DaysSinceLastPlayed() {
    auto accounts = Open();
    if (!accounts.Current()) return std::nullopt;
    // Measures between the last two sign-ins, not from the last one until now.
    return (accounts.Current()->lastSignIn - accounts.Current()->previousSignIn).Days();
}

std::string IdentityToken() {
    auto accounts = Open();
    const Account* account = accounts.Current();
    if (!account) return {};
    return Crypto::ToBase64(ToJson(
        IdentityClaims{.sub = accounts.signedIn, .name = account->name, .iat = account->lastSignIn.ToUnixSeconds()}));
}

std::string ServerAuthCode() {
    auto accounts = Open();
    const Account* account = accounts.Current();
    if (!account) return {};
    // Hashing the sign-in time with the id keeps the code the same between calls until the next
    // sign-in changes it.
    const std::string signIn = accounts.signedIn + "@" + FormatValue(account->lastSignIn.Ticks());
    return Crypto::ToHex(Crypto::Sha256(signIn)).substr(0, AuthCodeDigits);
}

bool AddAchievementProgress(const std::string& id, int steps) {
    return ChangeCurrent([&](Account& account) {
        int& progress = account.achievements[id];
        // Negative steps count as 0, and the 64-bit sum cannot overflow before it is capped: 90
        // and 25 more give 100.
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
        // A first score is inserted as it is; starting from a default 0 would hide a negative one.
        int64_t& best = account.scores.try_emplace(leaderboardId, score).first->second;
        best = std::max(best, score);
        account.recentScores[leaderboardId].Post(score, DateTime::UtcNow());
    });
}

std::vector<Score> Scores(const std::string& leaderboardId, ScorePeriod period) {
    const auto accounts = Open();
    // One time for all accounts, so a midnight during the loop cannot mix two periods in a
    // ranking.
    const DateTime now = DateTime::UtcNow();
    std::vector<Score> scores;
    for (const auto& [id, account] : accounts.byId)
        if (const auto best = account.Best(leaderboardId, period, now)) scores.push_back({{id, account.name}, *best});
    // Equal scores stay in account order and still get ranks of their own: 50, 50 and 30 rank 1, 2
    // and 3.
    std::ranges::stable_sort(scores, std::greater(), &Score::value);
    for (int rank = 0; Score & score : scores) score.rank = ++rank;
    return scores;
}

void ShowLeaderboard(const std::string& leaderboardId) {
    const auto accounts = Open();
    // The set lists a board once however many accounts have a score on it, and sorts the boards by
    // id.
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
    // Base64 lets arbitrary bytes pass through the record's text; an earlier game of the same name
    // is overwritten.
    return ChangeCurrent([&](Account& account) { account.savedGames[name] = Crypto::ToBase64(bytes); });
}

std::optional<std::string> ReadSavedGame(const std::string& name) {
    auto accounts = Open();
    // An unknown name yields an empty text to decode; the entry that this lookup adds is in the
    // opened copy, and no Save follows. Without a player the result is nullopt, which sets that
    // case apart from an empty game.
    return accounts.Current() ? Crypto::FromBase64(accounts.Current()->savedGames[name]) : std::nullopt;
}

bool DeleteSavedGame(const std::string& name) {
    // Erasing an unknown name changes nothing and still succeeds if the record is saved.
    return ChangeCurrent([&](Account& account) { account.savedGames.erase(name); });
}

}  // namespace Platform::LocalGames
