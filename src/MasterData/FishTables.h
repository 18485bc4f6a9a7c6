#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// A species, or a piece of trash. Lengths are in metres, weights in kilograms.
struct Fish : BaseTable {
    int Index = 0;
    std::string NameTerm;
    MasterData::FishType Type{};
    int FishGroupId = 0;  ///< The FoodMaterial that it yields, or 0.
    bool FishJumpCheck = false;
    bool BattleFishCheck = false;
    int TrashFishGroupId = 0;  ///< 1 or more marks trash.
    int Strength = 0;
    float Defence = 0;
    int Hp = 0;
    int Level = 0;
    float Dexterity = 0;
    float BaseLength = 0;
    float BaseWeight = 0;
    std::string ModelName;
    std::string IconName;
    float PositionX = 0;
    float PositionY = 0;
    float Scale = 0;
    std::string CharacteristicTerm;
    std::string SizeTerm;
    std::string CollectionNameTerm;
    FIELDS(Index, NameTerm, Type, FishGroupId, FishJumpCheck, BattleFishCheck, TrashFishGroupId, Strength, Defence, Hp,
           Level, Dexterity, BaseLength, BaseWeight, ModelName, IconName, PositionX, PositionY, Scale,
           CharacteristicTerm, SizeTerm, CollectionNameTerm);

    static BaseManager<Fish> Manager;
};
using FishManager = BaseManager<Fish>;

/// The scale of the fish's model for lengths below StandardLength.
struct FishScale : BaseTable {
    int Index = 0;
    float StandardLength = 0;
    float FightingScale = 0;
    float LandingScale = 0;
    float WaterParticle = 0;
    FIELDS(Index, StandardLength, FightingScale, LandingScale, WaterParticle);

    static BaseManager<FishScale> Manager;
};
using FishScaleManager = BaseManager<FishScale>;

/// A supporter's fight skill. The meaning of Value depends on SkillType.
struct Skill : BaseTable {
    int Index = 0;
    MasterData::SkillType SkillType{};
    MasterData::SupporterCategory SupporterCategory{};
    MasterData::SkillGroup Group{};
    float Duration = 0;
    float Value = 0;
    float NeedCost = 0;  ///< Skill points, of 20 gauge each.
    std::string IconName;
    std::string NameTerm;
    std::string DescriptionTerm;
    float AiApplyValue = 0;  ///< Seconds that a hit adds to a rival's fight.
    int UltimateSkillId = 0;
    std::string BriefDescriptionTerm;
    std::string ResourceName;
    FIELDS(Index, SkillType, SupporterCategory, Group, Duration, Value, NeedCost, IconName, NameTerm, DescriptionTerm,
           AiApplyValue, UltimateSkillId, BriefDescriptionTerm, ResourceName);

    static BaseManager<Skill> Manager;
};
using SkillManager = BaseManager<Skill>;

/// An event with which a hooked fish fights back.
struct EventGroup : BaseTable {
    int Index = 0;
    MasterData::EventGroupType Group{};
    MasterData::EventType Type{};
    int Rate = 0;  ///< In ten thousand.
    float DurationMin = 0;
    float DurationMax = 0;
    std::vector<float> Value;  ///< For Small, Medium, Large and Special fish.
    FIELDS(Index, Group, Type, Rate, DurationMin, DurationMax, Value);

    static BaseManager<EventGroup> Manager;
};
using EventGroupManager = BaseManager<EventGroup>;

/// The stats that replace a species' own in a realtime match.
struct BattleFishStatus : BaseTable {
    int Index = 0;
    int LimitSkillValue = 0;
    MasterData::FishType FishType{};
    bool FishJumpCheck = false;
    int Strength = 0;
    float Defence = 0;
    int Hp = 0;
    int Level = 0;
    float Dexterity = 0;
    FIELDS(Index, LimitSkillValue, FishType, FishJumpCheck, Strength, Defence, Hp, Level, Dexterity);

    static BaseManager<BattleFishStatus> Manager;
};
using BattleFishStatusManager = BaseManager<BattleFishStatus>;

inline namespace Extension {
namespace TableExtension {

std::vector<const EventGroup*> GetFishEventGroup(const EventGroupManager& manager, EventGroupType eventGroupType);
/// The event's amount for a fish of that class. Without one, the event must not start.
std::optional<float> GetValueByFishType(const EventGroup* event, FishType fishType);
/// The first match, or null.
const Skill* GetSkill(const SkillManager& manager, SkillType skillType);
/// The first band whose bound lies above the length, or null.
const FishScale* GetItemByLength(const FishScaleManager& manager, float fishLength);
/// The first row of the class that covers the skill value, or else row 1.
const BattleFishStatus* GetItemByLimitSkillValue(const BattleFishStatusManager& manager, FishType fishType,
                                                 float limitSkillValue);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
