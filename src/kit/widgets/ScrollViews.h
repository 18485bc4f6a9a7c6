#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/ui/RecyclingList.h"

namespace Engine {
class Text;
}

namespace Lurewick {

/// A tab in a scrolling row. Its item is a ScrollTabCellInfoPtr.
class ScrollTabCellController : public ListCell {
    COMPONENT(ScrollTabCellController);

public:
    /// A feature derives from it to give its cells more.
    struct ScrollTabCellInfo {
        ScrollTabCellInfo(int index, bool isSelected, bool isClickable, std::string labelText,
                          std::function<void(int)> clickAction)
            : Index(index),
              IsSelected(isSelected),
              IsClickable(isClickable),
              LabelText(std::move(labelText)),
              ClickAction(std::move(clickAction)) {}
        virtual ~ScrollTabCellInfo() = default;

        int Index;
        bool IsSelected, IsClickable;
        std::string LabelText;
        std::function<void(int)> ClickAction;
    };
    using ScrollTabCellInfoPtr = std::shared_ptr<ScrollTabCellInfo>;

    /// The caption's colour on the chosen tab: ink on its lit marker.
    static constexpr const char* CHOSEN_CAPTION_COLOR = "000321";
    /// The caption's colour on every other tab, which can still be chosen: foam on the dark tab.
    static constexpr const char* OTHER_CAPTION_COLOR = "E6E6E6";

    void SetupCell(int index, const std::any& content) override;

protected:
    void OnCreate() override;
    virtual void OnClickButton();
    void ShowSelection();

    Ref<Button> button;
    Ref<GameObject> activeObj;
    Ref<Text> buttonText;
    ScrollTabCellInfoPtr _scrollInfo;
};

/// A scrolling row of tabs that tells one sheet of every change. Parameters: "tab_index", "tab_string" (the captions).
class ScrollTabViewController : public SubViewController {
    COMPONENT(ScrollTabViewController);

public:
    /// How many of the first tabs can be clicked.
    virtual int ClickableIndex() { return 0; }
    virtual void ChangeScrollTab(Parameters parameters);
    virtual void OnValueChanged(int idx);

protected:
    void OnPush(Parameters parameters) override;

    Ref<RecyclingList> loopScrollRect;
    /// The first in its page or popup, unless it lies inside this element or is set.
    Ref<TabSheetController> tabSheetController;
    int _lastIndex = 0;
    std::vector<ScrollTabCellController::ScrollTabCellInfoPtr> _scrollTabCellInfos;
};

class ScrollInfoCellController : public ListCell {
    COMPONENT(ScrollInfoCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    Ref<GameObject> activeObj;
};

/// A row of markers of which one is lit. Parameters: "index", "info_count".
class ScrollInfoController : public SubViewController {
    COMPONENT(ScrollInfoController);

public:
    void ChangeScrollInfo(int index);

protected:
    void OnPush(Parameters parameters) override;

private:
    void Mark(int index);

    Ref<RecyclingList> loopScrollRect;
    int _count = 0;
};

/// The part of BaseScrollController that does not depend on the rows; name it as the base in DESCRIBE.
class ScrollControllerBase : public SubViewController, public IListSource {
    COMPONENT(ScrollControllerBase);

public:
    /// Shows the rows anew, from the start.
    virtual void LoadData();
    float GetCellViewSize(RecyclingList& list, int dataIndex) override { return 0; }
    ListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override { return list.GetCellView(); }

protected:
    void OnPush(Parameters parameters) override;

    Ref<RecyclingList> scroller;
};

/// A sub view that feeds a list from its rows; a subclass fills the cells in GetCellView.
template <class T>
class BaseScrollController : public ScrollControllerBase {
public:
    int GetNumberOfCells(RecyclingList& list) override { return static_cast<int>(Datas.size()); }

    std::vector<T> Datas;
};

}  // namespace Lurewick
