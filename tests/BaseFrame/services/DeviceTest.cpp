#include "BaseFrame/services/DeviceIdentity.h"
#include "BaseFrame/services/Vibrator.h"
#include "platform/Haptics.h"
#include "tests/BaseFrame/services/ServicesFixture.h"

namespace BaseFrame {
namespace {

using DeviceTest = ServicesFixture;

TEST_F(DeviceTest, TheNetworksCountryComesBeforeTheLocales) {
    Settings::Set("device.locale", "en_GB.UTF-8");
    EXPECT_EQ(DetecteISOCode::GetLanguageCode(), "en");
    EXPECT_EQ(DetecteISOCode::GetCountryCode(), "gb");
    Settings::Set("device.sim_country", "KR");
    EXPECT_EQ(DetecteISOCode::GetCountryCode(), "kr");
}

TEST_F(DeviceTest, TheDeviceAndTheInstallationKeepTheirIdentifiersAcrossRestarts) {
    std::string delivered;
    DeviceUniqueIdentifier::GetUniqueIdentifier([&](const std::string& id) { delivered = id; });
    const std::string uuid = SystemInformation::GetUUID();
    EXPECT_THAT(uuid, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(SystemInformation::GetUUID(), uuid);

    Restart();
    DeviceUniqueIdentifier::GetUniqueIdentifier([&](const std::string& id) { EXPECT_EQ(id, delivered); });
    EXPECT_FALSE(delivered.empty());
    EXPECT_EQ(SystemInformation::GetUUID(), uuid);
}

TEST_F(DeviceTest, AWaveformTicksUntilCancelledAndOnlyWhileVibrationIsOn) {
    const auto vibratesAfter = [](float seconds) {
        Runtime::Step(seconds);
        return Platform::Haptics::Amplitude() > 0;
    };
    Vibrator2::CreateWaveform({450, 30}, false);
    EXPECT_FALSE(vibratesAfter(0.44f));
    EXPECT_TRUE(vibratesAfter(0.02f));
    EXPECT_TRUE(vibratesAfter(10 * 0.48f));

    Vibrator2::SetActive(false);
    Vibrator2::Vibrate(5000);
    EXPECT_FALSE(vibratesAfter(0.48f));

    Vibrator2::SetActive(true);
    EXPECT_TRUE(vibratesAfter(0.9f));
    EXPECT_FALSE(vibratesAfter(0.2f));
}

}  // namespace
}  // namespace BaseFrame
