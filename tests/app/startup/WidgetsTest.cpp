#include "MasterData/AccountTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/ui/Text.h"
#include "kit/LocalizeHelper.h"
#include "state/RewardModel.h"
#include "tests/kit/SharedScreens.h"

namespace Lurewick {
namespace {

using namespace FlowNavigationHelper;
using MasterData::RewardType;

using Widgets = SharedScreens;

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
    EXPECT_THAT(Names(player), testing::ElementsAre(LocalizeHelper::FromName(gold->NameTerm), "",
                                                    LocalizeHelper::FromName("SNA_SUPPORT_EXP")));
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
