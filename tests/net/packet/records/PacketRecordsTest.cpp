#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "net/packet/records/AES.h"
#include "net/packet/records/AccountPackets.h"
#include "net/packet/records/AvatarPackets.h"
#include "net/packet/records/CooperationPackets.h"
#include "net/packet/records/Envelope.h"
#include "net/packet/records/EpisodePackets.h"
#include "net/packet/records/MissionPackets.h"
#include "net/packet/records/ShopPackets.h"

namespace Lurewick::Packet {
namespace {

using Engine::FromJson;
using Engine::ToJson;

TEST(PacketRecords, RequestsAreWrittenWithTheirWireKeysAndForms) {
    VersionCheckPacket::Req version;
    version.version_string = "1.2.0";
    version.device_type = DeviceType::Android;
    EXPECT_EQ(ToJson(version),
              R"({"retry_count":0,"is_dev":false,"build_num":0,"version_string":"1.2.0","device_type":"Android"})");

    // The login's byte fields are numbers, where the version check names its device.
    EXPECT_EQ(ToJson(LoginPacket::Req{{}, "m", 2, "d", 2, "kr"}),
              R"({"retry_count":0,"market_uid":"m","market_type":2,"device_uid":"d","device_type":2,"country":"kr"})");
    AvatarPartsChangePacket::Req avatar;
    avatar.avatar_datas = {3, 0, 255};
    EXPECT_EQ(ToJson(avatar), R"({"retry_count":0,"avatar_parts_datas":null,"avatar_datas":[3,0,255]})");
    EXPECT_EQ(ToJson(InAppPurchasePacket::Req{{}, 7, "o", "t", "p", false}),
              R"({"retry_count":0,"shop_index":7,"order_num":"o","acpt_no":"t","act_encryt":"p","is_real":false})");

    MissionUpdatePacket::Req update;
    update.daily_mission_datas.push_back({7, 2});
    update.achievements_mission_datas = std::vector<Common::MissionUpdateData>{};
    EXPECT_EQ(ToJson(update),
              R"({"retry_count":0,"daily_mission_datas":[{"mission_index":7,"mission_count":2}],)"
              R"("story_mission_data":null,"achievements_mission_datas":[],"accidental_mission_data":null,)"
              R"("tutorial_mission_datas":null})");
}

// The keys of a record's JSON object, without those every request or response carries.
template <class T>
std::vector<std::string> KeysOf() {
    std::vector<std::string> keys;
    const Engine::JsonValue json = Engine::JsonValue::Parse(ToJson(T{}));
    for (const Engine::JsonValue& member : json.Members())
        if (member.Key() != "retry_count" && member.Key() != "error_code") keys.push_back(member.Key());
    return keys;
}

struct WireForm {
    const char* packet;
    int id;
    int expectedId;
    std::vector<std::string> request, response;
    std::vector<std::string> expectedRequest, expectedResponse;
};

template <class P>
WireForm FormOf(const char* name, int expectedId, std::vector<std::string> request, std::vector<std::string> response) {
    return {name,
            P::Id,
            expectedId,
            KeysOf<typename P::Req>(),
            KeysOf<typename P::Res>(),
            std::move(request),
            std::move(response)};
}

// The local server is built from these same records, so only a fixed list catches a misspelt key.
TEST(PacketRecords, RoundPacketsSpeakTheServersIdsAndKeys) {
    const WireForm forms[] = {
        FormOf<EpisodeDataPacket>("EpisodeData", 10201, {},
                                  {"episode_datas", "continuity_index", "start_time", "remain_count", "reward_data",
                                   "max_continuity_count", "ad_count"}),
        FormOf<EpisodeBeginPacket>("EpisodeBegin", 10202, {"episode_index"}, {"remain_energy", "energy_make_date"}),
        FormOf<EpisodeGetFishPacket>("EpisodeGetFish", 10203, {"casting_value"}, {"fish_size"}),
        FormOf<EpisodeSuccessPacket>("EpisodeSuccess", 10204, {},
                                     {"get_box", "get_gold", "get_exp", "my_fishing_rank_data", "fishing_rank_data",
                                      "friend_fishing_rank_data", "get_mission"}),
        FormOf<EpisodeLeavePacket>("EpisodeLeave", 10205, {}, {}),
        FormOf<EpisodeCompletePacket>(
            "EpisodeComplete", 10206,
            {"is_first_rank", "get_star_1", "get_star_2", "get_star_3", "get_gold_badge", "round_rank"},
            {"fixed_gold", "fixed_exp", "reward_currency", "reward_gear", "reward_friendship_gift_count",
             "roulette_reward_index", "roulette_reward_currency", "roulette_reward_gear", "supporter_get_exp",
             "get_mission", "pass_point"}),
        FormOf<GetStarBadgeRewardPacket>("GetStarBadgeReward", 10207, {"episode_index", "reward_index", "get_type"},
                                         {"reward_currency", "reward_gear", "reward_post", "reward_suppoter"}),
        FormOf<EpisodeContinuityStartPacket>("EpisodeContinuityStart", 10208, {"index", "continuity_count"},
                                             {"start_time", "remain_energy", "energy_make_date"}),
        FormOf<EpisodeContinuityDataPacket>("EpisodeContinuityData", 10209, {"min", "round_count"},
                                            {"continuity_fishing_rewards", "reward_gold", "reward_exp",
                                             "reward_supporter_exp", "reward_gear_count", "event_value"}),
        FormOf<EpisodeContinuityCompletePacket>("EpisodeContinuityComplete", 10210, {"is_now"},
                                                {"reward_gear", "reward_gold", "reward_exp", "supporter_get_exp",
                                                 "remain_energy", "remain_pearl", "remain_count", "event_value"}),
        FormOf<EpisodeHoldFishPacket>("EpisodeHoldFish", 10211, {}, {}),
        FormOf<CooperateDataPacket>("CooperateData", 11001, {},
                                    {"stage_datas", "ticket_count", "friend_user_info_datas"}),
        FormOf<CooperateBeginPacket>(
            "CooperateBegin", 11002, {"stage_index", "friend_sn", "is_pearl"},
            {"friend_user_info_datas", "ticket_count", "remain_pearl", "remain_energy", "energy_make_date"}),
        FormOf<CooperateGetFishPacket>("CooperateGetFish", 11003, {"casting_value"}, {"fish_size"}),
        FormOf<CooperateFriendGetFishPacket>("CooperateFriendGetFish", 11004, {"casting_value", "friend_sn"},
                                             {"friend_fish_datas"}),
        FormOf<CooperateSuccessPacket>("CooperateSuccess", 11005, {},
                                       {"my_fishing_rank_data", "fishing_rank_data", "friend_fishing_rank_data"}),
        FormOf<CooperateCompletePacket>(
            "CooperateComplete", 11006, {"mvp_user_sn", "goal_value", "round_rank"},
            {"reward_currency", "reward_gear", "random_reward_currency", "random_reward_gear",
             "reward_friendship_gift_count", "mvp_reward_index", "mvp_reward_currency", "mvp_reward_gear",
             "supporter_get_exp", "friend_get_exp", "pass_point"}),
        FormOf<CooperateLeavePacket>("CooperateLeave", 11007, {}, {}),
    };
    for (const WireForm& form : forms) {
        EXPECT_EQ(form.id, form.expectedId) << form.packet;
        EXPECT_THAT(form.request, testing::UnorderedElementsAreArray(form.expectedRequest)) << form.packet;
        EXPECT_THAT(form.response, testing::UnorderedElementsAreArray(form.expectedResponse)) << form.packet;
    }
}

TEST(PacketRecords, ResponsesTellAbsentFromEmptyAndKeepDefaults) {
    const auto res = FromJson<EpisodeCompletePacket::Res>(
        R"({"reward_gear":[],"roulette_reward_currency":{"currency_count":5,"currency_type":2},"unknown":1})");
    EXPECT_TRUE(res.IsSuccess());
    EXPECT_TRUE(res.reward_currency.IsNull());
    EXPECT_FALSE(res.reward_gear.IsNull());
    EXPECT_FALSE(res.roulette_reward_gear);
    EXPECT_EQ(res.roulette_reward_currency->currency_type, MasterData::CurrencyType::Gold);

    const auto alarm = FromJson<AlarmCheckPacket::Res>(R"({"error_code":212,"friend":true})");
    EXPECT_TRUE(alarm.IsFailure());
    EXPECT_TRUE(alarm.friend_);
}

TEST(Envelope, MatchesAReferenceCipherAndRejectsAnythingElse) {
    const std::string key = std::string(43, 'A') + "=";
    const std::string iv = std::string(22, 'A') + "==";
    const Envelope envelope(key, iv);
    // From `openssl enc -aes-256-cbc -a -A` with a key and an IV of zeros.
    const std::string reference =
        "podyos68vtRHvw/fr/Yv9/JdZ3E+qO+/pkXCQieXgvypl88fH8mNJXLdj6xwwHY+SOYyT0vfq2XLCQd/S3dM9w==";

    EXPECT_EQ(envelope.Encode({GetUserDataPacket::Id, R"({"retry_count":0})"}), reference);
    EXPECT_EQ(envelope.Decode(reference)->packet_data, R"({"retry_count":0})");
    for (const std::string& bad : {std::string(), std::string("not base64!"), reference.substr(0, 64)})
        EXPECT_FALSE(envelope.Decode(bad)) << bad;
    EXPECT_THROW(Envelope("AAAA", iv), std::invalid_argument);
}

TEST(Envelope, TheCipherGivesTheEmptyTextForAnythingItCannotDo) {
    using BaseFrame::AES;
    const std::string key = std::string(43, 'A') + "=";
    const std::string iv = std::string(22, 'A') + "==";
    const std::string cipher = AES::Encode("낚시", iv, key);
    EXPECT_EQ(AES::Decode(cipher, iv, key), "낚시");
    const std::string failures[] = {AES::Encode("", iv, key),
                                    AES::Encode("x", iv, "AAAA"),
                                    AES::Encode("x", "not base64!", key),
                                    AES::Decode("", iv, key),
                                    AES::Decode("not base64!", iv, key),
                                    AES::Decode(cipher.substr(0, 20), iv, key),
                                    AES::Decode(cipher, iv, std::string(42, 'B') + "==")};
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace Lurewick::Packet
