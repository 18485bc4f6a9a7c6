/*
 * Decides whether a shop recommendation can be made for an occasion and opens its popup. IsDue
 * holds the repeat rule, and the offering functions check that a product can be bought. Apart from
 * OfferAny they do not ask IsDue themselves, so their callers do that first. With nothing to offer
 * they return an empty task instead of the popup's.
 */
#include "screens/home/Recommendations.h"

#include "MasterData/ShopTables.h"
#include "engine/core/Random.h"
#include "kit/FlowNavigationHelper.h"
#include "state/DontShowRepeatService.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick::Recommendations {
namespace {

using MasterData::OccurCondition;
using MasterData::RecommendPopup;

std::vector<const RecommendPopup*> RowsOf(OccurCondition occasion) {
    return RecommendPopup::Manager.FindAll([=](const RecommendPopup* row) { return row->OccurCondition == occasion; });
}

// ShortcutValue must be the index of an existing Shop row, as the product found is used directly.
bool CanBuy(const RecommendPopup& row) {
    const MasterData::Shop* product = MasterData::Shop::Manager.GetItemByIndex(row.ShortcutValue);
    return Resolve<ShopViewModel>().IsPossibleToBuyRecommend(ShopViewModel::ToShopTabCategory(product->Category),
                                                             product->Index);
}

Task<> Show(OccurCondition occasion, Parameters parameters = {}) {
    return FlowNavigationHelper::WaitForHidePushPopup(Popup::Inapp_recommend,
                                                      parameters.Set("occurCondition", occasion));
}

}  // namespace

bool IsDue(OccurCondition occasion) {
    // The list is addressed one below the occasion's number: occasion 3 reads entry 2.
    return !Resolve<DontShowRepeatService>().GetShopRecommendListPopupTime(ToInt(occasion) - 1);
}

Task<> Offer(OccurCondition occasion) {
    const auto rows = RowsOf(occasion);
    return !rows.empty() && CanBuy(*rows.front()) ? Show(occasion) : Task<>();
}

Task<> OfferContinuousProduct() {
    const auto [buyable, shopIndex] = Resolve<ShopViewModel>().IsPossibleToBuyRecommend();
    return buyable ? Show(OccurCondition::Broadcast, {{"continuousProductIdx", shopIndex}}) : Task<>();
}

Task<> OfferAtHome() {
    const auto rows = RowsOf(OccurCondition::Home);
    if (rows.empty()) return {};
    // Three rows give 0, 1 or 2. The popup receives this position among the Home rows, not the
    // product's index, and a drawn product that cannot be bought ends the offer without a second
    // draw.
    const int position = Random::Range(0, static_cast<int>(rows.size()));
    return CanBuy(*rows[position]) ? Show(OccurCondition::Home, {{"randomIndex", position}}) : Task<>();
}

Task<> OfferAny() {
    std::vector<OccurCondition> candidates;
    for (const RecommendPopup* row : RecommendPopup::Manager) {
        const bool isChain = row->OccurCondition == OccurCondition::Broadcast;
        if (IsDue(row->OccurCondition) &&
            (isChain ? Resolve<ShopViewModel>().IsPossibleToBuyRecommend().first : CanBuy(*row))) {
            // One entry per passing row, so an occasion that passes with several rows has a
            // greater share in the draw.
            candidates.push_back(row->OccurCondition);
        }
    }
    if (candidates.empty()) return {};
    const OccurCondition occasion = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    // Home draws again among its own rows, so the product offered may differ from the one that
    // made it a candidate.
    if (occasion == OccurCondition::Home) return OfferAtHome();
    return occasion == OccurCondition::Broadcast ? OfferContinuousProduct() : Show(occasion);
}

}  // namespace Lurewick::Recommendations
