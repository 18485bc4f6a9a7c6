/*
 * Puts the game's content to use instead of only looking for its files: templates are instantiated
 * on a canvas, drawings are rasterised and sounds are synthesised. The work on each item runs
 * inside Check, so an exception from one becomes a failure with its name and the loop goes on.
 */
#include "engine/assets/ArtLibrary.h"
#include "engine/assets/Localization.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/render/Sprite.h"
#include "kit/Sounds.h"
#include "tests/support/ScreenTest.h"

namespace Engine {
namespace {

using GameContent = Testing::ScreenTest;

/// Reports a fault and goes on, so that one run names them all.
void Check(const std::string& name, const std::function<void()>& check) {
    try {
        // Expectations inside the check report for themselves; only an exception has to be turned
        // into a failure.
        check();
    } catch (const std::exception& error) {
        ADD_FAILURE() << name << ": " << error.what();
    }
}

TEST_F(GameContent, EveryTemplateLoadsAndBinds) {
    for (const std::string& file : Template::Files()) {
        // Each instance is destroyed at once, so they do not pile up on the canvas.
        Check(file, [&] { DestroyImmediate(Template::FromFile(file)->Instantiate(canvas->GetTransform(), false)); });
    }
}

TEST_F(GameContent, EveryDrawingShowsSomething) {
    ArtLibrary art;
    for (const auto& folder : std::filesystem::directory_iterator(Content::Root() / "art")) {
        for (const std::string& name : art.Names(folder.path().filename())) {
            if (name.ends_with("_empty")) continue;  // The drawing of wearing nothing.
            Check(name, [&] {
                const Bitmap picture = Bitmap::FromSvg(art.Svg(name), 64, 64);
                // One pixel that is not fully transparent is enough; the fourth channel is alpha.
                EXPECT_TRUE(std::ranges::any_of(picture.Pixels, [](auto pixel) { return pixel[3] > 0; })) << name;
            });
        }
    }
}

TEST_F(GameContent, EveryTermIsDefinedOnceInAllLanguages) {
    for (const std::string& fault : Localization::Faults()) ADD_FAILURE() << fault;
}

template <class Names>
void CheckSounds(const std::string& bus) {
    const SoundLibrary library;
    for (const Names sound : EnumValues<Names>()) {
        if (sound == Names::None) continue;
        Check(EnumName(sound), [&] {
            // A sound without a recipe throws at value(), and Check reports it under its name.
            SoundRecipe recipe = library.Find(EnumName(sound)).value();
            EXPECT_EQ(recipe.Bus, bus) << EnumName(sound);
            // The opening is enough to tell sound from silence.
            recipe.Loop = false;
            // Shorter sounds keep their length: 0.2 stays 0.2, and 3 becomes 0.6.
            recipe.Length = std::min(recipe.Length, 0.6f);
            EXPECT_GT(std::ranges::max(Synthesise(recipe)), 500) << EnumName(sound);
        });
    }
}

TEST_F(GameContent, EverySoundCanBeHeardOnItsBus) {
    CheckSounds<Lurewick::Bgm>("bgm");
    CheckSounds<Lurewick::Fx>("fx");
    CheckSounds<Lurewick::Voice>("voice");
}

}  // namespace
}  // namespace Engine
