#pragma once

#include <string>

#include "BaseFrame/Namespace.h"
#include "engine/scene/Component.h"

namespace Lurewick {

/// The game's adapter over push messaging, analytics and crash reporting.
class FirebaseService : public Component {
public:
    static constexpr const char* Topic = "TestTopic";
    static constexpr const char* AndroidPushChannel = "Push_Channel";

    /// The latest token that the messaging service gave; empty until then.
    static std::string MessagingToken();
    static void SetUserId(const std::string& id);
    /// Goes with every crash report.
    static void SetCustomKey(const std::string& key, const std::string& value);

    Task<> InitializeAsync();
    void ToggleMessagingToken();

private:
    void InitializeFirebase();
    void InitializeMessaging();

    std::string _messagingToken;
};

}  // namespace Lurewick
