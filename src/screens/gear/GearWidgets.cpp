/*
 * The gear screens share these helpers for stat texts, the mission popup, a gear's special options
 * and the character who comments on it. The option list blanks what the last item left, then shows
 * either option rows or a remark, by item category. The guide loads a portrait when the character
 * changes and speaks once it has arrived; otherwise it speaks at once. Set rows are lit by
 * IsSetOptionActive, the rule that the set badge and its tooltip also use.
 */
#include "screens/gear/GearWidgets.h"

#include "MasterData/SupporterTables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TweenAnimation.h"
#include "kit/ViewKit.h"
#include "screens/gear/SetChainInfoController.h"
#include "state/ItemViewModel.h"
#include "state/mission/MissionDisplay.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

using namespace MasterData;
using LocalizeHelper::FromName;
using LocalizeHelper::FromUI;

namespace {

constexpr Color ClosedOptionColor = Color::Hex(0x9AAABB);
constexpr std::array SetItemNameKeys{"SUI000222", "SUI000223", "SUI000224"};

/// The lines are not numbered as the characters are.
int LineNumber(SupporterType mc) {
    // None throws like any other value outside the four, so a caller must first turn away gear
    // that names nobody, as Say does.
    switch (mc) {
        case SupporterType::Mc1: return 2;
        case SupporterType::Mc2: return 4;
        case SupporterType::Mc3: return 1;
        case SupporterType::Mc4: return 3;
        default: throw std::out_of_range("Only a main character can comment on gear, not " + EnumName(mc));
    }
}

}  // namespace

std::array<float, 4> StatValues(const GearStats& stats) {
    // ShowStats pairs this array with its units by index, so a change of order here must be made
    // there too.
    return {static_cast<float>(stats.AttackDamage), stats.ReelSpeed, stats.LineLength, stats.StrikeDamageRate};
}

void ShowStats(const std::vector<Ref<Text>>& texts, const GearStats& stats, const char* reelUnit) {
    const std::array units{"", reelUnit, "m", "%"};
    const auto values = StatValues(stats);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A list of fewer than four texts throws at the checked at(), which the plain index below
        // relies on. The format drops trailing zeros: 12.50 with the unit m reads 12.5m.
        texts.at(i)->SetText(Format("{0:0.##}{1}", values[i], units[i]));
        texts[i]->SetColor(Color::White());
    }
}

Task<> OfferAccidentalMission(Packet::Common::AccidentalMissionData data) {
    auto& missionVm = Resolve<MissionViewModel>();
    const MissionStatusModelPtr model = missionVm.AddAccidentalMission(data);
    // Cleared before the wait, so the data is no longer held as new while the popup is open, and
    // cleared even when no model came back.
    missionVm.SetNewAccidentalMissionData(std::nullopt);
    if (model) co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::MissionNotification, {{"model", model}});
}

DESCRIBE(GearOptionList, Component) {
    BIND(optionTypeText, remarkText, specialStatusText, specialUnitText);
    // Null on a screen without the object, hence the test before its use in SetSpecialStatus.
    BIND_OPTIONAL(noticeObj);
}

void GearOptionList::SetSpecialStatus(const ItemModelPtr& item) {
    const ItemCategory category = item->Data->Category;
    if (noticeObj) noticeObj->SetActive(category == ItemCategory::General);
    remarkText->SetText("");
    // ShowOptions fills just the rows it has options for, and ShowRemark fills none, so the
    // previous item's texts must go first.
    for (const auto* column : {&specialStatusText, &specialUnitText}) {
        for (const Ref<Text>& text : *column) text->SetText("");
    }
    switch (category) {
        case ItemCategory::General: return ShowOptions(item, true);
        case ItemCategory::Premium: return ShowOptions(item, false);
        case ItemCategory::UpgradeMaterial: return ShowRemark("SUI000534", FromUI("SUI000537"));
        case ItemCategory::Basic:
            return ShowRemark("SUI000535",
                              Format(FromUI("SUI000536"), GameModeTool::ToFishTypeString(item->Data->Type)));
        default: throw std::out_of_range(Format("Gear {0} has no category", item->ItemIndex));
    }
}

void GearOptionList::ShowOptions(const ItemModelPtr& item, bool isSet) {
    optionTypeText->SetText(FromUI(isSet ? "SUI000128" : "SUI000129"));
    const int setCount = Resolve<ItemViewModel>().GetSetChainCount(item);
    const std::vector<int>& options = item->Data->OptionIndex;
    for (int row = 0; row < std::min(std::ssize(options), std::ssize(specialStatusText)); ++row) {
        const Option* option = Option::Manager.TryGet(options[row]);
        // An index without an option leaves its row blank instead of moving the later ones up,
        // which keeps each row in step with its set label and its piece count.
        if (!option) continue;
        const std::string pieces = isSet ? FromUI(SetItemNameKeys.at(row)) + "   " : "";
        // With three pieces, rows 0 and 1 are white and row 2, which needs four, is grey. Options
        // outside a set depend on no count and stay white.
        const Color color = !isSet || IsSetOptionActive(row, setCount) ? Color::White() : ClosedOptionColor;
        specialStatusText[row]->SetText(pieces + FromName(option->OptionName));
        specialStatusText[row]->SetColor(color);
        specialUnitText.at(row)->SetText(StatusUtil::GetStringByStatusType(option->Value, option->Type));
        specialUnitText[row]->SetColor(color);
    }
}

void GearOptionList::ShowRemark(const char* titleTerm, const std::string& remark) {
    optionTypeText->SetText(FromUI(titleTerm));
    remarkText->SetText(remark);
}

DESCRIBE(GearMcGuide, Component) { BIND(mcAnchor, mcNameText, mcDialogText, dialogTween); }

void GearMcGuide::Say(const Gear* gear, Line line) {
    const SupporterType mc = gear->GradeUpLimitSupporterType;
    SetActive(mc != SupporterType::None);
    if (mc == SupporterType::None) return;
    // _portrayed changes only when a portrait arrives, so a repeated call during the first load
    // starts that load again.
    if (_portrait && _portrayed == mc) return Speak(mc, line);

    const Supporter* row = Supporter::Manager.First([&](const Supporter* row) { return row->Type == mc; });
    mcNameText->SetText(FromName(row->NameTerm));
    ResourcesLoadHelper::ReleaseSkeletonAnimation(_portrait);
    // Renewing the source ends a load still under way, so a late portrait cannot replace a newer
    // one. The callback copies the line, but TermPrefix is a bare pointer whose text must outlive
    // the load.
    ResourcesLoadHelper::InstantiateSkeletonAnimation(row->PortraitName, mcAnchor, _load.Renew(this),
                                                      [=, this](Figure* figure) {
                                                          _portrait = figure;
                                                          _portrayed = mc;
                                                          Speak(mc, line);
                                                      });
}

void GearMcGuide::Speak(SupporterType mc, const Line& line) {
    _portrait->SetAnimation(EnumName(line.Pose), true);
    // For Mc2 the number is 4, so a prefix of "HELLO_" looks up "HELLO_4".
    mcDialogText->SetText(LocalizeHelper::FromDescription(line.TermPrefix + std::to_string(LineNumber(mc))));
    AudioHelper::Play(line.VoiceOf(mc));
    dialogTween->Restart();
}

}  // namespace Lurewick
