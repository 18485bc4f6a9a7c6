/*
 * Plays one seat of a match as a timed state machine that speaks to the games as a peer would.
 * Before the fight it answers profiles and loading reports; BeginFight then starts a cycle from
 * readying through casting, hooking and reeling to a landed or lost fish. Update drives it all,
 * and every change of state goes through Enter, which sets the next due time and tells the group.
 * What _say sends comes back through SendByRpcProxy and leaves by the LinkServer's relay under
 * this opponent's own link.
 */
#include "server/battle/Opponent.h"

#include "MasterData/FishTables.h"
#include "MasterData/SupporterTables.h"
#include "server/rules/Avatars.h"
#include "server/rules/Chance.h"
#include "server/rules/Levels.h"
#include "server/rules/Matches.h"
#include "server/rules/Profiles.h"

namespace Lurewick::Server {
namespace {

namespace Random = Engine::Random;

constexpr float HookingRate = 9000;
constexpr float LandingRate = 7500;
// Reel adds at most 8 a second, so filling takes at least 25 seconds of reeling. The gauge carries
// over from one fish to the next.
constexpr int FullGauge = 200;
/// A player learns what is on the line at the end of the first strike, about this many seconds in.
constexpr int GoalFishKnownAfter = 6;
constexpr float WeakestSkillValue = 500;
constexpr float StrongestSkillValue = 100'000;

Milliseconds Between(float leastSeconds, float mostSeconds) {
    return Milliseconds(static_cast<int>(1000 * Random::Range(leastSeconds, mostSeconds)));
}

// Null when either the supporter or its skill is not in the tables; both callers check.
const Skill* SkillOf(int mcIndex) {
    const Supporter* mc = Supporter::Manager.TryGet(mcIndex);
    return mc ? Skill::Manager.TryGet(mc->SkillIndex) : nullptr;
}

}  // namespace

Opponent::Opponent(LinkServer& links, Player member) : _links(links) {
    const UserInfo info = Profiles::Info(member);
    const Matches::Standing standing = Matches::StandingOf(member);
    _profile = {.userSn = member.Serial(),
                .nickName = info.user_nickname,
                .country = info.country,
                .level = Levels::Row(member)->Level,
                .mcIndex = info.supporter_datas.at(0).supporter_index,
                .hostMemberId = static_cast<int>(links.NewLinkID()),
                .rank = standing.rank,
                .rankPoint = standing.points,
                .winCount = standing.wins,
                .winRate = static_cast<float>(standing.wins) / static_cast<float>(std::max(standing.plays, 1)),
                .isConnected = true,
                .avatarPartsList = Avatars::Parts(member),
                .avatarScriptList = Avatars::Lines(member)};
    RtHostCore::BindProxy(_say);
}

void Opponent::Introduce(LinkID player, float playersSkillValue) {
    // Zero means not yet set. The clamp keeps the result above zero, so later players get the same
    // value: a first player with 200 counts as 500, which gives 425 to 575.
    if (_profile.skillValue == 0) {
        _profile.skillValue = std::round(std::clamp(playersSkillValue, WeakestSkillValue, StrongestSkillValue) *
                                         Random::Range(0.85f, 1.15f));
    }
    _say.AddUserData(player, Engine::ToJson(_profile));
}

void Opponent::ReportLoaded(LinkID player, Milliseconds now) {
    // A repeated report does not postpone an answer that is still waiting.
    _loadedReports.try_emplace(player, now + Between(0.2f, 1.5f));
}

void Opponent::BeginFight(LinkID group, Waters waters, Milliseconds firstCast) {
    _group = group;
    _waters = std::move(waters);
    // Must precede Enter, which adds to it: until now it holds the largest time there is, which
    // also keeps Update from taking any step while the games load.
    _nextStep = firstCast;
    Enter(State::Entry, 0, 0.5f);
}

void Opponent::Hinder(int mcIndex) {
    if (const Skill* skill = SkillOf(mcIndex); skill && _state == State::Play) _secondsToReel += skill->AiApplyValue;
}

bool Opponent::Update(Milliseconds now) {
    // An answer stays in the map, to be tried again at the next Update, unless SetLoaded gives
    // true.
    std::erase_if(_loadedReports, [&](const auto& report) {
        return report.second <= now && _say.SetLoaded(report.first, _profile.userSn);
    });
    if (now < _nextStep) return false;
    // With 14.2 seconds to reel, counts 0 to 14 pass, so Reel runs 15 times. Hinder raises the
    // limit, even during the last second.
    if (_state == State::Play && static_cast<float>(_secondsReeled) < _secondsToReel) return Reel();
    TakeNextStep();
    return false;
}

void Opponent::Enter(State state, float leastSeconds, float mostSeconds) {
    _state = state;
    // Counted from the last due time, not from the clock, so late Updates do not stretch the
    // fight.
    _nextStep += Between(leastSeconds, mostSeconds);
    _say.SetFightingState(_group, _profile.userSn, static_cast<int>(state));
}

void Opponent::TakeNextStep() {
    switch (_state) {
        case State::Entry:
        case State::Success:
        case State::Failure: return Enter(State::Ready, 1.5f, 3.5f);
        case State::Ready: return Enter(State::Casting, 2.5f, 3.5f);
        case State::Casting: return Enter(State::Hooking, 2, 5);
        case State::Hooking:
            if (!Chance::Hits(HookingRate)) return Enter(State::Failure, 3, 4);
            // The fish is settled here, before the fight with it, but reaches the haul only
            // through land.
            _bite = _waters.cast();
            _secondsReeled = 0;
            _secondsToReel = Random::Range(14.0f, 26.0f);
            return Enter(State::Play, 1, 1);
        case State::Play:
            if (!Chance::Hits(LandingRate)) return Enter(State::Failure, 3, 5);
            Enter(State::Landing, 3, 4);
            _waters.land(_bite);
            _say.SetSuccessFishData(_group, _profile.userSn, Engine::ToJson(SpwanFishInfo{_bite}));
            return;
        case State::Landing: return Enter(State::Success, 3, 6);
    }
}

/// One second of the fight with a fish.
bool Opponent::Reel() {
    _nextStep += std::chrono::seconds(1);
    // Equality makes this happen once a bite; only the first fish is compared.
    if (++_secondsReeled == GoalFishKnownAfter && _bite.front().fish_index == _waters.goalFish)
        _say.SetGoalFish(_group, _profile.userSn);

    const Skill* skill = SkillOf(_profile.mcIndex);
    // A gauge that fills, say 196 + 7 cut to 200, is shown full for one second; the next one
    // spends it and shows 0. The cut makes the equality test reliable.
    const bool usesSkill = skill && _gauge == FullGauge;
    if (usesSkill) _say.SetUseSkill(_group, _profile.userSn, Engine::ToInt(skill->SkillType));
    _gauge = usesSkill ? 0 : std::min(_gauge + Chance::Between(3, 8), FullGauge);
    _say.SetSkillPoint(_group, _profile.userSn, _gauge);
    return usesSkill;
}

bool Opponent::SendByRpcProxy(const LinkServer::Segments& data, Zentrel::Realtime::RtSendOptions,
                              const LinkIDs& sendTo) {
    // Relay reaches only those who share a group with this link, so the match's group must exist
    // before anything is said.
    _links.Relay(Link(), sendTo, data);
    return true;
}

void Opponent::ExpandSendToList(const LinkIDs& input, LinkIDs& output) const { _links.ExpandSendToList(input, output); }

}  // namespace Lurewick::Server
