#pragma once

#include <optional>

#include "BaseFrame/Views/ViewController.h"
#include "engine/reactive/ReactiveProperty.h"
#include "state/RewardModel.h"

namespace Engine {
class Image;
class ParticleSystem;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Lurewick {

/// One sector of the wheel, pointing up.
class RouletteCellController : public Component {
    COMPONENT(RouletteCellController);

public:
    /// `filledAmount` is its share of the circle.
    void SetCellData(float filledAmount, const RewardModel& rewardModel);
    /// Every other sector is shaded, so that they can be told apart.
    void SetShaded(bool shaded);
    void SetPickedState(std::string_view radialColorCode, std::string_view textColorCode);

protected:
    void OnDisable() override { ClearPickedState(); }

private:
    void ClearPickedState();

    Ref<Image> imageRadial, shadeRadial, itemIconImage;
    Ref<Text> itemAmountText;
    Ref<GameObject> effectObj;
    Ref<ParticleSystem> effectParticle;
};

/// A prize wheel that stops on what the server has already drawn.
///
/// Parameters: "roulette_index" (a Reward group), "reward_index" (the row won), "currency_reward" and "gear_reward"
/// (optionals, as FightingRewards holds them), "broadcast_mode".
class RouletteRewardDetailController : public SubViewController {
    COMPONENT(RouletteRewardDetailController);

public:
    /// Turns true once the prize has been shown, or a frame after the push when there is none to show.
    ReactiveProperty<bool> EndRewardSignal;

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;

private:
    static constexpr float DEGREE_360 = 360;
    static constexpr int ROTATE_COUNT = 5;
    static constexpr float ROTATE_DURATION = 3;
    static constexpr const char* PICKED_CELL_COLOR_CODE = "E01944";
    static constexpr const char* PICKED_TEXT_COLOR_CODE = "FFFF00";
    static constexpr const char* BroadcastRouletteTitleLocalKey = "SUI000278";
    static constexpr const char* CoopertaionRouletteTitleLocalKey = "SUI000543";

    void SetRewardData(int rouletteIndex);
    void CreateCells();
    void DrawRouletteArea();
    float SectorWidth() const { return DEGREE_360 / static_cast<float>(_rouletteRewardIndexes.size()); }
    std::optional<RewardModel> ReadPrize(const Parameters& parameters) const;
    void OnClickStartRoulette() { StartRoutine(Spin()); }
    Routine Spin();
    Routine Skip();

    Ref<RouletteCellController> sectorTemplate;
    Ref<TweenAnimation> pinAnimation;
    Ref<Transform> rotationRoulette;
    Ref<Button> startButton;
    /// Sector i shows reward i of the present group; those beyond it are hidden.
    std::vector<Ref<RouletteCellController>> _sectors;
    std::vector<int> _rouletteRewardIndexes;
    int _rouletteRewardIndex = 0;
    std::optional<RewardModel> _prize;
    std::string _titleLocalKey;
};

}  // namespace Lurewick
