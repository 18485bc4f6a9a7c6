// The angler panel of a match. The others fish on their own devices; this side mirrors what they report.

#include "MasterData/MatchTables.h"
#include "engine/core/Json.h"
#include "engine/core/Lists.h"
#include "fighting/anglers/AnglerControllers.h"
#include "fighting/anglers/AnglerFishingCellController.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/controls/FightingSkillViewController.h"
#include "state/match/MatchViewModel.h"
#include "state/match/RealtimeMatchController.h"

namespace Lurewick::Fighting {

/// Turns an opponent's state into what its cell shows and says.
class AnglerMatchPeerController : public AnglerControllerBase {
public:
    // The model is moved into the base call, so the subscription after it has to use Model and not
    // the parameter.
    void Init(AnglerModelPtr model, AnglerFishingController* hub, AnglerFishingCellController* cell) override {
        AnglerControllerBase::Init(std::move(model), hub, cell);
        Model->CurrentState.Subscribe(Token(), [this](AnglerState state) { ShowState(state); });
    }

    bool IsPossibleHit() const override { return Model->CurrentState.Value() == AnglerState::Fighting; }
    void UseSkill() override { CellController->skillSlide->Play(); }

    void SetFightingState(FightingState state);
    void SetSuccessFishData(const SpwanFishInfo& info);

private:
    void ShowState(AnglerState state);
};

// Folds the states that a peer reports into the fewer ones that a cell knows. The cases that
// return leave the goal fish mark alone; those that break end the fight and go on to clear it. A
// state without a case changes nothing.
void AnglerMatchPeerController::SetFightingState(FightingState state) {
    switch (state) {
        case FightingState::Ready: return Model->CurrentState.Set(AnglerState::Ready);
        case FightingState::Casting:
        case FightingState::Hooking: return Model->CurrentState.Set(AnglerState::Casting);
        case FightingState::Play: return Model->CurrentState.Set(AnglerState::Fighting);
        // Landing already counts as Success, so a Success report that follows it sets the same
        // value again.
        case FightingState::Landing:
        case FightingState::Success: Model->CurrentState.Set(AnglerState::Success); break;
        case FightingState::Failure: Model->CurrentState.Set(AnglerState::Failure); break;
        default: return;
    }
    // The mark belongs to one fight. Left on, it would carry over to the next fish.
    Model->isGoalFishForMatchRival.Set(false);
}

void AnglerMatchPeerController::ShowState(AnglerState state) {
    using Mark = AnglerFishingCellController::StateType;
    using MasterData::ScriptCategory;
    switch (state) {
        case AnglerState::Entry: return SpeakAvatarLine(ScriptCategory::EnterBattle);
        case AnglerState::Ready:
            CellController->PrintState(Mark::Preparing);
            return SpeakAvatarLine(ScriptCategory::ReadyFishing);
        case AnglerState::Casting: return;
        case AnglerState::Fighting: CellController->ShowSkillGauge(); return SpeakAvatarLine(ScriptCategory::Fishing);
        case AnglerState::Success:
            // A landed fish is not yet in the totals. The cell shows this mark until the catch
            // itself arrives and SetSuccessFishData prints the success.
            CellController->PrintState(Mark::Verifying);
            return SpeakAvatarLine(ScriptCategory::SuccessFishing);
        case AnglerState::Failure: return CellController->PrintState(Mark::Verifying);
    }
}

// Adds a reported catch to the totals without checking the species, which FishSuccessHandler has
// done before.
void AnglerMatchPeerController::SetSuccessFishData(const SpwanFishInfo& info) {
    for (const SpwanFishData& fish : info.fish_datas) {
        ++Model->GoalFishCount;
        Model->GoalFishTotalWeight += fish.fish_weight;
        Model->GoalFishTotalLength += fish.fish_length;
        // The greatest length and its weight are kept as a pair from the same fish. From 0, fish
        // of 40 length and 900 weight, then 35 and 1200, leave 40 and 900, with totals of 75 and
        // 2100. An equal length keeps the earlier weight.
        if (fish.fish_length <= Model->GoalFishMaxLength) continue;
        Model->GoalFishMaxLength = fish.fish_length;
        Model->GoalFishMaxWeight = fish.fish_weight;
    }
    CellController->PrintSuccess();
}

// Seats the opponents of a match and passes the session's reports on to their peers by serial
// number. It rolls no fish and no times for them.
class AnglerMatchFishingController : public AnglerFishingController {
    COMPONENT(AnglerMatchFishingController);

    using Peer = AnglerMatchPeerController;

    static RealtimeMatchController& Session() { return RealtimeMatchController::Instance(); }

    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnForeground(const std::string& viewName) override;

    void ListenToPeers();
    /// Null for the player and for a stranger.
    Peer* FindPeer(std::int64_t userSn) const;
    void FishSuccessHandler(std::int64_t userSn, const SpwanFishInfo& info);
    void SetBiteFishListHistory();

    Inject<MatchViewModel> _matchVm;
};

DESCRIBE(AnglerMatchFishingController, AnglerFishingController) {}

// The order matters: Init creates the models, SeatRivals gives them the controllers that FindPeer
// searches, and only then may reports come in. History read any earlier would find no peer, and
// its entries would be lost, since reading uses them up.
void AnglerMatchFishingController::OnPush(Parameters parameters) {
    AnglerFishingController::OnPush(parameters);
    const auto& opponents = _matchVm->OtherUserCompetitionModelList;
    AnglerFishingSystem.Init(_matchVm->StageInfo->GoalConditionType, _matchVm->MyUserMatchModel, opponents);
    BeginRound(_matchVm->GetConditionString(), _matchVm->TargetFishIndex);
    SeatRivals<Peer>();
    PreloadRivalSkills();
    // Serial numbers and avatars are passed as two lists matched by position, so the opponents
    // have to stay in the order in which Init seated them.
    _skillViewController->SetBeShotByRivalAvatar(RivalSerialNumbers(), Lists::Map(opponents, [](const auto& user) {
                                                     return std::make_shared<AvatarModel>(user->Avatar);
                                                 }));
    ListenToPeers();
    SetBiteFishListHistory();
}

void AnglerMatchFishingController::OnPop() {
    AnglerFishingController::OnPop();
    Session().Disconnect();
}

void AnglerMatchFishingController::OnForeground(const std::string& viewName) {
    AnglerFishingController::OnForeground(viewName);
    // Picks up catches stored since the last reading. Those read before are gone from the history,
    // so a repeated call does not count them again.
    SetBiteFishListHistory();
}

void AnglerMatchFishingController::ListenToPeers() {
    // The session is a shared instance and not owned by this panel, so the subscriptions are tied
    // to this push. If they outlived it, the next push would add a second set and a catch would be
    // counted twice.
    const Owner pushed = UntilPopped();
    RealtimeMatchController& session = Session();
    // A peer has the one skill of its main character, whatever it says it has used.
    session.SkillUseHandler.Subscribe(pushed, [this](const PeerValue& use) {
        const Peer* peer = FindPeer(use.userSn);
        if (!peer) return;
        PlaySkillSound(peer->Model->Skill->SkillType);
        UseSkillByRival(use.userSn, peer->Model->SupporterType, peer->Model->Skill);
    });
    session.SkillPointHandler.Subscribe(pushed, [this](const PeerValue& gauge) {
        // A value outside the gauge's range is pulled to the nearer end. The explicit float lets
        // clamp take arguments of different types, which it could not deduce by itself.
        if (Peer* peer = FindPeer(gauge.userSn))
            peer->Model->SkillGauge.Set(std::clamp<float>(gauge.value, 0, SkillSystem::MAX_SKILL_VALUE));
    });
    session.UserGoalFishHandler.Subscribe(pushed, [this](std::int64_t userSn) {
        // Stays set until SetFightingState sees the fight end.
        if (Peer* peer = FindPeer(userSn)) peer->Model->isGoalFishForMatchRival.Set(true);
    });
    session.FightingStateHandler.Subscribe(pushed, [this](const PeerValue& state) {
        // The number is taken as a FightingState as it stands, so both devices have to number the
        // states alike. One that matches no case there is ignored.
        if (Peer* peer = FindPeer(state.userSn)) peer->SetFightingState(static_cast<FightingState>(state.value));
    });
    session.FishSuccessHandler.Subscribe(
        pushed, [this](const PeerCatch& landed) { FishSuccessHandler(landed.userSn, landed.info); });
}

AnglerMatchPeerController* AnglerMatchFishingController::FindPeer(std::int64_t userSn) const {
    for (const auto& rival : RivalControllers) {
        // The cast relies on OnPush, which seats the rivals as Peer. Seating another controller
        // type here would make it invalid.
        if (rival->Model->SerialNumber == userSn) return static_cast<Peer*>(rival.Get());
    }
    return nullptr;
}

// Live reports and stored history both come through here and so meet the same conditions. The
// first fish stands for the whole report: if it is not the target species, none of the fish count.
void AnglerMatchFishingController::FishSuccessHandler(std::int64_t userSn, const SpwanFishInfo& info) {
    Peer* peer = FindPeer(userSn);
    // The check for an empty list has to precede front(), which is undefined without an element.
    if (!peer || info.fish_datas.empty() || info.fish_datas.front().fish_index != _matchVm->TargetFishIndex) return;
    peer->SetSuccessFishData(info);
    ChangeRank(false);
}

/// The entries are used up, so that none counts twice.
void AnglerMatchFishingController::SetBiteFishListHistory() {
    // The exchange empties the shared history before the first entry is handled, so entries added
    // from then on wait for the next reading.
    for (const auto& [userSn, json] : std::exchange(Session().BiteFishListHistory, {})) {
        // An entry that cannot be parsed is dropped, and the loop goes on with the next.
        if (const auto info = TryFromJson<SpwanFishInfo>(json)) FishSuccessHandler(userSn, *info);
    }
}

}  // namespace Lurewick::Fighting
