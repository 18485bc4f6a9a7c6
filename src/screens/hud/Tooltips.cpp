/*
 * Turns a touched element into an explanation beside it, and gives detail boxes their common way
 * of closing. Each frame the controller looks for a new touch; if its box is closed, it searches
 * what lies under the pointer for a marker that belongs to the top view. The marker's table and
 * index are turned into text through the master data, the box is laid out and placed, and only
 * then shown. Detail boxes work apart from this: each watches for touches and the back key while
 * it is enabled.
 */
#include "screens/hud/Tooltips.h"

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "MasterData/AccountTables.h"
#include "MasterData/CookingTables.h"
#include "MasterData/EpisodeTables.h"
#include "MasterData/EventTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/HomeTables.h"
#include "MasterData/RewardTables.h"
#include "MasterData/ShopTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/ui/Ui.h"
#include "kit/ShopTabCategory.h"
#include "kit/ViewKit.h"
#include "screens/home/ShortcutService.h"
#include "state/collection/FishCollectionViewModel.h"

namespace Lurewick {
namespace {

using namespace MasterData;
using LocalizeHelper::FromDescription;
using LocalizeHelper::FromName;

/// Between the item and the box, and the least between the box and the screen's edge.
constexpr float RectOffset = 10;
constexpr float FadeOutSeconds = 0.1f;

std::string Highlighted(const std::string& text) { return AddTag(text, "color", "#ffc000"); }

// Works for any row with a name and a description term, and the row must exist. The suffix goes
// inside the brackets and the colour, so a gear of grade 5 reads "[name ★5]".
template <class Row>
TooltipDescription DescribeRow(const Row* row, const std::string& afterName = {}) {
    return {Highlighted("[" + FromName(row->NameTerm) + afterName + "]"), FromDescription(row->DescriptionTerm)};
}

std::string Joined(const TooltipDescription& description) {
    return description.Name + "\n\n" + description.Description;
}

// A reward type without a description still gives a text, which names the source table, so the box
// opens all the same.
std::string RewardText(RewardType type, int index, std::string_view source) {
    const auto description = TooltipDescriptionHelper::GetTooltipDescriptionByRewardType(type, index);
    return description ? Joined(*description) : Format("{0} description value is null", source);
}

// Rows of these tables have no description of their own to show; the text is that of the reward
// they point to.
template <class Row>
std::string RewardTextOf(int index, std::string_view source) {
    const Row* row = Row::Manager.GetItemByIndex(index);
    return RewardText(row->RewardType, row->RewardId, source);
}

std::string ShopText(const Shop* row) {
    // Shop rows take their tooltip from a separate term, the row's description term with this
    // suffix.
    return Joined(
        {Highlighted("[" + FromName(row->NameTerm) + "]"), FromDescription(row->DescriptionTerm + "_TOOLTIP")});
}

bool Qualifies(const PressureTypeTooltip& marker) {
    const auto& target = marker.GetTooltip();
    const auto top = TreeNavigation::Instance().Tree().TopView();
    if (target.Index < 1 || !top) return false;
    // Without a view name, the nearest view around the marker must be the top one itself; with a
    // name, only the names are compared.
    return target.ViewName.empty() ? marker.GetComponentInParent<CanvasViewController>() == top->View
                                   : target.ViewName == top->Name;
}

}  // namespace

namespace TooltipDescriptionHelper {

TooltipDescription GetConsumableSprite(int index) { return DescribeRow(Consumable::Manager.GetItemByIndex(index)); }

std::optional<TooltipDescription> GetTooltipDescriptionByRewardType(RewardType type, int itemIndex) {
    switch (type) {
        case RewardType::Currency: return DescribeRow(Currency::Manager.GetItemByIndex(itemIndex));
        case RewardType::Gear: {
            const Gear* row = Gear::Manager.GetItemByIndex(itemIndex);
            return DescribeRow(row, Format(" ★{0}", row->Grade));
        }
        case RewardType::Supporter: {
            const Supporter* row = Supporter::Manager.GetItemByIndex(itemIndex);
            TooltipDescription description = DescribeRow(row);
            // Added after the colour tag is closed, so the title stands outside both the brackets
            // and the highlight.
            description.Name += " " + FromName(row->TitleTerm);
            return description;
        }
        // All these kinds of reward are looked up by their index in the Consumable table.
        case RewardType::Box:
        case RewardType::Package:
        case RewardType::PackageAndBox:
        case RewardType::PeriodPayments:
        case RewardType::Consumable: return GetConsumableSprite(itemIndex);
        default: return std::nullopt;
    }
}

}  // namespace TooltipDescriptionHelper

DESCRIBE(PressureTypeTooltip, Component) {}
DESCRIBE(TooltipController, Component) { BIND(tooltipRect, descriptionText, shortcutButton); }

void TooltipController::OnCreate() {
    canvasGroup = tooltipRect->GetOrAddComponent<CanvasGroup>();
    SetShown(canvasGroup, false);
}

void TooltipController::OnUpdate() {
    if (_isOpen && Input::GetKey(Key::Escape)) FadeOutTooltip();
    if (!InputHelper::GetDown()) return;
    const Vector2 pointer = InputHelper::GetPosition();
    if (_isOpen) {
        // A touch on the shortcut button leaves the box open, since the button's own click closes
        // it. Any other touch only closes the box; explaining another element takes a further
        // touch.
        if (!IsUIHitForThrough(pointer, shortcutButton->GetGameObject())) FadeOutTooltip();
        return;
    }
    // Also while a view comes or goes: what lies under the finger belongs to the view on top by then.
    Ui::Raycast(pointer, _raycastResult);
    for (const GameObject* hit : _raycastResult) {
        const auto* marker = hit->GetComponentInParent<PressureTypeTooltip>();
        // A marker that does not qualify is passed over, and the search goes on to the next hit.
        if (marker && Qualifies(*marker)) return Open(*marker, pointer);
    }
}

void TooltipController::Open(const PressureTypeTooltip& marker, Vector2 pointer) {
    // Has to come before TextOf, because FoodMaterialText may turn the button on again; hiding it
    // afterwards would take away the way to the material.
    shortcutButton->SetActive(false);
    const auto text = TextOf(marker.GetTooltip().Table, marker.GetTooltip().Index);
    if (!text) return;
    descriptionText->SetText(*text);
    // The box's size depends on the new text, and SetTooltipPosition reads that size.
    Ui::UpdateLayout();
    SetTooltipPosition(*RectTransform::Of(&marker), pointer);
    SetShown(canvasGroup, true);
    _isOpen = true;
}

std::optional<std::string> TooltipController::TextOf(TableName table, int index) {
    switch (table) {
        case TableName::Currency: return RewardText(RewardType::Currency, index, "Currency");
        case TableName::Gear: return RewardText(RewardType::Gear, index, "Gear");
        case TableName::Consumable: return RewardText(RewardType::Consumable, index, "Consumable");
        case TableName::Supporter: return RewardText(RewardType::Supporter, index, "Supporter");
        case TableName::Attendance: return RewardTextOf<Attendance>(index, "Attendance");
        case TableName::GoldBadgeReward: return RewardTextOf<GoldBadgeReward>(index, "GoldBadgeReward");
        case TableName::StarReward: return RewardTextOf<StarReward>(index, "starReward");
        case TableName::Shop: return ShopText(Shop::Manager.GetItemByIndex(index));
        case TableName::FoodMaterial: return FoodMaterialText(index);
        default: return std::nullopt;
    }
}

/// Also offers the way to the material, unless it is a fish that no collection lists.
std::string TooltipController::FoodMaterialText(int index) {
    const auto offer = [this](Shortcut shortcut, int value) {
        shortcutButton->SetActive(true);
        // Captures by copy, because the click comes after this method has returned.
        OnClick(shortcutButton, this, Fx::None, [=, this] { ClickShortcutButton(shortcut, value); });
    };
    const FoodMaterial* row = FoodMaterial::Manager.GetItemByIndex(index);
    if (row->FoodMaterialType != FoodMaterialType::Fish) {
        offer(Shortcut::Shop, ToInt(ShopTabCategory::Cook));
    } else if (const auto entry = _fishCollectionVm->GetFishCollectionModelByFishIndex(row->FishIndex)) {
        offer(Shortcut::Broadcast, entry->ShortcutValue);
    }
    return Joined({Highlighted(LocalizeHelper::FromUI("SUI000618") + " " + FromName(row->NameTerm)),
                   FromDescription(row->DescriptionTerm)});
}

/// On the side of the item that has more room, with their tops in line, or their bottoms near the foot of the screen.
void TooltipController::SetTooltipPosition(const RectTransform& target, Vector2 pointer) {
    // With a 1080 by 1920 screen, a 300 by 200 box, a pointer at x = 150 and an item whose right
    // is 200 and top 1000, the corner is (210, 800). An item with top 150 and bottom 50 would give
    // y = -50, so the bottom, 50, is used instead.
    const Rect item = target.ScreenRect();
    const Vector2 size = tooltipRect->Size();
    Vector2 corner{pointer.x < Screen::Width() / 2 ? item.Right() + RectOffset : item.Left() - RectOffset - size.x,
                   item.Top() - size.y};
    if (corner.y < RectOffset) corner.y = item.Bottom();
    corner = glm::min(glm::max(corner, Vector2(0)), Screen::Size() - size);
    // The corner is the lower left one, while the position is that of the pivot: a pivot of (0.5,
    // 0.5) moves (210, 800) to (360, 900).
    tooltipRect->SetPosition({corner + size * tooltipRect->Pivot(), 0});
}

void TooltipController::FadeOutTooltip() {
    // The state changes before the fade is over, and the fading box stops taking touches, so the
    // next touch can already open another.
    _isOpen = false;
    canvasGroup->SetBlocksRaycasts(false);
    FadeShown(canvasGroup, false, FadeOutSeconds);
}

void TooltipController::ClickShortcutButton(Shortcut shortcut, int value) {
    _shortcutService->PushShortcut(shortcut, value);
    FadeOutTooltip();
}

DESCRIBE(TooltipDetailControllerBase, Component) { BIND(targetAreaObj); }

void TooltipDetailControllerBase::SetTooltipData(const std::any& data) {
    SetActive(true);
    // A box that gets new data while open would otherwise be watched twice.
    _watch.Dispose();
    _watch = Timer::EachFrame(WhileEnabled(), [this] {
        if (DisableState()) DisableTooltip();
        if (Input::BackPressed()) SetActive(false);
    });
}

bool TooltipDetailControllerBase::DisableState() const { return InputHelper::GetUp(); }

void TooltipDetailControllerBase::DisableTooltip() {
    // By default the place where the touch ends decides, so a drag from outside that ends on the
    // target area keeps the box open.
    if (!IsUIHit(InputHelper::GetPosition(), targetAreaObj)) SetActive(false);
}

}  // namespace Lurewick
