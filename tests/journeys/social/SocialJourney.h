#pragma once

#include "tests/support/game/Journey.h"

namespace Testing {

/// What the social journeys share: the roads from the home page, and ways back.
class SocialJourney : public Journey {
protected:
    /// A home page on which the start's popups have all been answered.
    void StartAtHome(const GamePlayer::Commands& commands = {}) {
        GamePlayer::Commands all{"finish_tutorial_missions"};
        all.insert(all.end(), commands.begin(), commands.end());
        player.StartAt(Page::Home, all);
        SettleLate();
    }
    /// Popups of the start that come after a quiet moment.
    void SettleLate() {
        player.Wait(3);
        player.SettleAtHome();
    }
    void OpenFromMenu(const std::string& button, const std::string& view) {
        player.Tap("menuButton");
        player.Tap(button);
        player.WaitFor(view);
        // A page that this account has never seen is explained first.
        player.Wait(1);
        BackTo(view);
    }
    void OpenOwnProfile() { OpenFromMenu("userInfoButton", "user_information_page"); }
    void OpenFriends() { OpenFromMenu("socialButton", "friend_page"); }
    /// By the back key, once each view on top has come to rest; the menu stays open below the pages it opens.
    void BackTo(const std::string& view) {
        constexpr int MostViews = 4;
        for (int tries = 0; tries < MostViews && player.TopView() != view; ++tries) {
            player.Wait(0.6f);
            player.Back();
            player.Wait(0.3f);
        }
        player.WaitForView(view);
    }
    void Confirm(const std::string& popup) {
        player.WaitForView(popup);
        player.Tap(popup + "/confirmButton");
        player.WaitUntilGone(popup);
    }
    void ExpectHeadline(const std::string& words) { player.WaitFor("headline_view/'" + words + "'"); }
};

}  // namespace Testing
