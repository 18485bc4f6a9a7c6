/*
 * A dialog is drawn both into a real window and headless, and the two pictures are compared for
 * several window shapes in each language. The window is resized through SDL and its events are
 * pumped until the new size arrives. Each comparison also checks that the retry button can be
 * tapped and that no text overflows.
 */
#include "engine/assets/Localization.h"
#include "engine/host/Screen.h"
#include "engine/host/Window.h"
#include "engine/render/Renderer.h"
#include "tests/engine/assets/Samples.h"

#include <SDL.h>

namespace Engine {
namespace {

/// The window must be open before anything draws, so it opens before the fixture starts the engine.
struct OpenWindow {
    OpenWindow() { Window::Open("Theme", 960, 720); }
};

// Bases are built in the order they are listed, so OpenWindow has to stay ahead of SampleTest.
class RealWindow : OpenWindow, public Testing::SampleTest {};

/// The share of pixels whose colour differs by more than a rounding step between the two pictures.
double Differing(const Bitmap& a, const Bitmap& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.Pixels.size(); ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            // One channel is enough to count the pixel, and the break keeps it from being counted
            // twice. Alpha is not compared. Both pictures must have the same size, which the
            // caller asserts first.
            if (std::abs(a.Pixels[i][channel] - b.Pixels[i][channel]) > 2) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.Pixels.size());
}

TEST_F(RealWindow, TheDialogLooksInTheWindowAsItDoesHeadlessInEveryShapeAndLanguage) {
    Show(Template::Get("View/sample_popup"));
    for (const glm::ivec2& shape : {glm::ivec2(960, 720), {1280, 720}, {1600, 720}}) {
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), shape.x, shape.y);
        // The new size arrives as an event, so this waits up to 30 times 10 ms; the assertion
        // after it catches a window that never got there.
        for (int frame = 0; frame < 30 && Window::Target().Width != shape.x; ++frame) {
            SDL_Delay(10);
            Window::PumpEvents();
        }
        Window::PumpEvents();
        ASSERT_EQ(Screen::PixelSize(), shape);
        for (const std::string& language : Localization::Languages()) {
            Localization::SetLanguage(language);
            player.Step();

            const RenderTarget back = Window::Target();
            Renderer::DrawFrame(back);
            // The pixels are read before Present, because the back buffer's content is undefined
            // after a swap.
            const Bitmap shown = back.ReadPixels();
            Window::Present();
            const std::string name = fmt::format("theme/window_dialog_{}_{}", shape.x, language);
            shown.SavePng(Files::ProjectRoot() / "build/screenshots" / (name + ".png"));
            const Bitmap headless = Renderer::Screenshot();
            ASSERT_EQ(shown.Width, headless.Width);
            ASSERT_EQ(shown.Height, headless.Height);
            // At 960 by 720, which is 691200 pixels, at most 691 may differ.
            EXPECT_LT(Differing(shown, headless), 0.001) << name;
            EXPECT_TRUE(player.CanTap("retryButton")) << name;
            EXPECT_THAT(player.Overflows(), testing::IsEmpty()) << name;
        }
    }
}

}  // namespace
}  // namespace Engine
