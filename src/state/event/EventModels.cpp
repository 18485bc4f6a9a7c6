/*
 * Copies an announced event into a model, binds it to its table row and answers time questions
 * against NetworkService::Now().
 */
#include "state/event/EventModels.h"

#include "online/NetworkService.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

// Both ends are exclusive: at exactly start or end the answer is false.
bool IsNowBetween(DateTime start, DateTime end) {
    const DateTime now = NetworkService::Now();
    return start < now && now < end;
}

}  // namespace

EventModel::EventModel(const Common::EventInfo& info)
    : EventIndex(info.event_sn),
      EventType(info.event_type),
      EventListData(EventList::Manager.Single([&](const EventList* row) { return row->EventType == info.event_type; })),
      StartTime(info.start_dt),
      EndTime(info.end_dt),
      HomeEventValue(info.event_value) {}

bool EventModel::IsAvailable() const { return IsNowBetween(StartTime, EndTime); }

// If event_value does not parse as a date, the currency stays obtainable until the event's end.
ChristmasEventModel::ChristmasEventModel(const Common::EventInfo& info)
    : EventModel(info), ObtainEventCurrencyDateTime(DateTime::TryParse(info.event_value).value_or(info.end_dt)) {}

bool ChristmasEventModel::IsObtainable() const { return IsNowBetween(StartTime, ObtainEventCurrencyDateTime); }

// Negative once that date has passed.
TimeSpan ChristmasEventModel::ObtainCurrencyTime() const { return ObtainEventCurrencyDateTime - NetworkService::Now(); }

}  // namespace Lurewick
