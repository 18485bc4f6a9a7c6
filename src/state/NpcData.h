#pragma once

namespace Lurewick::MasterData {
struct Skill;
struct Supporter;
}  // namespace Lurewick::MasterData

namespace Lurewick {

/// A supporter as a companion in the fight.
struct NpcData {
    NpcData() = default;
    NpcData(const MasterData::Supporter* supporter, const MasterData::Skill* skillRow);

    const MasterData::Supporter* Supporter = nullptr;
    const MasterData::Skill* SkillRow = nullptr;
    const MasterData::Skill* SkillRowUltimate = nullptr;  ///< Only a pro's skill has one.
};

}  // namespace Lurewick
