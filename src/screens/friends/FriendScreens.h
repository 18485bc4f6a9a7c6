#pragma once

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
