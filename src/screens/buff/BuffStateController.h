#pragma once

#include "screens/hud/Tooltips.h"

namespace Engine {
class Template;
}

namespace Lurewick {

class BuffEffectionViewModel;
class HeadlineController;
struct BuffModel;

/// One line of the buff tooltip.
class BuffTooltipInfoCellController : public Component {
    COMPONENT(BuffTooltipInfoCellController);

public:
    void SetupCell(int index, const BuffModel& buffModel);

private:
    Ref<Text> buffNameLabel, buffAmountLabel;
};

/// Lists what the running buffs give. It needs no data.
class BuffTooltipInfoController : public TooltipDetailControllerBase {
    COMPONENT(BuffTooltipInfoController);

public:
    void SetTooltipData(const std::any& data) override;
    void ClickOtherButton();

private:
    void OnDisable() override;

    Ref<RectTransform> targetCellParents;
    std::shared_ptr<Template> targetCell;
    Inject<BuffEffectionViewModel> _buffVm;
    std::vector<Ref<GameObject>> _lines;
};

/// The button that counts the running buffs; in templates it is `<buffState>`.
/// With `isOpenPopup` it opens the list of buff items, and without it the tooltip.
class BuffStateController : public Component {
    COMPONENT(BuffStateController);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _enabled.Cancel(); }
    void ClickStateButton();

    Ref<BuffTooltipInfoController> buffTooltip;
    Ref<Button> buffStateButton;
    Ref<Text> amountLabel;
    Ref<GameObject> amountInfo, enableIcon, noticeBuffItemObj;
    bool isOpenPopup = false;
    Inject<BuffEffectionViewModel> _buffVm;
    Inject<HeadlineController> _headline;
    CancellationSource _enabled;
};

}  // namespace Lurewick
