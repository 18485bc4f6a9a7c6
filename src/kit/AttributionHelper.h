#pragma once

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/core/Enum.h"

namespace Lurewick {

NAMED_ENUM(TutorialUserTracking, Start, TutorialCasting, Skill, Landing, Reward, BroadcastMode, InGameCasting,
           LandingSuccess, LandingFail);
NAMED_ENUM(UserPageTracking, UserInformation, Equipment, Training, Supporter, Mission, FishCollection, Friend, Shop,
           Ranking, Broadcast, MatchReady, Cooperation, Tournament);

/// The game's one way to the marketing-attribution service. The event names are fixed by the marketing side.
namespace AttributionHelper {

void SendInstallTrackingEvent();
void SendLoginTrackingEvent();
void SendTutorialTrackingEvent(TutorialUserTracking step);
void SendPageTrackingEvent(UserPageTracking page);
void SendAdsViewTrackingEvent(MasterData::AdType type);
void SendInAppBuyTrackingEvent(int shopIndex);
void SendInGameCurrencyBuyTrackingEvent(int shopIndex);
void SendLevelUpTrackingEvent(int level);

}  // namespace AttributionHelper
}  // namespace Lurewick
