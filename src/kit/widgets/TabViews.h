#pragma once

#include "BaseFrame/Views/ViewController.h"

namespace Engine {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace Engine

// Containers that show the sheet of the chosen tab. Each takes its first tab from the parameter "tab_index".
namespace Lurewick {

class ITabViewControllerDelegate {
public:
    virtual ~ITabViewControllerDelegate() = default;
    virtual std::vector<TabId> GetIds() = 0;
    virtual Toggle* GetTabButton(TabId id) = 0;
    virtual TabSheetController* GetTabSheetController(TabId id) = 0;
};

/// Asks the view that owns it for its tabs, and selects the first one whenever it is shown.
class TabViewController : public SubViewController {
    COMPONENT(TabViewController);

public:
    /// The tab that is already on is announced again.
    void ChangeTab(TabId id);
    void RefreshSheet(TabId id);

    /// The view above it that is one, unless it is set before the first push.
    ITabViewControllerDelegate* Delegate = nullptr;

protected:
    void OnPush(Parameters parameters) override;
    void OnShow() override;

private:
    void OnToggleChanged(TabId id, bool on);

    /// One sheet serves every tab.
    bool isSingleSheet = false;
    std::optional<TabId> _firstTab;
};

NAMED_ENUM(TabViewStyle, MultipleSheet, OneSheet);

/// Tabs that the template lists: "tabToggles", "sheetControllers" and, if wanted, "tabLabels", paired by position.
/// A setter ignores a list that does not have one entry for each tab.
class PairedTabView : public SubViewController {
    COMPONENT(PairedTabView);

public:
    struct TabViewPair {
        int Index = 0;
        Ref<Toggle> Tab;
        Ref<Text> Label;
        Ref<TabSheetController> View;
    };

    void SetLabels(const std::vector<std::string>& labels);
    void SetInteractable(const std::vector<bool>& enables);
    void SetToggleEnables(const std::vector<bool>& enables);

    std::vector<TabViewPair> TabViews;

protected:
    void OnCreate() override;
    virtual void OnToggleChanged(int index, bool on, TabSheetController* view) = 0;
    /// Off and on again, so that it reports even if it was on.
    void Reselect(int index);
    bool HasTab(int index) const { return index >= 0 && static_cast<std::size_t>(index) < TabViews.size(); }
    template <class List, class Action>
    void ForEachTab(const List& values, Action action);

    TabViewStyle tabViewStyle = TabViewStyle::MultipleSheet;
    std::vector<Ref<Toggle>> tabToggles;
    std::vector<Ref<TabSheetController>> sheetControllers;
    std::vector<Ref<Text>> tabLabels;
    Ref<ToggleGroup> toggleGroup;
};

/// Pushes and pops its sheets itself, once each. The first sheet is shown without being told of its tab.
class LegacyTabViewController : public PairedTabView {
    COMPONENT(LegacyTabViewController);

public:
    /// Tab and sheet.
    void SetActives(const std::vector<bool>& enables);
    /// The last tab whose sheet is opaque; 0 when there is none.
    int FindActiveOnTabCanvas() const;
    /// Each tab's place among its siblings; -1 leaves it.
    void SetArrangingTabViews(const std::vector<int>& array);

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnHid() override;
    void OnPop() override;
    void OnToggleChanged(int index, bool on, TabSheetController* view) override;
};

/// Shows the sheet "defaultController" while no tab is on, as when it is pushed without a tab.
class TabViewUseDefaultController : public PairedTabView {
    COMPONENT(TabViewUseDefaultController);

public:
    void ChangeAtDefault();
    /// The tabs only.
    void SetActives(const std::vector<bool>& enables);

protected:
    void OnPush(Parameters parameters) override;
    void OnToggleChanged(int index, bool on, TabSheetController* view) override;

private:
    Ref<TabSheetController> _defaultController;
};

}  // namespace Lurewick
