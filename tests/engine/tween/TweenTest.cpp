/*
 * Steps a headless runtime by hand and checks what running tweens do to a plain float and to an
 * object's transform. The fixture's To ties a linear tween to one object, After advances time and
 * returns the float, and Note records callbacks as letters, so a string shows both which ran and
 * in what order. Expected values follow from linear progress over the time stepped, which makes
 * the order of After calls part of the arithmetic.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace Engine;

namespace {

class TweenTest : public testing::Test {
protected:
    Tween To(float end, float seconds) {
        return TweenProperty(
                   object, [this] { return value; }, [this](float now) { value = now; }, end, seconds)
            .SetEase(Ease::Linear);
    }
    /// In eighths of a second, which floats add up exactly.
    float After(float seconds) {
        // Runs whole steps until the time is covered, so After(0.25f) is two frames. Times that
        // are multiples of 0.125 keep the exact comparisons in the tests valid.
        for (float t = 0; t < seconds; t += 0.125f) Runtime::Step(0.125f);
        return value;
    }
    std::function<void()> Note(char mark) {
        return [this, mark] { notes += mark; };
    }

    float value = 0;
    std::string notes;
    Runtime runtime;
    Ref<GameObject> object = GameObject::Create("target");
};

TEST(Ease, EveryCurveJoinsItsEndsAndTheKnownOnesHaveTheirValues) {
    for (const Ease ease : EnumValues<Ease>()) {
        // Samples just inside both ends, where a curve that misses 0 or 1 would show as a jump
        // when the tween starts or finishes.
        EXPECT_NEAR(Eased(ease, 1e-5f), 0, 0.01f) << EnumName(ease);
        EXPECT_NEAR(Eased(ease, 1 - 1e-5f), 1, 0.01f) << EnumName(ease);
    }
    EXPECT_FLOAT_EQ(Eased(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Eased(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutQuad, 0.75f), 0.875f);
    EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndCompletesOnce) {
    const Tween tween = To(10, 1).SetDelay(0.5f).OnComplete(Note('c')).OnKill(Note('k'));
    After(0.25f);
    // Set while the delay still runs. Half a second into the tween the value is 6, midway from 2
    // to 10; a start read at creation would give 5.
    value = 2;
    EXPECT_EQ(After(0.75f), 6);
    EXPECT_EQ(After(2), 10);
    EXPECT_EQ(notes, "ck");
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.Wait().IsSucceeded());
}

TEST_F(TweenTest, LoopsRelativeAndFrom) {
    // Values a quarter into the second loop and after both, going from 0 to 4. Restart begins
    // again at 0 and is at 1, Yoyo comes back from 4 and is at 3, Incremental goes on from 4 and
    // is at 5.
    const std::tuple<LoopType, float, float> cases[] = {
        {LoopType::Restart, 1, 4}, {LoopType::Yoyo, 3, 0}, {LoopType::Incremental, 5, 8}};
    for (const auto& [type, inSecondLoop, atEnd] : cases) {
        value = 0;
        To(4, 1).SetLoops(2, type);
        EXPECT_EQ(After(1.25f), inSecondLoop) << EnumName(type);
        EXPECT_EQ(After(2), atEnd) << EnumName(type);
    }
    // The last case left 8. Relative makes the other end 8 + 2 = 10, and From jumps there at once
    // and runs back to 8.
    To(2, 1).SetRelative().From();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(After(1), 8);
}

TEST_F(TweenTest, AKeptTweenPlaysBackRewindsAndRestarts) {
    const Tween tween = To(8, 1).SetAutoKill(false).OnComplete(Note('c'));
    After(1);
    tween.PlayBackwards();
    EXPECT_EQ(After(0.25f), 6);
    EXPECT_EQ(After(2), 0);
    tween.PlayForward();
    EXPECT_EQ(After(0.5f), 4);
    // Rewinding also stops the tween, so a further second leaves it at 0.
    tween.Rewind();
    EXPECT_EQ(After(1), 0);
    tween.Restart();
    // False finishes without the callback. Reaching the start backwards does not count as
    // completion either, so only the first run leaves a mark.
    tween.Complete(false);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(notes, "c");
}

TEST_F(TweenTest, ASequenceRunsEveryStepInOrderHoweverLongTheFrameIs) {
    const auto build = [&] {
        return Sequence(object)
            .AppendCallback(Note('a'))
            .Append(To(4, 1).OnComplete(Note('b')))
            .AppendInterval(1)
            .Append(To(0, 1))
            .AppendCallback(Note('c'));
    };
    build();
    EXPECT_EQ(After(1.5f), 4);
    EXPECT_EQ(After(0.75f), 3);
    After(1);
    EXPECT_EQ(std::exchange(notes, {}), "abc");

    build().SetLoops(2).OnComplete(Note('!'));
    // One step now covers 3.5 seconds of a 3 second sequence. The first frame ends half a second
    // into the second loop, at 2, and the second passes the end at 6 seconds, yet no callback is
    // skipped or swapped.
    Time::SetScale(28);
    After(0.125f);
    EXPECT_NEAR(value, 2, 1e-4f);
    After(0.125f);
    EXPECT_EQ(notes, "abcabc!");
}

TEST_F(TweenTest, OnlyUnscaledTweensRunInAPause) {
    Time::SetScale(0.00001f);
    To(1, 0.5f);
    TweenScale(object->GetTransform(), 2, 0.5f).SetUnscaled();
    EXPECT_NEAR(After(1), 0, 0.001f);
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3(2));
}

TEST_F(TweenTest, AWaitEndsOnCompletionKillCancellationAndDestruction) {
    const CancellationSource source;
    const Tween doomed = To(1, 9);
    const Task<> done = To(1, 0.25f).Wait(), killed = doomed.Wait(), cancelled = To(1, 9).Wait(source.Token());
    const Task<> destroyed = To(1, 9).OnKill(Note('k')).OnComplete(Note('c')).Wait();
    doomed.Kill();
    source.Cancel();
    After(0.25f);
    EXPECT_TRUE(done.IsSucceeded() && killed.IsCancelled() && cancelled.IsCancelled() && !destroyed.IsDone());
    // Destroying the owner cancels the wait but runs neither OnKill nor OnComplete, hence the
    // empty notes.
    DestroyImmediate(object);
    After(0.125f);
    EXPECT_TRUE(destroyed.IsCancelled());
    EXPECT_EQ(notes, "");
}

TEST_F(TweenTest, CallbacksMayKillStartAndDestroy) {
    Tween tween;
    tween = To(1, 0.25f).OnComplete([&] {
        // Runs inside the completion of a tween on the same object. It kills the nine second
        // tween, which notes k, and then replaces the handle whose callback is still running. The
        // new tween destroys its own target on update, so its c is never noted.
        KillTweens(object);
        tween = TweenScale(object->GetTransform(), 3, 0.25f)
                    .OnUpdate([&] { DestroyImmediate(object); })
                    .OnComplete(Note('c'));
    });
    To(5, 9).OnKill(Note('k'));
    After(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(notes, "k");
}

TEST_F(TweenTest, TransformTweensTurnTheShortWayAndWobbleBackHome) {
    Transform* transform = object->GetTransform();
    transform->SetLocalEulerAngles({0, 0, 350});
    transform->SetLocalPosition({5, 0, 0});
    // From 350 to 30 degrees the short way is 40 forward through 0, so halfway is 10. The long way
    // would pass 190.
    TweenLocalRotation(transform, {0, 0, 30}, 1).SetEase(Ease::Linear);
    PunchScale(transform, Vector3(0.5f), 1, 1);
    ShakePosition(transform, Vector3(3), 1);
    After(0.5f);
    EXPECT_NEAR(transform->LocalEulerAngles().z, 10, 0.01f);
    EXPECT_EQ(transform->LocalScale(), Vector3(1.5f));
    EXPECT_NE(transform->LocalPosition(), Vector3(5, 0, 0));
    After(0.5f);
    EXPECT_EQ(transform->LocalScale(), Vector3(1));
    EXPECT_NEAR(glm::distance(transform->LocalPosition(), Vector3(5, 0, 0)), 0, 1e-5f);
}

}  // namespace

TEST_F(TweenTest, APictureWaitsOnlyForTweensThatChangeWhatTheyShowNow) {
    const auto changing = [this] {
        return std::ranges::count(ChangingTweenTargets(), CancellationToken(object.Get())) > 0;
    };
    To(1, 0.5f).SetDelay(0.25f);
    EXPECT_FALSE(changing()) << "waiting for its start";
    After(0.375f);
    EXPECT_TRUE(changing());
    After(0.5f);
    EXPECT_FALSE(changing()) << "done";

    // Fade in, hold, fade out.
    Sequence(object).Append(To(2, 0.25f)).AppendInterval(1).Append(To(0, 0.25f));
    After(0.125f);
    EXPECT_TRUE(changing());
    After(0.5f);
    EXPECT_FALSE(changing()) << "holding still between its tweens";
    After(0.75f);
    EXPECT_TRUE(changing());
    After(0.25f);
    EXPECT_FALSE(changing());

    // The value does change here, but an endless tween is left out, since a picture waiting for it
    // would never be taken.
    To(3, 1).SetLoops(LoopForever, LoopType::Yoyo);
    After(0.25f);
    EXPECT_FALSE(changing()) << "endless";
}
