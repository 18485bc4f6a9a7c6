/*
 * Lists the current alarms in a tooltip and takes the player to the place that a clicked one
 * belongs to. SetTooltipData sizes and fills the list; each cell keeps its alarm type and looks up
 * the destination on a click. Cell and tooltip are joined only by a message: the cell publishes
 * NoticeTooltipMsg after the click, and the tooltip, subscribed while enabled, hides itself.
 */
#include "screens/hud/NoticeTooltip.h"

#include "BaseFrame/UI/Images.h"
#include "MasterData/HomeTables.h"
#include "MasterData/TextTables.h"
#include "kit/ShopTabCategory.h"
#include "kit/ViewKit.h"
#include "screens/home/ShortcutService.h"

namespace Lurewick {
namespace {

using MasterData::AlarmType;
using MasterData::AutoAlarm;
using MasterData::Shortcut;

struct Destination {
    Shortcut shortcut;
    /// With a tab the shortcut runs even when the page is on top, to switch to it.
    std::optional<Page> page;
    // Travels as the shortcut's value, so destinations without a tab send 0.
    int tab = 0;
};

Destination DestinationOf(AlarmType type) {
    using enum AlarmType;
    // The order gives the tab numbers: Accidental is 2, so AcceptAccidental becomes the
    // AccidentalMission shortcut with value 2. Reordering the names would send other numbers.
    enum MissionTab { Daily, Story, Accidental, Tutorial, Achievements };
    const auto mission = [](MissionTab tab) { return Destination{Shortcut::AccidentalMission, {}, tab}; };
    switch (type) {
        case NotUsingTrainingPoints:
        case TrainingCompleted: return {Shortcut::Training, Page::Training};
        case BattleBoxCompleted: return {Shortcut::Home, Page::Home};
        case EpisodeReward: return {Shortcut::Broadcast, Page::Broadcast};
        case ShopSpecialReset: return {Shortcut::Shop, {}, ToInt(ShopTabCategory::Special)};
        case ShopFreeGearBox: return {Shortcut::Shop, {}, ToInt(ShopTabCategory::Gear)};
        case DailyCompleted: return mission(Daily);
        case AcceptStory:
        case StoryCompleted: return mission(Story);
        case AcceptAccidental:
        case AccidentalCompleted: return mission(Accidental);
        case TutorialCompleted: return mission(Tutorial);
        case AchievementsCompleted: return mission(Achievements);
        // Takes in every alarm type without a case of its own, a newly added one included.
        default: return {Shortcut::Cook, Page::Cooking};
    }
}

}  // namespace

DESCRIBE(NoticeTooltipDetailController, TooltipDetailControllerBase) { BIND(loopScrollRect, visibleRows); }

void NoticeTooltipDetailController::OnEnable() {
    Broker::Receive<NoticeTooltipMsg>().Subscribe(WhileEnabled(), [this] { SetActive(false); });
}

void NoticeTooltipDetailController::SetTooltipData(const std::any& data) {
    TooltipDetailControllerBase::SetTooltipData(data);
    // The cast accepts exactly this vector type; with other content the list stays as it was.
    const auto* alarms = std::any_cast<std::vector<AlarmType>>(&data);
    if (!alarms) return;
    const float rows = std::min(static_cast<float>(alarms->size()), visibleRows);
    const float pitch = loopScrollRect->CellTemplate()->Height() + loopScrollRect->Spacing();
    // There is one spacing fewer than rows. With 10 alarms, 4.5 visible rows, cells of 80 and a
    // spacing of 10, the height is 4.5 * 90 - 10 = 395, which leaves half a row in view. No alarms
    // would give -10, hence the floor at 0.
    loopScrollRect->GetRectTransform()->SetHeight(std::max(rows * pitch - loopScrollRect->Spacing(), 0.0f));
    loopScrollRect->Show(*alarms);
}

bool NoticeTooltipDetailController::DisableState() const { return InputHelper::GetDown(); }

DESCRIBE(NoticeTooltipCellController, ListCell) { BIND(shortcutButton, iconImage, nameLabel, descriptionLabel); }

void NoticeTooltipCellController::OnCreate() {
    // Bound once, while the handler reads _alarmType at the click, so a cell refilled by SetupCell
    // leads to its present alarm.
    OnClick(shortcutButton, this, Fx::fx_btn_check, &Self::ClickShortcutButton);
}

void NoticeTooltipCellController::SetupCell(int index, const std::any& content) {
    _alarmType = std::any_cast<AlarmType>(content);
    const AutoAlarm* row =
        AutoAlarm::Manager.First([this](const AutoAlarm* each) { return each->AlarmType == _alarmType; });
    iconImage->SetSpriteName(row->IconName);
    nameLabel->SetText(LocalizeHelper::FromName(row->NameTerm));
    descriptionLabel->SetText(LocalizeHelper::FromDescription(row->DescriptionTerm));
}

void NoticeTooltipCellController::ClickShortcutButton() {
    const Destination to = DestinationOf(_alarmType);
    // A destination page already on top needs no shortcut. Missions and the shop name no page, so
    // theirs runs in any case. The tooltip is told to close either way.
    if (!to.page || !FlowNavigationHelper::IsTopMostView(*to.page)) _shortcutService->PushShortcut(to.shortcut, to.tab);
    Broker::Publish(NoticeTooltipMsg{});
}

}  // namespace Lurewick
