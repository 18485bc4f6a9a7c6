#include "kit/widgets/TabViews.h"

#include "engine/scene/ComponentType.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Lurewick {
namespace {

constexpr const char* TabIndexKey = "tab_index";

}  // namespace

DESCRIBE(TabViewController, SubViewController) { BIND(isSingleSheet); }

void TabViewController::OnPush(Parameters parameters) {
    if (!Delegate) Delegate = GetComponentInParent<ITabViewControllerDelegate>();
    if (!Delegate) throw std::logic_error("No view supplies the tabs of " + GetGameObject()->Path());
    auto* tabGroup = GetOrAddComponent<ToggleGroup>();
    tabGroup->SetAllowSwitchOff(false);
    const auto ids = Delegate->GetIds();
    for (const TabId id : ids) {
        if (auto* sheet = Delegate->GetTabSheetController(id)) sheet->isShowOnPushed = false;
        const Ref<Toggle> tab = Delegate->GetTabButton(id);
        tab->OnValueChanged.Subscribe(this, "tab", [this, id](bool on) { OnToggleChanged(id, on); });
        tab->SetGroup(tabGroup);
    }
    _firstTab.reset();
    if (!ids.empty()) {
        // A tab named by a shortcut or a saved choice may no longer exist.
        const TabId asked(parameters.GetValueOrDefault(TabIndexKey, ids.front().Value));
        _firstTab = std::ranges::find(ids, asked) != ids.end() ? asked : ids.front();
    }
    SubViewController::OnPush(parameters);
}

void TabViewController::OnShow() {
    SubViewController::OnShow();
    if (_firstTab) ChangeTab(*_firstTab);
}

void TabViewController::ChangeTab(TabId id) {
    const Ref<Toggle> tab = Delegate->GetTabButton(id);
    tab->IsOn() ? OnToggleChanged(id, true) : tab->SetIsOn(true);
}

void TabViewController::OnToggleChanged(TabId id, bool on) {
    TabSheetController* sheet = Delegate->GetTabSheetController(id);
    if (!sheet) return;
    if (on) {
        sheet->OnChangedTab(id);
        if (!sheet->Activated) sheet->Show();
    } else if (!isSingleSheet) {
        sheet->Hide();
    }
}

void TabViewController::RefreshSheet(TabId id) {
    if (auto* sheet = Delegate ? Delegate->GetTabSheetController(id) : nullptr) sheet->OnRefreshTab(id);
}

DESCRIBE(PairedTabView, SubViewController) {
    BIND(tabViewStyle, tabToggles, sheetControllers);
    BIND_OPTIONAL(tabLabels);
}

void PairedTabView::OnCreate() {
    SubViewController::OnCreate();
    const bool oneSheet = tabViewStyle == TabViewStyle::OneSheet;
    const std::size_t count = oneSheet ? tabToggles.size() : std::min(tabToggles.size(), sheetControllers.size());
    toggleGroup = count > 0 && tabToggles[0]->Group() ? tabToggles[0]->Group() : GetOrAddComponent<ToggleGroup>();
    for (std::size_t i = 0; i < count; ++i) {
        const TabViewPair pair{static_cast<int>(i), tabToggles[i], tabLabels.size() == count ? tabLabels[i] : nullptr,
                               sheetControllers.at(oneSheet ? 0 : i)};
        pair.Tab->SetGroup(toggleGroup);
        pair.Tab->OnValueChanged.Subscribe(this, [this, pair](bool on) { OnToggleChanged(pair.Index, on, pair.View); });
        TabViews.push_back(pair);
    }
}

void PairedTabView::Reselect(int index) {
    TabViews.at(index).Tab->SetIsOn(false);
    TabViews.at(index).Tab->SetIsOn(true);
}

template <class List, class Action>
void PairedTabView::ForEachTab(const List& values, Action action) {
    if (values.size() != TabViews.size()) return;
    for (const TabViewPair& pair : TabViews) action(pair, values[pair.Index]);
}

void PairedTabView::SetLabels(const std::vector<std::string>& labels) {
    ForEachTab(labels, [](const TabViewPair& pair, const std::string& label) {
        if (pair.Label) return pair.Label->SetText(label);
        for (Text* caption : pair.Tab->GetComponentsInChildren<Text>(true)) caption->SetText(label);
    });
}

void PairedTabView::SetInteractable(const std::vector<bool>& enables) {
    ForEachTab(enables, [](const TabViewPair& pair, bool on) { pair.Tab->SetInteractable(on); });
}

void PairedTabView::SetToggleEnables(const std::vector<bool>& enables) {
    ForEachTab(enables, [](const TabViewPair& pair, bool on) { pair.Tab->SetEnabled(on); });
}

DESCRIBE(LegacyTabViewController, PairedTabView) {}

void LegacyTabViewController::OnCreate() {
    PairedTabView::OnCreate();
    for (const auto& sheet : sheetControllers) {
        sheet->isShowOnPushed = false;
        sheet->isPushedByTabs = true;
    }
}

void LegacyTabViewController::OnPush(Parameters parameters) {
    const int index = parameters.GetValueOrDefault(TabIndexKey, 0);
    if (!TabViews.empty()) Reselect(HasTab(index) ? index : 0);
    for (const auto& sheet : sheetControllers) sheet->Push(parameters);
    PairedTabView::OnPush(parameters);
}

void LegacyTabViewController::OnShow() {
    toggleGroup->SetAllowSwitchOff(false);
    const auto selected = std::ranges::find_if(TabViews, [](const TabViewPair& pair) { return pair.Tab->IsOn(); });
    if (selected != TabViews.end()) selected->View->Show();
}

void LegacyTabViewController::OnHid() {
    PairedTabView::OnHid();
    toggleGroup->SetAllowSwitchOff(true);
    for (const auto& sheet : sheetControllers) sheet->Hide();
}

void LegacyTabViewController::OnPop() {
    PairedTabView::OnPop();
    for (const auto& sheet : sheetControllers) sheet->Pop();
}

void LegacyTabViewController::OnToggleChanged(int index, bool on, TabSheetController* view) {
    if (!Pushed) return;
    if (on) {
        view->OnChangedTab(index);
        if (!view->Activated) view->Show();
    } else if (tabViewStyle == TabViewStyle::MultipleSheet) {
        view->Hide();
    }
}

void LegacyTabViewController::SetActives(const std::vector<bool>& enables) {
    ForEachTab(enables, [](const TabViewPair& pair, bool on) {
        pair.Tab->SetActive(on);
        pair.View->SetActive(on);
    });
}

int LegacyTabViewController::FindActiveOnTabCanvas() const {
    int found = 0;
    for (const TabViewPair& pair : TabViews) {
        if (pair.View->canvasGroup && pair.View->canvasGroup->Alpha() == 1) found = pair.Index;
    }
    return found;
}

void LegacyTabViewController::SetArrangingTabViews(const std::vector<int>& array) {
    ForEachTab(array, [](const TabViewPair& pair, int place) {
        if (place == -1) return;
        pair.Tab->GetTransform()->SetSiblingIndex(place);
        pair.View->GetTransform()->SetSiblingIndex(place);
    });
}

DESCRIBE(TabViewUseDefaultController, PairedTabView) { BIND(_defaultController); }

void TabViewUseDefaultController::OnPush(Parameters parameters) {
    PairedTabView::OnPush(parameters);
    const int index = parameters.GetValueOrDefault(TabIndexKey, -1);
    HasTab(index) ? Reselect(index) : _defaultController->Show();
}

void TabViewUseDefaultController::OnToggleChanged(int index, bool on, TabSheetController* view) {
    const bool anyOn = toggleGroup->AnyTogglesOn();
    if (on) {
        view->OnChangedTab(index);
        view->Show();
    } else if (tabViewStyle == TabViewStyle::MultipleSheet || !anyOn) {
        view->Hide();
    }
    anyOn ? _defaultController->Hide() : _defaultController->Show();
}

void TabViewUseDefaultController::ChangeAtDefault() { toggleGroup->SetAllTogglesOff(); }

void TabViewUseDefaultController::SetActives(const std::vector<bool>& enables) {
    ForEachTab(enables, [](const TabViewPair& pair, bool on) { pair.Tab->SetActive(on); });
}

}  // namespace Lurewick
