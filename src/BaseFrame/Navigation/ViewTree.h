#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BaseFrame/Navigation/Configuration.h"

namespace Engine {
class Transform;
}

namespace BaseFrame {

/// One open view.
struct ViewDescription {
    ContentLayer Layer = ContentLayer::Page;
    std::string Name;
    Ref<CanvasViewController> View;
    bool IsFromInstance = false;
    /// Where an instance came from, and goes back to.
    Ref<Transform> Home;
    bool IsReleased = false;
};
using ViewDescriptionPtr = std::shared_ptr<ViewDescription>;

/// A page, named like the branch, and the leaves on it; the newest is last.
struct Branch {
    std::string Name;
    std::vector<ViewDescriptionPtr> Views;
};
using BranchPtr = std::shared_ptr<Branch>;

/// The books on the open views. It calls none of them.
struct ViewTree {
    /// Null when there is none.
    BranchPtr FindBranch(std::string_view name) const;
    BranchPtr BranchBelowTop() const;
    ViewDescriptionPtr TopView() const;
    std::string GetTopViewName() const;
    /// Whether popping would bring a view of that name to the top.
    bool IsBelowTop(std::string_view viewName) const;
    int CountAll() const;

    /// Makes it the top branch, and the newest entry of the history.
    void Open(const BranchPtr& branch);
    /// Drops the newest entry of that name.
    void ForgetInHistory(std::string_view name);
    /// Leaves only the root, and returns the other branches.
    std::vector<BranchPtr> KeepOnlyRoot();
    /// Takes the view out. When that empties its branch, the top branch moves back along the history.
    void Remove(const ViewDescriptionPtr& view);

    std::vector<BranchPtr> Branches;
    BranchPtr Root;
    BranchPtr TopBranch;
    /// The order in which branches came to the top; the last names TopBranch.
    std::vector<std::string> BranchHistory;
};

}  // namespace BaseFrame
