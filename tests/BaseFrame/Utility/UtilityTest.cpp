/*
 * Exercises the utility layer: text and date conversion, weighted draws, file storage, image
 * download, singletons, state machines, waits, and object, list and template pools. Tests of pure
 * functions use plain TEST, while those that need frames, scenes or touches build on a fixture
 * whose player moves the clock forward by steps or seconds. Objects are made first, then time is
 * let pass, then results are read, so the order of calls and waits in a test is part of what it
 * checks. Several tests change process-wide state such as the data folder, the zone offset, the
 * scene builder or the screen density. Small helper states, coroutines and stub structs record
 * what ran and in which frame.
 */
#include <gmock/gmock.h>

#include "BaseFrame/Utility/FileHelper.h"
#include "BaseFrame/Utility/ListPool.h"
#include "BaseFrame/Utility/ObjectPool.h"
#include "BaseFrame/Utility/SceneComponents.h"
#include "BaseFrame/Utility/Singleton.h"
#include "BaseFrame/Utility/StateMachines.h"
#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "BaseFrame/Utility/UrlLoadAndSaveHelper.h"
#include "BaseFrame/Utility/Util.h"
#include "BaseFrame/Utility/Waits.h"
#include "engine/core/Crypto.h"
#include "engine/core/Files.h"
#include "engine/host/Screen.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Pointer.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/http/ScriptedServer.h"

using namespace BaseFrame;

namespace Sample {
// Keeps the base's default, under which the instance is carried over from one scene to the next.
class Service : public ComponentSingleton<Service> {};
/// As a scene may place one: it belongs to its scene.
class HarbourService : public ComponentSingleton<HarbourService> {
public:
    // Clearing the flag in the constructor settles the lifetime before any scene change can look
    // at it.
    HarbourService() { _isPersistant = false; }
};

/// "hop" hands over to "land" before it returns.
class Hopper : public AsyncFsm {
    COMPONENT(Hopper);

public:
    // Pairs each state's name with the frame it began in, so that a test can tell a hand-over
    // within one frame from one that takes a frame longer.
    std::vector<std::pair<std::string, int>> begun;

protected:
    void ProcessCachedStates() override {
        // The name is a std::string made anew for each turn of the loop, and the lambda copies it,
        // so the state keeps its own name after the loop has ended.
        for (const std::string name : {"hop", "land"}) {
            RegisterState(name, [this, name] {
                begun.emplace_back(name, Time::FrameCount());
                // The request comes from inside the running state, before its task has been
                // returned, so the machine has to accept a change while it is still starting
                // "hop".
                if (name == "hop") ChangeState("land");
                return Idle();
            });
        }
    }
};
DESCRIBE(Hopper, AsyncFsm) {}
}  // namespace Sample

namespace {

// Joins the screen harness, which supplies player and canvas, with a way to put components on
// fresh objects.
class UtilityTest : public Testing::ScreenTest {
protected:
    // Makes a new object on each call, named "object". The singleton tests rely on that name to
    // tell a placed instance from one made on demand, which bears its type's name. Get-or-add lets
    // Add<Transform> hand out the transform the object already has.
    template <class T>
    static T* Add(Vector3 position = {}) {
        T* component = GameObject::Create("object")->GetOrAddComponent<T>();
        component->GetTransform()->SetPosition(position);
        return component;
    }
    // States and routines append their marks here, so the string shows both which ones ran and in
    // what order.
    std::string notes;
};

TEST(TextExtension, Conversions) {
    const std::pair<std::string, const char*> cases[] = {{CamelToSnakeCase("HUDPage"), "h_u_d_page"},
                                                         {CamelToSnakeCase("Shop2Page"), "shop2_page"},
                                                         {CamelToSnakeCase("_Shop"), "_shop"},
                                                         {ToRGBHex({1, 0.5f, 0, 0.2f}), "#FF7F00"},
                                                         {LowerToUpperCase("big tUNA DX"), "Big Tuna DX"},
                                                         {IntToTimeSpan(1500, ':'), "01:00"},
                                                         {DateTimeToString(DateTime(2024, 3, 7)), "2024/3/7"},
                                                         {Util::PercentValueToString(-0.5f), "-1"}};
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // Eight digits carry alpha in the last pair: 0x80 is 128, hence 128 / 255. With seven digits
    // the odd one is dropped and the colour is opaque; fewer than six throw.
    EXPECT_EQ(HexadecimalToColor("#FF000080"), Color::Hex(0xFF0000, 128 / 255.0f));
    EXPECT_EQ(HexadecimalToColor("FF00008"), Color::Hex(0xFF0000));
    EXPECT_THROW(HexadecimalToColor("FF00"), std::invalid_argument);
    // Whole syllables, Latin letters and spaces pass, but a lone consonant such as the last
    // character below does not.
    EXPECT_TRUE(Util::CheckHangul("낚시 King"));
    EXPECT_FALSE(Util::CheckHangul("낚시ㅋ"));
}

TEST(Util, AServerTimeIsReadOnlyInItsExactFormAndMovedToTheDevicesZone) {
    WallClock::SetZoneOffset(TimeSpan::FromHours(9));
    // Text in another form reads as the minimum date, and the zone offset is still added to it, so
    // a failed parse shows as nine hours past the minimum. Missing milliseconds, a space in place
    // of the T and an empty string all end there.
    const DateTime earliest = DateTime::MinValue().AddHours(9);
    const std::pair<const char*, DateTime> cases[] = {
        {"2024-03-07T12:00:00.000Z", DateTime(2024, 3, 7, 21, 0, 0)},
        {"2024-03-07T23:30:15.250Z", DateTime(2024, 3, 8, 8, 30, 15, 250)},
        {"2024-03-07T12:00:00Z", earliest},
        {"2024-03-07 12:00:00.000Z", earliest},
        {"", earliest},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Util::UniversalToLocalDateTime(text), expected) << text;
    // The zone offset belongs to the whole process, so it is put back for the tests that follow.
    WallClock::Reset();
}

// The weights 0, 1, 0, 3 give index 3 three draws in four, about 3000 of 4000. The standard
// deviation is about 27, so a margin of 120 leaves over four deviations. The fixed seed makes the
// run repeatable.
TEST(Util, DrawsKeepToTheirWeightsAndUnits) {
    Random::Seed(1);
    std::map<int, int> picks, multiples;
    for (int i = 0; i < 4000; ++i) {
        ++picks[Util::RandomPercentageList(std::array{0.0f, 1.0f, 0.0f, 3.0f})];
        ++multiples[Util::RandomRange(10, 20, 5)];
        ASSERT_EQ(Util::ChoiceIndex(std::array{0, 10}), 1);
    }
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_NEAR(picks[3], 3000, 120);
    // The upper end is left out: steps of 5 from 10 up to 20 give 10 and 15.
    EXPECT_THAT(multiples, testing::ElementsAre(testing::Key(10), testing::Key(15)));
    // With no weight at all there is nothing to draw from, and the answer falls back to index 0.
    EXPECT_EQ(Util::ChoiceIndex(std::array{0, 0}), 0);
}

// The default of 7 differs from every volume the test writes, so a 7 read back can only mean that
// defaults were given.
struct Save {
    int volume = 7;
    FIELDS(volume);
};
// Fails in the middle of a save, to show what becomes of the file already there.
struct Unwritable {
    void WriteJson(JsonWriter&) const { throw std::runtime_error("cannot be written"); }
};
// Has the same fields as Save but is another type, so a refusal to load it rests on the type and
// not on the shape of the data.
struct Other : Save {};

// A missing file gives an empty result, while a file that exists but can't be read gives a default
// object. Callers can thus tell a first start from a damaged save.
TEST(FileHelper, KeepsTheOldFileOnFailureGivesDefaultsForACorruptOneAndStaysInItsFolder) {
    const Testing::TemporaryFolder folder;
    Files::SetDataFolder(folder.Path());
    EXPECT_FALSE(FileHelper::Load<Save>("game.json"));
    FileHelper::Save("game.json", Save{3});
    EXPECT_THROW(FileHelper::Save("game.json", Unwritable{}), std::runtime_error);
    EXPECT_EQ(FileHelper::Load<Save>("game.json")->volume, 3);
    // An empty file, one cut short, a value of the wrong type and a bare null each take the same
    // way to the defaults.
    for (const char* corrupt : {"", "{\"volume\": 1", "{\"volume\": \"loud\"}", "null"}) {
        Files::WriteAtomic(folder.Path() / "game.json", corrupt);
        EXPECT_EQ(FileHelper::Load<Save>("game.json")->volume, 7) << corrupt;
    }
    for (const char* outside : {"../game.json", "/tmp/game.json"})
        EXPECT_THROW(FileHelper::Save(outside, Save{}), std::invalid_argument);

    // The second text is shorter than the first, so writing over the old one in place would leave
    // some of its digits at the end and break the exact comparison.
    FileHelper::Save("game.json", Save{123456});
    FileHelper::Save("game.json", Save{4});
    EXPECT_EQ(Files::TryRead(folder.Path() / "game.json"), ToJson(Save{4}));
    FileHelper::Delete("game.json");
    // Deleting a file that is already gone is allowed and does nothing.
    FileHelper::Delete("game.json");
    EXPECT_FALSE(FileHelper::Load<Save>("game.json"));

    FileHelper::Save("save.bin", Save{5}, FileType::Serialization);
    EXPECT_EQ(FileHelper::Load<Save>("save.bin", FileType::Serialization)->volume, 5);
    EXPECT_THROW(FileHelper::Load<Other>("save.bin", FileType::Serialization), std::runtime_error);
}

/// An 8 by 8 picture of one aqua, as a photograph server sends it.
std::string AquaJpeg() {
    return *Crypto::FromBase64(
        "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoHBwYIDAoMDAsKCwsNDhIQDQ4RDgsLEBYQERMU"
        "FRUVDA8XGBYUGBIUFRT/2wBDAQMEBAUEBQkFBQkUDQsNFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQU"
        "FBQUFBQUFBT/wAARCAAIAAgDASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUF"
        "BAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVW"
        "V1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi"
        "4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAEC"
        "AxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVm"
        "Z2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq"
        "8vP09fb3+Pn6/9oADAMBAAIRAxEAPwD1Wiiiv20/jQ//2Q==");
}

TEST_F(UtilityTest, APictureIsDownloadedUntilItHasArrivedOnceAndKeptAsPngInTheGamesOwnFolder) {
    const Testing::TemporaryFolder folder;
    // The data folder is one level below the temporary folder, so the face.png written beside it
    // lies outside the game's own folder and must neither be read as a cached picture nor be
    // replaced.
    Files::SetDataFolder(folder.Path() / "data");
    Files::WriteAtomic(folder.Path() / "face.png", "another program's");
    Testing::ScriptedServer server;
    // The rows depend on their order. A 404 counts as a failure even with a valid picture as its
    // body, and so does a 200 whose body is no picture. After a success the server answers 500, so
    // the picture can then only come from the kept file.
    const std::tuple<int, std::string, const char*, bool> answers[] = {
        {404, Bitmap(2, 2).ToPng(), "face.png", false}, {200, "no picture", "face.png", false},
        {200, Bitmap(2, 2).ToPng(), "face.png", true},  {500, "", "face.png", true},
        {200, AquaJpeg(), "photo.png", true},           {500, "", "photo.png", true}};
    for (const auto& [status, body, name, found] : answers) {
        server.AnswerWith({.status = status, .body = body});
        const auto picture = UrlLoadAndSaveHelper::GetUrlImage(server.Url("/face"), name);
        player.WaitUntil([&] { return picture.IsDone(); }, "the picture");
        EXPECT_EQ(picture.Result() != nullptr, found) << status << " " << name;
    }
    // Six calls make four requests: three for face.png until it arrives, one for photo.png, and
    // none for the two repeats.
    EXPECT_EQ(server.Requests().size(), 4u);

    // Reading the kept file as PNG shows that the downloaded JPEG was converted and not stored as
    // it came.
    const Bitmap cached = Bitmap::FromPng(*Files::TryRead(UrlLoadAndSaveHelper::GetPathForDocuments("photo.png")));
    ASSERT_EQ(cached.Width, 8);
    EXPECT_NEAR(cached.At(4, 4)[2], 232, 4);  // the JPEG's blue, within its loss
    EXPECT_EQ(Files::TryRead(folder.Path() / "face.png"), "another program's");
}

TEST_F(UtilityTest, ASingletonIsMadeOnDemandOutlivesScenesAndRemovesARival) {
    using Sample::Service;
    // Asking whether there is an instance doesn't make one, whereas Instance() does, on an object
    // named after the type.
    EXPECT_FALSE(Service::HasInstance());
    const Ref first = &Service::Instance();
    EXPECT_EQ(first->GetGameObject()->Name(), "Service");
    // The next scene places a Service of its own, the rival that has to give way to the older
    // instance.
    Scenes::SetBuilder([](const std::string&) { Add<Service>(); });
    Scenes::LoadNow("Next");
    player.Step();
    EXPECT_EQ(&Service::Instance(), first);
    // The rival's whole object is gone, not just its component, since "object" is the name Add
    // gave it.
    EXPECT_EQ(Scenes::Find("object"), nullptr);
}

TEST_F(UtilityTest, ASingletonPlacedForOneSceneGoesWithItAndIsThenMadeAnew) {
    using Sample::HarbourService;
    Scenes::SetBuilder([](const std::string& name) {
        if (name == "Harbour") Add<HarbourService>();
    });
    Scenes::LoadNow("Harbour");
    player.Step();
    ASSERT_TRUE(HarbourService::HasInstance());
    const Ref placed = &HarbourService::Instance();
    // The name shows that the placed component was taken as the instance and no second one was
    // made.
    EXPECT_EQ(placed->GetGameObject()->Name(), "object");

    // The builder places nothing in this scene, so the old instance goes and has no successor yet.
    Scenes::LoadNow("Sea");
    player.Step();
    // A Ref turns false once the component it points to has been destroyed.
    EXPECT_FALSE(placed);
    EXPECT_FALSE(HarbourService::HasInstance()) << "nothing is searched for or made until it is asked for";
    EXPECT_EQ(HarbourService::Instance().GetGameObject()->Name(), "HarbourService");
}

// Each start notes "a", giving two. The request for "b" then stands, because the later one for "a"
// names the state still running and is ignored. Had both starts left a loop alive, "b" would be
// noted twice.
TEST_F(UtilityTest, TheReactiveMachineRunsOneLoopAndIgnoresARequestForTheRunningState) {
    auto* machine = Add<ReactiveAsyncFsm>();
    for (const std::string name : {"a", "b"}) {
        machine->RegisterState(name, [=, this](const CancellationToken&) {
            notes += name;
            return machine->Idle();
        });
    }
    machine->StartFsm("a");
    machine->StartFsm("a");
    machine->ChangeState("b");
    machine->ChangeState("a");
    player.Wait(0.2f);
    EXPECT_EQ(notes, "aab");
    EXPECT_THROW(machine->ChangeState("c"), std::invalid_argument);
    machine->ChangeState("a");
    // The stop comes before the machine has acted on the request, so "a" is dropped and the notes
    // stay as they were.
    machine->StopFsm();
    player.Wait(0.2f);
    EXPECT_EQ(notes, "aab");
}

/// Asks for "land" and returns at once.
Task<> Hop(ReactiveAsyncFsm* machine, std::vector<int>* frames) {
    frames->push_back(Time::FrameCount());
    machine->ChangeState("land");
    // This statement is what makes the function a coroutine; without a co_return or co_await the
    // body would have to return a Task itself.
    co_return;
}

/// Deaf to its token: it waits out its time, then asks for "hop" again.
Task<> Land(ReactiveAsyncFsm* machine, std::vector<int>* frames) {
    frames->push_back(Time::FrameCount());
    co_await Delay(0.3f);
    machine->ChangeState("hop");
}

TEST_F(UtilityTest, TheReactiveMachineWaitsAFrameBetweenStatesAndRunsNoneAfterAStop) {
    auto* machine = Add<ReactiveAsyncFsm>();
    std::vector<int> frames;
    // The lambda isn't a coroutine itself: it passes pointers to one, which keeps them in its own
    // frame. Nothing in the running state therefore depends on the lambda's captures.
    machine->RegisterState("hop", [&](const CancellationToken&) { return Hop(machine, &frames); });
    machine->RegisterState("land", [&](const CancellationToken&) { return Land(machine, &frames); });
    machine->StartFsm("hop");
    // Long enough for "hop" and the start of "land", yet shorter than the 0.3 seconds "land"
    // waits, so exactly two entries are expected.
    player.Wait(0.1f);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    machine->StopFsm();
    player.Wait(0.5f);  // "land" has returned, with "hop" asked for
    EXPECT_EQ(frames.size(), 2u);
    // Stopping keeps the name of the last state that ran; the later request for "hop" doesn't
    // change it.
    EXPECT_EQ(machine->GetCurrentState(), "land");
}

// Unlike the reactive machine, this one needs no start call and spends no frame between states.
// Disabling and enabling it drops "land" and begins again at "Idle".
TEST_F(UtilityTest, TheSelfRunningMachineHandsOverInTheSameFrameAndStartsAgainIdle) {
    auto* machine = Add<Sample::Hopper>();
    EXPECT_EQ(machine->GetCurrentState(), "Idle");
    machine->ChangeState("hop");
    player.Wait(0.1f);
    ASSERT_EQ(machine->begun.size(), 2u);
    EXPECT_EQ(machine->begun[0].second, machine->begun[1].second);
    EXPECT_EQ(machine->GetCurrentState(), "land");
    machine->SetEnabled(false);
    machine->SetEnabled(true);
    EXPECT_EQ(machine->GetCurrentState(), "Idle");
}

// Marks each frame it lives through. The optional callback runs before the first wait, which lets
// a state ask for another one while it is still being started. The loop has no end of its own and
// stops when its owner drops it.
Routine Tick(std::string* notes, char mark, std::function<void()> first = {}) {
    if (first) first();
    for (;;) {
        co_await NextFrame();
        *notes += mark;
    }
}

TEST_F(UtilityTest, AMicroMachineStateMayHandOverBeforeItsFirstWait) {
    MicroFsm machine(Add<Transform>());
    machine.RegisterState("entry", [&] { return Tick(&notes, 'e', [&] { machine.ChangeState("ready"); }); });
    machine.RegisterState("ready", [&] { return Tick(&notes, 'r'); });
    machine.ChangeState("entry");
    player.Step();
    machine.Stop();
    player.Step();
    // "entry" is replaced before its first wait, so no "e" is written. "ready" lives through one
    // step before the stop, which gives one "r".
    EXPECT_EQ(notes, "r");
    // Stop ends the routine but leaves the current state's name in place.
    EXPECT_TRUE(machine.IsCurrentState("ready"));
}

TEST_F(UtilityTest, Waits) {
    // The flag is true from the start, yet the wait below isn't over at once: the value already
    // held doesn't count. Setting true again ends it, so the set counts even though the value is
    // unchanged.
    ReactiveProperty<bool> flag(true);
    float share = 0;
    const Task<> raised = ToWaitUntil(flag, true), lerp = DelayLerp(0.5f, [&](float now) { share = now; }, {});
    auto* observer = Add<AnimationEventObserver>();
    const CancellationSource source;
    // This first waiter is cancelled, and the second one for the same event name has to go on
    // undisturbed.
    observer->WaitForEventAsync("Opened", source.Token());
    source.Cancel();
    const Task<> opened = observer->WaitForEventAsync("Opened");
    player.Wait(0.25f);
    EXPECT_FALSE(raised.IsDone() || lerp.IsDone() || opened.IsDone());
    // Half of the 0.5 seconds has passed, so the share is about one half; the margin allows for
    // whole frames.
    EXPECT_NEAR(share, 0.5f, 0.05f);
    flag.Set(true);
    observer->OnAnimationEvent("Opened");
    player.Wait(0.3f);
    EXPECT_TRUE(raised.IsSucceeded() && lerp.IsSucceeded() && opened.IsSucceeded());

    // With a length of 1, the sums are 0.9, then 1.8, which fires, then 0.9 again. Counting
    // restarts from zero: carrying the 0.8 over would make 1.7 and fire a third time.
    ElapsedTimeHelper repeating(1, true);
    for (const bool over : {false, true, false}) EXPECT_EQ(repeating.Update(0.9f), over);
}

TEST_F(UtilityTest, AFollowerDoesNotDriftAndASplinePassesItsPoints) {
    auto* follower = Add<TransformFollower>({1, 0, 3});
    follower->Target = Add<Transform>({9, 9, 9});
    follower->PositionAxis = {false, true, false};
    follower->OffsetPosition = Vector3(1);
    player.Wait(0.1f);
    // Height is the followed axis: 9 from the target plus an offset of 1 is 10, while x and z stay
    // at 1 and 3. The offset is added to the target's position, so it doesn't pile up over several
    // frames.
    EXPECT_EQ(follower->GetTransform()->Position(), Vector3(1, 10, 3));

    auto* spline = Add<CatmullRomSpline>();
    for (const float x : {0.0f, 1.0f, 4.0f, 9.0f}) spline->controlPointsList.emplace_back(Add<Transform>({x, 0, 0}));
    // The path begins at the second control point; the first just shapes the curve. At t = 0.25,
    // midway between 1 and 4, the Catmull-Rom formula gives (-0 + 9 * 1 + 9 * 4 - 9) / 16 = 2.25.
    for (const auto& [t, x] : {std::pair{0.0f, 1.0f}, {0.25f, 2.25f}, {0.5f, 4.0f}, {1.0f, 9.0f}})
        EXPECT_FLOAT_EQ(spline->GetPath(t).x, x);
}

TEST_F(UtilityTest, ATouchDragsAfterHalfACentimetreOfTheDisplayWhateverItsDensity) {
    // Half a centimetre is dpi * 0.5 / 2.54 pixels with the fraction cut off: 96 gives 18.9 and so
    // 18, 254 gives exactly 50.
    for (const auto& [dpi, pixels] : {std::pair{96.0f, 18}, {160.0f, 31}, {254.0f, 50}, {480.0f, 94}})
        EXPECT_EQ(DragSensitivity::ThresholdPixels(dpi), pixels) << dpi;

    // A display that does not tell its density keeps the engine's threshold.
    const float unknown = PointerEvent::DragThreshold();
    Add<DragSensitivity>();
    EXPECT_EQ(PointerEvent::DragThreshold(), unknown);

    // The threshold is in pixels of the display; touches are in screen units, two pixels each here.
    Screen::SetPixelSize(2560, 1440);
    Screen::SetDpi(254);
    Add<DragSensitivity>();
    // At 254 dpi the threshold is 50 pixels, which at two pixels to a unit makes 25 units.
    EXPECT_FLOAT_EQ(PointerEvent::DragThreshold(), 25);
}

// Keeps each reported step so that the exact sequence can be compared; start and finish aren't
// recorded.
struct Progress : ILoadingStepper {
    void StartLoading() override {}
    void SetLoadingStep(float value) override { steps.push_back(value); }
    void FinishLoading() override {}
    std::vector<float> steps;
};

TEST(ObjectPool, HandsBackTheLastReleasedAndCountsWhatItMade) {
    std::string calls;
    // The two hooks note "g" on a get and "r" on a release. Emptying the list is the release
    // hook's work here, not the pool's.
    ObjectPool<std::vector<int>> pool([&](auto&) { calls += 'g'; }, [&](auto& list) { calls += 'r', list.clear(); });
    auto first = pool.Get(), second = pool.Get();
    first->push_back(1);
    const std::vector<int>* firstAddress = first.get();
    // The second list goes back first, which leaves the first on top, and the next get must return
    // that one.
    pool.Release(std::move(second));
    pool.Release(std::move(first));
    EXPECT_EQ(std::tuple(pool.CountAll(), pool.CountActive(), pool.CountInActive()), std::tuple(2, 0, 2));
    const auto again = pool.Get();
    EXPECT_EQ(again.get(), firstAddress);
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(std::tuple(pool.CountAll(), pool.CountActive(), pool.CountInActive()), std::tuple(2, 1, 1));
    EXPECT_EQ(calls, "ggrrg");
}

TEST(ListPool, ListsComeBackEmptyWithTheirRoomAndABorrowedOneGoesBackOnce) {
    using Pool = ListPool<double>;
    // The pool for a type is shared by the whole process, so the counts below rely on no other
    // code using lists of double.
    auto list = Pool::Get();
    EXPECT_TRUE(list->empty());
    list->assign({1, 2, 3});
    const std::vector<double>* address = list.get();
    const std::size_t room = list->capacity();
    Pool::Release(std::move(list));
    const int made = Pool::Pool().CountAll();
    {
        auto borrowed = Pool::GetSmart();
        EXPECT_EQ(&borrowed.GetList(), address);
        EXPECT_EQ(borrowed.Count(), 0);
        // Emptying a list keeps its allocated room, which is what makes reusing it worthwhile.
        EXPECT_GE(borrowed.GetList().capacity(), room);
        borrowed.Add(4);
        borrowed.AddRange({5.0, 6.0});
        borrowed.AddRange(std::vector{7.0});
        // The list is the borrowed one itself; the array is the caller's own copy.
        std::vector<double>& same = borrowed;
        same.push_back(8);
        std::vector<double> copy = borrowed.ToArray();
        copy.push_back(9);
        EXPECT_THAT(borrowed.GetList(), testing::ElementsAre(4, 5, 6, 7, 8));
        EXPECT_EQ(borrowed.Count(), 5);

        // Moving hands over the duty to give the list back, so one list remains active, and
        // neither the emptied source nor a second Dispose may return it again.
        SmartListPool<double> moved = std::move(borrowed);
        EXPECT_EQ(Pool::Pool().CountActive(), 1);
        moved.Dispose();
        moved.Dispose();
        EXPECT_EQ(std::tuple(Pool::Pool().CountActive(), Pool::Pool().CountInActive()), std::tuple(0, 1));
    }
    // Leaving the scope ran both destructors, and the pool still holds the list just once and has
    // made no new one.
    EXPECT_EQ(std::tuple(Pool::Pool().CountAll(), Pool::Pool().CountInActive()), std::tuple(made, 1));
    auto again = Pool::Get();
    EXPECT_EQ(again.get(), address);
    EXPECT_TRUE(again->empty());
    Pool::Release(std::move(again));
    std::vector<double> own{1, 2};
    Pool::Clear(own);
    EXPECT_TRUE(own.empty());
    EXPECT_EQ(Pool::Pool().CountInActive(), 1) << "clearing a list of one's own leaves the pool alone";
}

TEST_F(UtilityTest, ASimplePoolGrowsOnDemandNamesWhatIsOutAndTakesACopyBackOnce) {
    GameObject* source = GameObject::Create("copy");
    Transform* home = GameObject::Create("home")->GetTransform();
    Transform* shelf = GameObject::Create("shelf")->GetTransform();
    // Nothing is made in advance, so the first Spawn has to copy the source, which itself stays
    // inactive as a pattern.
    SimpleTemplatePool pool(home, source, 0);
    pool.IsSmartName = true;
    Transform* first = pool.Spawn(shelf);
    EXPECT_EQ(first->GetGameObject()->Name(), "Item 1");
    EXPECT_TRUE(first->IsActiveSelf() && first->Parent() == shelf && !source->IsActiveSelf());
    pool.Despawn(first);
    pool.Despawn(first);  // a second time changes nothing
    EXPECT_TRUE(!first->IsActiveSelf() && first->Parent() == home);
    // Had the second Despawn stored the copy twice, the next two spawns would both return it.
    EXPECT_EQ(pool.Spawn(shelf), first);
    EXPECT_NE(pool.Spawn(shelf), first);  // not handed out twice
    EXPECT_EQ(shelf->Children().size(), 2u);
    pool.ForceDespawnAll();
    EXPECT_TRUE(shelf->Children().empty());
}

TEST_F(UtilityTest, PoolsAreBuiltOnceAndTakeTheirEffectsBack) {
    auto* pools = Add<TemplatePoolSystem>();
    const TemplatePoolData sheet{.Category = "Sheets", .Path = "View", .TemplateName = "list_sheet"};
    const TemplatePoolData missing{.Category = "Sheets", .Path = "View", .TemplateName = "nothing"};
    const auto progress = std::make_shared<Progress>();
    // Progress runs from 0.5 to 1 over four entries, 0.125 apiece: 0.625, then 0.75. There are two
    // reports, as many as there are distinct entries, and the missing template doesn't keep the
    // sheet from being usable.
    pools->LoadAsync({sheet, sheet, missing, sheet}, {}, progress, 0.5f, 1);
    player.Wait(0.1f);
    EXPECT_THAT(progress->steps, testing::ElementsAre(0.625f, 0.75f));

    Transform* effect = pools->SpawnEffect("Sheets", "list_sheet", 0.5f, {}, NoRotation, canvas->GetTransform());
    // The effect's life is 0.5 seconds: still active at 0.4, returned by 0.6, and then handed out
    // again by the next Spawn.
    player.Wait(0.4f);
    EXPECT_TRUE(effect->IsActiveSelf());
    player.Wait(0.2f);
    EXPECT_FALSE(effect->IsActiveSelf());
    EXPECT_EQ(pools->Spawn("Sheets", "list_sheet", nullptr), effect);
    EXPECT_THROW(pools->Spawn("Other", "list_sheet", nullptr), std::out_of_range);
}

}  // namespace
