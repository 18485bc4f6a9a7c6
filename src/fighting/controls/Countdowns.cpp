/*
 * Runs two countdowns as tasks that show their view, change its number once a second and wait on
 * the view's token in between. The first ends on the slate and leaves the view up, while the
 * second calls back and hides itself.
 */
#include "fighting/controls/Countdowns.h"

#include "BaseFrame/UI/Images.h"
#include "fighting/controls/ControlKit.h"

namespace Lurewick::Fighting {

DESCRIBE(ReadyCountdownController, SubViewController) {
    BIND(countNumberObject, slateObject, textNumber, numberAnimation);
}

Task<> ReadyCountdownController::ShowAsync() {
    constexpr int FirstNumber = 3;
    const CancellationToken token = Token();
    Show();
    slateObject->SetActive(false);
    countNumberObject->SetActive(true);
    for (int count = FirstNumber; count > 0; --count) {
        textNumber->SetText(std::to_string(count));
        AudioHelper::Play(Fx::fx_ui_countdown);
        numberAnimation->Play("Beat");
        co_await Delay(1, token);
    }
    countNumberObject->SetActive(false);
    slateObject->SetActive(true);
    AudioHelper::Play(Fx::fx_ui_counthorn);
}

DESCRIBE(CountDownController, SubViewController) { BIND(_numberImage, MaxNumber); }

Task<> CountDownController::Run() {
    const CancellationToken token = Token();
    Show();
    for (int count = MaxNumber; count >= 1; --count) {
        _numberImage->SetSpriteName(Format("Sign_Count_{0}", count), true);
        co_await Delay(1, token);
    }
    // The callback runs while the last picture is still up. A MaxNumber below 1 skips the loop and
    // comes here at once.
    if (onComplete) onComplete();
    Hide();
}

}  // namespace Lurewick::Fighting
