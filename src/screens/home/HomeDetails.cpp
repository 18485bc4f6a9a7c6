/*
 * Holds the smaller parts of the home page: the character with a suggested line, the list of event
 * news, the repeat reward box and a tab cell with a mark for new content. The guide draws a table
 * row, keeps it in _selectedManagement and reads it again when the language changes or the
 * shortcut is clicked. The reward box takes its count from TreasureBoxViewModel each time it is
 * drawn, so ShowRewards has to run again after that count changes.
 */
#include "screens/home/HomeDetails.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/HomeTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/core/Contrast.h"
#include "engine/core/Random.h"
#include "kit/ViewKit.h"
#include "screens/home/Recommendations.h"
#include "screens/home/ShortcutService.h"
#include "screens/supporter/NpcCells.h"
#include "screens/supporter/SupporterSoundHelper.h"
#include "state/ModeGates.h"
#include "state/PlayerViewModel.h"
#include "state/RewardModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/tournament/TournamentViewModel.h"
#include "state/treasure/TreasureBoxViewModel.h"

namespace Lurewick {
namespace {

using MasterData::Management;
using MasterData::ManagementGroup;
using MasterData::ManagementType;

constexpr Color Ink = Color::Hex(0x0B2238);

/// The mode for which the player has energy, the rarer ones first.
ManagementType PlayableMode() {
    const PlayerViewModel& player = Resolve<PlayerViewModel>();
    const TournamentViewModel& tournament = Resolve<TournamentViewModel>();
    const CooperationViewModel& cooperation = Resolve<CooperationViewModel>();
    if (!tournament.CheckEnterableState() && tournament.IsProgressInTournament() &&
        player.TournamentEnergy().Value() >= 1) {
        return ManagementType::Tournament;
    }
    // Energy alone is not enough for a match: the opening episodes must be cleared and no match
    // result may be under calculation.
    if (Resolve<EpisodeViewModel>().IsAllClearedEpisode(ModeGates::OpenMatchPageEpisodeNumber) &&
        !Resolve<MatchViewModel>().IsCalculateMatchResult() && player.BattleEnergy().Value() >= 1) {
        return ManagementType::Battle;
    }
    if (cooperation.CheckEnterableState() && cooperation.RemainCount > 0) return ManagementType::Cooperate;
    // Broadcasting is the fallback without a condition, so there is a mode to suggest even when
    // the player has no energy left.
    return ManagementType::Broadcasting;
}

/// Null when the table has no fitting row.
const Management* DrawGuideLine() {
    // One draw splits the groups into near equal thirds: 20 gives Energy, 50 gives LatestEpisode
    // and 80 gives GameTip.
    const float draw = Random::Range(0.0f, 100.0f);
    const ManagementGroup group = draw <= 33.3f   ? ManagementGroup::Energy
                                  : draw <= 66.6f ? ManagementGroup::LatestEpisode
                                                  : ManagementGroup::GameTip;
    auto rows = MasterData::TableExtension::GetItemByManagementGroup(Management::Manager, group);
    if (group == ManagementGroup::Energy) {
        // The capture calls PlayableMode once, before the filtering, so all rows are held against
        // the same mode.
        std::erase_if(rows, [mode = PlayableMode()](const Management* row) { return row->ManagementType != mode; });
    }
    if (rows.empty()) return nullptr;
    // Tips are interchangeable and picked at random; for the other two groups the first remaining
    // row in table order wins.
    return group == ManagementGroup::GameTip ? Random::Pick(rows) : rows.front();
}

}  // namespace

DESCRIBE(HomeGuideDetail, Component) {
    BIND(mcObject, mcAnchor, mcNameText, mcDialogText, shortcutLocalize, shortcutImage, shortcutArrow, dialogTween,
         npcPortraitButton, guideButton);
}

void HomeGuideDetail::OnCreate() {
    guideButton->OnClick.Subscribe(this, [this] { ClickGuideButton(); });
    npcPortraitButton->OnClick.Subscribe(this, [this] { ClickNpcPortraitButton(); });
}

Task<> HomeGuideDetail::SetGuide(const MasterData::Supporter* newMcData) {
    // The exchange stores the new character and compares it with the old one in a single step. The
    // portrait is loaded again only on a change; a call with the same character goes straight on
    // to a new line.
    if (std::exchange(_mcData, newMcData) != newMcData) co_await ShowPortrait();
    const Management* line = DrawGuideLine();
    // Without a fitting row the previous line, its shortcut and its colours stay as they are.
    if (!line) co_return;
    _selectedManagement = line;
    const bool leadsSomewhere = line->Shortcut != MasterData::Shortcut::None;
    shortcutImage->SetActive(leadsSomewhere);
    if (leadsSomewhere) {
        // The shortcut wears its mode's colour; its word is ink on a light one, as on the theme's gold and aqua
        // buttons, and outlined foam on a dark one.
        const Color fill = HexadecimalToColor(line->ColorCode);
        shortcutImage->SetColor(fill);
        const bool light = Luminance(fill) > 0.4f;
        const Color word = light ? Ink : Color::White();
        shortcutLocalize->SetColor(word);
        shortcutLocalize->SetOutline(light ? Stroke{} : Stroke{2, Ink.WithAlpha(0.7f)});
        shortcutArrow->SetColor(word);
    }
    // Has to come after the SetActive above, since OnLocalize writes the shortcut's word only
    // while its image is active.
    OnLocalize();
    dialogTween->DORestartAll();
}

Task<> HomeGuideDetail::ShowPortrait() {
    // Remembers for whom this load was started, as _mcData can change while the coroutine waits.
    const MasterData::Supporter* mc = _mcData;
    DestroyMcPortrait();
    mcObject->SetActive(true);
    // Puts up the new name at once, without waiting for the portrait.
    OnLocalize();
    const Ref<GameObject> portrait =
        co_await ResourcesLoadHelper::InstantiateSkeletonAnimation(mc->PortraitName, mcAnchor);
    // Another SetGuide has switched the character during the load. This instance was not yet
    // stored in _portrait, so DestroyMcPortrait could not reach it and it must be given back here.
    if (mc != _mcData) co_return ResourcesLoadHelper::ReleaseInstance(portrait);
    portrait->SetActive(true);
    _portrait = portrait->GetComponent<Figure>();
    _portrait->SetAnimation("basic", true);
}

void HomeGuideDetail::DestroyMcPortrait() { ResourcesLoadHelper::ReleaseSkeletonAnimation(_portrait); }

void HomeGuideDetail::OnLocalize() {
    if (!_mcData) return;
    mcNameText->SetText(LocalizeHelper::FromName(_mcData->NameTerm));
    // During the first ShowPortrait no line has been drawn yet, so only the name can be set.
    if (!_selectedManagement) return;
    mcDialogText->SetText(GetGuideDescription(*_selectedManagement));
    if (shortcutImage->IsActiveSelf())
        shortcutLocalize->SetText(LocalizeHelper::FromUI(_selectedManagement->ButtonTerm));
}

/// The first two columns are crossed in the table.
std::string HomeGuideDetail::GetGuideDescription(const Management& row) const {
    using enum MasterData::SupporterType;
    // Mc1 speaks the text of Npc2Term and Mc2 that of Npc1Term; Mc3 and Mc4 match their columns.
    // Another type gets an empty text.
    switch (_mcData->Type) {
        case Mc1: return LocalizeHelper::FromDescription(row.Npc2Term);
        case Mc2: return LocalizeHelper::FromDescription(row.Npc1Term);
        case Mc3: return LocalizeHelper::FromDescription(row.Npc3Term);
        case Mc4: return LocalizeHelper::FromDescription(row.Npc4Term);
        default: return {};
    }
}

void HomeGuideDetail::ClickGuideButton() {
    if (!_selectedManagement) return;
    Resolve<ShortcutService>().PushShortcut(_selectedManagement->Shortcut, _selectedManagement->Reference);
}

void HomeGuideDetail::ClickNpcPortraitButton() {
    if (_mcData) AudioHelper::Play(SupporterSoundHelper::GetHomeNpcPortraitReactionVoice(_mcData->Type));
}

DESCRIBE(NpcNoticeSubController, SubViewController) { BIND(npcNoticeScroll); }

void NpcNoticeSubController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    // The cells hold finished texts rather than terms, which is why a change of language also has
    // to build them anew through Fill.
    Fill();
}

void NpcNoticeSubController::Fill() {
    constexpr int EventHost = 10350002;
    constexpr std::size_t CellsInSight = 4;
    std::vector<NpcCellContent> cells;
    if (!Resolve<EventViewModel>().GetEventsWithTab().empty()) {
        cells.push_back({EventHost, LocalizeHelper::FromUI("SUI000567"), NpcCellType::Event,
                         MasterData::SupporterCategory::Mc, Voice::voice_event_btn});
    }
    // With no event to announce, the whole list is hidden instead of standing empty.
    npcNoticeScroll->SetActive(!cells.empty());
    npcNoticeScroll->Show(cells);
    // Up to four cells fit without scrolling; a fifth would turn it on.
    npcNoticeScroll->SetScrollable(cells.size() > CellsInSight);
}

DESCRIBE(BattleRepeatRewardController, SubViewController) {
    BIND(rewardAmountLabel, rewardCountObjs, rewardBoxEffect, getRewardButton, backgroundImage);
}

void BattleRepeatRewardController::OnCreate() {
    SubViewController::OnCreate();
    getRewardButton->OnClick.Subscribe(this, [this] { Claim(); });
}

void BattleRepeatRewardController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    ShowRewards();
}

bool BattleRepeatRewardController::IsFull() const {
    // The number of marks bound in the scene sets the size of the box, so adding a mark there also
    // raises the count needed to open it.
    return Resolve<TreasureBoxViewModel>().RepeatRewardCount == std::ssize(rewardCountObjs);
}

void BattleRepeatRewardController::ShowRewards() {
    constexpr Color ActiveColor = Color::Hex(0xff9c00), DisableColor = Color::Hex(0x2c90d9);
    const int count = Resolve<TreasureBoxViewModel>().RepeatRewardCount;
    getRewardButton->SetInteractable(IsFull());
    rewardBoxEffect->SetActive(IsFull());
    backgroundImage->SetColor(IsFull() ? ActiveColor : DisableColor);
    rewardAmountLabel->SetText(Format("({0}/{1})", count, rewardCountObjs.size()));
    // Marks light up from the front: with a count of 3 and 5 marks, positions 0 to 2 are on, the
    // label reads (3/5) and the button stays disabled.
    for (int position = 0; GameObject * mark : rewardCountObjs) mark->SetActive(position++ < count);
}

Task<> BattleRepeatRewardController::Claim() {
    constexpr auto Occasion = MasterData::OccurCondition::Battle5Play;
    // Tests the count again at the click, as the button's state dates from the last ShowRewards.
    if (!IsFull()) co_return;
    const auto response = co_await Resolve<TreasureBoxViewModel>().RequestOpenRepeatRewardBox();
    // After a failed request there is no sound and no popup, and the box keeps its look.
    if (response.error_code != 0) co_return;
    AudioHelper::Play(Fx::fx_btn_receive);
    // Redraws the box before the popup opens, so that it shows the count left by the request while
    // the player looks at the reward.
    ShowRewards();
    const std::vector rewards{
        RewardModel(response.reward_currency_index, response.reward_count, MasterData::RewardType::Currency)};
    const PopupEndCode closed = co_await FlowNavigationHelper::WaitForHidePushPopup(
        Popup::ReceiveReward, {{"title", LocalizeHelper::FromUI("SUI000309")}, {"reward_list", rewards}});
    // Only a reward popup that the player closed makes room for an offer.
    if (closed != PopupEndCode::Ok && closed != PopupEndCode::Close) co_return;
    if (Recommendations::IsDue(Occasion)) co_await Recommendations::Offer(Occasion);
}

DESCRIBE(NoticeScrollTabCellController, ScrollTabCellController) { BIND(newObj); }

void NoticeScrollTabCellController::SetupCell(int index, const std::any& content) {
    ScrollTabCellController::SetupCell(index, content);
    // The pointer form of any_cast gives null for content of another type instead of throwing. The
    // dynamic_cast then singles out the infos that carry IsNew; for plain ones newObj is left as
    // it is.
    const auto* info = std::any_cast<ScrollTabCellInfoPtr>(&content);
    const auto* notice = info ? dynamic_cast<const NoticeScrollTabCellInfo*>(info->get()) : nullptr;
    if (notice) newObj->SetActive(notice->IsNew);
}

}  // namespace Lurewick
