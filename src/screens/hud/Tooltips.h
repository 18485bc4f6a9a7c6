#pragma once

#include <any>
#include <optional>
#include <vector>

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/inject/Inject.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Lurewick {

class FishCollectionViewModel;
class ShortcutService;

struct TooltipDescription {
    /// With its colour tags.
    std::string Name;
    std::string Description;
};

namespace TooltipDescriptionHelper {

/// Nothing for a type of reward that has no description.
std::optional<TooltipDescription> GetTooltipDescriptionByRewardType(MasterData::RewardType type, int itemIndex);
TooltipDescription GetConsumableSprite(int index);

}  // namespace TooltipDescriptionHelper

/// Marks an element that takes touches as a table's row, so that touching it explains the row.
class PressureTypeTooltip : public Component {
    COMPONENT(PressureTypeTooltip);

public:
    struct Target {
        MasterData::TableName Table{};
        /// Below 1 for none.
        int Index = 0;
        /// It opens only while this view is on top; when empty, the view that it lies in.
        std::string ViewName;
    };

    void SetTooltip(MasterData::TableName table, int index, std::string viewName = {}) {
        _target = {table, index, std::move(viewName)};
    }
    const Target& GetTooltip() const { return _target; }

private:
    Target _target;
};

/// The scene's one tooltip box. It opens beside a marked element when that is touched, and the next touch closes it.
class TooltipController : public Component {
    COMPONENT(TooltipController);

public:
    void FadeOutTooltip();
    void ClickShortcutButton(MasterData::Shortcut shortcut, int value);

private:
    void OnCreate() override;
    void OnUpdate() override;

    void Open(const PressureTypeTooltip& marker, Vector2 pointer);
    std::optional<std::string> TextOf(MasterData::TableName table, int index);
    std::string FoodMaterialText(int index);
    void SetTooltipPosition(const RectTransform& target, Vector2 pointer);

    Ref<RectTransform> tooltipRect;
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> descriptionText;
    Ref<Button> shortcutButton;
    Inject<ShortcutService> _shortcutService;
    Inject<FishCollectionViewModel> _fishCollectionVm;
    bool _isOpen = false;
    /// Reused by every search.
    std::vector<GameObject*> _raycastResult;
};

/// The base of detail boxes, which are open while their object is active and close on a touch outside or the back key.
class TooltipDetailControllerBase : public Component {
    COMPONENT(TooltipDetailControllerBase);

public:
    /// Opens the box. An override fills it from the data, and calls this.
    virtual void SetTooltipData(const std::any& data);

protected:
    /// Whether this frame's touch may close the box: by default when it ends.
    virtual bool DisableState() const;
    /// Closes it unless the touch is on the target area.
    virtual void DisableTooltip();

    Ref<GameObject> targetAreaObj;

private:
    Subscription _watch;
};

}  // namespace Lurewick
