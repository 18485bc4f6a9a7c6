#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "screens/reward/RewardCells.h"
#include "state/RewardModel.h"
#include "state/supporter/SupporterModel.h"

namespace Engine {
class ParticleSystem;
class RecyclingList;
class ShineEffect;
class TweenAnimation;
}  // namespace Engine
namespace BaseFrame {
class AtlasImage;
class ProgressBarController;
}  // namespace BaseFrame

// The panels of which the round result popups are made.
namespace Lurewick {

class EventBonusIconController;
class PlayerViewModel;
class StatusElement;
class SupporterCellBaseController;

NAMED_ENUM(RoundRewardStatus, None, Available, Acquired);

/// A reward of an episode, with what it is for and whether it was taken.
struct RoundRewardModel : RewardModel {
    using RewardModel::RewardModel;

    Packet::StarBadgeType StarBadgeType{};
    Lurewick::RoundRewardStatus RoundRewardStatus{};
};

/// Celebrates a gold badge that was won for the first time. It is shown only meanwhile.
class RoundResultGoldenBadgeDetail : public SubViewController {
    COMPONENT(RoundResultGoldenBadgeDetail);

public:
    NESTED_ENUM(BadgeDirectionType, Start, CanSkip, EndDirection);

    Task<> DirectionAsync();

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;

private:
    void OnClickBadgeBackground();

    Ref<Button> badgeBackGroundButton;
    Ref<TweenAnimation> scaleAnimation, lightEffectTween;
    Ref<GameObject> badgeAcquireLabel;
    Ref<ShineEffect> shineEffector;
    Ref<ParticleSystem> badgeParticle;
    BadgeDirectionType _badgeDirectionType = BadgeDirectionType::Start;
};

/// The supporters who came along, and the experience of each.
class RoundResultSupporterDetail : public SubViewController {
    COMPONENT(RoundResultSupporterDetail);

public:
    void SetSupporterInfo(SupporterModelList models);
    void SetEventInfo();
    /// Starts the counters and does not wait for them.
    Task<> DirectionAsync(const std::vector<Packet::Common::SupporterExp>& exps);

private:
    std::vector<Ref<SupporterCellBaseController>> supporterCellBase;
    std::vector<Ref<Text>> supporterExpLabels;
    std::vector<Ref<EventBonusIconController>> supporterEventBonusIcons;
    SupporterModelList _supporterModels;
};

/// Counts gold and experience up. The experience reaches the player here, level by level.
class RoundResultBaseRewardDetail : public SubViewController {
    COMPONENT(RoundResultBaseRewardDetail);

public:
    void SetEventInfo();
    void SetMaxLevel();
    /// Ends after the level-up popup, if there is one.
    Task<> DirectionAsync(std::pair<int, int> goldExp);

protected:
    void OnPush(Parameters parameters) override;

private:
    void ShowLevel();
    /// Gives the number of levels gained.
    Task<int> GainExp(int exp);

    Ref<Text> goldLabel, expLabel, levelLabel;
    Ref<EventBonusIconController> goldEventBonus, expEventBonus;
    Ref<ProgressBarController> expProgressBar;
    Inject<PlayerViewModel> _playerVm;
};

class RoundResultRewardItemCellController : public RewardItemCellController {
    COMPONENT(RoundResultRewardItemCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    Ref<ParticleSystem> openParticle;
};

class RoundResultRewardItemsDetail : public SubViewController {
    COMPONENT(RoundResultRewardItemsDetail);

public:
    void SetRewardState(int count) { emptyRewardObj->SetActive(count == 0); }
    void Direction(const std::vector<RewardModel>& rewards);

protected:
    void OnPush(Parameters parameters) override;

private:
    Ref<RecyclingList> rewardItemScroll;
    Ref<GameObject> emptyRewardObj;
};

/// The player's balances, since the top bar is away during a fight.
class RoundResultCurrencyDetail : public SubViewController {
    COMPONENT(RoundResultCurrencyDetail);

protected:
    void OnPush(Parameters parameters) override;
    void OnPop() override;

private:
    std::vector<Ref<StatusElement>> statusElements;
};

class EpisodeResultCondition : public Component {
    COMPONENT(EpisodeResultCondition);

public:
    Ref<Image> IconImage;
    Ref<AtlasImage> StateImage;
    Ref<Text> ConditionText;
};

/// The selected broadcast round's badge and stars, as the player now owns them.
class RoundResultConditionDetail : public SubViewController {
    COMPONENT(RoundResultConditionDetail);

protected:
    void OnPush(Parameters parameters) override;

private:
    static constexpr Color _getTextColor = Color::Hex(0xF6C61C), _notTextColor{1, 1, 1, 0.5f};
    static constexpr const char *ClearImageName = "ListBase_Clear_h50", *FailImageName = "ListBase_Fail_h50";

    std::vector<Ref<EpisodeResultCondition>> episodeResultCondition;
};

}  // namespace Lurewick
