#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "MasterData/Enums.h"
#include "engine/inject/Inject.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::MasterData {
struct Skill;
}

namespace Lurewick::Fighting {

/// One team buff with its remaining seconds. It ends the buff when they run out.
class FightingMcSkillBuffCellController : public Component {
    COMPONENT(FightingMcSkillBuffCellController);

public:
    /// Null frees the cell. It stays hidden until time is added.
    void Setup(const MasterData::Skill* skillRow);
    /// None for a free cell.
    MasterData::SkillType GetSkillType() const;
    void AddActiveTime(float addTime);
    void StopBuff();

protected:
    void OnUpdate() override;

private:
    Ref<Image> skillImage;
    Ref<Text> textRemainTime;
    Ref<Animator> ani;
    Inject<FightingViewModel> _fightingVm;
    const MasterData::Skill* _skillRow = nullptr;
    float maxTime = 0;
    float flowTime = 0;
};

/// The main characters' team buffs, in the modes that have them.
class FightingMcSkillBuffController : public SubViewController {
    COMPONENT(FightingMcSkillBuffController);

public:
    /// A skill without a cell is ignored.
    void AddMcSkillTime(const MasterData::Skill* skill);
    void StopAllSkillBuff();
    FightingMcSkillBuffCellController* GetCellFromSkillType(MasterData::SkillType skillType) const;

    void Show() override;

protected:
    void OnPush(Parameters parameters) override;

private:
    void AssignCell(std::size_t position, int supporterIndex);

    std::vector<Ref<FightingMcSkillBuffCellController>> buffCell;
    Inject<FightingViewModel> _fightingVm;
};

}  // namespace Lurewick::Fighting
