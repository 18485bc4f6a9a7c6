/*
 * Fills and animates the panels that show how a round went: the badge, the supporters, gold and
 * experience, items, balances and conditions. Most panels set their starting look when pushed, and
 * those with a direction method play only when the popup calls it. The supporter panel needs its
 * models first, since both its bonus icons and its counters go by them. The experience panel does
 * more than display: while its bar fills, it also adds the experience to the player's view model,
 * and the level, the bar and the level-up popup follow from that.
 */
#include "modes/result/RoundResultDetails.h"

#include "BaseFrame/UI/Bars.h"
#include "BaseFrame/UI/Images.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/render/Effects.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ViewKit.h"
#include "screens/event/EventBonusIconController.h"
#include "screens/hud/StatusBarController.h"
#include "screens/supporter/SupporterCells.h"
#include "state/PlayerViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"

namespace Lurewick {
namespace {

using MasterData::HomeEventType;

/// The places of the factors in the value of the episode-reward event.
constexpr int GoldBonus = 0, ExpBonus = 1, SupporterBonus = 2;
// The pause between starting the experience counter and moving the bar.
constexpr float CountSeconds = 0.5f;

}  // namespace

DESCRIBE(RoundResultGoldenBadgeDetail, SubViewController) {
    BIND(badgeBackGroundButton, scaleAnimation, lightEffectTween, badgeAcquireLabel, shineEffector, badgeParticle);
}

void RoundResultGoldenBadgeDetail::OnCreate() {
    SubViewController::OnCreate();
    badgeBackGroundButton->OnClick.Subscribe(this, [this] { OnClickBadgeBackground(); });
}

void RoundResultGoldenBadgeDetail::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    badgeParticle->Stop();
    shineEffector->SetOffset(-1);
    shineEffector->SetAutoPlay(false);
    badgeAcquireLabel->SetActive(false);
    lightEffectTween->DORewindAll();
    // Clicks do nothing in this state, so the opening animation cannot be skipped.
    _badgeDirectionType = BadgeDirectionType::Start;
}

// Runs through three states: Start while the badge scales in, CanSkip while a click may end it,
// and EndDirection, which the click or the timer sets. Without a first badge it returns before the
// panel is pushed.
Task<> RoundResultGoldenBadgeDetail::DirectionAsync() {
    constexpr float LongestSeconds = 3;
    if (!Resolve<EpisodeViewModel>().Analytics.FirstTime.HasBadge) co_return;
    PushAndShow();
    // The time counts from the start of the showing, scaling included, so the celebration ends
    // even if nobody clicks.
    Timer::After(LongestSeconds, UntilHid(), [this] { _badgeDirectionType = BadgeDirectionType::EndDirection; });
    AudioHelper::Play(Voice::voice_narrator_badge);
    scaleAnimation->DORestartAll();
    co_await Delay(scaleAnimation->duration, LifeToken());

    // The timer may have fired during the scaling. Setting CanSkip regardless would undo its
    // EndDirection, and only a click could then end the wait below.
    if (_badgeDirectionType == BadgeDirectionType::Start) _badgeDirectionType = BadgeDirectionType::CanSkip;
    badgeAcquireLabel->SetActive(true);
    lightEffectTween->DORestartAll();
    badgeParticle->Play();
    shineEffector->SetAutoPlay(true);
    co_await WaitUntil([this] { return _badgeDirectionType == BadgeDirectionType::EndDirection; }, LifeToken());
    badgeParticle->Stop();
    Hide();
}

void RoundResultGoldenBadgeDetail::OnClickBadgeBackground() {
    if (_badgeDirectionType == BadgeDirectionType::CanSkip) _badgeDirectionType = BadgeDirectionType::EndDirection;
}

DESCRIBE(RoundResultSupporterDetail, SubViewController) {
    BIND(supporterCellBase, supporterExpLabels, supporterEventBonusIcons);
}

void RoundResultSupporterDetail::SetSupporterInfo(SupporterModelList models) {
    _supporterModels = std::move(models);
    for (const auto& label : supporterExpLabels) label->SetText("+0");
    for (std::size_t i = 0; i < supporterCellBase.size(); ++i) {
        // Each slot is emptied before it is filled, so one beyond the list does not keep the
        // supporter of an earlier round.
        supporterCellBase[i]->SetEmptyState(SupporterSlotState::Empty);
        if (i < _supporterModels.size()) supporterCellBase[i]->SetForceInputSupporterData(_supporterModels[i]);
    }
    // SetEventInfo turns on the icons that apply, so it has to come after this method.
    SetActiveSafe(supporterEventBonusIcons, false);
}

void RoundResultSupporterDetail::SetEventInfo() {
    // The models stand for the seats: a seat with no supporter earns no bonus, so it shows none.
    for (std::size_t i = 0; i < std::min(supporterEventBonusIcons.size(), _supporterModels.size()); ++i) {
        if (!_supporterModels[i]->LevelData) continue;
        supporterEventBonusIcons[i]->SetActive(true);
        supporterEventBonusIcons[i]->SetBonusObj(HomeEventType::EpisodeReward, SupporterBonus);
    }
}

Task<> RoundResultSupporterDetail::DirectionAsync(const std::vector<Packet::Common::SupporterExp>& exps) {
    // Besides skipping needless work, this keeps the call to front() below valid.
    if (exps.empty()) return {};
    // By supporter, not by place: an empty slot may lie between two that are taken.
    for (std::size_t i = 0; i < std::min(supporterExpLabels.size(), _supporterModels.size()); ++i) {
        if (!_supporterModels[i]->LevelData) continue;
        // With entries for supporters 7 and 9, supporter 9 gets its own amount even from the third
        // seat. A supporter without an entry shows the amount of the first one.
        const auto own =
            std::ranges::find(exps, _supporterModels[i]->Index, &Packet::Common::SupporterExp::supporter_index);
        PlayNumberAnimation(supporterExpLabels[i], 0, (own != exps.end() ? *own : exps.front()).supporter_exp,
                            "+{0:N0}");
    }
    return {};
}

DESCRIBE(RoundResultBaseRewardDetail, SubViewController) {
    BIND(goldLabel, goldEventBonus, expLabel, levelLabel, expProgressBar, expEventBonus);
}

void RoundResultBaseRewardDetail::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    goldLabel->SetText("0");
    expLabel->SetText("0");
    ShowLevel();
}

// Reads everything from the view model, so it serves both for the push and after each level
// gained.
void RoundResultBaseRewardDetail::ShowLevel() {
    levelLabel->SetText(Format("Lv {0}", _playerVm->Level().Value()));
    if (_playerVm->IsMaxLevel()) return SetMaxLevel();
    expProgressBar->SetInitializedValue(FormatterType::Percent, static_cast<float>(_playerVm->MaxExp().Value()),
                                        static_cast<float>(_playerVm->Exp().Value()));
}

void RoundResultBaseRewardDetail::SetMaxLevel() {
    // A bar of 1 out of 1 is full; there is no next level to measure against.
    expProgressBar->SetInitializedValue(FormatterType::Custom, 1, 1, "MAX");
}

void RoundResultBaseRewardDetail::SetEventInfo() {
    goldEventBonus->SetBonusObj(HomeEventType::EpisodeReward, GoldBonus);
    expEventBonus->SetBonusObj(HomeEventType::EpisodeReward, ExpBonus);
}

Task<> RoundResultBaseRewardDetail::DirectionAsync(std::pair<int, int> goldExp) {
    const auto [gold, exp] = goldExp;
    PlayNumberAnimation(goldLabel, 0, gold);
    // At the highest level only the gold counts up. The experience label stays at 0 and nothing is
    // added to the player.
    if (_playerVm->IsMaxLevel()) co_return;
    PlayNumberAnimation(expLabel, 0, exp);
    if (exp <= 0) co_return;
    co_await Delay(CountSeconds, LifeToken());

    // Read before GainExp raises it, so the popup receives the level the player had before the
    // gain.
    const int level = _playerVm->Level().Value();
    if (const int amount = co_await GainExp(exp); amount > 0)
        co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::LevelUp, {{"level", level}, {"amount", amount}});
}

// Each turn of the loop covers at most one level. It ends when nothing is left, when the highest
// level is reached, or when IncreaseExp returns false; what remains at the highest level is not
// given.
Task<int> RoundResultBaseRewardDetail::GainExp(int exp) {
    int levels = 0;
    for (int64_t left = exp; left > 0 && !_playerVm->IsMaxLevel();) {
        // Taken before IncreaseExp, which may change both numbers. With 80 of 100 and 50 to give,
        // 20 are needed, and if the level rises 30 go into the next turn.
        const int64_t needed = _playerVm->MaxExp().Value() - _playerVm->Exp().Value();
        // The bar moves first, while the view model still holds the old level, and ShowLevel then
        // sets it up for the new one.
        co_await expProgressBar->IncreaseProduction(static_cast<float>(left));
        if (!_playerVm->IncreaseExp(left)) break;
        ++levels;
        left -= needed;
        ShowLevel();
        co_await NextFrame(LifeToken());
    }
    co_return levels;
}

DESCRIBE(RoundResultRewardItemCellController, RewardItemCellController) { BIND(openParticle); }

void RoundResultRewardItemCellController::SetupCell(int index, const std::any& content) {
    RewardItemCellController::SetupCell(index, content);
    openParticle->Play();
}

DESCRIBE(RoundResultRewardItemsDetail, SubViewController) { BIND(rewardItemScroll, emptyRewardObj); }

void RoundResultRewardItemsDetail::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    // Clears the cells of an earlier round, which would otherwise show until Direction is called.
    rewardItemScroll->Show(std::vector<RewardModel>());
}

void RoundResultRewardItemsDetail::Direction(const std::vector<RewardModel>& rewards) {
    // Set again from the list that is really shown, so the empty notice and the list agree.
    SetRewardState(static_cast<int>(rewards.size()));
    rewardItemScroll->Show(rewards);
}

DESCRIBE(RoundResultCurrencyDetail, SubViewController) { BIND(statusElements); }

void RoundResultCurrencyDetail::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    using enum MasterData::CurrencyType;
    constexpr std::array Shown{WhitePearl, BlackPearl, Energy, Gold};
    // The elements are matched by place, so the panel needs at least four of them; at() throws if
    // there are fewer.
    for (std::size_t i = 0; i < Shown.size(); ++i) statusElements.at(i)->SetUp(Shown[i]);
}

void RoundResultCurrencyDetail::OnPop() {
    SubViewController::OnPop();
    for (const auto& element : statusElements) element->DeactiveSubscribe();
}

DESCRIBE(EpisodeResultCondition, Component) { BIND(IconImage, StateImage, ConditionText); }

DESCRIBE(RoundResultConditionDetail, SubViewController) { BIND(episodeResultCondition); }

void RoundResultConditionDetail::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    // A round must have been selected before the push, as the model is used without a check.
    const auto& episodeVm = Resolve<EpisodeViewModel>();
    const std::vector<bool> reached = episodeVm.SelectedRoundModel->MissionStates();
    const std::vector<std::string> texts = episodeVm.RoundMissionString();
    // The shortest of the three lists sets the limit; rows beyond it keep the look they had.
    for (std::size_t i = 0; i < std::min({reached.size(), texts.size(), episodeResultCondition.size()}); ++i) {
        const EpisodeResultCondition& row = *episodeResultCondition[i];
        // An unreached condition leaves its icon a dark silhouette.
        row.IconImage->SetColor(reached[i] ? Color::White() : Color::Black());
        row.StateImage->SetSpriteName(reached[i] ? ClearImageName : FailImageName);
        row.ConditionText->SetText(texts[i]);
        row.ConditionText->SetColor(reached[i] ? _getTextColor : _notTextColor);
    }
}

}  // namespace Lurewick
