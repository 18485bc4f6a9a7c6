/*
 * Keeps scheduled notifications in a JSON record that each call reads afresh. Channels are not
 * part of that record, so they must be registered before Schedule accepts anything for them.
 */
#include "platform/Notifications.h"

#include <map>

#include "engine/core/PerRun.h"
#include "platform/SavedRecord.h"

namespace Platform::Notifications {
namespace {

struct Planned {
    std::vector<Notification> scheduled;
    FIELDS(scheduled);
};

struct Channels : std::map<std::string, Channel> {};

SavedRecord<Planned> Load() { return SavedRecord<Planned>("notifications.json"); }

}  // namespace

// A second channel with the same id replaces the first.
void RegisterChannel(Channel channel) { Engine::PerRun<Channels>()[channel.id] = channel; }

void Schedule(Notification notification) {
    if (!Engine::PerRun<Channels>().contains(notification.channel)) return;
    auto planned = Load();
    planned.scheduled.push_back(std::move(notification));
    planned.Save();
}

void CancelAll() {
    auto planned = Load();
    // An empty list needs no write to disk.
    if (planned.scheduled.empty()) return;
    planned.scheduled.clear();
    planned.Save();
}

std::vector<Notification> Scheduled() { return Load().scheduled; }

}  // namespace Platform::Notifications
