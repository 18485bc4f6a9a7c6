#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// One step of the intimacy between friends.
struct Friend : BaseTable {
    int Index = 0;
    int Level = 0;
    int NextExp = 0;
    int TotalExp = 0;
    int IncreaseFriendshipPoints = 0;
    int FriendshipBoxId = 0;
    FIELDS(Index, Level, NextExp, TotalExp, IncreaseFriendshipPoints, FriendshipBoxId);

    static BaseManager<Friend> Manager;
};
using FriendManager = BaseManager<Friend>;

/// The texts of one kind of mail.
struct Mail : BaseTable {
    int Index = 0;
    MasterData::PostType PostType{};
    std::string NameTerm;
    std::string DescriptionTerm;
    FIELDS(Index, PostType, NameTerm, DescriptionTerm);

    static BaseManager<Mail> Manager;
};
using MailManager = BaseManager<Mail>;

/// The format and movement of one kind of ticker notice.
struct Notice : BaseTable {
    int Index = 0;
    MasterData::NoticeType NoticeType{};
    MasterData::NoticeAppearType NoticeAppearType{};
    std::string NoticeTerm;
    FIELDS(Index, NoticeType, NoticeAppearType, NoticeTerm);

    static BaseManager<Notice> Manager;
};
using NoticeManager = BaseManager<Notice>;

/// A line of the home page's guide, with its shortcut button.
struct Management : BaseTable {
    int Index = 0;
    bool IsUse = false;
    int Reference = 0;
    MasterData::ManagementGroup ManegementGroup{};
    MasterData::ManagementType ManagementType{};
    MasterData::Shortcut Shortcut{};
    std::string ButtonTerm;
    std::string ColorCode;
    std::string Npc1Term;  ///< Spoken by Mc2.
    std::string Npc2Term;  ///< Spoken by Mc1.
    std::string Npc3Term;
    std::string Npc4Term;
    FIELDS(Index, IsUse, Reference, ManegementGroup, ManagementType, Shortcut, ButtonTerm, ColorCode, Npc1Term,
           Npc2Term, Npc3Term, Npc4Term);

    static BaseManager<Management> Manager;
};
using ManagementManager = BaseManager<Management>;

/// One kind of alarm in the home page's tooltip.
struct AutoAlarm : BaseTable {
    int Index = 0;
    MasterData::AlarmType AlarmType{};
    std::string NameTerm;
    std::string DescriptionTerm;
    std::string IconName;
    FIELDS(Index, AlarmType, NameTerm, DescriptionTerm, IconName);

    static BaseManager<AutoAlarm> Manager;
};
using AutoAlarmManager = BaseManager<AutoAlarm>;

inline namespace Extension {
namespace TableExtension {

/// The group's rows that are in use.
std::vector<const Management*> GetItemByManagementGroup(const ManagementManager& manager,
                                                        ManagementGroup managementGroup);
/// The friend's step of the intimacy ladder: the last that the intimacy has reached; null below the first.
const Friend* GetFriendStep(const FriendManager& manager, int intimacy);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
