#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/inject/Inject.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "state/broadcast/EpisodeModels.h"

namespace Engine {
class Button;
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine
namespace BaseFrame {
class ProgressBarController;
}

// An episode's rewards for its gold badges and its stars, on the broadcast page.
namespace Lurewick {

class EpisodeViewModel;
class PressureTypeTooltip;

NAMED_ENUM(RoundRewardState, None, Rewardable, Received);

/// Published after each attempt to claim one of the episode's rewards.
struct RewardMsg {
    BroadcastEpisodeModelPtr EpisodeRoundModel;
};

/// A reward's tile: dim until it is earned, beckoning until it is taken, and ticked from then on.
class BroadcastRewardTile : public Component {
    COMPONENT(BroadcastRewardTile);

public:
    /// Its tooltip explains that row of the table.
    void Show(const RewardModel& reward, RoundRewardState state, bool allReceived, MasterData::TableName table,
              int index);

    /// A click that leaves room for the reward.
    Signal Claimed;

protected:
    void OnCreate() override;

private:
    Ref<Button> rewardButton;
    Ref<TweenAnimation> claimableTween;
    Ref<Image> rewardImage;
    Ref<Text> rewardAmountLabel;
    Ref<GameObject> receivedObj, claimableObj;
    Ref<PressureTypeTooltip> tooltip;
    bool _isGear = false;
};

class BroadcastRewardBaseController : public Component {
    COMPONENT(BroadcastRewardBaseController);

public:
    virtual void SetRewardData(int episodeIndex) = 0;

protected:
    /// Claims it, presents it and any supporter that it brings, and then shows the panel anew.
    Task<bool> ProcessGetReward(int index, BroadcastEpisodeModelPtr episodeModel, Packet::StarBadgeType starBadgeType,
                                RewardModel rewardModel);

    Inject<EpisodeViewModel> EpisodeVm;
    int _episodeIndex = 0;
};

class BroadcastGoldBadgeRewardDetailController : public BroadcastRewardBaseController {
    COMPONENT(BroadcastGoldBadgeRewardDetailController);

public:
    void SetRewardData(int episodeIndex) override;

protected:
    void OnCreate() override;

private:
    void ClickGetRewardButton();

    Ref<BroadcastRewardTile> rewardTile;
    Ref<Text> progressLabel;
    std::vector<Ref<GameObject>> getRewardObjs;
    const MasterData::GoldBadgeReward* _goldBadgeRewardRow = nullptr;
};

class BroadcastStarRewardCell : public Component {
    COMPONENT(BroadcastStarRewardCell);

public:
    void SetRewardData(const MasterData::StarReward* row, bool receiveReward, const BroadcastEpisodeModel& episode);

protected:
    void OnCreate() override;

private:
    Ref<BroadcastRewardTile> rewardTile;
    Ref<Text> rewardValueLabel;
    const MasterData::StarReward* _starRewardRow = nullptr;
};

class BroadcastStarRewardDetailController : public BroadcastRewardBaseController {
    COMPONENT(BroadcastStarRewardDetailController);

public:
    /// Published by a cell.
    struct GetRewardMsg {
        int RewardIndex = 0;
        RewardModel Reward;
    };

    void SetRewardData(int episodeIndex) override;

protected:
    void OnCreate() override;

private:
    std::vector<Ref<BroadcastStarRewardCell>> broadcastStarRewardCells;
    Ref<ProgressBarController> progressBar;
};

}  // namespace Lurewick
