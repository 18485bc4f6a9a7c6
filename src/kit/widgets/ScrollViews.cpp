#include "kit/widgets/ScrollViews.h"

#include "BaseFrame/Utility/EngineExtension.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Lurewick {

DESCRIBE(ScrollTabCellController, ListCell) { BIND(button, activeObj, buttonText); }

void ScrollTabCellController::OnCreate() {
    button->OnClick.Subscribe(this, [this] { OnClickButton(); });
}

void ScrollTabCellController::SetupCell(int index, const std::any& content) {
    const auto* info = std::any_cast<ScrollTabCellInfoPtr>(&content);
    _scrollInfo = info ? *info : nullptr;
    if (!_scrollInfo) return;
    button->SetInteractable(_scrollInfo->IsClickable);
    buttonText->SetText(_scrollInfo->LabelText);
    ShowSelection();
}

void ScrollTabCellController::OnClickButton() {
    if (const auto info = _scrollInfo; info && info->ClickAction) info->ClickAction(info->Index);
    if (_scrollInfo) ShowSelection();
}

void ScrollTabCellController::ShowSelection() {
    activeObj->SetActive(_scrollInfo->IsSelected);
    ChangeColorToHex(buttonText, _scrollInfo->IsSelected ? CHOSEN_CAPTION_COLOR : OTHER_CAPTION_COLOR);
}

DESCRIBE(ScrollTabViewController, SubViewController) {
    BIND(loopScrollRect);
    BIND_OPTIONAL(tabSheetController);
}

void ScrollTabViewController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    if (const auto* screen = GetComponentInParent<CanvasViewController>(); screen && !tabSheetController)
        tabSheetController = screen->GetComponentInChildren<TabSheetController>(true);
    ChangeScrollTab(parameters);
}

void ScrollTabViewController::ChangeScrollTab(Parameters parameters) {
    if (parameters.IsEmpty()) return;
    _lastIndex = parameters.GetValueOrDefault("tab_index", 0);
    _scrollTabCellInfos.clear();
    for (const std::string& label : parameters.GetValue<std::vector<std::string>>("tab_string")) {
        const int index = static_cast<int>(_scrollTabCellInfos.size());
        _scrollTabCellInfos.push_back(std::make_shared<ScrollTabCellController::ScrollTabCellInfo>(
            index, index == _lastIndex, index < ClickableIndex(), label,
            [this](int clicked) { OnValueChanged(clicked); }));
    }
    loopScrollRect->Show(_scrollTabCellInfos);
    tabSheetController->OnChangedTab(_lastIndex);
}

void ScrollTabViewController::OnValueChanged(int idx) {
    if (idx == _lastIndex) return;
    for (const auto& info : _scrollTabCellInfos) info->IsSelected = info == _scrollTabCellInfos.at(idx);
    _lastIndex = idx;
    loopScrollRect->RefreshCells();
    tabSheetController->OnChangedTab(idx);
}

DESCRIBE(ScrollInfoCellController, ListCell) { BIND(activeObj); }

void ScrollInfoCellController::SetupCell(int index, const std::any& content) {
    const bool* lit = std::any_cast<bool>(&content);
    activeObj->SetActive(lit && *lit);
}

DESCRIBE(ScrollInfoController, SubViewController) { BIND(loopScrollRect); }

void ScrollInfoController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _count = parameters.GetValueOrDefault("info_count", 0);
    Mark(parameters.GetValueOrDefault("index", 0));
    loopScrollRect->RefillCells();
}

void ScrollInfoController::ChangeScrollInfo(int index) {
    Mark(index);
    loopScrollRect->RefreshCells();
}

void ScrollInfoController::Mark(int index) {
    std::vector<std::any> cells;
    for (int i = 0; i < _count; ++i) cells.emplace_back(i == index);
    loopScrollRect->SetItems(std::move(cells));
}

DESCRIBE(ScrollControllerBase, SubViewController) { BIND(scroller); }

void ScrollControllerBase::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    LoadData();
}

void ScrollControllerBase::LoadData() {
    scroller->SetSource(this);
    scroller->RefillCells();
}

}  // namespace Lurewick
