#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"

namespace Engine {
class Image;
}

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

NAMED_ENUM(eFightingStateMentionType, None, Ready, Casting, HookingWait, Landing, Fighting_Skill_Defence, Skill_Hitted,
           InjuryTime, TournamentEntry);

/// The show's captions: a few illustrated words on what is happening.
class FightingStateMentionController : public SubViewController {
    COMPONENT(FightingStateMentionController);

public:
    /// `isShow` is for Ready: a cast is captioned either there and in the wait for a bite, or else as it is thrown.
    void SetMention(eFightingStateMentionType mentionType, bool isShow = false);

protected:
    void OnPush(Parameters parameters) override;

private:
    /// From 1; 0 for no caption.
    int ChooseVariant(eFightingStateMentionType mentionType) const;
    void LoadHitCaption();
    void ShowCaption(eFightingStateMentionType mentionType, const std::string& variant);

    /// One for each type; each plays its clip when it is activated.
    std::vector<Ref<Image>> images;
    int ReadyMentionCount = 7, CastingMentionCount = 7, HookingWaitMentionCount = 7, LandingMentionCount = 7;
    int TournamentMentionCount = 3;
    bool isShowReadyMention = false;
    Inject<FightingViewModel> _fightingVm;
};

}  // namespace Lurewick::Fighting
