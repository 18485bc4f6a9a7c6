#pragma once

#include "screens/hud/Tooltips.h"
#include "state/ItemModel.h"

namespace Engine {
class Graphic;
class Image;
}  // namespace Engine

namespace Lurewick {

class ItemViewModel;

/// Lists the options of a set, with those lit that the owned pieces open. Its data is an ItemModelPtr.
class SetChainInformationTooltipDetailController : public TooltipDetailControllerBase {
    COMPONENT(SetChainInformationTooltipDetailController);

public:
    void SetTooltipData(const std::any& data) override;

private:
    std::vector<Ref<Text>> setChainInfoNameLabels, setChainInfoValueLabels;
    std::vector<Ref<Image>> setChainInfoActiveImgs;
    std::vector<Ref<Graphic>> setChainSetTexts;
    Inject<ItemViewModel> _itemVm;
};

/// `<setChainBadge>`: how many pieces of a gear's set the player owns. Only General gear has one.
class SetChainInfoController : public Component {
    COMPONENT(SetChainInfoController);

public:
    void SetChainState(const ItemModelPtr& itemModel);

private:
    void OnCreate() override;
    void ClickChainInfo();

    Ref<Button> chainButton;
    Ref<GameObject> chainObj, noneChainObj;
    Ref<Text> chainStateLabel;
    Ref<SetChainInformationTooltipDetailController> setChainInfoTooltipDetail;
    Inject<ItemViewModel> _itemVm;
    ItemModelPtr _itemModel;
};

/// The first option of a set opens with two pieces, and each further piece opens the next.
constexpr bool IsSetOptionActive(int optionRow, int setCount) { return setCount >= optionRow + 2; }

}  // namespace Lurewick
