#include "engine/core/Settings.h"
#include "engine/host/Screen.h"
#include "tests/journeys/social/SocialJourney.h"

namespace Testing {
namespace {

/// The widest and the squarest screens that the game is laid out for.
constexpr struct {
    const char* Name;
    int Width, Height;
} Shapes[]{{"4x3", 1024, 768}, {"20x9", 1600, 720}};

// A screenshot fails the test for each text that does not fit.
class SocialScreens : public SocialJourney, public ::testing::WithParamInterface<const char*> {
protected:
    /// The shown view in both shapes, named by language and shape.
    void Shoot(const std::string& name) {
        for (const auto& shape : Shapes) {
            Engine::Screen::SetPixelSize(shape.Width, shape.Height);
            player.Wait(0.5f);
            player.Screenshot(std::string(GetParam()).substr(0, 2) + "_" + shape.Name + "_" + name);
        }
        Engine::Screen::SetPixelSize(1280, 720);
        player.Wait(0.3f);
    }
    void Tab(const std::string& tab, const std::string& name) {
        player.Tap(tab);
        player.Wait(0.6f);
        Shoot(name);
    }
};

TEST_P(SocialScreens, FitInEveryLanguageAndShape) {
    Engine::Settings::Set("device.locale", GetParam());
    player.PhotographsViews = false;
    StartAtHome();

    OpenFriends();
    Shoot("friend_page");
    Tab("friendAddTab", "friend_page_add");
    player.Tap("friendListTab");
    player.Wait(0.6f);
    player.Tap("friendListSheet/userDetailButton[0]");
    player.WaitForView("user_information_page");
    player.Wait(0.6f);
    Shoot("friend_profile");
    BackTo("friend_page");
    BackTo("home_page");

    OpenOwnProfile();
    Shoot("own_profile");
    Tab("detailTab", "own_profile_detail");
    Tab("avatarTab", "own_profile_avatar");
    Tab("scriptTab", "own_profile_speech");
    player.Tap("guestBookBtn");
    player.WaitForView("guest_book_popup");
    player.Wait(0.6f);
    Shoot("guest_book");
}

INSTANTIATE_TEST_SUITE_P(Languages, SocialScreens, ::testing::Values("en_US", "ja_JP", "ko_KR", "zh_TW"));

}  // namespace
}  // namespace Testing
