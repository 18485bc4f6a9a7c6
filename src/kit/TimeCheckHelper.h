#pragma once

#include <functional>
#include <string>

#include "BaseFrame/Namespace.h"
#include "engine/async/Cancellation.h"

/// Named countdowns on real time. A view model registers one; any screen may listen to it by its key.
/// Listeners end with their owner, and one owner has at most one pair of them on a key.
namespace Lurewick::TimeCheckHelper {

using NextCallback = std::function<void(double seconds)>;
using CompleteCallback = std::function<void()>;

/// Ticks in the next frame and then every interval, reporting the seconds left. With `autoComplete` the key goes when
/// it completes. A key that is registered again keeps its listeners, and does not take the new callbacks.
void RegisterRemainingTimeEvent(const std::string& key, double completeTime, const Owner& owner, NextCallback next,
                                CompleteCallback complete, double interval = 1, bool autoComplete = true);
/// The same, reporting the seconds passed.
void RegisterElapsedTimeEvent(const std::string& key, double completeTime, const Owner& owner, NextCallback next,
                              CompleteCallback complete, double interval = 1, bool autoComplete = true);
bool HasTimeCheckEvent(const std::string& key);
/// An unregistered key is ignored.
void AddTimeCheckEvent(const std::string& key, const Owner& owner, NextCallback next, CompleteCallback complete = {},
                       bool invokeImmediately = false);
/// Removes what that owner added.
void RemoveTimeCheckEvent(const std::string& key, const Owner& owner);
/// Stops and forgets it without completing it.
void Unregister(const std::string& key);
void UnregisterAll();

}  // namespace Lurewick::TimeCheckHelper
