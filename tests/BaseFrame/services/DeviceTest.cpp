/*
 * Checks what the game learns about the device and how it makes it vibrate, with Settings standing
 * in for the phone's own values. Locale, SIM country, Wi-Fi address and advertising id are set
 * before the call that reads them. Vibration is checked by advancing the runtime and sampling the
 * motor's amplitude at that moment, so the offsets within a test add up.
 */
#include "BaseFrame/services/DeviceIdentity.h"
#include "BaseFrame/services/Vibrator.h"
#include "engine/host/Window.h"
#include "platform/Device.h"
#include "platform/Haptics.h"
#include "tests/BaseFrame/services/ServicesFixture.h"

namespace BaseFrame {
namespace {

using DeviceTest = ServicesFixture;

TEST_F(DeviceTest, TheNetworksCountryComesBeforeTheLocales) {
    // The language is the part before the underscore and the country the part after it, in lower
    // case and without the encoding.
    Settings::Set("device.locale", "en_GB.UTF-8");
    EXPECT_EQ(DetecteISOCode::GetLanguageCode(), "en");
    EXPECT_EQ(DetecteISOCode::GetCountryCode(), "gb");
    Settings::Set("device.sim_country", "KR");
    EXPECT_EQ(DetecteISOCode::GetCountryCode(), "kr");
}

TEST_F(DeviceTest, ALocaleWithoutACountryTakesTheLanguagesUsualOne) {
    // A country in the locale wins over the language's usual one, so en_IE gives ie and not us.
    // Encoding and modifier suffixes are dropped, and C and POSIX, which name no language, read as
    // en and us.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ko", "ko", "kr"},    {"ja.UTF-8", "ja", "jp"}, {"zh", "zh", "cn"},      {"de@euro", "de", "de"},
        {"ko_KR", "ko", "kr"}, {"en_IE", "en", "ie"},    {"C.UTF-8", "en", "us"}, {"POSIX", "en", "us"}};
    for (const auto& [locale, language, country] : cases) {
        Settings::Set("device.locale", locale);
        EXPECT_EQ(DetecteISOCode::GetLanguageCode(), language) << locale;
        EXPECT_EQ(DetecteISOCode::GetCountryCode(), country) << locale;
    }

    // The desktop's own locale, read as the system gives it.
    Settings::Set("device.locale", "");
    // Copies the text, because a pointer from getenv may no longer hold after setenv or unsetenv.
    // An unset variable stays nullopt, distinct from one that is set but empty.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return std::pair<std::string, std::optional<std::string>>(name, value ? std::optional(value) : std::nullopt);
    };
    const std::pair<std::string, std::optional<std::string>> kept[] = {keep("LC_ALL"), keep("LC_MESSAGES"),
                                                                       keep("LANG")};
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both must be gone for LANG to decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "ko", 1);
    EXPECT_EQ(DetecteISOCode::GetLanguageCode(), "ko");
    EXPECT_EQ(DetecteISOCode::GetCountryCode(), "kr");
    // The environment belongs to the whole process, so later tests would otherwise see the Korean
    // locale.
    for (const auto& [name, value] : kept) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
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
    // The pattern is 450 ms of rest and 30 ms of vibration, repeating every 480 ms. At 0.44 s it
    // still rests, at 0.46 s it vibrates, and ten whole periods later it is at the same point and
    // vibrates again.
    Vibrator2::CreateWaveform({450, 30}, false);
    EXPECT_FALSE(vibratesAfter(0.44f));
    EXPECT_TRUE(vibratesAfter(0.02f));
    EXPECT_TRUE(vibratesAfter(10 * 0.48f));

    Vibrator2::SetActive(false);
    Vibrator2::Vibrate(5000);
    EXPECT_FALSE(vibratesAfter(0.48f));

    // Switching on gives a buzz of its own that is running after 0.9 s and over after 1.1 s. The
    // 5000 ms asked for while off would still be going then, so it was dropped and not postponed.
    Vibrator2::SetActive(true);
    EXPECT_TRUE(vibratesAfter(0.9f));
    EXPECT_FALSE(vibratesAfter(0.2f));
}

TEST_F(DeviceTest, TheIdentifierIsTheWifiAddressesDigestElseTheAdvertisingIdElseTheDevicesOwn) {
    std::vector<std::string> ids;
    const auto ask = [&] {
        DeviceUniqueIdentifier::GetUniqueIdentifier([&](const std::string& id) { ids.push_back(id); });
    };
    Settings::Set("device.wifi_address", "3c:22:fb:10:aa:07");
    ask();
    Settings::Set("device.wifi_address", std::string(DeviceUniqueIdentifier::UnsupportMacAddress));
    Settings::Set("device.advertising_id", "38400000-8cf0-11bd-b23e-10b96e40000d");
    ask();
    EXPECT_EQ(ids.size(), 1u);  // the advertising id comes later
    Runtime::Step(0.1f);
    Settings::Set("device.advertising_id", "");
    // No step follows this request, so the device's own identifier must arrive within the call,
    // unlike the advertising id.
    ask();
    EXPECT_THAT(ids, testing::ElementsAre(DeviceUniqueIdentifier::ToMd5("3c:22:fb:10:aa:07"),
                                          "38400000-8cf0-11bd-b23e-10b96e40000d", Platform::Device::Identifier()));
}

TEST_F(DeviceTest, TheSystemInformationDescribesThePhoneThatTheDesktopStandsInFor) {
    EXPECT_EQ(SystemInformation::Platform(), "Android");
    EXPECT_TRUE(SystemInformation::IsAndroid() && SystemInformation::IsMobileDevice() && Vibrator2::IsAndroid());
    EXPECT_FALSE(SystemInformation::IsIPhone());
    EXPECT_THAT(SystemInformation::EngineVersion(),
                testing::MatchesRegex(R"([0-9]+\.[0-9]+\.[0-9]+ \(SDL 2\.[0-9.]+\))"));
    EXPECT_GT(SystemInformation::SystemMemorySize(), 0);
    EXPECT_GE(SystemInformation::GraphicsMemorySize(), 0);

    Window::EnsureContext();
    EXPECT_GE(SystemInformation::ShaderLevel(), 30);  // the engine asks for OpenGL ES 3
    EXPECT_TRUE(SystemInformation::FlagShadow());
}

TEST_F(DeviceTest, WithoutAVibratorTheOlderWrapperFallsBackToThePlainVibration) {
    ASSERT_FALSE(Vibrator::HasVibrator());
    const auto vibratesAfter = [](float seconds) {
        Runtime::Step(seconds);
        return Platform::Haptics::Amplitude() > 0;
    };
    // The pulse is on at 0.35 s, off at 0.45 s and still off a second later, so it does not
    // repeat.
    Vibrator::Drag();  // a waveform where there is a motor
    EXPECT_TRUE(vibratesAfter(0.35f));
    EXPECT_FALSE(vibratesAfter(0.1f));
    EXPECT_FALSE(vibratesAfter(1));

    Vibrator2::SetActive(false);
    // The plain vibration ignores the switch: it runs although Vibrator2 was just turned off.
    Vibrator2::FallbackVibrate();
    EXPECT_TRUE(vibratesAfter(0.35f));
    EXPECT_FALSE(vibratesAfter(0.1f));
}

}  // namespace
}  // namespace BaseFrame
