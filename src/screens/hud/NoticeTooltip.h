#pragma once

#include "engine/ui/RecyclingList.h"
#include "screens/hud/Tooltips.h"

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick {

/// Closes the list of notices.
struct NoticeTooltipMsg {};

/// The list of pending notices under the menu bar's bell. Its data is a std::vector<AlarmType>.
class NoticeTooltipDetailController : public TooltipDetailControllerBase {
    COMPONENT(NoticeTooltipDetailController);

public:
    void SetTooltipData(const std::any& data) override;

private:
    void OnEnable() override;
    bool DisableState() const override;

    Ref<RecyclingList> loopScrollRect;
    /// A longer list scrolls.
    float visibleRows = 5.5f;
};

/// One notice, which leads to where it is dealt with.
class NoticeTooltipCellController : public ListCell {
    COMPONENT(NoticeTooltipCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    void OnCreate() override;
    void ClickShortcutButton();

    Ref<Button> shortcutButton;
    Ref<AtlasImage> iconImage;
    Ref<Text> nameLabel, descriptionLabel;
    Inject<ShortcutService> _shortcutService;
    MasterData::AlarmType _alarmType{};
};

}  // namespace Lurewick
