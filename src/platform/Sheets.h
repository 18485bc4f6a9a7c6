#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The screens of the stand-in services. As on a phone they lie above everything that the game shows, its touch guards
/// included, and take the back key. Each callback runs once, after its sheet has closed.
namespace Platform::Sheets {

/// Nothing when the player cancels; otherwise a name that is not blank.
void AskAccountName(const std::string& suggestion, std::function<void(const std::optional<std::string>&)> done);
void ConfirmPurchase(const std::string& title, const std::string& price, std::function<void(bool confirmed)> done);
/// A test advertisement says so.
void PlayAdvertisement(bool isTest, std::function<void(bool finished)> done);
void ShowAchievements(const std::vector<std::string>& unlockedIds);
void ShowLeaderboard(const std::vector<std::string>& rows);

}  // namespace Platform::Sheets
