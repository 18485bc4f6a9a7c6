#pragma once

#include "MasterData/BaseManager.h"
#include "engine/core/DateTime.h"

namespace Lurewick::MasterData {

/// One kind of home event.
struct EventList : BaseTable {
    int Index = 0;
    MasterData::HomeEventType EventType{};
    int EventValue = 0;
    int Reference = 0;
    int Group = 0;
    int PlaceNumber = 0;
    std::string NameTerm;
    std::string BgImageName;
    std::optional<Engine::DateTime> StartDate;
    std::optional<Engine::DateTime> EndDate;
    std::string PrefabName;  ///< Base name of the event's templates; "" or "empty" for none.
    FIELDS(Index, EventType, EventValue, Reference, Group, PlaceNumber, NameTerm, BgImageName, StartDate, EndDate,
           PrefabName);

    static BaseManager<EventList> Manager;
};
using EventListManager = BaseManager<EventList>;

/// One day's reward of an attendance event or, with AttendDays -1, its final reward.
struct AttendanceCount : BaseTable {
    int Index = 0;
    int Group = 0;
    int AttendDays = 0;
    MasterData::RewardType RewardType{};
    int RewardId = 0;
    int RewardAmounts = 0;
    FIELDS(Index, Group, AttendDays, RewardType, RewardId, RewardAmounts);

    static BaseManager<AttendanceCount> Manager;
};
using AttendanceCountManager = BaseManager<AttendanceCount>;

/// One day's reward of the daily attendance.
struct Attendance : BaseTable {
    int Index = 0;
    int Day = 0;
    MasterData::RewardType RewardType{};
    int RewardId = 0;
    int RewardAmounts = 0;
    FIELDS(Index, Day, RewardType, RewardId, RewardAmounts);

    static BaseManager<Attendance> Manager;
};
using AttendanceManager = BaseManager<Attendance>;

/// A score at which a fight draws a fish event.
struct EventScore : BaseTable {
    int Index = 0;
    int BaseScore = 0;
    std::vector<MasterData::EventGroupType> Group;
    std::vector<int> Rate;  ///< In ten thousand, each drawn on its own.
    FIELDS(Index, BaseScore, Group, Rate);

    static BaseManager<EventScore> Manager;
};
using EventScoreManager = BaseManager<EventScore>;

/// One page of the fish collection.
struct FishCollection : BaseTable {
    int Index = 0;
    std::string Annotation;
    MasterData::WorldType WorldType{};
    int SeasonId = 0;
    std::string SeasonNameTerm;
    int EpisodeId = 0;
    std::string EpisodeNameTerm;
    int RewardPackageIndex = 0;
    MasterData::Shortcut Shortcut{};
    int ShortcutValue = 0;
    std::vector<int> FishList;
    FIELDS(Index, Annotation, WorldType, SeasonId, SeasonNameTerm, EpisodeId, EpisodeNameTerm, RewardPackageIndex,
           Shortcut, ShortcutValue, FishList);

    static BaseManager<FishCollection> Manager;
};
using FishCollectionManager = BaseManager<FishCollection>;

inline namespace Extension {
namespace TableExtension {

/// The final reward of the event's attendance, or null.
const AttendanceCount* GetLastReward(const EventList* eventList);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
