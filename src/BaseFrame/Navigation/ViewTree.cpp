/*
 * Records which views are open, on which branch, and in what order the branches came to the top.
 * Open adds a branch and a history entry; Remove prunes both and picks TopBranch from what is
 * left. The history holds names, which may repeat, so they are turned back into branches through
 * FindBranch.
 */
#include "BaseFrame/Navigation/ViewTree.h"

#include <ranges>

namespace BaseFrame {

BranchPtr ViewTree::BranchBelowTop() const {
    for (const std::string& name : BranchHistory | std::views::reverse) {
        // Passes over repeats of the top's own name: with [A, B, B] the answer is A.
        if (name != BranchHistory.back()) return FindBranch(name);
    }
    return nullptr;
}

BranchPtr ViewTree::FindBranch(std::string_view name) const {
    const auto found = std::ranges::find(Branches, name, &Branch::Name);
    return found == Branches.end() ? nullptr : *found;
}

ViewDescriptionPtr ViewTree::TopView() const {
    return TopBranch && !TopBranch->Views.empty() ? TopBranch->Views.back() : nullptr;
}

std::string ViewTree::GetTopViewName() const {
    const auto top = TopView();
    return top ? top->Name : "";
}

bool ViewTree::IsBelowTop(std::string_view viewName) const {
    const auto top = TopView();
    // The top view is left out by pointer, so another view of the same name still counts, even on
    // the top branch.
    const auto isTarget = [&](const ViewDescriptionPtr& view) { return view != top && view->Name == viewName; };
    return std::ranges::any_of(BranchHistory, [&](const std::string& name) {
        const auto branch = FindBranch(name);
        return branch && std::ranges::any_of(branch->Views, isTarget);
    });
}

int ViewTree::CountAll() const {
    std::size_t count = 0;
    for (const auto& branch : Branches) count += branch->Views.size();
    return static_cast<int>(count);
}

void ViewTree::Open(const BranchPtr& branch) {
    if (std::ranges::find(Branches, branch) == Branches.end()) Branches.push_back(branch);
    BranchHistory.push_back(branch->Name);
    TopBranch = branch;
}

void ViewTree::ForgetInHistory(std::string_view name) {
    const auto newest = std::find(BranchHistory.rbegin(), BranchHistory.rend(), name);
    // base() of a reverse iterator points one element further on, hence the step: for A in [A, B,
    // A] the last one goes.
    if (newest != BranchHistory.rend()) BranchHistory.erase(std::next(newest).base());
}

std::vector<BranchPtr> ViewTree::KeepOnlyRoot() {
    // Root must be set, since its name starts the new history.
    auto others = std::exchange(Branches, {Root});
    std::erase(others, Root);
    BranchHistory = {Root->Name};
    TopBranch = Root;
    return others;
}

void ViewTree::Remove(const ViewDescriptionPtr& view) {
    for (const auto& branch : Branches) std::erase(branch->Views, view);
    std::erase_if(Branches, [](const BranchPtr& branch) { return branch->Views.empty(); });
    // Needs the emptied branches gone already, as it keeps the names FindBranch still finds. When
    // B empties, [A, B, A, B] becomes [A, A] and A is on top.
    std::erase_if(BranchHistory, [this](const std::string& name) { return !FindBranch(name); });
    if (Root && Root->Views.empty()) Root = nullptr;
    TopBranch = BranchHistory.empty() ? nullptr : FindBranch(BranchHistory.back());
}

}  // namespace BaseFrame
