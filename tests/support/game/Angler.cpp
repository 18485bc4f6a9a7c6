/*
 * Plays a fight through the touches and gauges a player has, finding elements on the screen by
 * name. CatchFish runs Cast, Hook and Reel in that order: Hook leaves the finger down, and Reel
 * then moves it frame by frame until the gauge is gone. Whether the reel is held, and where the
 * finger went down, is kept between calls.
 */
#include "tests/support/game/Angler.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"

namespace Testing {
namespace {

using namespace Engine;

constexpr int ReelFinger = 7;
constexpr float LongestFight = 150;
// Two thresholds keep the finger from fluttering: a held reel is let go at 0.85, a free one is
// taken again only below 0.55. At 0.7 the finger stays as it is.
constexpr float LetGoAt = 0.85f, TakeHoldAt = 0.55f;

Vector2 MiddleOf(const GameObject* element) { return RectTransform::Of(element)->ScreenRect().Center(); }

}  // namespace

void Angler::CatchFish() {
    Cast();
    Hook();
    Reel();
    _player.Wait(0.5f);
    if (_player.TopView() == "fishing_failure_popup")
        throw DriverFailure("Lost the fish: " + _player.Text("contentText"));
}

bool Angler::CanCast() const {
    const GameObject* reel = _player.Find("reelCenterAnimation");
    const GameObject* top = reel ? Ui::TopAt(MiddleOf(reel)) : nullptr;
    return top && top->Name() == "reelEventTrigger";
}

void Angler::WaitForReel() {
    _player.WaitUntil([this] { return CanCast(); }, "the reel button");
}

void Angler::Cast() {
    // Hook leaves the reel held, and SetReelHeld(true) does nothing then: without this there would
    // be no new press.
    SetReelHeld(false);
    WaitForReel();
    SetReelHeld(true);
    _player.Wait(0.1f);
    SetReelHeld(false);
    _player.WaitUntilGone("reelCenterAnimation");
}

void Angler::WaitForBite() {
    _player.WaitFor("countDownSlider");
    WaitForReel();
}

void Angler::Hook(bool forBonus) {
    WaitForBite();
    if (forBonus) {
        const RectTransform* bar = _player.Find("countDownSlider")->GetComponent<Slider>()->FillRect();
        const GameObject* pin = _player.Find("pinRect");
        _player.WaitUntil([&] { return bar->ScreenRect().Max().x <= MiddleOf(pin).x; }, "the bar to reach the pin");
    }
    SetReelHeld(true);
    _player.WaitUntilGone("countDownSlider");
}

void Angler::Reel(const std::function<bool()>& until) {
    _player.WaitFor("pinImage");
    for (float seconds = 0; IsFighting() && !(until && until()); seconds += 1.0f / 60) {
        if (seconds > LongestFight) throw DriverFailure("The fight does not end");
        ReelOneFrame();
    }
    SetReelHeld(false);
}

void Angler::ReelOneFrame() {
    const float tension = Tension();
    if (_player.Sees("skillShieldEffectAni")) {
        SetReelHeld(true);
    } else if (const GameObject* strikePin = _player.Find("strikePinImage")) {
        // The strike is met from below.
        const float above = MiddleOf(_player.Find("pinImage")).y - MiddleOf(strikePin).y;
        // A held reel stays held until the pin is 4 above the strike's; a free one is taken once
        // it is more than 4 below.
        SetReelHeld(above < (_isHeld ? 4 : -4));
    } else {
        SetReelHeld(tension < (_isHeld ? LetGoAt : TakeHoldAt));
    }
    _player.Step();
}

float Angler::Tension() const {
    const GameObject* pin = _player.Find("pinImage");
    return pin ? pin->GetTransform()->Parent()->FindDescendant("fillImage")->GetComponent<Image>()->FillAmount() : 0;
}

void Angler::SetReelHeld(bool held) {
    if (std::exchange(_isHeld, held) == held) return;
    // The release uses the place of the press, as the button may be gone by now.
    if (!held) return Input::ReleaseTouch(ReelFinger, _fingerAt);
    _fingerAt = MiddleOf(_player.WaitFor("reelCenterAnimation"));
    Input::PressTouch(ReelFinger, _fingerAt);
}

}  // namespace Testing
