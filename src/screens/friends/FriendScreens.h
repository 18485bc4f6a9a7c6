#pragma once

#include <string>

// What the friend page, its sheets and its cells say to each other.
namespace Lurewick::FriendMessages {

/// The friend list and the friend count are to be shown again.
struct FriendListTabSortMessage {};
/// The recommendations or the search hit.
struct AddFriendTabSortMessage {};
/// The sent requests.
struct RequestFriendTabSortMessage {};
/// The received requests.
struct ResponseFriendTabSortMessage {};
/// The visible friend cells, in place.
struct CellRefreshMessage {};

}  // namespace Lurewick::FriendMessages

namespace Lurewick {

/// Since the last login: "3d ago", "1h 30min ago", "5min ago"; less than a minute counts as one.
std::string GetLastAccessTimeString(double seconds);
/// What is left of the friend mission: "1h 1min", or "59min" below an hour.
std::string GetFriendMissionLeftTimeString(int seconds);

}  // namespace Lurewick
