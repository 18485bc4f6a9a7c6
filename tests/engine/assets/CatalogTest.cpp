/*
 * Exercises asset handles, reference counts, downloads, drawn art, translation and instance
 * pooling against sample content that the fixture overlays on the game's own. Catalog calls return
 * handles at once, and completions, cancellations and destructions are checked after the player
 * has been stepped or waited on. Downloads and the remembered language write to temporary folders.
 * Errors a test provokes on purpose are announced to the player before the call that logs them.
 */
#include "engine/assets/Catalog.h"

#include "engine/assets/ArtLibrary.h"
#include "engine/assets/Localization.h"
#include "engine/assets/SpawnPool.h"
#include "engine/core/DateTime.h"
#include "tests/engine/assets/Samples.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Assets = Testing::SampleTest;

constexpr const char* Buoy = "Object/sample_buoy.prefab";

TEST_F(Assets, CompleteInRequestOrderEvenWhenMissing) {
    player.ExpectError("Missing asset 'Sample/lost.png'");
    std::vector<std::string> arrived;
    const auto load = [&](const std::string& key, const Owner& owner = {}) {
        auto handle = Catalog::Load<Sprite>(key);
        handle.OnCompleted(owner, [&](const SpritePtr& sprite) { arrived.push_back(sprite ? sprite->Name : "none"); });
        return handle;
    };
    // The third load is tied to this token, and cancelling it before the first step drops that
    // callback although the sprite exists.
    const CancellationSource gone;
    load("Sample/plain.png");
    const auto lost = load("Sample/lost.png");
    load("Sample/dotted.png", gone.Token());
    load("icon_star");
    gone.Cancel();
    const Task<SpritePtr> awaited = lost.GetTask();

    // The failure is already known here, yet no callback has run: they wait for the step even when
    // the outcome is settled.
    EXPECT_EQ(lost.Status(), AssetStatus::Failed);
    EXPECT_TRUE(arrived.empty());
    player.Step();
    // The missing sprite arrives as null and is noted as "none", so it keeps its place in the
    // request order. The cancelled one leaves no gap.
    EXPECT_THAT(arrived, ElementsAre("plain", "none", "icon_star"));
    EXPECT_THROW(awaited.Result(), std::out_of_range);
    EXPECT_FALSE(Catalog::Find<TextAsset>("../../CMakeLists.txt"));
}

TEST_F(Assets, CountReferencesOfLoadsAndInstances) {
    // The same key twice under one handle counts as a single reference. With the instance below,
    // the total is 2.
    const auto load = Catalog::LoadAll<Template>({Buoy, Buoy});
    const auto instance = Catalog::Instantiate(Buoy, nullptr, false);
    GameObject* doomed = GameObject::Create("doomed");
    const auto orphan = Catalog::Instantiate(Buoy, doomed->GetTransform()).GetTask();
    // Destroying the parent while the instantiation is still pending cancels it, so the orphan
    // never adds to the count.
    DestroyImmediate(doomed);
    player.Step();
    EXPECT_TRUE(orphan.IsCancelled());
    EXPECT_FALSE(instance.Result()->IsActiveSelf());
    EXPECT_EQ(Catalog::ReferenceCount(Buoy), 2);

    load.Release();
    // A second release of the same handle must change nothing: the count goes from 2 to 1, not to
    // 0.
    load.Release();
    EXPECT_EQ(Catalog::ReferenceCount(Buoy), 1);
    // The canvas was not made by the catalog, so releasing it is refused.
    EXPECT_FALSE(Catalog::ReleaseInstance(canvas->GetGameObject()));
    EXPECT_TRUE(Catalog::ReleaseInstance(instance.Result()));
    player.Step();
    EXPECT_FALSE(instance.Result());
    EXPECT_EQ(Catalog::ReferenceCount(Buoy), 0);
}

TEST_F(Assets, DownloadOnceWithRisingProgress) {
    const Testing::TemporaryFolder cache;
    Catalog::Initialize(cache.Path());
    const auto before = Catalog::DownloadSize("Remote");
    const auto download = Catalog::Download("Remote");
    std::vector<float> progress;
    // Each poll records a reading, and the wait ends once one is exactly 1. The readings must
    // never fall, and more than three of them are expected.
    player.WaitUntil([&] { return progress.emplace_back(download.PercentComplete()) == 1; }, "the download");
    // Asked only after the download is complete, so nothing is left to fetch and the size is 0.
    const auto after = Catalog::DownloadSize("Remote");
    player.Step();

    EXPECT_GT(before.Result(), 0);
    EXPECT_GT(progress.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(after.Status(), AssetStatus::Succeeded);
    EXPECT_EQ(after.Result(), 0);
}

TEST_F(Assets, DrawEachMemberOfAFamilyItsOwnWay) {
    ArtLibrary art;
    // Art is drawn at 200 by 100, and the pixel positions below are in that space.
    const auto draw = [&](const std::string& name) { return Bitmap::FromSvg(art.Svg("Sample/" + name), 200, 100); };
    const Bitmap plain = draw("plain");
    const Bitmap dotted = draw("dotted");

    EXPECT_EQ(art.Names("Sample").size(), 7u);
    EXPECT_THAT(plain.At(50, 50), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(dotted.At(50, 50), ElementsAre(255, 255, 255, 255));
    EXPECT_THAT(dotted.At(20, 50), ElementsAre(0x5E, 0xD3, 0x7A, 255));
    EXPECT_NEAR(plain.At(150, 25)[0], 64, 8);
    EXPECT_NE(draw("worded_ct").Pixels, draw("worded_en").Pixels);
    EXPECT_EQ(Catalog::Get<Sprite>("Sample/borrowed.png")->Size(), Vector2(128));
}

TEST_F(Assets, TranslateWithParametersAndRememberTheLanguage) {
    const Testing::TemporaryFolder data;
    // The value itself contains "{0}", which must come out as plain text and not be filled in a
    // second time.
    std::string who = "{0} Finn";
    int changes = 0;
    Localization::SetParameterSource("test", [&](const std::string&) { return who; });
    Localization::Changed().Subscribe({}, [&] { ++changes; });
    Files::WriteAtomic(data.Path() / "language", "ja");

    EXPECT_EQ(Localization::Translate("SAMPLE/GREETING"), "{0} Finn,\n{0}!");
    // Reads the "ja" written above and switches to it, so the file has to exist before this call.
    Localization::RememberIn(data.Path() / "language");
    // A parameter whose value is the name of a term is itself translated before it is inserted.
    who = "SAMPLE/RETRY";
    EXPECT_EQ(Localization::Translate("SAMPLE/GREETING"), "もう一度、{0}！");
    // The hours before and after noon follow the language.
    const DateTime dawn(2026, 6, 17, 4, 0, 0);
    EXPECT_EQ(dawn.ToString("tt hh:mm"), "午前 04:00");
    for (const char* code : {"ko", "ko", "xx"}) Localization::SetLanguage(code);
    // The two changes are the "ja" read from the file and the first "ko". Repeating "ko" and
    // asking for the unknown "xx" notify nobody, and "ko" stays both current and saved.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Files::Read(data.Path() / "language"), "ko");
    EXPECT_EQ((dawn + TimeSpan::FromHours(12)).ToString("tt hh:mm"), "오후 04:00");
    Localization::SetLanguage("en");
    EXPECT_EQ(dawn.ToString("tt hh:mm"), "AM 04:00");
}

TEST_F(Assets, LateDespawnSparesARespawnedInstance) {
    SpawnPool* pool = SpawnPool::Create("Particle", GameObject::Create("pool"));
    pool->Add("buoy", Template::Get(Buoy), {.Preload = 1});
    Transform* first = pool->Spawn("buoy");
    first->SetLocalScale(Vector3(9));
    pool->Despawn(first, 0.5f);
    // Returns the instance at once, while its delayed despawn from the line above is still
    // pending.
    pool->DespawnAll();

    // The one preloaded instance comes back with its scale reset from 9 to 2. The wait of 1
    // outlasts the old delay of 0.5, which must not end this second life.
    ASSERT_EQ(pool->Spawn("buoy"), first);
    EXPECT_EQ(first->LocalScale(), Vector3(2));
    player.Wait(1);
    EXPECT_TRUE(first->IsActiveSelf());
    pool->Despawn(first, 0.5f);
    player.Wait(1);
    EXPECT_FALSE(first->IsActiveSelf());
}

TEST_F(Assets, FullPoolRefusesOrRecyclesAndForgetsTheDestroyed) {
    SpawnPool* pool = SpawnPool::Create("Particle", GameObject::Create("pool"));
    pool->Add("strict", Template::Get(Buoy), {.Limit = 1});
    pool->Add("recycling", Template::Get(Buoy), {.Limit = 2, .RecycleOldest = true});

    const Transform* only = pool->Spawn("strict");
    EXPECT_FALSE(pool->Spawn("strict"));
    // Destroyed behind the pool's back, the instance must stop counting towards the limit of 1, or
    // the next spawn would be refused too.
    DestroyImmediate(only->GetGameObject());
    EXPECT_TRUE(pool->Spawn("strict"));

    const Transform* oldest = pool->Spawn("recycling");
    EXPECT_NE(pool->Spawn("recycling"), oldest);
    // With a limit of 2, the third spawn takes back the oldest instance instead of returning null.
    EXPECT_EQ(pool->Spawn("recycling"), oldest);
}

}  // namespace
}  // namespace Engine
