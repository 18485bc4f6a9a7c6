#include "server/battle/Match.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "server/frame/GameService.h"
#include "server/rules/Cast.h"
#include "server/rules/Levels.h"
#include "server/rules/Profiles.h"

namespace Lurewick::Server {
namespace {

using namespace std::chrono_literals;

/// A game needs about 25 seconds from the forming of a match to its ready request.
constexpr Milliseconds LongestLoading = 90s;
constexpr Milliseconds WaitAfterFirstReady = 15s;
/// The games count down before the first cast; the clock stands meanwhile.
constexpr Milliseconds Countdown = 4s;
/// For the games to show that the time is over.
constexpr Milliseconds PauseBeforeResult = 2s;
/// Opponents are drawn from this many of the cast, those nearest to the first player's level.
constexpr size_t CandidateCount = 8;
/// By the game's verdict on a cast: none, normal, nice, perfect.
const std::vector<float> CastingValues{0, 0, 0.05f, 0.1f};

int PlaySeconds() {
    constexpr const char* Setting = "server.match_seconds";
    return Engine::Settings::Has(Setting) ? Engine::Settings::GetInt(Setting) : Constants::ROUND_PLAY_TIME;
}

/// So many casts from now on, of any match, are answered without fish, as if the fight had not begun.
bool TakeFishlessBite() {
    constexpr const char* Setting = "server.match_fishless_bites";
    const int left = Engine::Settings::Has(Setting) ? Engine::Settings::GetInt(Setting) : 0;
    if (left > 0) Engine::Settings::Set(Setting, std::to_string(left - 1));
    return left > 0;
}

std::vector<Player> CandidatesFor(Player player) {
    std::vector<Player> members = Cast::Members(player.GetWorld());
    const int level = Levels::Row(player)->Level;
    std::ranges::stable_sort(members, {}, [&](Player member) { return std::abs(Levels::Row(member)->Level - level); });
    members.erase(members.begin() + CandidateCount, members.end());
    return members;
}

}  // namespace

Match::Match(Venue venue, World& world, const std::vector<Entrant>& entrants)
    : _venue(venue),
      _stage(Matches::StageNow(world)),
      _deadline(venue.now + LongestLoading),
      _playSeconds(PlaySeconds()) {
    for (const Entrant& entrant : entrants) {
        Matches::TakeTicket({world, entrant.serial});
        AddSeat(entrant.link, {world, entrant.serial});
    }
    std::vector<Player> candidates = CandidatesFor({world, entrants.front().serial});
    while (_seats.size() < SeatCount) {
        const auto drawn = candidates.begin() + Engine::Random::Range(0, static_cast<int>(candidates.size()));
        auto opponent = std::make_unique<Opponent>(venue.links, *drawn);
        AddSeat(opponent->Link(), *drawn).opponent = std::move(opponent);
        candidates.erase(drawn);
    }
}

Match::Seat& Match::AddSeat(LinkID link, Player player) {
    const UserInfo info = Profiles::Info(player);
    const int mcIndex = info.supporter_datas.empty() ? 0 : info.supporter_datas.front().supporter_index;
    return _seats.emplace_back(link, UserNickname{player.Serial(), info.user_nickname, info.country}, mcIndex);
}

Match::Seat& Match::SeatOf(LinkID link) { return *Found(FindBy(_seats, &Seat::link, link)); }

bool Match::Seats(LinkID link) const {
    const Seat* seat = FindBy(_seats, &Seat::link, link);
    return seat && !seat->hasLeft;
}

void Match::Announce() {
    LinkIDs members;
    MatchingUserInfo players;
    for (const Seat& seat : _seats) {
        members.push_back(seat.link);
        players.nickname_datas.push_back(seat.player);
    }
    _group = _venue.links.FormGroup(members);
    _venue.tell.MatchingCompleteResponse(_group, static_cast<int>(_group), Engine::ToJson(players));
}

// What the games say

void Match::OnProfile(LinkID link, const std::string& json) {
    const float skillValue = Engine::TryFromJson<MatchUserData>(json).value_or(MatchUserData{}).skillValue;
    for (const Seat& seat : _seats) {
        if (seat.opponent) seat.opponent->Introduce(link, skillValue);
    }
}

void Match::OnLoaded(LinkID link) {
    for (const Seat& seat : _seats) {
        if (seat.opponent) seat.opponent->ReportLoaded(link, _venue.now);
    }
}

void Match::OnReady(LinkID link, const std::string& unloadedSerials) {
    if (std::exchange(SeatOf(link).isReady, true)) return;
    // A latecomer joins the running fight.
    if (_phase != Phase::Loading) return void(_venue.tell.FightingBeginResponse(link, SecondsLeft()));

    _deadline = std::min(_deadline, _venue.now + WaitAfterFirstReady);
    const std::vector<std::string> serials = Engine::Split(unloadedSerials, ',');
    for (Seat& seat : _seats) seat.isGivenUp |= std::ranges::count(serials, std::to_string(seat.player.user_sn)) > 0;
}

Bite Match::Cast(const Seat& seat, float castingValue) {
    Bite bite;
    _venue.service.Transact(
        [&](World& world) { bite = Fishing::Cast({world, seat.player.user_sn}, _stage.waters, castingValue); });
    return bite;
}

void Match::OnCast(LinkID link, int castingPoint) {
    Seat& seat = SeatOf(link);
    const bool isFishless = _phase == Phase::Loading || TakeFishlessBite();
    seat.onTheLine = isFishless ? Bite{} : Cast(seat, EntryOrLast(CastingValues, castingPoint));
    _venue.tell.FishSpwanResponse(link, Engine::ToJson(SpwanFishInfo{seat.onTheLine}));
}

void Match::OnCatchResult(LinkID link, bool isSuccess) {
    Seat& seat = SeatOf(link);
    const Bite bite = std::exchange(seat.onTheLine, {});
    // Also in the pause before the result: the games count a fish that came in at the horn.
    if (!isSuccess || bite.empty()) return;
    seat.haul.Add(bite, _stage.waters.goalFish);
    seat.landed = Engine::ToJson(SpwanFishInfo{bite});
}

bool Match::TakeLanded(LinkID link, const std::string& fish) {
    std::string& landed = SeatOf(link).landed;
    return !landed.empty() && std::exchange(landed, {}) == fish;
}

void Match::OnSkill(LinkID link) { Hinder(SeatOf(link)); }

void Match::Hinder(const Seat& by) {
    for (const Seat& seat : _seats) {
        if (seat.opponent && &seat != &by) seat.opponent->Hinder(by.mcIndex);
    }
}

void Match::OnLeft(LinkID link) {
    SeatOf(link).hasLeft = true;
    if (std::ranges::all_of(_seats, [](const Seat& seat) { return seat.opponent || seat.hasLeft; })) End();
}

// The course of the match

void Match::Update() {
    if (_phase == Phase::Fighting) return Fight();
    if (_phase == Phase::TimeUp && _venue.now >= _deadline) return End();
    if (_phase != Phase::Loading) return;

    for (const Seat& seat : _seats) {
        if (seat.opponent) seat.opponent->Update(_venue.now);
    }
    const auto isAwaited = [](const Seat& seat) {
        return !seat.opponent && !seat.isReady && !seat.isGivenUp && !seat.hasLeft;
    };
    if (_venue.now >= _deadline || std::ranges::none_of(_seats, isAwaited)) Begin();
}

int Match::SecondsLeft() const {
    if (_phase != Phase::Fighting) return 0;
    const auto left = std::chrono::ceil<std::chrono::seconds>(_deadline - _venue.now);
    return std::max(std::min(static_cast<int>(left.count()), _playSeconds), 0);
}

void Match::Begin() {
    _phase = Phase::Fighting;
    _deadline = _venue.now + Countdown + std::chrono::seconds(_playSeconds);
    _nextTimeReport = _venue.now + 1s;
    for (Seat& seat : _seats) {
        if (seat.isReady) _venue.tell.FightingBeginResponse(seat.link, _playSeconds);
        if (!seat.opponent) continue;
        const int goalFish = _stage.waters.goalFish;
        seat.opponent->BeginFight(_group,
                                  {goalFish, [this, &seat] { return Cast(seat, Engine::Random::Pick(CastingValues)); },
                                   [&seat, goalFish](const Bite& bite) { seat.haul.Add(bite, goalFish); }},
                                  _venue.now + Countdown);
    }
}

void Match::Fight() {
    for (const Seat& seat : _seats) {
        if (seat.opponent && seat.opponent->Update(_venue.now)) Hinder(seat);
    }
    if (_venue.now < _nextTimeReport) return;
    _nextTimeReport += 1s;
    _venue.tell.FightingEndTimeResponse(_group, SecondsLeft());
    if (SecondsLeft() > 0) return;
    _phase = Phase::TimeUp;
    _deadline = _venue.now + PauseBeforeResult;
}

/// By the stage's goal, with those who left behind all who stayed. Equal results share the better place, and an
/// angler without a goal fish is last whatever the others did, as the fight's own panel has it; so is everyone after.
std::vector<Quillon::FinghtingResultData> Match::Ranking() const {
    const auto standing = [&](const Seat* seat) {
        return std::pair(!seat->hasLeft, seat->haul.Score(_stage.row->GoalConditionType));
    };
    std::vector<const Seat*> order;
    for (const Seat& seat : _seats) order.push_back(&seat);
    std::ranges::stable_sort(order, std::greater(), standing);

    std::vector<Quillon::FinghtingResultData> ranking;
    const bool showsTotalLength = _stage.row->GoalConditionType == GoldBadgeRequire::GoalFishSumlength;
    const int last = static_cast<int>(order.size());
    for (int position = 0; position < last; ++position) {
        const Seat* seat = order[position];
        const bool tied = position > 0 && standing(order[position - 1]) == standing(seat);
        // Nobody passes one who is placed last: one who left stays behind one who stayed and caught nothing.
        const bool afterLast = !ranking.empty() && ranking.back().rank == last;
        const int place = seat->haul.count == 0 || afterLast ? last : tied ? ranking.back().rank : position + 1;
        ranking.push_back({.user_sn = seat->player.user_sn,
                           .user_nickname = seat->player.nick_name,
                           .country = seat->player.country,
                           .rank = place,
                           .fish_index = _stage.waters.goalFish,
                           .fish_length = showsTotalLength ? seat->haul.length : seat->haul.longest,
                           .fish_weight = seat->haul.weight,
                           .catch_count = seat->haul.count});
    }
    return ranking;
}

void Match::End() {
    _phase = Phase::Over;
    const RankInfo result{Ranking()};
    try {
        // First, so that a game which asks for its new rank on hearing the result finds it.
        _venue.service.Transact([&](World& world) { Matches::Settle(world, result.rank); });
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("A match's result could not be stored: ") + error.what());
    }
    _venue.tell.FightingEndResponse(_group, Engine::ToJson(result));
    _venue.links.ForgetGroup(_group);
}

}  // namespace Lurewick::Server
