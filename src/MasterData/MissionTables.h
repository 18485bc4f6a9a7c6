/*
 * Defines the table rows for missions, achievements, pass events and trophies, plus two lookups
 * that step along a chain. Each row type pairs its data members with a FIELDS list and a static
 * Manager, whose type also gets an alias. Callers hand a manager and a current row to
 * GetNextMission, which answers with the following row of that same table. Story order comes from
 * Index instead, and no lookup here takes a story row.
 */
#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// One mission of the story, which runs in ascending Index.
struct StoryMission : BaseTable {
    // Position in the story as well as key. A mission inserted between 10 and 11 has no free
    // number, so the later rows, and whatever refers to them by Index, must be renumbered. The
    // initialiser matters too: without it a default-constructed row would hold an indeterminate
    // value.
    int Index = 0;
    std::string Annotation;
    int GroupId = 0;
    // The qualifier is required because the member has the same name as its type. Inside the
    // struct the plain name means the member, and the empty braces value-initialise it.
    MasterData::MissionType MissionType{};
    int ReferenceTableIndex = 0;
    int ConditionValue1 = 0;
    // A float holds whole numbers exactly only up to 16,777,216; larger counts can be rounded
    // here, but not in the int ConditionValue1.
    float ConditionValue2 = 0;
    int PackageIndex = 0;
    int NextMission = 0;
    MasterData::Shortcut Shortcut{};
    int ShortcutValue = 0;
    std::string MissionNameTerm;
    std::string DescriptionTerm;
    std::string PortraitName;
    std::string NpcNameTerm;
    std::string AlarmIconName;
    int BeforeAcceptDialogueEvent = 0;
    int AcceptDialogueEvent = 0;
    int CompletedDialogueEvent = 0;
    int UnableDialogueEvent = 0;
    int SupportExpAmounts = 0;
    // A plain int, unlike the enumeration-typed members around it. The name hides the type
    // MasterData::SupporterType within this struct, so that type needs its qualifier here.
    int SupporterType = 0;
    // Repeats the members in declaration order. The names are written out by hand, so a new member
    // needs an entry here as well.
    FIELDS(Index, Annotation, GroupId, MissionType, ReferenceTableIndex, ConditionValue1, ConditionValue2, PackageIndex,
           NextMission, Shortcut, ShortcutValue, MissionNameTerm, DescriptionTerm, PortraitName, NpcNameTerm,
           AlarmIconName, BeforeAcceptDialogueEvent, AcceptDialogueEvent, CompletedDialogueEvent, UnableDialogueEvent,
           SupportExpAmounts, SupporterType);

    // Only declared here, because the struct is still incomplete at this point. The object needs
    // one definition outside the class.
    static BaseManager<StoryMission> Manager;
};
using StoryMissionManager = BaseManager<StoryMission>;

/// A mission that introduces a feature.
struct TutorialMission : BaseTable {
    int Index = 0;
    std::string Annotation;
    MasterData::MissionType MissionType{};
    int ReferenceTableIndex = 0;
    int ConditionValue1 = 0;
    float ConditionValue2 = 0;
    int PackageIndex = 0;
    // Followed by GetNextMission only while the target shares this row's GroupId.
    int NextMissionId = 0;
    std::string DescriptionTerm;
    std::string AlarmIconName;
    std::string NameTerm;
    std::string ClientNameTerm;
    // Has the same type as Shortcut below, so the compiler cannot notice if the two are swapped.
    MasterData::Shortcut OccurContents{};
    int ReadyDialogueEventId = 0;
    int AcceptDialogueEventId = 0;
    int RewardDialogueEventId = 0;
    int CompleteDialogueEventId = 0;
    // Bounds the chain: if a mission of group 1 names a next mission of group 2, GetNextMission
    // returns null.
    int GroupId = 0;
    std::string PortraitName;
    MasterData::Shortcut Shortcut{};
    int ShortcutValue = 0;
    FIELDS(Index, Annotation, MissionType, ReferenceTableIndex, ConditionValue1, ConditionValue2, PackageIndex,
           NextMissionId, DescriptionTerm, AlarmIconName, NameTerm, ClientNameTerm, OccurContents, ReadyDialogueEventId,
           AcceptDialogueEventId, RewardDialogueEventId, CompleteDialogueEventId, GroupId, PortraitName, Shortcut,
           ShortcutValue);

    static BaseManager<TutorialMission> Manager;
};
using TutorialMissionManager = BaseManager<TutorialMission>;

/// One mission of the daily set GroupId.
struct DailyMission : BaseTable {
    int Index = 0;
    std::string Annotation;
    // Shared by all missions of one set, so it cannot identify a single mission; Index does that.
    int GroupId = 0;
    MasterData::MissionType MissionType{};
    int ReferenceTableIndex = 0;
    int ConditionValue1 = 0;
    float ConditionValue2 = 0;
    int PackageIndex = 0;
    MasterData::Shortcut Shortcut{};
    int ShortcutValue = 0;
    std::string NameTerm;
    std::string DescriptionTerm;
    std::string AlarmIconName;
    FIELDS(Index, Annotation, GroupId, MissionType, ReferenceTableIndex, ConditionValue1, ConditionValue2, PackageIndex,
           Shortcut, ShortcutValue, NameTerm, DescriptionTerm, AlarmIconName);

    static BaseManager<DailyMission> Manager;
};
using DailyMissionManager = BaseManager<DailyMission>;

/// An offer that must be accepted in time.
struct AccidentalMission : BaseTable {
    int Index = 0;
    std::string Annotation;
    MasterData::ConditionType OccurConditionType{};
    int OccurValue = 0;
    MasterData::MissionType MissionType{};
    int ReferenceTableIndex = 0;
    int ConditionValue1 = 0;
    float ConditionValue2 = 0;
    // Needs a factor of 60 before it is compared with seconds: 90 stands for 5,400 seconds.
    int ExpireTime = 0;  ///< Minutes.
    int PackageIndex = 0;
    MasterData::Shortcut Shortcut{};
    int ShortcutValue = 0;
    std::string NameTerm;
    std::string DescriptionTerm;
    std::string PortraitName;
    std::string TitleTerm;
    std::string AlarmIconName;
    int AcceptDialogueEvent = 0;
    int CompletedDialogueEvent = 0;
    std::string ClientNameTerm;
    FIELDS(Index, Annotation, OccurConditionType, OccurValue, MissionType, ReferenceTableIndex, ConditionValue1,
           ConditionValue2, ExpireTime, PackageIndex, Shortcut, ShortcutValue, NameTerm, DescriptionTerm, PortraitName,
           TitleTerm, AlarmIconName, AcceptDialogueEvent, CompletedDialogueEvent, ClientNameTerm);

    static BaseManager<AccidentalMission> Manager;
};
using AccidentalMissionManager = BaseManager<AccidentalMission>;

/// One tier of the achievement GroupId. Targets are cumulative.
struct Achievements : BaseTable {
    int Index = 0;
    std::string Annotation;
    int GroupId = 0;
    MasterData::MissionType MissionType{};
    int ReferenceTableIndex = 0;
    // Where this holds the target, it counts from the start of the achievement: after a tier of
    // 10, a tier of 30 needs 20 more, not 30.
    int ConditionValue1 = 0;
    float ConditionValue2 = 0;
    int PackageIndex = 0;
    MasterData::Shortcut Shortcut{};
    int ShortcutValue = 0;
    // Subject to the same group rule as a tutorial mission's next id, so the last tier may end in
    // null even with an id set.
    int NextAchievementsId = 0;
    std::string NameTerm;
    std::string DescriptionTerm;
    std::string AlarmIconName;
    FIELDS(Index, Annotation, GroupId, MissionType, ReferenceTableIndex, ConditionValue1, ConditionValue2, PackageIndex,
           Shortcut, ShortcutValue, NextAchievementsId, NameTerm, DescriptionTerm, AlarmIconName);

    static BaseManager<Achievements> Manager;
};
using AchievementsManager = BaseManager<Achievements>;

/// A mission of the friend page, counted by the server alone.
struct FriendMission : BaseTable {
    int Index = 0;
    std::string Annotation;
    MasterData::MissionType MissionType{};
    int ReferenceTableIndex = 0;
    int ConditionValue1 = 0;
    float ConditionValue2 = 0;
    int PackageIndex = 0;
    // This row has no GroupId, so the group check of GetNextMission has no counterpart here.
    int NextMissionId = 0;
    std::string DescriptionTerm;
    std::string AlarmIconName;
    FIELDS(Index, Annotation, MissionType, ReferenceTableIndex, ConditionValue1, ConditionValue2, PackageIndex,
           NextMissionId, DescriptionTerm, AlarmIconName);

    static BaseManager<FriendMission> Manager;
};
using FriendMissionManager = BaseManager<FriendMission>;

/// An event that earns season-pass points.
struct PassMission : BaseTable {
    int Index = 0;
    std::string Annotation;
    int GroupId = 0;
    MasterData::MissionType MissionType{};
    int ReferenceTableIndex = 0;
    int ConditionValue1 = 0;
    float ConditionValue2 = 0;
    // Stands where the other missions have PackageIndex: an amount of points, not an index to look
    // up.
    int RewardPassPointCnt = 0;
    MasterData::Shortcut Shortcut{};
    int ShortcutValue = 0;
    std::string DescriptionTerm;
    FIELDS(Index, Annotation, GroupId, MissionType, ReferenceTableIndex, ConditionValue1, ConditionValue2,
           RewardPassPointCnt, Shortcut, ShortcutValue, DescriptionTerm);

    static BaseManager<PassMission> Manager;
};
using PassMissionManager = BaseManager<PassMission>;

/// A tournament trophy.
struct Trophy : BaseTable {
    int Index = 0;
    std::string Annotation;
    // A trophy carries neither a condition nor a reward, so this table alone does not tell when
    // one is earned.
    MasterData::TrophyCategory Category{};
    MasterData::TrophyType Type{};
    std::string NameTerm;
    std::string DescriptionTerm;
    std::string IconName;
    FIELDS(Index, Annotation, Category, Type, NameTerm, DescriptionTerm, IconName);

    static BaseManager<Trophy> Manager;
};
using TrophyManager = BaseManager<Trophy>;

// Being inline, this namespace can be left out: callers in MasterData write
// TableExtension::GetNextMission. TableExtension itself is not inline and must be named or
// imported. The overloads differ in both parameters, so a manager and a row of different tables do
// not match.
inline namespace Extension {
namespace TableExtension {

/// The mission that follows in the same group. Null ends the chain, also when the id points outside the group.
const TutorialMission* GetNextMission(const TutorialMissionManager& manager, const TutorialMission* mission);
/// The same for the tiers of an achievement.
const Achievements* GetNextMission(const AchievementsManager& manager, const Achievements* tier);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
