/*
 * Fills a supporter's model from the MasterData tables and works out its progress within a level.
 * Init copies a row's values and resets progress, then ChangeLevel moves the model to its level
 * and the caller sets NowExp. NowExp is a running total, so AccrueExp is taken off before progress
 * is measured.
 */
#include "state/supporter/SupporterModel.h"

#include "engine/core/Format.h"
#include "engine/core/Math.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

SupporterModel::SupporterModel(const Supporter* row) { Init(row, SupporterSlotState::Locked); }

SupporterModel::SupporterModel(const Common::SupporterData& data)
    : SupporterModel(Supporter::Manager.GetItemByIndex(data.supporter_index)) {
    ChangeLevel(data.supporter_level);
    NowExp = data.supporter_exp;
}

SupporterModelPtr SupporterModel::Snapshot() const {
    const auto copy = std::make_shared<SupporterModel>(SlotState);
    copy->IsConfirmModel = true;
    if (LevelData) {
        copy->Init(LevelData, SlotState);
        // Init has put the copy back to level 1 with no experience, so both are set after it.
        copy->ChangeLevel(Level);
        copy->NowExp = NowExp;
    }
    return copy;
}

void SupporterModel::Init(const Supporter* main, SupporterSlotState slotState) {
    Data = Supporter::Manager.FindAll([&](const Supporter* row) { return row->Type == main->Type; });
    LevelData = main;
    Index = main->Index;
    SkillIndex = main->SkillIndex;
    CorpSkillIndex = main->CorpSkillIndex;
    NameTerm = main->NameTerm;
    TagTerm = main->CharacteristicTerm;
    TitleTerm = main->TitleTerm;
    DescriptionTerm = main->DescriptionTerm;
    PortraitName = main->PortraitName;
    SkillScriptTerm = main->SkillScriptTerm;
    CorpSkillScriptTerm = main->CorpSkillScriptTerm;
    Category = main->Category;
    Type = main->Type;
    RecommendType = main->RecommendType;
    SlotState = slotState;
    Level = 1;
    NowExp = 0;
    // With AccrueExp at 0, a target of 0 would make CanUpgrade true for a fresh model.
    TargetExp = 1;
}

// Type and Category must be set before, and both tables need a row for the level. NowExp is left
// alone.
void SupporterModel::ChangeLevel(int level) {
    const Supporter* levelRow =
        Supporter::Manager.First([&](const Supporter* row) { return row->Type == Type && row->Lv == level; });
    const UpgradeSupporter* step = UpgradeSupporter::Manager.Single(
        [&](const UpgradeSupporter* row) { return row->Category == Category && row->Lv == level; });
    Level = level;
    LevelData = levelRow;
    Index = levelRow->Index;
    TargetExp = step->NextExp;
    AccrueExp = step->TotalExp;
}

float SupporterModel::GetExpRate() const {
    const auto [needed, gained] = GetMaxExpAndCurrentExp();
    // The last level may need nothing more.
    return needed > 0 ? gained / needed : 1;
}

std::string SupporterModel::GetExpPercentRateString() const {
    // With a total of 120, a level that begins at 100 and a need of 40, the rate is 20 / 40 and
    // the text "50%". A rate of exactly 1 still gives "100%".
    return GetExpRate() > 1 ? "100%+" : Format("{0}%", FloorToInt(GetExpPercentRate()));
}

std::pair<float, float> SupporterModel::GetMaxExpAndCurrentExp() const {
    return {static_cast<float>(TargetExp), static_cast<float>(NowExp - AccrueExp)};
}

}  // namespace Lurewick
