/*
 * Compares the player's skill value and selected rod with what a round asks for, colours both
 * results by verdict, and returns the single alert that WarningText turns into a message.
 */
#include "modes/ReadyFitnessDetail.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/FishTables.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "state/ItemViewModel.h"
#include "state/StatusViewModel.h"

namespace Lurewick {
namespace {

std::string Verdict(const std::string& text, bool isGood) {
    return AddTag(text, "color",
                  isGood ? ColorHelper::EasySkillValueColorCode : ColorHelper::DifficultySkillValueColorCode);
}

}  // namespace

DESCRIBE(ReadyFitnessDetail, Component) {
    BIND(featureText, skillValueLabel, sameFishTypeObj, differentFishTypeObj, easySkillValueObj,
         difficultSkillValueObj);
}

ReadyPageAlertState ReadyFitnessDetail::Show(int goalFishIndex, int requiredSkillValue) {
    const float own = Resolve<StatusViewModel>().UserStatusModel.SkillValue;
    const auto required = static_cast<float>(requiredSkillValue);
    // Meeting the requirement exactly is enough: 500 against 500 counts as easy, 499 does not.
    const bool isEasy = own >= required;
    skillValueLabel->SetText(StatusUtil::ToSkillValueString(required) +
                             Verdict(" (" + StatusUtil::ToSkillValueString(own) + ")", isEasy));
    easySkillValueObj->SetActive(isEasy);
    difficultSkillValueObj->SetActive(!isEasy);

    const MasterData::FishType type = MasterData::Fish::Manager.GetItemByIndex(goalFishIndex)->Type;
    const ItemModelPtr rod = Resolve<ItemViewModel>().SelectedEquipment.Value();
    // With no gear selected the rod is null, which counts as unsuitable; testing it first keeps
    // the type from being read through a null pointer.
    const bool suits = rod && rod->Data->Type == type;
    featureText->SetText(Verdict(GameModeTool::ToFishTypeString(type), suits));
    sameFishTypeObj->SetActive(suits);
    differentFishTypeObj->SetActive(!suits);

    // All the markers are set by now, so a player who lacks both sees both on the page although
    // only the rod is returned.
    if (!suits) return ReadyPageAlertState::DifferentFishType;
    return isEasy ? ReadyPageAlertState::None : ReadyPageAlertState::NotEnoughSkillValue;
}

std::string ReadyFitnessDetail::WarningText(ReadyPageAlertState alert) {
    // Must come first, since the choice below treats whatever is not DifferentFishType as too
    // little skill.
    if (alert == ReadyPageAlertState::None) return {};
    return LocalizeHelper::FromUI(alert == ReadyPageAlertState::DifferentFishType
                                      ? DifferentEquippedFishTypeGearStringKey
                                      : NotEnoughSkillValueStringKey);
}

}  // namespace Lurewick
