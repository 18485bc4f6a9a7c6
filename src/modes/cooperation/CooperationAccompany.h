#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "engine/ui/RecyclingList.h"
#include "state/cooperation/CooperationViewModel.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

// The ready page's three companion slots, and the list of the friends who could fill them.
namespace Lurewick {

class AvatarImageController;
class SupporterCellBaseController;

/// A friend in a slot, or the empty slot. It takes a UserCooperationModelPtr.
class CooperationAccompanyCellController : public ListCell {
    COMPONENT(CooperationAccompanyCellController);

public:
    void SetSlotData(CooperationUserSlot slot) { _slot = slot; }
    void SetupCell(int index, const std::any& content) override;

protected:
    void OnCreate() override;

    Inject<CooperationViewModel> _cooperationVm;
    /// Null for an empty slot.
    UserCooperationModelPtr CooperationModel;

private:
    void ClickDeleteButton();

    Ref<AvatarImageController> avatarImage;
    Ref<SupporterCellBaseController> supporterCell;
    Ref<Text> userLevelLabel, skillLevelLabel, userNameLabel;
    Ref<Button> deleteButton;
    Ref<GameObject> normalObj, emptyObj;
    Ref<AtlasImage> nationalFlagImage;
    CooperationUserSlot _slot{};
};

/// A friend in the list; a tap takes the friend along.
class CooperationAccompanyListCellController : public CooperationAccompanyCellController {
    COMPONENT(CooperationAccompanyListCellController);

public:
    /// Published on the broker whenever a slot changes.
    struct ChangeListMsg {};

    void SetupCell(int index, const std::any& content) override;

protected:
    void OnCreate() override;

private:
    void ShowIntimacy(int intimacy);
    void ClickImageButton();

    Ref<Button> imageButton;
    Ref<Text> intimacyLevelLabel, clubNameLabel;
    Ref<AtlasImage> intimacyImage;
    Ref<Image> skillImage;
};

class CooperationAccompanyDetailController : public SubViewController {
    COMPONENT(CooperationAccompanyDetailController);

public:
    void UpdateFriendList();

protected:
    void OnPush(Parameters parameters) override;

private:
    std::vector<Ref<CooperationAccompanyCellController>> accompanyCells;
};

class CooperationAccompanyListDetailController : public SubViewController {
    COMPONENT(CooperationAccompanyListDetailController);

public:
    void ShowDetail();
    /// Keeps the list's position.
    void UpdateDetail();

private:
    Ref<RecyclingList> loopScrollRect;
    Ref<GameObject> emptySpaceObj;
    Ref<Text> friendCountLabel;
};

}  // namespace Lurewick
