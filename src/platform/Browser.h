#pragma once

#include <string>

namespace Platform::Browser {

/// Hands an http(s) address to the desktop's browser. Any other, such as a store link, has nowhere to go on a desktop.
/// Either way it is noted in the event log.
void Open(const std::string& url);

}  // namespace Platform::Browser
