/*
 * Opens the reward, match reward and nickname popups one at a time and checks the texts and
 * positions that the player would see. Expected names come from the loaded tables and the
 * localization helpers, not from literals, so they follow the data. The closed tier test rewrites
 * the shared `Rank` table while it runs and puts it back on leaving, because other tests read the
 * same manager.
 */
#include "MasterData/AccountTables.h"
#include "MasterData/MatchTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/assets/Content.h"
#include "engine/core/Files.h"
#include "engine/core/Lists.h"
#include "engine/core/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/LocalizeHelper.h"
#include "state/RewardModel.h"
#include "tests/kit/SharedScreens.h"

namespace Lurewick {
namespace {

using namespace FlowNavigationHelper;
using MasterData::RewardType;

using Widgets = SharedScreens;

// Keeps the order in which the labels are found and keeps empty texts too, so a blank cell still
// counts as an entry.
std::vector<std::string> Names(Testing::Driver& player) {
    std::vector<std::string> names;
    for (GameObject* label : player.FindAll("itemNameLabel")) names.push_back(label->GetComponent<Text>()->GetText());
    return names;
}

TEST_F(Widgets, TheRewardPopupNamesEachRewardAndAnUnknownGearLeavesItsCellEmpty) {
    const auto* gold = MasterData::Currency::Manager.First(
        [](const auto* row) { return row->Type == MasterData::CurrencyType::Gold; });
    const auto* supporter = MasterData::Supporter::Manager.Values().front();
    const std::vector<RewardModel> rewards{RewardModel(gold->Index, 300, RewardType::Currency),
                                           RewardModel(999999, 1, RewardType::Gear),
                                           RewardModel(supporter->Index, 3, RewardType::Supporter)};
    PushPopup(Popup::ReceiveReward, {{"title", "Box opened"}, {"reward_list", rewards}});
    Settle();
    EXPECT_TRUE(player.SeesText("Box opened"));
    // `ElementsAre` checks count and order, so the unknown gear must still take the middle cell.
    // The supporter is expected under the shared term `SNA_SUPPORT_EXP`, not under a name of its
    // own.
    EXPECT_THAT(Names(player), testing::ElementsAre(LocalizeHelper::FromName(gold->NameTerm), "",
                                                    LocalizeHelper::FromName("SNA_SUPPORT_EXP")));
}

// A box that opens first holds the back key until it has opened. Five rewards stand in the middle of their row, and six
// start at its left.
TEST_F(Widgets, ARandomBoxHoldsTheBackKeyAndAShortRowOfRewardsIsCentred) {
    const auto* gold = MasterData::Currency::Manager.First(
        [](const auto* row) { return row->Type == MasterData::CurrencyType::Gold; });
    // A name runs the width of its cell.
    const auto cells = [&] {
        // The rectangles are read afresh on each call, since the popup is pushed again for the
        // second count.
        return Lists::Map(player.FindAll("receive_reward_popup/itemNameLabel"),
                          [](const GameObject* name) { return RectTransform::Of(name)->ScreenRect(); });
    };
    for (const int count : {5, 6}) {
        const std::vector<RewardModel> rewards(count, RewardModel(gold->Index, 100, RewardType::Currency));
        PushPopup(Popup::ReceiveReward, {{"title", "Box opened"}, {"reward_list", rewards}, {"isRandomBox", true}});
        player.Wait(0.3f);
        EXPECT_TRUE(player.Sees("randomBoxObj")) << count;
        // This press comes while the box is still on screen and must be swallowed. The press at
        // the end of the loop comes after the box has gone and must close the popup.
        player.Back();
        player.Wait(0.3f);
        EXPECT_EQ(Top(), "ReceiveReward") << "the back key waits for the box to open";
        player.WaitUntilGone("randomBoxObj");

        const Rect row = RectTransform::Of(player.WaitFor("receive_reward_popup/loopScrollRect"))->ScreenRect();
        const std::vector<Rect> shown = cells();
        // `front` and `back` below need at least one cell, so the test stops here when there is
        // none.
        ASSERT_FALSE(shown.empty());
        if (count == 5) {
            ASSERT_EQ(shown.size(), 5u);
            // The gap left of the first cell must equal the gap right of the last, within one
            // unit.
            EXPECT_NEAR(shown.front().Left() - row.Left(), row.Right() - shown.back().Right(), 1) << "centred";
        } else {
            EXPECT_NEAR(shown.front().Left(), row.Left(), 1) << "from the left";
        }
        player.Back();
        Settle();
        EXPECT_NE(Top(), "ReceiveReward") << count;
    }
}

// A tier that is not open names no points, and neither reward sheet lists it.
TEST_F(Widgets, AClosedTierNamesNoPointsAndNoRewardSheetListsIt) {
    using LocalizeHelper::FromUI;
    using MasterData::Rank;
    const std::optional<std::string> shipped = Files::TryRead(Content::Root() / "tables" / "Rank.txt");
    ASSERT_TRUE(shipped);
    // Set up before the table is changed, so that the shipped rows return even when an assertion
    // leaves the test early.
    const Finally restore([&] {
        Rank::Manager.Clear();
        Rank::Manager.Load("MasterData", shipped);
    });
    // A tier in the middle is closed, where every sheet shows it.
    constexpr int Closed = 4;
    std::vector<std::string> rows = Split(*shipped, '\n', SplitOptions::RemoveEmpty);
    const std::vector<std::string> columns = Split(rows.front(), '\t');
    std::vector<std::string> cells = Split(rows.at(Closed), '\t');
    // The column is looked up by its heading, so it may move within the table. If the heading is
    // absent, the position lies past the last column and `at` throws unless the row has more cells
    // than the header.
    cells.at(std::ranges::find(columns, "IsOpenRank") - columns.begin()) = "0";
    rows.at(Closed) = Join(cells, "\t");
    Rank::Manager.Clear();
    Rank::Manager.Load("MasterData", Join(rows, "\n"));
    const std::string closed = LocalizeHelper::FromName(Rank::Manager.Values().at(Closed - 1)->NameTerm);
    const auto tiers = static_cast<int>(Rank::Manager.Values().size());

    PushPopup(Popup::MatchRewardInfo);
    Settle();
    const auto texts = [&](const std::string& id) {
        return Lists::Map(player.FindAll("match_reward_info_popup/" + id),
                          [](const GameObject* label) { return label->GetComponent<Text>()->PlainText(); });
    };
    EXPECT_EQ(std::ranges::count(texts("reqRankPointLabel"), FromUI("SUI000186")), 1);
    EXPECT_EQ(std::ranges::count(texts("aboveBelowLabel"), FromUI("SUI000276")), 1);
    // With ten tiers this expects eight labels: one tier has the other text, and one is left with
    // neither.
    EXPECT_EQ(std::ranges::count(texts("aboveBelowLabel"), FromUI("SUI000275")), tiers - 2);
    // The first tier has no promotion to reward; the closed one is in neither list.
    for (const auto& [sheet, listed] : {std::pair(1, tiers - 2), std::pair(2, tiers - 1)}) {
        player.Tap("match_reward_info_popup/tabToggles[" + std::to_string(sheet) + "]");
        Settle();
        const std::vector<std::string> names = texts("tierNameLabel");
        EXPECT_EQ(std::ssize(names), listed) << sheet;
        // The count alone would also pass if the wrong tier had been dropped, so the name is
        // checked as well.
        EXPECT_FALSE(Lists::Contains(names, closed)) << sheet;
    }
}

// The device refuses these before anything is sent; there is no server here.
TEST_F(Widgets, ANicknameIsCheckedOnTheDeviceInOrder) {
    const std::string length = LocalizeHelper::FromSystemMessage("SSE000009");
    const std::string refused = LocalizeHelper::FromSystemMessage("SSE000016");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a", length}, {"two words", refused}, {"Elevenchars", length}, {"ㄱfish", refused}};
    // Each refusal differs from the one before, as a new headline replaces the one showing.
    PushPopup(Popup::ChangeNickname);
    Settle();
    for (const auto& [nickname, message] : cases) {
        player.Type("inputField", nickname);
        player.Tap("firstChangeButton");
        player.Wait(0.1f);
        EXPECT_EQ(player.Text("headlineText"), message) << nickname;
        EXPECT_EQ(Top(), "ChangeNickname") << nickname;
    }
}

}  // namespace
}  // namespace Lurewick
