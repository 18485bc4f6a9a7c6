/*
 * Checks the three orders of a friend list on four made-up friends whose sort keys tie in places.
 * One served list goes through FriendSortBySortType once per sort type, and the resulting names
 * are compared.
 */
#include "engine/core/Lists.h"
#include "state/friends/FriendViewModel.h"

#include <gtest/gtest.h>

namespace Lurewick {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;

TEST(FriendSort, LevelAndIntimacyGoDownTheLatestLoginComesFirstAndEqualKeysKeepTheServersOrder) {
    const DateTime noon(2026, 12, 26, 12, 0, 0);
    const auto angler = [&](std::string name, int level, int intimacy, TimeSpan away) {
        auto model = std::make_shared<FriendModel>();
        model->UserName = std::move(name);
        model->UserLevel = level;
        model->Intimacy = intimacy;
        model->LastLoginDate = noon - away;
        return model;
    };
    // Served in alphabetical order, which makes ties easy to read: by intimacy Carp (30) leads,
    // Ayu and Bass share 10 and stay as served, and Dace (0) ends the list.
    const FriendModelList served{
        angler("Ayu", 5, 10, TimeSpan::FromHours(2)), angler("Bass", 7, 10, TimeSpan::FromMinutes(5)),
        angler("Carp", 5, 30, TimeSpan::FromDays(1)), angler("Dace", 7, 0, TimeSpan::FromMinutes(5))};
    const std::pair<FriendSortType, std::vector<std::string>> cases[] = {
        {FriendSortType::Level, {"Bass", "Dace", "Ayu", "Carp"}},
        {FriendSortType::Intimacy, {"Carp", "Ayu", "Bass", "Dace"}},
        {FriendSortType::AccessTime, {"Bass", "Dace", "Ayu", "Carp"}},
    };
    for (const auto& [sort, names] : cases) {
        EXPECT_EQ(Engine::Lists::Map(FriendViewModel::FriendSortBySortType(served, sort), &FriendModel::UserName),
                  names)
            << Engine::EnumName(sort);
    }
    // The value 3 has no order of its own, so the call throws.
    EXPECT_THROW(FriendViewModel::FriendSortBySortType(served, static_cast<FriendSortType>(3)), std::out_of_range);
}

}  // namespace
}  // namespace Lurewick
