/*
 * Shows the bought period packages in fixed slots, redrawn when the component is enabled and on
 * each PurchasePeriodPackage message while it stays so. The order of the slots comes from the
 * master table, while what was bought comes from the shop view model.
 */
#include "engine/core/Lists.h"
#include "kit/ViewKit.h"
#include "online/NetworkService.h"
#include "screens/hud/Tooltips.h"
#include "screens/shop/PurchaseBase.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {

using namespace MasterData;

/// The period packages that the player has bought and that still pay, each with the days it has to go.
class PeriodPackageDetail : public Component {
    COMPONENT(PeriodPackageDetail);

public:
    void SetPeriodPackageIconState() {
        const auto isPeriod = [](const Shop* row) {
            return row->Category == ShopCategory::Recommend &&
                   row->PurchaseLimitConditionType == PurchaseLimitConditionType::TimeLimit;
        };
        const auto periods = Lists::SortedBy(Shop::Manager.FindAll(isPeriod), &Shop::Index);
        const auto bought =
            Lists::Where(_shopVm->GetEventPackageShopModel(ShopCategory::Recommend),
                         [&](const ShopModelPtr& product) { return isPeriod(product->Data) && product->IsSoldOut; });
        for (GameObject* slot : periodObj) slot->SetActive(false);
        // Slot i belongs to the i-th period row by Index, bought or not, so a gap stays a gap:
        // with only the second of three bought, slot 1 shows while 0 and 2 stay hidden. Rows
        // beyond the number of slots are not shown.
        for (std::size_t i = 0; i < std::min(periods.size(), periodObj.size()); ++i) {
            const ShopModelPtr product =
                Lists::Find(bought, [&](const auto& p) { return p->ShopIndex == periods[i]->Index; });
            if (!product) continue;
            const TimeSpan left = product->PurchaseLimitDate - NetworkService::Now();
            // Counts the day in progress: with Days() at 2 it shows 3, and at 0 it shows 1.
            remainingText.at(i)->SetText(std::to_string(left.Days() + 1));
            ResourcesLoadHelper::LoadShopIconAsync(product->Data->IconName, iconImage.at(i).Get());
            tooltip.at(i)->SetTooltip(TableName::Shop, product->ShopIndex, EnumName(Page::Home));
            periodObj.at(i)->SetActive(true);
        }
    }

private:
    void OnEnable() override {
        SetPeriodPackageIconState();
        Broker::Receive<PurchasePeriodPackage>().Subscribe(WhileEnabled(), [this] { SetPeriodPackageIconState(); });
    }

    // The four lists run in parallel; the other three need an entry for every slot in use, or at()
    // throws.
    std::vector<Ref<GameObject>> periodObj;
    std::vector<Ref<Text>> remainingText;
    std::vector<Ref<Image>> iconImage;
    std::vector<Ref<PressureTypeTooltip>> tooltip;
    Inject<ShopViewModel> _shopVm;
};

DESCRIBE(PeriodPackageDetail, Component) { BIND(periodObj, remainingText, iconImage, tooltip); }

}  // namespace Lurewick
