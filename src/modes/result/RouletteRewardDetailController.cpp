/*
 * Lays out a prize wheel from one reward group and turns it to a sector that is already settled
 * when the player presses the button. A push reads the parameters, lists the group's rows, makes
 * and draws the sectors, and then looks for the prize, in that order, because the width, number
 * and place of the sectors all come from the list. With a prize the start button leads to Spin;
 * without one Skip runs by itself. Either routine, when it runs to its end, raises
 * EndRewardSignal, which the push had lowered.
 */
#include "modes/result/RouletteRewardDetailController.h"

#include "BaseFrame/Utility/Util.h"
#include "MasterData/RewardTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/render/Effects.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/ViewKit.h"

namespace Lurewick {

using MasterData::Reward;

DESCRIBE(RouletteCellController, Component) {
    BIND(imageRadial, shadeRadial, itemIconImage, itemAmountText, effectObj, effectParticle);
}

void RouletteCellController::SetCellData(float filledAmount, const RewardModel& rewardModel) {
    imageRadial->SetFillAmount(filledAmount);
    shadeRadial->SetFillAmount(filledAmount);
    // Sectors are reused from push to push, so the colour a pick left behind has to go here;
    // ClearPickedState does not touch colours.
    imageRadial->SetColor(Color::Clear());
    if (const auto icon = ItemSpriteHelper::GetRewardIconSprite(rewardModel.RewardType, rewardModel.ItemIndex))
        ResourcesLoadHelper::LoadSpriteAsync(icon->SpritePath, itemIconImage);
    itemAmountText->SetText(Format("x{0}", rewardModel.Amount));
    itemAmountText->SetColor(Color::White());
    ClearPickedState();
}

void RouletteCellController::SetShaded(bool shaded) { shadeRadial->SetActive(shaded); }

// The growth is added to the present scale, so from the 1 that ClearPickedState leaves, the icon
// and the amount end at 1.2.
void RouletteCellController::SetPickedState(std::string_view radialColorCode, std::string_view textColorCode) {
    constexpr float Growth = 0.2f, GrowSeconds = 0.5f;
    ChangeColorToHex(imageRadial, radialColorCode);
    ChangeColorToHex(itemAmountText, textColorCode);
    for (Transform* part : {itemIconImage->GetTransform(), itemAmountText->GetTransform()})
        TweenScale(part, Growth, GrowSeconds).SetRelative();
    effectObj->SetActive(true);
    effectParticle->Play();
}

void RouletteCellController::ClearPickedState() {
    // OnDisable comes here too, so nothing is touched unless all four references are there.
    if (!effectObj || !effectParticle || !itemIconImage || !itemAmountText) return;
    effectParticle->Stop();
    effectObj->SetActive(false);
    for (Transform* part : {itemIconImage->GetTransform(), itemAmountText->GetTransform()}) {
        // A tween still running would write over the scale set on the next line.
        KillTweens(part);
        part->SetLocalScale(Vector3(1));
    }
}

DESCRIBE(RouletteRewardDetailController, SubViewController) {
    BIND(sectorTemplate, pinAnimation, rotationRoulette, startButton);
}

void RouletteRewardDetailController::OnCreate() {
    SubViewController::OnCreate();
    OnClick(startButton, this, Fx::fx_btn_common, &Self::OnClickStartRoulette);
}

void RouletteRewardDetailController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _rouletteRewardIndex = parameters.GetValueOrDefault("reward_index", 0);
    _titleLocalKey = parameters.GetValueOrDefault("broadcast_mode", true) ? BroadcastRouletteTitleLocalKey
                                                                          : CoopertaionRouletteTitleLocalKey;
    // Lowered before either routine can raise it, so that the end of an earlier push is not taken
    // for the end of this one.
    EndRewardSignal.Set(false);
    SetRewardData(parameters.GetValueOrDefault("roulette_index", 0));
    CreateCells();
    DrawRouletteArea();
    _prize = ReadPrize(parameters);
    startButton->SetInteractable(_prize.has_value());
    if (!_prize) StartRoutine(Skip());
}

void RouletteRewardDetailController::OnPop() {
    SubViewController::OnPop();
    StopAllRoutines();
    // The turn is a tween of its own, so it is ended apart from the routine that waits for it.
    KillTweens(rotationRoulette);
}

void RouletteRewardDetailController::SetRewardData(int rouletteIndex) {
    _rouletteRewardIndexes.clear();
    for (const Reward* row : MasterData::TableExtension::GetItemsByGroupId(Reward::Manager, rouletteIndex))
        _rouletteRewardIndexes.push_back(row->Index);
}

void RouletteRewardDetailController::CreateCells() {
    // The pool only grows. Sectors beyond the present group stay for later and are hidden by
    // DrawRouletteArea.
    while (_sectors.size() < _rouletteRewardIndexes.size())
        _sectors.emplace_back(Clone(sectorTemplate, rotationRoulette));
}

void RouletteRewardDetailController::DrawRouletteArea() {
    SetActiveSafe(_sectors, false);
    // Spin turns relative to where the wheel stands, so a rotation left from the last spin would
    // shift the stop.
    rotationRoulette->SetLocalRotation(NoRotation);
    for (int i = 0; i < std::ssize(_rouletteRewardIndexes); ++i) {
        const Reward* row = Reward::Manager.GetItemByIndex(_rouletteRewardIndexes[i]);
        RouletteCellController& sector = *_sectors[i];
        sector.SetActive(true);
        // With 8 rewards a sector is 45 degrees wide and fills 0.125 of the circle.
        sector.SetCellData(SectorWidth() / DEGREE_360, {row->ItemIndex, row->Min, row->Type});
        sector.SetShaded(i % 2 == 1);
        sector.GetTransform()->SetLocalEulerAngles({0, 0, -SectorWidth() * static_cast<float>(i)});
    }
}

/// Nothing when the wheel has no sector for it, or the server did not say what it paid.
std::optional<RewardModel> RouletteRewardDetailController::ReadPrize(const Parameters& parameters) const {
    using namespace Packet::Common;
    // A prize must have a sector to stop on. Spin relies on this when it looks up the place
    // without checking for a miss.
    if (std::ranges::count(_rouletteRewardIndexes, _rouletteRewardIndex) == 0) return {};
    const Reward* row = Reward::Manager.GetItemByIndex(_rouletteRewardIndex);
    // A consumable is known from its row alone, so it counts as a prize even when both optionals
    // are empty.
    if (row->Type == MasterData::RewardType::Consumable) return RewardModel(row->ItemIndex, 1, row->Type);
    if (const auto currency = parameters.GetValue<std::optional<RewardCurrencyData>>("currency_reward"))
        return RewardModel(*currency);
    if (const auto gear = parameters.GetValue<std::optional<RewardGearData>>("gear_reward")) return RewardModel(*gear);
    return {};
}

Routine RouletteRewardDetailController::Spin() {
    pinAnimation->DORestartAll();
    // A second press would start another Spin on the same wheel.
    startButton->SetInteractable(false);
    const auto place = std::ranges::find(_rouletteRewardIndexes, _rouletteRewardIndex) - _rouletteRewardIndexes.begin();
    // Sector i was drawn at minus i widths, so turning forward by the same angle brings it to the
    // top. With 8 sectors and place 3 the middle is 360 + 135 = 495, and the angle falls between
    // 472.5 and 517.5.
    const float middle = DEGREE_360 + SectorWidth() * static_cast<float>(place);
    const float angle = Util::RandomRange(middle - SectorWidth() / 2, middle + SectorWidth() / 2);

    AudioHelper::Play(Fx::fx_ui_count);
    // Five turns are added to the one already in the angle: 495 becomes 2295, which is six full
    // turns and 135 degrees.
    const Vector3 turn{0, 0, angle + ROTATE_COUNT * DEGREE_360};
    co_await TweenLocalRotation(rotationRoulette, turn, ROTATE_DURATION).SetRelative().Wait();
    AudioHelper::Stop(Fx::fx_ui_count);
    AudioHelper::Play(Fx::fx_ui_good01);
    _sectors[place]->SetPickedState(PICKED_CELL_COLOR_CODE, PICKED_TEXT_COLOR_CODE);

    co_await Delay(1);
    co_await FlowNavigationHelper::WaitForHidePushPopup(
        Popup::ReceiveReward,
        {{"title", LocalizeHelper::FromUI(_titleLocalKey)}, {"reward_list", std::vector{*_prize}}});
    EndRewardSignal.Set(true);
}

Routine RouletteRewardDetailController::Skip() {
    // Without this wait the signal could turn while OnPush is still running, before the caller has
    // begun to wait for it.
    co_await NextFrame();
    EndRewardSignal.Set(true);
}

}  // namespace Lurewick
