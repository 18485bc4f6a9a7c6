/*
 * Looks up the ultimate skill while a companion is built; a null skill row, or one not a pro's,
 * leaves it null.
 */
#include "state/NpcData.h"

#include "MasterData/FishTables.h"

namespace Lurewick {

using namespace MasterData;

NpcData::NpcData(const MasterData::Supporter* supporter, const Skill* skillRow)
    : Supporter(supporter), SkillRow(skillRow) {
    if (skillRow && skillRow->SupporterCategory == SupporterCategory::Pro) {
        SkillRowUltimate = Skill::Manager.TryGet(skillRow->UltimateSkillId);
    }
}

}  // namespace Lurewick
