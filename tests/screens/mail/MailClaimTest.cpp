#include "screens/mail/MailClaim.h"

#include "engine/assets/Localization.h"
#include "kit/LocalizeHelper.h"
#include "state/BuffEffectionViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

constexpr int ChilliCocoa = 10600101, Rice = 10700001;
constexpr int GrillingNotes = 10602001, GrilledRockfish = 10800001;

/// The game at home, shown the answer to a claim that the real server would never give at once.
class MailClaimResult : public StateTest {
protected:
    static MailModel NotesMail() {
        return {.MailCategory = MailCategory::Etc,
                .RewardItemType = Packet::ItemType::Consumable,
                .RewardItemIdx = GrillingNotes,
                .RewardItemCnt = 1};
    }
    static Packet::PostRewardPacket::Res RecipeExp(int exp) {
        Packet::PostRewardPacket::Res answer;
        answer.recipe_get_index = GrilledRockfish;
        answer.recipe_get_exp = exp;
        return answer;
    }
    static std::string UI(const char* term) { return LocalizeHelper::FromUI(term); }
};

// The first kind in the order training points, supporter experience, buff, food material, recipe experience is
// shown, and everything that the answer brought is taken in.
TEST_F(MailClaimResult, AnAnswerOfSeveralKindsIsTakenInWholeAndShownAsItsFirst) {
    Start();
    auto& buffs = Resolve<BuffEffectionViewModel>();
    auto& kitchen = Resolve<CookingViewModel>();

    Packet::PostRewardPacket::Res everything = RecipeExp(30);
    everything.reward_buff = Packet::Common::BuffInvenData{ChilliCocoa, 5};
    everything.reward_food_material = {{Rice, 3}};
    Packet::PostRewardPacket::Res materialAndRecipe = RecipeExp(30);
    materialAndRecipe.reward_food_material = {{Rice, 3}};

    const struct {
        const char* what;
        Packet::PostRewardPacket::Res answer;
        const char* view;
        std::string title;
    } cases[] = {
        {"buff, material and recipe", everything, "receive_reward_popup", UI("SUI000220")},
        {"material and recipe", materialAndRecipe, "receive_reward_popup", UI("SUI000220")},
        {"recipe alone", RecipeExp(30), "message_popup", UI("SUI000134")},
    };
    for (const auto& [what, answer, view, title] : cases) {
        SCOPED_TRACE(what);
        const int cocoa = buffs.GetBuffModel(ChilliCocoa)->BuffItemCount;
        const int rice = kitchen.MaterialAmount(Rice);
        const int exp = kitchen.GetRecipe(GrilledRockfish)->Exp;

        MailClaim::ApplyResult(NotesMail(), answer, false);
        player.WaitForView(view);
        EXPECT_EQ(player.Text(std::string(view) + "/titleLabel"), title);
        EXPECT_EQ(buffs.GetBuffModel(ChilliCocoa)->BuffItemCount, cocoa + (answer.reward_buff ? 5 : 0));
        EXPECT_EQ(kitchen.MaterialAmount(Rice), rice + (answer.reward_food_material.empty() ? 0 : 3));
        EXPECT_EQ(kitchen.GetRecipe(GrilledRockfish)->Exp, exp + 30);
        player.Tap(std::string(view) + "/okButton");
        player.WaitForView("home_page");
    }
}

}  // namespace
}  // namespace Testing
