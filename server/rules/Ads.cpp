/*
 * Limits how often an advertisement of each type may be watched and turns a view into a shorter
 * wait. One record per account holds the day's views and the next allowed time for a type. Watch
 * tests both before it changes either. The view request calls Watch first and then the feature
 * that owns the wait, so a refused view shortens nothing.
 */
#include "server/rules/Ads.h"

#include "MasterData/ShopTables.h"
#include "net/packet/records/AdvertisingPackets.h"
#include "server/rules/Continuity.h"
#include "server/rules/Cooking.h"
#include "server/rules/Shopping.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

struct Placement {
    DailyCount views;
    DateTime next_date;
    FIELDS(views, next_date);
};

struct Viewing {
    static constexpr std::string_view Kind = "ads";
    std::map<AdType, Placement> placements;
    FIELDS(placements);
};

const Advertisements* RowOf(AdType type) { return Found(RowWith(&Advertisements::AdType, type), NOT_AD_DATA); }

}  // namespace

DateTime Ads::Watch(Player player, AdType type) {
    const Advertisements* row = RowOf(type);
    const DateTime now = player.Now();
    Placement& placement = player.Get<Viewing>().placements[type];
    // A limit of 0 means no daily limit. The test runs twice, before and after the view is
    // counted, and the second answer may differ.
    const auto isUsedUp = [&] { return row->DailyLimitCounts > 0 && placement.views.On(now) >= row->DailyLimitCounts; };
    Require(!isUsedUp(), NOT_AD_MAX_COUNT);
    Require(Calendar::HasCome(placement.next_date, now), NOT_AD_COOLTIME);

    placement.views.Add(now);
    // With a limit of 3 and a Cooltime of 20, the first two views wait 20 minutes and the third
    // waits for the next day.
    placement.next_date = isUsedUp() ? Calendar::NextDay(now) : now.AddMinutes(row->Cooltime);
    return placement.next_date;
}

TimeSpan Ads::TimeSaved(AdType type) { return TimeSpan::FromMinutes(RowOf(type)->Time); }

DateTime Ads::Shorten(Player player, AdType type, DateTime end) {
    // If 10 minutes are left and a view saves 30, the wait ends now.
    return std::max(player.Now(), end - TimeSaved(type));
}

RULE(AdvertisingDataPacket) {
    for (const auto& [type, placement] : player.Peek<Viewing>().placements)
        res.advertising_datas.push_back(
            {RowOf(type)->Index, type, placement.views.On(player.Now()), placement.next_date});
}

RULE(AdvertisingViewPacket) {
    const AdType type = Found(Advertisements::Manager.TryGet(req.ad_index), NOT_AD_DATA)->AdType;
    res.next_date = Ads::Watch(player, type);
    switch (type) {
        case AdType::ShopFreeGearBox1: res.set_date = Shopping::ShortenFreeWait(player); break;
        case AdType::CookingFood: res.set_date = Cooking::ShortenBreak(player); break;
        case AdType::ContinueFishing: res.set_date = Continuity::Shorten(player); break;
        // The others pay through the `is_ad` of their own request.
        default: res.set_date = player.Now(); break;
    }
}

}  // namespace Lurewick::Server
