#pragma once

#include <string>

#include "BaseFrame/Utility/Singleton.h"

namespace Lurewick {

/// The client's side of a realtime match, from matchmaking to the result.
class RealtimeMatchController : public BaseFrame::ComponentSingleton<RealtimeMatchController> {
public:
    void SetServerInfo(std::string serverUrl, int for2, int for4);
    void SetServerPort(int port);
    void ConnectServer(bool isRetry);
    bool IsMatchingComplete() const;
};

}  // namespace Lurewick
