/*
 * Lists the player's buffs in a popup, lets one be used after a question, and counts down the
 * running ones. Showing the popup builds one row object for each buff; a timer then rewrites the
 * remaining-time texts once a second and redraws the cells, which display what the models hold. A
 * successful use publishes a message that starts the timer again, since it stops itself when no
 * time is left to count.
 */
#include "screens/buff/BuffInfoPopupController.h"

#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "engine/core/Lists.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/ShopTabCategory.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "online/NetworkService.h"
#include "online/TimeTool.h"

namespace Lurewick {

namespace {

using BuffUseState = BuffEffectionViewModel::BuffUseState;
using CellData = BuffInfoCellController::BuffInfoCellData;

constexpr Color NoItemsColor = Color::Hex(0xff5842);
constexpr Color InUseTint{0.25f, 0.25f, 0.25f, 1};
/// An item's icon name ends in two characters that its buff's emblem lacks.
constexpr size_t ItemIconSuffixLength = 2;

// The value is passed separately so that the question before a use can put another buff's value
// into this buff's text.
std::string Description(const BuffModel& buff, float value) {
    const std::string amount = StatusUtil::GetStringByStatusType(value, buff.Option->Type);
    return Format(LocalizeHelper::FromDescription(buff.Data->Description), AddTag(amount, "color", "#DFC049"));
}

void UpdateRemainingText(BuffModel& buff) {
    // Clamped at zero: a buff that ended 3 seconds ago shows no time left, not a negative one.
    buff.RemainSecondsString = TimeTool::ToHHmmss(std::max(buff.EndTime - NetworkService::Now(), TimeSpan::Zero()));
}

void GoToShop() { FlowNavigationHelper::PushPage(Page::Shop, {{"tab_index", ShopTabCategory::Consumable}}); }

}  // namespace

DESCRIBE(BuffInfoCellController, ListCell) {
    BIND(buffButton, nameLabel, descLabel, remainTimeLabel, amountLabel, buffImage, itemImage, inUsedObj, newObj);
}

void BuffInfoCellController::OnCreate() {
    ListCell::OnCreate();
    OnClick(buffButton, this, Fx::fx_btn_sub, &Self::ClickBuffButton);
}

void BuffInfoCellController::SetupCell(int index, const std::any& content) {
    const auto* data = std::any_cast<std::shared_ptr<CellData>>(&content);
    if (!data) return;
    // The exchange stores the new row and hands back the old one. The redraw each second passes
    // the same row, so name, text and sprite are not set up again and ShowState alone runs.
    if (std::exchange(_buffInfoData, *data) != *data) ShowItem();
    ShowState();
}

void BuffInfoCellController::ReturnCell() {
    // Needs the row data, so it comes before the pointer is cleared. A row scrolled away counts as
    // seen, and the null makes the next SetupCell load the released sprite again.
    DisableNotice();
    ResourcesLoadHelper::ReleaseSprite(itemImage);
    _buffInfoData = nullptr;
}

void BuffInfoCellController::ShowItem() {
    const BuffModel& buff = *_buffInfoData->BuffModel;
    const std::string& icon = buff.ConsumableData->IconName;
    nameLabel->SetText(LocalizeHelper::FromName(buff.Data->Name));
    descLabel->SetText(Description(buff, buff.Option->Value));
    // An icon name of ten characters gives an emblem name of the first eight.
    buffImage->SetSpriteName(icon.substr(0, icon.size() - ItemIconSuffixLength));
    if (const auto item =
            ItemSpriteHelper::GetRewardIconSprite(MasterData::RewardType::Consumable, buff.ConsumableIndex)) {
        ResourcesLoadHelper::LoadSpriteAsync(item->SpritePath, itemImage);
    }
}

void BuffInfoCellController::ShowState() {
    const BuffModel& buff = *_buffInfoData->BuffModel;
    for (GameObject* mark : inUsedObj) mark->SetActive(buff.IsActivated);
    amountLabel->SetText(Format("x{0}", buff.BuffItemCount));
    amountLabel->SetColor(buff.BuffItemCount == 0 ? NoItemsColor : Color::White());
    itemImage->SetColor(buff.IsActivated ? InUseTint : Color::White());
    remainTimeLabel->SetText(buff.RemainSecondsString);
    SetActiveNoticeObj(_buffInfoData->Updated);
}

void BuffInfoCellController::SetActiveNoticeObj(bool active) {
    newObj->SetActive(active);
    if (!active) DisableNotice();
}

void BuffInfoCellController::DisableNotice() {
    // Clears the flag in the shared model too, so that rows built at the next showing do not start
    // out as new.
    if (_buffInfoData) _buffInfoData->Updated = _buffInfoData->BuffModel->IsNew = false;
}

Task<> BuffInfoCellController::ClickBuffButton() {
    SetActiveNoticeObj(false);
    // Held locally because the cell may be returned to the list, and its row cleared, while the
    // question is open.
    const BuffModelPtr buff = _buffInfoData->BuffModel;
    const BuffUseState state = _buffVm->CheckBuffState(buff->ConsumableIndex, buff->BuffType);
    const PopupEndCode answer = co_await FlowNavigationHelper::WaitForHidePushPopup(
        Popup::Message, {{"title", LocalizeHelper::FromUI("SUI000134")},
                         {"explain", PoupExplain(state)},
                         {"ok", true},
                         {"cancel", true}});
    if (answer != PopupEndCode::Ok) co_return;
    // The state taken before the question also decides what Ok means: with no items left it leads
    // to the shop, and no use is requested.
    if (state == BuffUseState::NoneBuffItems) co_return GoToShop();

    const auto response =
        co_await _buffVm->RequestUseBuff(buff->ConsumableIndex, buff->ConsumableIndex, buff->BuffType);
    if (response.IsFailure()) co_return;
    Broker::Publish(BuffInfoPopupController::ChangeBuffInfoMsg{buff});
    _headline->AddHeadline(Format(LocalizeHelper::FromSystemMessage("SSC000054"),
                                  LocalizeHelper::FromName(buff->ConsumableData->NameTerm)));
}

std::string BuffInfoCellController::PoupExplain(BuffUseState state) const {
    // Indexed by the state's number, so the order has to follow the enum; at() throws for a state
    // without a term.
    constexpr std::array TermByState{"SSQ000014", "SSQ000013", "SSQ000012", "SSE000034"};
    const std::string question = LocalizeHelper::FromSystemMessage(TermByState.at(ToInt(state)));
    const BuffModel& buff = *_buffInfoData->BuffModel;
    if (state == BuffUseState::NoneBuffItems) return Format(question, LocalizeHelper::FromName(buff.Data->Name));
    // For a change, the text keeps this buff's wording but carries the value of the buff in use.
    const BuffModel& meant = state == BuffUseState::Changed ? *_buffVm->GetUsedBuffData(buff.BuffType) : buff;
    return Format(question, Description(buff, meant.Option->Value));
}

DESCRIBE(BuffInfoPopupController, PopupController) { BIND(loopScrollRect, shopButton); }

void BuffInfoPopupController::OnCreate() {
    PopupController::OnCreate();
    OnClick(shopButton, this, Fx::fx_btn_common, GoToShop);
}

void BuffInfoPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    Broker::Receive<ChangeBuffInfoMsg>().Subscribe(UntilPopped(), [this] { SubscribeTimeCheck(); });
    // The game's buff watch ends a buff and announces it; its row follows, also after this clock has stopped.
    _buffVm->BuffCount.Subscribe(UntilPopped(), [this] { loopScrollRect->RefreshCells(); });
}

void BuffInfoPopupController::OnShow() {
    PopupController::OnShow();
    RefreshPopupInformation();
    SubscribeTimeCheck();
    _buffVm->SetNewBuffItem(false);
}

void BuffInfoPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

void BuffInfoPopupController::RefreshPopupInformation() {
    loopScrollRect->Show(Lists::Map(_buffVm->GetAllBuffList(), [](const BuffModelPtr& buff) {
        // Done for all buffs here, as the timer later updates just those in use.
        UpdateRemainingText(*buff);
        return std::make_shared<CellData>(buff->IsNew, buff);
    }));
}

void BuffInfoPopupController::SubscribeTimeCheck() {
    // Ends the running clock first, so that using several buffs in a row does not stack timers.
    _timecheckDisposable.Dispose();
    _timecheckDisposable = Timer::Every(0, 1, UntilPopped(), [this] { Next(); }, TimeMode::Unscaled);
}

void BuffInfoPopupController::Next() {
    for (const BuffModelPtr& buff : _buffVm->GetUsedBuffList()) UpdateRemainingText(*buff);
    loopScrollRect->RefreshCells();
    if (_buffVm->GetLongestBuffTime() < 0) _timecheckDisposable.Dispose();
}

}  // namespace Lurewick
