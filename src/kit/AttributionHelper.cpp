/*
 * Turns game events into named records on the "attribution" channel of the analytics platform.
 * Steps, pages and advertisements are looked up by position in the lists below, while the other
 * events carry a fixed name or build one from a number. All of them end in Send.
 */
#include "kit/AttributionHelper.h"

#include "MasterData/ShopTables.h"
#include "engine/core/Format.h"
#include "platform/Analytics.h"

namespace Lurewick::AttributionHelper {
namespace {

// Each list is in the order of its enumeration. A value without a name sends nothing.
constexpr std::array TutorialEvents{"a01_tutorial_start",   "a02_tutorial_casting", "a03_tutorial_skill",
                                    "a04_tutorial_landing", "a05_tutorial_reward",  "a06_tutorial_tvmode",
                                    "a07_tutorial_casting", "a08_tutorial_landing", "a09_tutorial_fail"};
// The order must match UserPageTracking, so a page inserted in the middle of one needs a name at
// the same place in the other. Tournament, at position 12, lies past the twelve names and is not
// recorded.
constexpr std::array PageEvents{"b01_my_info", "b02_equip",           "b03_training",    "b04_supporter",
                                "b05_mission", "b06_fish_collection", "b07_social",      "b08_shop",
                                "b09_ranking", "b10_mode_broadcast",  "b11_mode_battle", "b12_mode_cooperation"};
constexpr std::array AdEvents{"c01_ad_lobby", "c02_ad_training", "c03_ad_shop", "c04_ad_mission", "c04_ad_cooking"};

// Events carry a quantity of 1 unless the caller gives its own values. The login passes an empty
// set to send none.
void Send(std::string_view event, const Platform::Analytics::Values& values = {{"af_quantity", "1"}}) {
    Platform::Analytics::Record("attribution", event, values);
}

void SendListed(std::span<const char* const> events, int position) {
    if (position >= 0 && position < std::ssize(events)) Send(events[position]);
}

}  // namespace

void SendInstallTrackingEvent() { Send("a00_game_install"); }
void SendLoginTrackingEvent() { Send("af_login", {}); }
void SendTutorialTrackingEvent(TutorialUserTracking step) { SendListed(TutorialEvents, ToInt(step)); }
void SendPageTrackingEvent(UserPageTracking page) { SendListed(PageEvents, ToInt(page)); }

void SendAdsViewTrackingEvent(MasterData::AdType type) {
    // The names start at BattleBox, which therefore gives position 0 and "c01_ad_lobby". Types
    // before it come out negative, and SendListed drops them.
    SendListed(AdEvents, ToInt(type) - ToInt(MasterData::AdType::BattleBox));
}

// The index must exist in the shop table, since the row is read without a check. The price is
// reported as an amount in KRW.
void SendInAppBuyTrackingEvent(int shopIndex) {
    Send("af_purchase", {{"af_revenue", FormatValue(MasterData::Shop::Manager.GetItemByIndex(shopIndex)->BuyPrice)},
                         {"af_currency", "KRW"},
                         {"af_quantity", "1"},
                         {"af_content_id", std::to_string(shopIndex)},
                         {"order_id", "0"},
                         {"af_receipt_id", "0"}});
}

void SendInGameCurrencyBuyTrackingEvent(int shopIndex) { Send(Format("buy_to_game_currency_{0}", shopIndex)); }
// The level is padded to three digits: level 7 is sent as "level_achieved_007".
void SendLevelUpTrackingEvent(int level) { Send(Format("level_achieved_{0:000}", level)); }

}  // namespace Lurewick::AttributionHelper
