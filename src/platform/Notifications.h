#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"

/// The device's local notifications. This stand-in shows nothing: it keeps the list, also across restarts.
namespace Platform::Notifications {

struct Channel {
    static constexpr int HighImportance = 4;

    std::string id;
    std::string name;
    std::string description;
    int importance = HighImportance;
};

struct Notification {
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    /// On the device's clock.
    Engine::DateTime fireTime;
    bool autoCancel = false;
    FIELDS(channel, title, text, smallIcon, fireTime, autoCancel);
};

void RegisterChannel(Channel channel);
/// As on a phone, one for an unregistered channel is dropped.
void Schedule(Notification notification);
void CancelAll();
std::vector<Notification> Scheduled();

}  // namespace Platform::Notifications
