#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MasterData/SupporterTables.h"
#include "engine/scene/Object.h"
#include "net/packet/records/Common.h"
#include "state/Model.h"

namespace Engine {
class GameObject;
}

namespace Lurewick {

/// Locked is a supporter that is not owned or a slot that is not open; Normal and New are owned and in no slot.
NAMED_ENUM(SupporterSlotState, None, Empty, Locked, Equipped, Normal, New);

/// One supporter at its level, or the placeholder of an empty or locked slot.
class SupporterModel : public Model {
public:
    static constexpr int MaxLevel = 10;

    /// A placeholder.
    explicit SupporterModel(SupporterSlotState state) : SlotState(state) {}
    /// Locked and at level 1, whatever the row's level.
    explicit SupporterModel(const MasterData::Supporter* row);
    /// Another player's supporter.
    explicit SupporterModel(const Packet::Common::SupporterData& data);
    /// A copy for result screens, marked IsConfirmModel.
    std::shared_ptr<SupporterModel> Snapshot() const;

    void Init(const MasterData::Supporter* main, SupporterSlotState slotState);
    void ChangeLevel(int level);

    bool CanUpgrade() const { return NowExp - AccrueExp >= TargetExp && !IsMaxLevel(); }
    bool IsMaxLevel() const { return Level >= MaxLevel; }
    float GetExpRate() const;
    float GetExpPercentRate() const { return GetExpRate() * 100; }
    /// "45%", or "100%+" beyond the level's need.
    std::string GetExpPercentRateString() const;
    /// What the level needs, and what was gained in it.
    std::pair<float, float> GetMaxExpAndCurrentExp() const;
    int GetNowTotalExp() const { return NowExp; }

    std::vector<const MasterData::Supporter*> Data;    ///< One row for each level.
    const MasterData::Supporter* LevelData = nullptr;  ///< Null in a placeholder.
    int Index = 0;                                     ///< Of LevelData, so it changes with the level.
    int SkillIndex = 0;
    int CorpSkillIndex = 0;
    int Level = 0;
    int NowExp = 0;     ///< Total.
    int TargetExp = 0;  ///< Needed within the level.
    int AccrueExp = 0;  ///< The total at which the level begins.
    std::string NameTerm;
    std::string TagTerm;
    std::string TitleTerm;
    std::string DescriptionTerm;
    std::string PortraitName;
    std::string SkillScriptTerm;
    std::string CorpSkillScriptTerm;
    SupporterSlotState SlotState{};
    MasterData::SupporterCategory Category{};
    MasterData::SupporterType Type{};
    MasterData::FishType RecommendType{};
    Engine::DateTime GetDate;
    bool IsConfirmModel = false;
};

using SupporterModelPtr = std::shared_ptr<SupporterModel>;
using SupporterModelList = std::vector<SupporterModelPtr>;

/// A supporter seated at the cooking table.
struct InvitedSupporterModel {
    int SupporterIndex = 0;
    MasterData::SupporterType SupporterType{};
    Engine::Ref<Engine::GameObject> AvatarObject;
};

/// What one cell of the supporter page or the change popup shows.
struct SupporterSlotCell {
    SupporterModelPtr Model;
    bool ShowRecommend = false;
    bool ShowSelectArrow = false;
};

/// What one cell of the cooking invitation shows.
struct SupporterInviteCell {
    void SetInviteState(SupporterSlotState state) { InviteState = state; }

    SupporterModelPtr Model;
    SupporterSlotState InviteState{};  ///< Equipped means invited.
};

using SupporterInviteCellPtr = std::shared_ptr<SupporterInviteCell>;

}  // namespace Lurewick
