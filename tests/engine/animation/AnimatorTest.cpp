/*
 * Drives a figure through small clips and checks its poses, state changes and events. Time is
 * moved either directly with Advance or by letting the player run frames. The diary gathers "+"
 * for a state entered, "-" for one left, and the bare names of events in one list, so their order
 * can be compared too. The last test plays a clip as a video and reads back its picture.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/VideoPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentType.h"
#include "tests/support/ScreenTest.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;

class Diary : public Component {
    COMPONENT(Diary);

public:
    void OnAnimationEvent(std::string name) { lines.push_back(std::move(name)); }
    std::vector<std::string> lines;
};
DESCRIBE(Diary, Component) { HANDLERS(OnAnimationEvent); }

class Animation : public Testing::ScreenTest {
protected:
    // The members declared below have their initial values before this body runs, so animator and
    // diary can be used here. Idle has been entered by then, which is why the lists begin with
    // "-Idle".
    Animation() {
        animator->StateEntered.Subscribe(diary,
                                         [this](const std::string& state) { diary->lines.push_back("+" + state); });
        animator->StateExited.Subscribe(diary,
                                        [this](const std::string& state) { diary->lines.push_back("-" + state); });
    }
    // Empties the diary as well, so the next comparison sees only what came after.
    std::vector<std::string> TakeLines() { return std::exchange(diary->lines, {}); }

    // Tracks add to the authored pose: fin rests at x 10, so the end of Swim puts it at 110. This
    // member must stay ahead of the three that are looked up from it, as members are initialised
    // in the order they are declared.
    GameObject* root = Show(R"(
        <figure with="Diary">
          <object id="fin" position="10 0 0"/>
          <clip name="Idle"/>
          <clip name="Swim" loop="true" length="1"><track target="fin" move="0: 0; 1: 100 Linear"/><event at="0.5" name="stroke"/></clip>
          <clip name="Jump" next="Idle" blend="0.5"><event name="up"/><event at="1" name="splash"/></clip>
          <clip name="Bow"><track target="fin" move="0: 0; 0.25: 50; 0.75: 50; 1: 0"/></clip>
          <transition from="Swim" to="Jump" trigger="Leap"/>
          <transition from="Idle" to="Swim" when="mood=2"/>
        </figure>)");
    Figure* animator = root->GetComponent<Figure>();
    Diary* diary = root->GetComponent<Diary>();
    Transform* fin = root->GetTransform()->Find("fin");
};

TEST_F(Animation, MovesFromTheAuthoredPoseAndBlendsBackToIt) {
    animator->Play("Swim");
    animator->Advance(1.4f);
    // Playing the current state again does not restart it: 1.4 seconds in a loop of 1 leaves 0.4,
    // so fin stays at 10 + 40 = 50.
    animator->Play("Swim");
    EXPECT_NEAR(fin->LocalPosition().x, 50, 0.01);

    animator->Play("Jump");
    // Jump does not move fin, so it blends back to the authored 10 over 0.5 seconds. Halfway there
    // from 50 is 30.
    animator->Advance(0.25f);
    EXPECT_NEAR(fin->LocalPosition().x, 30, 0.01);
    animator->Advance(0.25f);
    EXPECT_EQ(fin->LocalPosition().x, 10);
}

TEST_F(Animation, ChangesOnlyBetweenKeysThatDifferAndNeverInALoop) {
    animator->Play("Bow");
    const auto changingAt = [this](float seconds) {
        // Advance takes a step, not a moment, so the time already played is subtracted: going from
        // 0.125 to 0.5 advances by 0.375.
        animator->Advance(seconds - animator->NormalizedTime() * animator->CurrentLength());
        return animator->IsChanging();
    };
    EXPECT_TRUE(changingAt(0.125f));
    EXPECT_FALSE(changingAt(0.5f)) << "holding still";
    EXPECT_TRUE(changingAt(0.875f));
    EXPECT_FALSE(changingAt(1.5f)) << "over";
    animator->Play("Swim");
    animator->Advance(0.25f);
    EXPECT_TRUE(animator->IsLooping());
    // Fin does move in this loop, yet a looping clip does not count as changing.
    EXPECT_FALSE(animator->IsChanging());
}

TEST_F(Animation, RaisesEveryEventOnceHoweverLongTheFrame) {
    animator->Play("Swim");
    // One long step passes 0.5, 1.5 and 2.5, so the stroke is heard three times.
    animator->Advance(2.6f);
    animator->Play("Jump");
    animator->Advance(5);
    EXPECT_THAT(TakeLines(), ElementsAre("-Idle", "+Swim", "stroke", "stroke", "stroke", "-Swim", "+Jump", "up",
                                         "splash", "-Jump", "+Idle"));
    // Jump states no length; its last event, at 1, gives it.
    EXPECT_EQ(animator->ClipLength("Jump"), 1);
}

TEST_F(Animation, TriggersWaitForTheirTransition) {
    animator->SetTrigger("Leap");
    player.Step();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // No transition from Idle listens to Leap, so the trigger is kept. The mood leads to Swim, and
    // there the waiting trigger leads on to Jump.
    animator->SetInteger("mood", 2);
    player.Wait(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Jump");

    // No transition has a trigger of this name; the name of a state leads straight to it.
    animator->SetTrigger("Swim");
    player.Wait(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Swim");
}

TEST_F(Animation, PausesWhenDisabledAndStartsOverWhenReactivated) {
    animator->Play("Swim");
    animator->SetEnabled(false);
    // A running Swim would have passed its stroke at 0.5; the diary shows none, and no state was
    // left or entered again on enabling.
    player.Wait(1);
    animator->SetEnabled(true);
    EXPECT_THAT(TakeLines(), ElementsAre("-Idle", "+Swim"));

    root->SetActive(false);
    root->SetActive(true);
    root->SetActive(false);
    // A state chosen while the object is inactive is kept: activation goes on with Jump instead of
    // starting over at Idle.
    animator->Play("Jump");
    root->SetActive(true);
    EXPECT_THAT(TakeLines(), ElementsAre("-Swim", "+Idle", "-Idle", "+Jump"));
}

TEST_F(Animation, FigureHoldsAPoseThatDoesNotLoop) {
    // The argument overrides the clip's own loop="true", so after its 1 second the pose stays at
    // 10 + 100.
    animator->SetAnimation("Swim", false);
    player.Wait(2.2f);
    EXPECT_EQ(fin->LocalPosition().x, 110);
}

TEST_F(Animation, VideoPlaysSeeksAndEndsInItsTexture) {
    auto* video = Show("<video/>")->GetComponent<VideoPlayer>();
    video->SetClip(Template::FromXml(
        R"(<box size="32 16"><clip name="Film"><track color="0: #FF0000; 2: #0000FF"/></clip></box>)"));
    int seeks = 0, ends = 0;
    video->SeekCompleted.Subscribe(video, [&] { ++seeks; });
    video->LoopPointReached.Subscribe(video, [&] { ++ends; });

    video->Play();
    player.WaitUntil([&] { return video->Frame() == 10; }, "the tenth frame");
    // The jump shows in Frame() at once and accounts for the single seek counted below.
    video->SetFrame(41);
    EXPECT_EQ(video->Frame(), 41);
    player.Wait(1);

    EXPECT_EQ(std::pair(seeks, ends), std::pair(1, 1));
    EXPECT_FALSE(video->IsPlaying());
    // The film rests on its last frame, so the middle pixel read below has the blue of the last
    // key.
    EXPECT_EQ(video->Frame(), video->FrameCount() - 1);
    Renderer::Screenshot();
    EXPECT_THAT(video->GetTexture()->ReadPixels().At(16, 8), ElementsAre(0, 0, 255, 255));
}

}  // namespace
}  // namespace Engine
