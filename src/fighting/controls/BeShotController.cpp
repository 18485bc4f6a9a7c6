/*
 * Shows the rivals hit by a skill one at a time, each with its reaction. SetRivalMcs or
 * SetRivalAvatars first stores the known rivals with their figures and lines; Play then stacks
 * those that were hit, and the animation's own events step through the stack and finally hide the
 * view.
 */
#include "fighting/controls/BeShotController.h"

#include "BaseFrame/Utility/Util.h"
#include "MasterData/RivalTables.h"
#include "fighting/controls/ControlKit.h"
#include "state/avatar/AvatarImageController.h"
#include "state/avatar/AvatarModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::AiActivation;

constexpr const char* SurprisedSuffix = "_1";
constexpr float NarratorPercent = 30;
constexpr float NarratorDelay = 2;

// Draws one of the lines with ActiveSubProb as its weight. The weights are in the order of the
// lines, so the drawn index fits both. A type without lines gets an empty comment.
std::string ReactionLineOf(MasterData::SupporterType type) {
    const auto lines = MasterData::TableExtension::GetItemsBySupporterCondition(
        AiActivation::Manager, type, MasterData::ActiveCondition::BeAttacked);
    if (lines.empty()) return {};
    std::vector<float> weights;
    for (const AiActivation* line : lines) weights.push_back(line->ActiveSubProb);
    return LocalizeHelper::FromAnglerDialogue(std::to_string(lines[Util::RandomPercentageList(weights)]->TextNumber));
}

// One and two rivals have their own recording; any other count shares the third.
void Narrate(std::size_t rivalCount) {
    const Fx line = rivalCount == 1   ? Fx::fx_narrator_attack01
                    : rivalCount == 2 ? Fx::fx_narrator_attack02
                                      : Fx::fx_narrator_attack03;
    if (!AudioHelper::CheckPlayingOtherFxNarrator(line)) AudioHelper::Play(line);
}

}  // namespace

DESCRIBE(BeShotController, Component) {
    BIND(animator, mcGroupObject, avatarGroupObject, mcObjects, mcExpressions, commentLabel);
    BIND_OPTIONAL(avatarImageControllers);
    HANDLERS(OnAnimationEvent);
}

void BeShotController::SetRivalMcs(const SerialNumbers& serialNumbers) {
    if (serialNumbers.empty()) return;
    _originalBeShotList.clear();
    mcGroupObject->SetActive(true);
    avatarGroupObject->SetActive(false);
    SetActiveSafe(mcObjects, false);
    for (const std::int64_t serial : serialNumbers) {
        const auto type = static_cast<MasterData::SupporterType>(serial);
        // The serial number is the type's number, counted from 1, while the figures count from 0:
        // serial 1 takes figure 0. A number without a figure makes at() throw.
        const Ref<Image> figure = mcObjects.at(serial - 1);
        const std::string& portrait = Resolve<SupporterViewModel>().GetModelBySupporterType(type)->PortraitName;
        ResourcesLoadHelper::LoadNpcPortraitAsync(portrait, figure);
        ResourcesLoadHelper::LoadNpcPortraitAsync(portrait + SurprisedSuffix, mcExpressions.at(serial - 1));
        // The reaction is drawn once here, so a rival repeats the same line at each hit until the
        // rivals are set again.
        _originalBeShotList.push_back({serial, figure->GetGameObject(), ReactionLineOf(type)});
    }
}

// Avatars and figures are matched to the serial numbers by position, so there must be at least as
// many of each.
void BeShotController::SetRivalAvatars(const SerialNumbers& serialNumbers, const Avatars& avatars) {
    if (serialNumbers.empty()) return;
    _originalBeShotList.clear();
    mcGroupObject->SetActive(false);
    avatarGroupObject->SetActive(true);
    SetActiveSafe(avatarImageControllers, false);
    for (std::size_t rival = 0; rival < serialNumbers.size(); ++rival) {
        const auto& figure = avatarImageControllers.at(rival);
        figure->Setup(*avatars.at(rival));
        _originalBeShotList.push_back({serialNumbers[rival], figure->GetGameObject(),
                                       avatars[rival]->GetScript(MasterData::ScriptCategory::AttackedSkill)});
    }
}

void BeShotController::Play(const SerialNumbers& rivals) {
    _beShotStack.clear();
    for (const std::int64_t serial : rivals) {
        const auto known = std::ranges::find(_originalBeShotList, serial, &BeShotDesc::SerialNumber);
        // Serial numbers that were never set up are passed over; if none is left, nothing is
        // shown.
        if (known != _originalBeShotList.end()) _beShotStack.push_back(*known);
    }
    if (_beShotStack.empty()) return;
    // Switching off first restarts a view that is still showing an earlier hit.
    SetActive(false);
    SetActive(true);
    SelectNext();
    if (Util::RandomPercentage(NarratorPercent)) {
        // The count is captured by value, because the timer fires after the list passed in may be
        // gone.
        Timer::After(NarratorDelay, this, [count = rivals.size()] { Narrate(count); });
    }
}

// Needs a stack that is not empty. It takes from the back, so rivals given as 1, 2, 3 appear as 3,
// 2, 1.
void BeShotController::SelectNext() {
    const BeShotDesc next = _beShotStack.back();
    _beShotStack.pop_back();
    for (const BeShotDesc& rival : _originalBeShotList) rival.Object->SetActive(rival.Object == next.Object);
    commentLabel->SetText(next.Comment);
}

// With two rivals, Play shows one, the first "play" event shows the other, the second starts the
// closing animation, and "end" hides the view.
void BeShotController::OnAnimationEvent(std::string key) {
    if (key == "end") return SetActive(false);
    if (key != "play") return;
    _beShotStack.empty() ? animator->Play("End") : SelectNext();
}

}  // namespace Lurewick::Fighting
