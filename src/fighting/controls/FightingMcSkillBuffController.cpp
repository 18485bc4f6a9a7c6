/*
 * Shows the remaining seconds of the main characters' skill buffs, one cell for each skill type.
 * On push the controller frees its cells and assigns them from the supporters of a tournament or
 * cooperation round. After that, a McBuffStarted event adds the skill's duration to the cell of
 * the same type. A cell counts itself down in OnUpdate and, when the time is used up, reports the
 * end to the shared ActiveSkillData and hides.
 */
#include "fighting/controls/FightingMcSkillBuffController.h"

#include "MasterData/SupporterTables.h"
#include "fighting/controls/ControlKit.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick::Fighting {

using MasterData::SkillType;

DESCRIBE(FightingMcSkillBuffCellController, Component) { BIND(skillImage, textRemainTime, ani); }

void FightingMcSkillBuffCellController::Setup(const MasterData::Skill* skillRow) {
    _skillRow = skillRow;
    maxTime = flowTime = 0;
    SetActive(false);
    if (skillRow) ResourcesLoadHelper::LoadSkillIconAsync(skillRow->IconName, skillImage);
}

SkillType FightingMcSkillBuffCellController::GetSkillType() const {
    return _skillRow ? _skillRow->SkillType : SkillType::None;
}

void FightingMcSkillBuffCellController::AddActiveTime(float addTime) {
    // Zero means idle: the first second starts afresh and the cell goes behind those already
    // running. A running cell keeps its place and is extended, so 4 seconds left plus 10 gives 14.
    if (maxTime == 0) {
        flowTime = 0;
        GetTransform()->SetAsLastSibling();
    }
    maxTime += addTime;
    textRemainTime->SetText(FormatValue(maxTime));
    SetActive(true);
    ani->Play("Added");
}

void FightingMcSkillBuffCellController::OnUpdate() {
    if (maxTime <= 0 || (flowTime += Time::Delta()) < 1) return;
    flowTime = 0;
    maxTime -= 1;
    maxTime <= 0 ? StopBuff() : textRemainTime->SetText(FormatValue(maxTime));
}

void FightingMcSkillBuffCellController::StopBuff() {
    // Must be exactly zero, since AddActiveTime tests for that: a buff of 2.5 seconds counts 1.5,
    // 0.5, -0.5 and would otherwise not look idle again.
    maxTime = 0;
    _fightingVm->ActiveSkillData.StopActiveMcBuffSkill(GetSkillType());
    SetActive(false);
}

DESCRIBE(FightingMcSkillBuffController, SubViewController) { BIND(buffCell); }

void FightingMcSkillBuffController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _fightingVm->ActiveSkillData.McBuffStarted.Subscribe(UntilPopped(), [this](auto* skill) { AddMcSkillTime(skill); });
    // Comes before any AssignCell, which would otherwise match skill types left over from the last
    // push.
    for (const auto& cell : buffCell) cell->Setup(nullptr);

    if (_fightingVm->Mode == FightingMode::Tournament) {
        AssignCell(0, Resolve<TournamentViewModel>().MyTournamentPlayUserModel->SupporterModel->Index);
    } else if (_fightingVm->Mode == FightingMode::Cooperation) {
        const auto& team = Resolve<CooperationViewModel>().AllUserCooperationModelList;
        for (std::size_t member = 0; member < team.size(); ++member) {
            AssignCell(member, team[member]->SupporterModel->Index);
        }
    }
}

void FightingMcSkillBuffController::AssignCell(std::size_t position, int supporterIndex) {
    const int skillIndex = MasterData::Supporter::Manager.GetItemByIndex(supporterIndex)->CorpSkillIndex;
    const MasterData::Skill* skill = MasterData::Skill::Manager.GetItemByIndex(skillIndex);
    // Skills of one type share the first one's cell: types A, B, A fill cells 0 and 1 and leave 2
    // free.
    if (!GetCellFromSkillType(skill->SkillType)) buffCell.at(position)->Setup(skill);
}

void FightingMcSkillBuffController::Show() {
    if (McSkillsAreBuffs(_fightingVm->Mode)) SubViewController::Show();
}

FightingMcSkillBuffCellController* FightingMcSkillBuffController::GetCellFromSkillType(SkillType skillType) const {
    for (const auto& cell : buffCell) {
        if (cell->GetSkillType() == skillType) return cell;
    }
    return nullptr;
}

void FightingMcSkillBuffController::AddMcSkillTime(const MasterData::Skill* skill) {
    if (auto* cell = GetCellFromSkillType(skill->SkillType)) cell->AddActiveTime(skill->Duration);
}

void FightingMcSkillBuffController::StopAllSkillBuff() {
    // Free cells go through this too, and report SkillType::None.
    for (const auto& cell : buffCell) cell->StopBuff();
    _fightingVm->ActiveSkillData.InitMcBuffSkillData();
}

}  // namespace Lurewick::Fighting
