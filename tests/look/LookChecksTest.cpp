#include "tests/support/LookChecks.h"

#include "engine/core/Files.h"
#include "engine/host/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <fstream>

namespace Testing {
namespace {

using ::testing::Contains;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::Not;

class Look : public ScreenTest {
protected:
    Look() { Engine::Screen::SetPixelSize(1280, 720); }

    std::vector<std::string> ChecksThatFind(std::string_view xml) {
        Engine::GameObject* root = Show(xml);
        std::vector<std::string> checks;
        for (const LookFinding& finding : LookChecks::Run(Engine::Renderer::Screenshot()))
            checks.push_back(finding.Check);
        Engine::Destroy(root);
        player.Step();
        return checks;
    }
};

TEST_F(Look, EachCheckFindsItsFaultAndPassesTheSoundForm) {
    struct Case {
        std::string check;
        std::string faulty;
        std::string sound;
    };
    const Case cases[] = {
        {"clipped", R"(<mask size="120 40"><text size="300 40" wrap="false">A line that runs on past it</text></mask>)",
         R"(<mask size="320 40"><text size="300 40" wrap="false">A line that runs on past it</text></mask>)"},
        {"line break", R"(<text size="70 200" fontSize="24" minSize="24">Tournament</text>)",
         R"(<text size="200 200" fontSize="24" minSize="24">Tournament</text>)"},
        {"too small", R"(<text size="200 40" fontSize="12" minSize="12">Fine print</text>)",
         R"(<text size="200 40" fontSize="18">Fine print</text>)"},
        // A small button reaches a finger's width unless a neighbour takes part of that.
        {"too small", R"(<row gap="4"><button size="30 30"/><button size="30 30"/></row>)",
         R"(<row gap="20"><button size="30 30"/><button size="30 30"/></row>)"},
        {"overlap", R"(<node><text size="200 40">Catch</text><text size="200 40">Release</text></node>)",
         R"(<column gap="8"><text size="200 40">Catch</text><text size="200 40">Release</text></column>)"},
        // What a mask cuts away of a list's last row meets nothing below the list.
        {"overlap",
         R"(<node><node size="300 40" pos="0 30"><text size="300 40" pos="0 -30">Row seven</text></node><text size="300 40" pos="0 -10">Your standing</text></node>)",
         R"(<node><mask size="300 40" pos="0 30"><text size="300 40" pos="0 -30">Row seven</text></mask><text size="300 40" pos="0 -10">Your standing</text></node>)"},
        // A tooltip's text on a ground of its own hides the part of a longer line that lies under it.
        {"overlap",
         R"(<node><text anchor="left" size="600 40" align="left">A ticker line that runs on and on</text><node anchor="left" size="120 60"><text size="100 40">Tip</text></node></node>)",
         R"(<node><text anchor="left" size="600 40" align="left">A ticker line that runs on and on</text><box anchor="left" size="120 60" color="#14385A"><text size="100 40">Tip</text></box></node>)"},
        {"overlap",
         R"(<node><text size="200 40">Your rank</text><node name="toast" size="300 60"><box color="#14385A"/></node></node>)",
         R"(<column gap="8"><text size="200 40">Your rank</text><node name="toast" size="300 60"><box color="#14385A"/></node></column>)"},
        // A toast or a banner has a place of its own, and covers no control, captioned or not.
        {"overlap",
         R"(<node><button size="200 60"/><node name="mission_notification_view" size="300 40"><box color="#14385A"/></node></node>)",
         R"(<column gap="8"><button size="200 60"/><node name="mission_notification_view" size="300 40"><box color="#14385A"/></node></column>)"},
        // A control of a tenth of the screen or more, such as the ground beside a popup that closes it, is no target.
        {"overlap",
         R"(<node><button size="300 200"/><node name="toast" size="300 60"><box color="#14385A"/></node></node>)",
         R"(<node><button size="1280 720"/><node name="toast" size="300 60"><box color="#14385A"/></node></node>)"},
        // The rows of a list that the player can scroll come back: a toast may pass over them.
        {"overlap",
         R"(<node><scroll size="300 200" scrollable="false"><column><button size="300 48" repeat="20"/></column></scroll><node name="toast" size="300 60"><box color="#14385A"/></node></node>)",
         R"(<node><scroll size="300 200"><column><button size="300 48" repeat="20"/></column></scroll><node name="toast" size="300 60"><box color="#14385A"/></node></node>)"},
        {"contrast", R"(<box size="300 80" color="#FFC53D"><text color="#F4FAFF">1,200</text></box>)",
         R"(<box size="300 80" color="#FFC53D"><text color="#0B2238">1,200</text></box>)"},
        // Only what a mask lets show of a line is read on what lies behind it.
        {"contrast",
         R"(<node><box size="1280 720" color="#FFC53D"/><node size="200 40"><box color="#0B2238"/><text size="600 40" align="left" wrap="false" color="#F4FAFF">A long line that runs on past its window</text></node></node>)",
         R"(<node><box size="1280 720" color="#FFC53D"/><mask size="200 40"><box color="#0B2238"/><text size="600 40" align="left" wrap="false" color="#F4FAFF">A long line that runs on past its window</text></mask></node>)"},
        // A price in the fade at a list's edge fades with its button, and is read once it scrolls in.
        {"contrast",
         R"(<scroll size="300 200"><column><box size="300 24" color="#FFC53D"><text color="#F4FAFF" fontSize="18">450</text></box><box size="300 24" repeat="20"/></column></scroll>)",
         R"(<scroll size="300 200"><column><box size="300 22" repeat="8"/><box size="300 24" color="#FFC53D"><text color="#0B2238" fontSize="18">450</text></box><box size="300 24" repeat="20"/></column></scroll>)"},
        // A spotlight's shade, however light, hides what it is not about; what it lights is read.
        {"contrast",
         R"(<node><box id="price" size="300 80" color="#FFC53D"><text color="#F4FAFF">1,200</text></box><spotlight lit="price" color="#0B2238 0.25"/></node>)",
         R"(<node><box size="300 80" color="#FFC53D"><text color="#F4FAFF">1,200</text></box><box id="other" size="20" pos="400 0"/><spotlight lit="other" color="#0B2238 0.25"/></node>)"},
        {"words", R"(<text size="400 40">UI/RATE_TITLE</text>)", R"(<text size="400 40">Rate the game</text>)"},
        {"words", R"(<text size="400 40">Catch {0} fish</text>)", R"(<text size="400 40">Catch 3 fish</text>)"},
        {"words", R"(<text size="400 40">NoName</text>)", R"(<text size="400 40">Theo</text>)"},
        {"words", R"(<text size="400 40">물고기 caught</text>)", R"(<text size="400 40" rich="false">물고기</text>)"},
        // A name that a player typed, marked inside a game text, may be in any script.
        {"words", R"(<text size="400 40">Send a gift to 물고기?</text>)",
         R"(<text size="400 40" text="Send a gift to &lt;player&gt;물고기&lt;/player&gt;?"/>)"},
        {"list edge",
         R"(<scroll size="300 200" scrollable="false"><column><box size="300 48" repeat="20"/></column></scroll>)",
         R"(<scroll size="300 200"><column><box size="300 48" repeat="20"/></column></scroll>)"},
        // The round plate of a close button that the screen has hidden stays on the corner, empty; a plate that is
        // the button goes with it, and one whose button shows holds it.
        {"empty ground",
         R"(<box size="56" radius="round" color="#123250"><closeButton anchor="center" size="56" active="false"/></box>)",
         R"(<node size="56"><closeButton with="Box" size="56" radius="round" color="#123250" active="false"/></node>)"},
        {"empty ground",
         R"(<box size="56" radius="round" color="#123250"><closeButton anchor="center" size="56" active="false"/></box>)",
         R"(<box size="56" radius="round" color="#123250"><closeButton anchor="center" size="56"/></box>)"},
        {"list edge",
         R"(<scroll size="300 200" scrollable="false"><column><box size="300 48" repeat="20"/></column></scroll>)",
         R"(<scroll size="300 200" scrollable="false"><column><box size="300 50" repeat="20"/></column></scroll>)"},
    };
    for (const Case& each : cases) {
        EXPECT_THAT(ChecksThatFind(each.faulty), Contains(each.check)) << each.faulty;
        EXPECT_THAT(ChecksThatFind(each.sound), Not(Contains(each.check))) << each.sound;
    }
}

TEST_F(Look, AScreenshotFailsOnAFindingThatNoExceptionExcuses) {
    Show(R"(<node name="fault_popup"><text size="400 40">UI/RATE_TITLE</text></node>)");
    EXPECT_NONFATAL_FAILURE(player.Screenshot("look_fault"), "words: \"UI/RATE_TITLE\" shows a raw key");
}

TEST_F(Look, AScreenshotShowsWhatLoopsAtItsRestingPoseWheneverItIsTaken) {
    // A lid that blinks shut from the first second, a dot that pulses, and light that sweeps over a card for 2 s of
    // every 2.3.
    const char* loops[] = {
        R"(<node name="pulse_popup"><box fill="#FF0000" size="100">
             <tween animate="Scale" from="1" to="2" duration="1" loops="-1" loopType="Yoyo" autoPlay="true"/></box></node>)",
        R"(<node name="blink_popup"><box name="lid" fill="#FF0000" size="200" active="false"/>
             <clip name="Blink" loop="true" length="2"><track target="lid" active="0: 0; 1: 1"/></clip></node>)",
        R"(<node name="shine_popup"><box fill="#3366CC" size="300 200" with="ShineEffect" duration="2" pause="0.3" brightness="0.9"/></node>)",
    };
    const auto pixels = [](const Engine::Bitmap& picture) { return picture.Pixels; };
    const auto photograph = [&](const std::string& name) {
        return pixels(Engine::Bitmap::FromPng(Engine::Files::Read(player.Screenshot(name))));
    };
    for (const char* xml : loops) {
        Engine::GameObject* root = Show(xml);
        // A shine sweeps from the start of the run.
        if (auto* shine = root->GetComponentInChildren<Engine::ShineEffect>()) shine->SeekSweep(0);
        player.Wait(1.3f);
        const auto moving = pixels(Engine::Renderer::Screenshot());
        const auto early = photograph("look_loop");
        EXPECT_TRUE(early != moving) << "the picture waits for no moment of the loop: " << xml;
        EXPECT_TRUE(pixels(Engine::Renderer::Screenshot()) == moving) << "the loop goes on where it was: " << xml;
        player.Wait(0.3f);
        EXPECT_TRUE(photograph("look_loop") == early) << "the picture differs 0.3 s later: " << xml;
        Engine::Destroy(root);
        player.Step();
    }
}

TEST_F(Look, ExceptionsNameTheirReasonAndMatchByViewAndElement) {
    const TemporaryFolder folder;
    const auto write = [&](const std::string& lines) {
        std::ofstream(folder.Path() / "exceptions.tsv") << lines;
        return folder.Path() / "exceptions.tsv";
    };
    const auto entries =
        LookExceptions::Read(write("# comment\ncontrast\tshop_page\tpriceText\tThe price colours are the store's own\n"
                                   "words\t*\t*\tEvery screen may show it\n"));
    const LookFinding price{"contrast", "Canvas/shop_page/list/priceText", "low"};
    EXPECT_NE(LookExceptions::Excusing(entries, "shop_page", price), nullptr);
    EXPECT_EQ(LookExceptions::Excusing(entries, "home_page", price), nullptr);
    EXPECT_NE(LookExceptions::Excusing(entries, "home_page", {"words", "any", "raw key"}), nullptr);

    EXPECT_THAT([&] { LookExceptions::Read(write("contrast\tshop_page\tpriceText\t \n")); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("exceptions.tsv:1")));
    EXPECT_THAT([&] { LookExceptions::Read(write("colour\t*\t*\tno such check\n")); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("no check called colour")));
    EXPECT_NO_THROW(LookExceptions::Project());
}

}  // namespace
}  // namespace Testing
