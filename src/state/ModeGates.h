#pragma once

#include <string>

/// Whether the player may enter a mode now. Each says why not, when the answer is no.
namespace Lurewick::ModeGates {

inline constexpr int OpenMatchPageEpisodeNumber = 1;
inline constexpr int OpenCooperationPageBadgeCount = 5;

bool AdmitToMatch();
bool AdmitToCooperation();
bool AdmitToTournament();

/// The notice in which the modes refuse.
void ProcessNoAdmittance(const std::string& explain);

}  // namespace Lurewick::ModeGates
