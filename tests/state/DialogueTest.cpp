#include "MasterData/TextTables.h"
#include "state/dialogue/DialogViewModel.h"
#include "tests/MasterData/TablesFixture.h"

namespace Lurewick::MasterData {
namespace {

using Dialogue = Tables;

std::vector<int> Lines(const DialogViewModel::Queue& queue) {
    std::vector<int> indexes;
    for (const DialogueEvent* line : queue) indexes.push_back(line->Index);
    return indexes;
}

TEST_F(Dialogue, AGroupKeepsTheTablesOrderAndEveryRequestRefillsTheOneQueue) {
    // Group 7's lines stand apart in the file, with group 9's between them.
    Fill<DialogueEvent>({{{"Index", "1"}, {"GroupId", "7"}},
                         {{"Index", "2"}, {"GroupId", "9"}},
                         {{"Index", "3"}, {"GroupId", "7"}},
                         {{"Index", "4"}, {"GroupId", "9"}},
                         {{"Index", "5"}, {"GroupId", "7"}}});
    const auto dialogues = std::make_shared<DialogViewModel>();
    dialogues->Initialize();

    DialogViewModel::Queue& first = dialogues->GetDialogEventQueue(7);
    EXPECT_EQ(Lines(first), (std::vector{1, 3, 5}));
    first.pop_front();

    // Whoever still holds the first queue now reads the second group, from its start.
    DialogViewModel::Queue& second = dialogues->GetDialogEventQueue(9);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Lines(first), (std::vector{2, 4}));

    EXPECT_TRUE(dialogues->GetDialogEventQueue(8).empty()) << "a group that no line has";
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(Lines(dialogues->GetDialogEventQueue(7)), (std::vector{1, 3, 5}));
}

}  // namespace
}  // namespace Lurewick::MasterData
