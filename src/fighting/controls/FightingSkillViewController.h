#pragma once

#include <map>

#include "BaseFrame/Views/ViewController.h"
#include "MasterData/Enums.h"
#include "fighting/controls/BeShotController.h"

namespace Lurewick::Fighting {

/// On each skill's template: the band that sweeps across the screen with the supporter's face and words.
class SkillEffectController : public Component {
    COMPONENT(SkillEffectController);

public:
    void SetText(std::string dialog, std::string name);
    void SetPictures(std::string_view portraitName, std::string_view skillIconName);
    float GetClipSecond() const;

private:
    Ref<Text> skillEffectText, npcNameText;
    Ref<Image> npcImage, skillImage;
    Ref<Animator> effectAnimator;
};

/// Keeps the effect of every skill in the fight, the player's apart from the others', and plays them.
class FightingSkillViewController : public SubViewController {
    COMPONENT(FightingSkillViewController);

public:
    using SerialNumbers = BeShotController::SerialNumbers;

    /// An effect that is loaded already stays as it is.
    void PreloadSkillTemplateList(const std::vector<int>& skillIndices, bool fromRival);
    void UnloadTemplates();
    /// Nothing for an effect that is not loaded.
    void UseSkill(MasterData::SupporterType supporterType, int skillIndex, bool fromRival);

    void SetBeShotByMc(const SerialNumbers& mcSerialNumbers) { beShotController->SetRivalMcs(mcSerialNumbers); }
    void SetBeShotByRivalAvatar(const SerialNumbers& serialNumbers, const BeShotController::Avatars& avatars) {
        beShotController->SetRivalAvatars(serialNumbers, avatars);
    }
    void PlayBeShot(const SerialNumbers& rivals) { beShotController->Play(rivals); }

    /// The stronger forms of a main character's skill share the effect of the first.
    static int GetSkillIndexForCooperationModeTemplate(int skillIndex);

private:
    Task<> LoadEffectAsync(int skillIndex, bool fromRival);

    Ref<Transform> skillParents;
    Ref<BeShotController> beShotController;
    /// By skill index and side. Null while it loads.
    std::map<std::pair<int, bool>, Ref<SkillEffectController>> _skillEffectorDict;
    CancellationSource _loading{this};
};

}  // namespace Lurewick::Fighting
