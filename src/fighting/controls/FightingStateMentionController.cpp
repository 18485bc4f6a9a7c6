/*
 * Picks a caption for a moment of the fight and shows it. SetMention is the way in, for callers as
 * for the two skill flags watched from OnPush. It asks ChooseVariant for a number, and ShowCaption
 * then loads the picture for that type and number and replays the type's image. The images are
 * indexed by type less one, because None has no image. The hit caption goes another way: its
 * picture depends on the equipped main character and is loaded on push.
 */
#include "fighting/controls/FightingStateMentionController.h"

#include "fighting/controls/ControlKit.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick::Fighting {
namespace {

using Type = eFightingStateMentionType;

constexpr int GoalFishVariant = 2;

// The upper bound of the range is left out, hence the + 1: AnyOf(7) gives 1 to 7.
int AnyOf(int count) { return Random::Range(1, count + 1); }

}  // namespace

DESCRIBE(FightingStateMentionController, SubViewController) {
    BIND(images, ReadyMentionCount, CastingMentionCount, HookingWaitMentionCount, LandingMentionCount,
         TournamentMentionCount);
}

void FightingStateMentionController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    SetActiveSafe(images, false);
    ActiveSkillSystem& skills = _fightingVm->ActiveSkillData;
    skills.IsActiveSkillDefence.Subscribe(UntilPopped(), [this](bool active) {
        if (active) SetMention(Type::Fighting_Skill_Defence);
    });
    skills.IsHittedSkill.Subscribe(UntilPopped(), [this](bool active) {
        if (!active) return;
        // The flag is lowered at once, so that the next hit is a change again. The notification
        // for the lowered flag ends at the check above.
        _fightingVm->ActiveSkillData.IsHittedSkill.Set(false);
        SetMention(Type::Skill_Hitted);
    });
    LoadHitCaption();
}

void FightingStateMentionController::LoadHitCaption() {
    const auto mc = Resolve<SupporterViewModel>().GetEquipMc();
    if (!mc) return;
    const Ref<Image> image = images.at(ToInt(Type::Skill_Hitted) - 1);
    // Skill_Hitted is 6 in the enum, so a main character of type 2 gets "fighting_mention_6_mc2".
    const std::string name = Format("fighting_mention_{0}_mc{1}", ToInt(Type::Skill_Hitted), ToInt(mc->Type));
    ResourcesLoadHelper::LoadFightingMentionAsync(name, UntilPopped(), [image](SpritePtr sprite) {
        image->SetSprite(std::move(sprite));
        image->SetNativeSize();
    });
}

void FightingStateMentionController::SetMention(Type mentionType, bool isShow) {
    if (mentionType == Type::None) return;
    // Only Ready stores the choice. Casting and HookingWait read the stored value and ignore their
    // own `isShow`, so Ready has to be set before them. After Ready with false, the wait for a
    // bite has no caption and the cast gets one.
    if (mentionType == Type::Ready) isShowReadyMention = isShow;
    if (mentionType == Type::Fighting_Skill_Defence) AudioHelper::Play(Fx::fx_ui_subtitle_def);
    // A rival's hit is the one caption whose picture waits ready from the start, so that it comes with the blow.
    if (mentionType == Type::Skill_Hitted) {
        Replay(images.at(ToInt(mentionType) - 1));
    } else if (const int variant = ChooseVariant(mentionType)) {
        ShowCaption(mentionType, std::to_string(variant));
    }
}

int FightingStateMentionController::ChooseVariant(Type mentionType) const {
    switch (mentionType) {
        case Type::Ready: return isShowReadyMention ? AnyOf(ReadyMentionCount) : 0;
        case Type::Casting: return isShowReadyMention ? 0 : AnyOf(CastingMentionCount);
        case Type::HookingWait: return isShowReadyMention ? AnyOf(HookingWaitMentionCount) : 0;
        case Type::InjuryTime: return 1;
        case Type::TournamentEntry: return AnyOf(TournamentMentionCount);
        case Type::Landing: {
            if (_fightingVm->BittenFish().IsGoalFish) return GoalFishVariant;
            const int variant = Random::Range(0, LandingMentionCount);
            return variant < GoalFishVariant ? variant : variant + 1;
        }
        // From SetMention only Fighting_Skill_Defence comes here, with two pictures to choose
        // from; None and Skill_Hitted are dealt with before the choice.
        default: return AnyOf(2);
    }
}

void FightingStateMentionController::ShowCaption(Type mentionType, const std::string& variant) {
    const Ref<Image> image = images.at(ToInt(mentionType) - 1);
    const std::string name = Format("fighting_mention_{0}_{1}", ToInt(mentionType), variant);
    // The replay waits for the picture, so the clip does not start with the one from an earlier
    // caption.
    ResourcesLoadHelper::LoadFightingMentionAsync(name, UntilPopped(), [image](SpritePtr sprite) {
        // Only this type's caption starts again; one of another type plays on.
        image->SetSprite(std::move(sprite));
        image->SetNativeSize();
        Replay(image);
    });
}

}  // namespace Lurewick::Fighting
