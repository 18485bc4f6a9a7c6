#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "model/NpcData.h"

namespace Lurewick::Fighting {

/// The panel of the anglers who fish the round: the player and up to three others. Each mode has its own subclass.
class AnglerFishingController : public SubViewController {
public:
    /// The play time has run out.
    virtual void GameOver() = 0;
    /// The player has landed the bitten fish.
    void SetPlayerFishInfo();
    void SetCaptainComment(const std::string& captainName);
    void UseSkillByPlayer(const NpcData& npcData);
    int PlayerGoalFishCount() const;
};

}  // namespace Lurewick::Fighting
