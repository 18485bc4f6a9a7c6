#pragma once

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "kit/LocalizeHelper.h"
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

    /// A message in the player's language, its parameters filled in.
    template <class... Args>
    static std::string Said(const char* term, const Args&... args) {
        return Engine::Format(Lurewick::LocalizeHelper::FromSystemMessage(term), args...);
    }
    /// Until a text in sight is that message about whomever: its one parameter may be anything.
    void WaitForMessageAboutAnyone(const char* term) {
        const std::string pattern = Lurewick::LocalizeHelper::FromSystemMessage(term);
        const std::size_t at = pattern.find("{0}");
        const std::string before = pattern.substr(0, at), after = pattern.substr(at + 3);
        player.WaitUntil(
            [&] {
                for (const Engine::GameObject* shown : player.FindAll(Quoted(after))) {
                    const std::string text = shown->GetComponent<Engine::Text>()->PlainText();
                    if (text.starts_with(before) && text.ends_with(after) && text.size() > pattern.size() - 3)
                        return true;
                }
                return false;
            },
            pattern);
    }
};

}  // namespace Testing
