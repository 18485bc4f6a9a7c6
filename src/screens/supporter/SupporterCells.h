#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/ui/RecyclingList.h"
#include "state/supporter/SupporterModel.h"

namespace Engine {
class Button;
class Image;
class ParticleSystem;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

// The cells that show a supporter. Their template parts are in views/supporter/parts.xml.
namespace Lurewick {

/// `<supporterCell>`: portrait, name, level heart and kind. A tap opens the details.
class SupporterCellBaseController : public ListCell {
    COMPONENT(SupporterCellBaseController);

public:
    virtual void SetEmptyState(SupporterSlotState slotState);
    /// Another player's supporter.
    virtual void SetCellData(const Packet::Common::SupporterData& supporterData);
    virtual void SetCellData(const SupporterModelPtr& supporterModel);
    /// Also takes the placeholder of an empty or locked slot.
    virtual void SetForceInputSupporterData(const SupporterModelPtr& supporterModel);
    void SetImageNames(std::string mcBgName, std::string proBgName, std::string lockBgName);
    void SetHeartImage();

    SupporterModelPtr Model;

protected:
    void OnCreate() override;
    virtual void CellButton_Click();
    virtual void ShowSupporterDetailPopup();
    bool HasDetails() const;
    void SetSupporterBase();

    Ref<GameObject> emptyObj, emptyIconObject, lockIconObject, normalObj, heartObj, heartLight;
    Ref<ParticleSystem> lightParticle;
    Ref<TweenAnimation> heartMaxIconTween;
    Ref<AtlasImage> backGroundImage, heartImage;
    Ref<Image> portraitImage, tagImage;
    Ref<Text> supporterNameText, supporterLevelText, supporterTagText;
    Ref<Button> cellButton;

    std::string McBackgroundImageName = "Support_image_Sgreen";
    std::string ProBackgroundImageName = "Support_image_Sblue";
    std::string LockBackgroundImageName = "Support_image_Sgray";
};

/// `<supporterSlotCell>`: adds the states of the roster. As a list cell it takes a SupporterSlotCell.
class SupporterSlotCellController : public SupporterCellBaseController {
    COMPONENT(SupporterSlotCellController);

public:
    /// Published on a tap.
    struct SelectMessage {
        SupporterModelPtr Model;
    };
    struct RefreshCellMessage {};

    void SetupCell(int index, const std::any& content) override;
    /// `forceDisable` draws it for reading only.
    void SetSupporterData(SupporterSlotState state, bool showRecommend, bool forceDisable);
    void SetSelectArrow(bool shown);
    using SupporterCellBaseController::SetCellData;
    void SetCellData(const Packet::Common::SupporterData& supporterData) override;
    void SetForceInputSupporterData(const SupporterModelPtr& supporterModel) override;

    bool isShowEquipImage = true;

protected:
    void CellButton_Click() override;
    /// Empty hides it.
    void SetCornerMark(const std::string& spriteName);

    Ref<GameObject> equipedObject;

private:
    std::string RecommendMark(bool showRecommend) const;

    Ref<GameObject> lockIconImage, shineEffector, selectObject;
    Ref<AtlasImage> supporterStatusImage;
    Color lockedportraitImageColor, lockedSupporterNameColor;
};

/// Published when a guest of the cooking table has been chosen or dropped.
struct InviteStateRefreshMessage {};

/// `<supporterInviteCell>`: takes a SupporterInviteCellPtr, and invites or drops that guest on a tap.
class SupporterInviteCellController : public SupporterSlotCellController {
    COMPONENT(SupporterInviteCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    void CellButton_Click() override;

    SupporterInviteCellPtr _supporterInviteCell;
};

/// `<supporterLargeCell>`: one of the three slots of a ready page, with the skill. An open slot leads to the roster.
class SupporterSlotCellLargeController : public SupporterCellBaseController {
    COMPONENT(SupporterSlotCellLargeController);

public:
    void SetEmptyState(SupporterSlotState slotState) override;
    using SupporterCellBaseController::SetCellData;
    void SetCellData(const SupporterModelPtr& supporterModel) override;
    void SetForceInputSupporterData(const SupporterModelPtr& supporterModel) override;
    void SetLockState();

    bool isCooperation = false;

private:
    void CellButton_Click() override { ShowSupporterDetailPopup(); }
    void ShowSupporterDetailPopup() override;

    Ref<GameObject> lockObj, skillObj;
    Ref<Image> skillImage;
};

}  // namespace Lurewick
