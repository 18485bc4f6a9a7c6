/*
 * Counts the running buffs on a button and answers a tap with the item popup, a headline or a
 * tooltip, depending on `isOpenPopup` and the count. The count and the new mark come from the buff
 * view model, through subscriptions made in OnEnable and cancelled on disable. The tooltip builds
 * one line for each used buff when it is given its data, and destroys those lines when it is
 * disabled.
 */
#include "screens/buff/BuffStateController.h"

#include "engine/assets/Template.h"
#include "engine/core/Text.h"
#include "engine/ui/RectTransform.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "state/BuffEffectionViewModel.h"

namespace Lurewick {

DESCRIBE(BuffTooltipInfoCellController, Component) { BIND(buffNameLabel, buffAmountLabel); }

void BuffTooltipInfoCellController::SetupCell(int index, const BuffModel& buffModel) {
    const auto [name, value] = StatusUtil::GetOptionStatus(buffModel.Option->Index);
    buffNameLabel->SetText(Trim(name));
    buffAmountLabel->SetText(value);
}

DESCRIBE(BuffTooltipInfoController, TooltipDetailControllerBase) {
    BIND(targetCellParents, targetCell);
    HANDLERS(ClickOtherButton);
}

// Appends without clearing, so `_lines` must have been emptied by OnDisable since the last call,
// or the buffs would be listed twice.
void BuffTooltipInfoController::SetTooltipData(const std::any& data) {
    TooltipDetailControllerBase::SetTooltipData(data);
    for (const BuffModelPtr& buff : _buffVm->GetUsedBuffList()) {
        GameObject* line = targetCell->Instantiate(targetCellParents);
        line->GetComponent<BuffTooltipInfoCellController>()->SetupCell(static_cast<int>(_lines.size()), *buff);
        _lines.emplace_back(line);
    }
}

void BuffTooltipInfoController::ClickOtherButton() { GetGameObject()->SetActive(false); }

void BuffTooltipInfoController::OnDisable() {
    TooltipDetailControllerBase::OnDisable();
    for (GameObject* line : std::exchange(_lines, {})) Destroy(line);
}

DESCRIBE(BuffStateController, Component) {
    BIND(buffTooltip, buffStateButton, amountLabel, amountInfo, enableIcon, noticeBuffItemObj, isOpenPopup);
}

void BuffStateController::OnCreate() { OnClick(buffStateButton, this, Fx::fx_btn_check, &Self::ClickStateButton); }

void BuffStateController::OnEnable() {
    const Owner owner = _enabled.Renew(this);
    // Hides the tooltip, so that the button starts without it each time it is enabled.
    buffTooltip->ClickOtherButton();
    _buffVm->BuffCount.Subscribe(owner, [this](int count) {
        amountLabel->SetText(count == 0 ? "" : std::to_string(count));
        enableIcon->SetActive(count != 0);
        amountInfo->SetActive(count != 0);
    });
    _buffVm->NewBuffItem.Subscribe(owner, [this](bool isNew) { noticeBuffItemObj->SetActive(isOpenPopup && isNew); });
}

// The popup mode is tested first, so the item list opens even with a count of 0. A tooltip that is
// already active is left alone, since filling it again would double its lines.
void BuffStateController::ClickStateButton() {
    if (isOpenPopup) return FlowNavigationHelper::PushPopup(Popup::BuffInfo);
    if (_buffVm->BuffCount.Value() == 0) return _headline->AddHeadline(LocalizeHelper::FromSystemMessage("SSC000053"));
    if (!buffTooltip->GetGameObject()->IsActiveSelf()) buffTooltip->SetTooltipData({});
}

}  // namespace Lurewick
