#pragma once

#include <memory>
#include <vector>

#include "BaseFrame/Views/ViewController.h"
#include "engine/ui/RecyclingList.h"
#include "state/BuffEffectionViewModel.h"

namespace BaseFrame {
class AtlasImage;
}

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Lurewick {

class HeadlineController;

/// One row of the buff list. A tap asks, and then uses one of the items.
class BuffInfoCellController : public ListCell {
    COMPONENT(BuffInfoCellController);

public:
    struct BuffInfoCellData {
        bool Updated = false;  ///< It shows the new mark.
        BuffModelPtr BuffModel;
    };

    /// The content is a shared pointer to a BuffInfoCellData.
    void SetupCell(int index, const std::any& content) override;
    void ReturnCell() override;

private:
    void OnCreate() override;
    void OnDisable() override { DisableNotice(); }
    void ShowItem();
    void ShowState();
    void SetActiveNoticeObj(bool active);
    void DisableNotice();
    Task<> ClickBuffButton();
    std::string PoupExplain(BuffEffectionViewModel::BuffUseState state) const;

    Ref<Button> buffButton;
    Ref<Text> nameLabel, descLabel, remainTimeLabel, amountLabel;
    Ref<AtlasImage> buffImage;
    Ref<Image> itemImage;
    std::vector<Ref<GameObject>> inUsedObj;
    Ref<GameObject> newObj;
    Inject<BuffEffectionViewModel> _buffVm;
    Inject<HeadlineController> _headline;
    std::shared_ptr<BuffInfoCellData> _buffInfoData;
};

/// Every buff item, with its count and the time that its buff has left.
class BuffInfoPopupController : public PopupController {
    COMPONENT(BuffInfoPopupController);

public:
    /// A cell has used a buff.
    struct ChangeBuffInfoMsg {
        BuffModelPtr BuffModel;
    };

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnClickClose() override;
    void RefreshPopupInformation();
    void SubscribeTimeCheck();
    void Next();

    Ref<RecyclingList> loopScrollRect;
    Ref<Button> shopButton;
    Inject<BuffEffectionViewModel> _buffVm;
    Subscription _timecheckDisposable;
};

}  // namespace Lurewick
