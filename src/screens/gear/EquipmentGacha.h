#pragma once

#include <vector>

namespace Lurewick {

/// One card of a gear draw.
struct EquipGachaList {
    int grade = 0;
    bool isOpen = false;
    /// How long it waits when all are opened at once.
    float delaySec = 0;
};

/// Lets the closed cards open one after the other, with more time after a high grade.
void StaggerOpening(std::vector<EquipGachaList>& cards);

}  // namespace Lurewick
