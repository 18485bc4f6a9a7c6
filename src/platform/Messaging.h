#pragma once

#include <functional>
#include <string>

#include "engine/async/Cancellation.h"

/// Push messaging. This stand-in hands out a token that names the device; no message ever arrives.
namespace Platform::Messaging {

/// Calls back in a later frame, unless automatic registration has been switched off.
void OnToken(const Engine::Owner& owner, std::function<void(const std::string& token)> received);
void SubscribeToTopic(const std::string& topic);
void RequestPermission();

bool RegistersAutomatically();
void SetRegistersAutomatically(bool on);

}  // namespace Platform::Messaging
