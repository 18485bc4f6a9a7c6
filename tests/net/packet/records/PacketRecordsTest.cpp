#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "net/packet/records/AES.h"
#include "net/packet/records/AccountPackets.h"
#include "net/packet/records/AvatarPackets.h"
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
