/*
 * Spawns skill effects in advance and replays them when a supporter's skill is used. Preloading
 * and playing both reduce a skill index to its template's index first, so they meet at the same
 * dictionary key, which also holds the side. Spawning is asynchronous, and a skill used before its
 * effect has arrived plays nothing. The spawns and the timers that hide the effects hang on one
 * cancellation source, which unloading renews before it hands the templates back.
 */
#include "fighting/controls/FightingSkillViewController.h"

#include "MasterData/SupporterTables.h"
#include "fighting/controls/ControlKit.h"
#include "kit/TemplateSystem.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick::Fighting {

DESCRIBE(SkillEffectController, Component) { BIND(skillEffectText, npcNameText, npcImage, skillImage, effectAnimator); }

void SkillEffectController::SetText(std::string dialog, std::string name) {
    skillEffectText->SetText(std::move(dialog));
    npcNameText->SetText(std::move(name));
}

void SkillEffectController::SetPictures(std::string_view portraitName, std::string_view skillIconName) {
    ResourcesLoadHelper::LoadNpcPortraitAsync(portraitName, npcImage);
    ResourcesLoadHelper::LoadSkillIconAsync(skillIconName, skillImage);
}

// UseSkill reads this after it has replayed the effect, and hides the effect when that many
// seconds have passed.
float SkillEffectController::GetClipSecond() const { return effectAnimator->CurrentLength(); }

DESCRIBE(FightingSkillViewController, SubViewController) { BIND(skillParents, beShotController); }

int FightingSkillViewController::GetSkillIndexForCooperationModeTemplate(int skillIndex) {
    constexpr int StrongerForms = 9;
    // Each range covers the nine indices after its first: 203000052 to 203000060 all give
    // 203000051, while 203000061 comes back unchanged.
    for (const int first : {203000051, 203000151, 203000251, 203000351}) {
        if (skillIndex > first && skillIndex <= first + StrongerForms) return first;
    }
    return skillIndex;
}

void FightingSkillViewController::PreloadSkillTemplateList(const std::vector<int>& skillIndices, bool fromRival) {
    for (const int skillIndex : skillIndices) {
        // An index of 0 is skipped. Two forms of one main character's skill in the list lead to a
        // single load, as the second finds the key taken.
        if (skillIndex != 0) LoadEffectAsync(GetSkillIndexForCooperationModeTemplate(skillIndex), fromRival);
    }
}

Task<> FightingSkillViewController::LoadEffectAsync(int skillIndex, bool fromRival) {
    // The key is claimed before the wait, so a second request for the same skill and side ends
    // here and spawns no duplicate. If a spawn yields nothing, the null entry stays and later
    // preloads skip it until UnloadTemplates empties the dictionary.
    if (!_skillEffectorDict.try_emplace({skillIndex, fromRival}).second) co_return;
    const std::string name = Format("{0}_{1}", skillIndex, fromRival ? "Other" : "Self");
    const Ref<Transform> effect = co_await Resolve<TemplateSystem>().SpawnAsync(TemplateCategory::Skill, name,
                                                                                skillParents, false, _loading.Token());
    if (effect) _skillEffectorDict[{skillIndex, fromRival}] = effect->GetComponent<SkillEffectController>();
}

void FightingSkillViewController::UnloadTemplates() {
    _loading.Renew(this);
    // The exchange empties the member first, so the loop walks a map that nothing else can change.
    // Entries without an effect have nothing to hand back.
    for (const auto& [key, effect] : std::exchange(_skillEffectorDict, {})) {
        if (effect) Resolve<TemplateSystem>().Despawn(TemplateCategory::Skill, effect->GetTransform());
    }
}

void FightingSkillViewController::UseSkill(MasterData::SupporterType supporterType, int skillIndex, bool fromRival) {
    // From here on the index is the template's, so the icon set below is also that of the first
    // form.
    skillIndex = GetSkillIndexForCooperationModeTemplate(skillIndex);
    // A find leaves no entry behind for a skill that was not preloaded; a null one would make a
    // later LoadEffectAsync skip it.
    const auto loaded = _skillEffectorDict.find({skillIndex, fromRival});
    const SupporterModelPtr supporter = Resolve<SupporterViewModel>().GetModelBySupporterType(supporterType);
    if (loaded == _skillEffectorDict.end() || !loaded->second || !supporter) return;

    const Ref<SkillEffectController> effect = loaded->second;
    const bool isTeamPlay = McSkillsAreBuffs(Resolve<FightingViewModel>().Mode);
    const std::string& line = isTeamPlay ? supporter->CorpSkillScriptTerm : supporter->SkillScriptTerm;
    Replay(effect);
    effect->GetTransform()->SetAsLastSibling();
    effect->SetText(LocalizeHelper::FromDescription(line), LocalizeHelper::FromName(supporter->NameTerm));
    effect->SetPictures(supporter->PortraitName, MasterData::Skill::Manager.GetItemByIndex(skillIndex)->IconName);
    // Used again before it ends, the effect starts over but still goes when the first direction ends.
    Timer::After(effect->GetClipSecond(), _loading.Token(), [effect] {
        if (effect) effect->SetActive(false);
    });
}

}  // namespace Lurewick::Fighting
