/*
 * Hands ready-made claim answers to MailClaim::ApplyResult while the game is at its home page,
 * then checks both the popup and the state behind it. No claim is sent, which allows mixtures of
 * rewards in one answer. Each round closes its popup and waits for the home page, because the next
 * round waits for a view that may have the same name.
 */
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
constexpr int TackleBox = 10600201, FriendshipBox = 10600301, TackleCrate = 10600401, HarbourSmall = 10500111;

/// The game at home, shown the answer to a claim that the real server would never give at once.
class MailClaimResult : public StateTest {
protected:
    // Only the item differs between the mails of these tests, as it decides how the answer is
    // presented.
    static MailModel ItemMail(int item) {
        return {.MailCategory = MailCategory::Etc,
                .RewardItemType = Packet::ItemType::Consumable,
                .RewardItemIdx = item,
                .RewardItemCnt = 1};
    }
    static MailModel NotesMail() { return ItemMail(GrillingNotes); }
    // The other rewards keep their defaults and so count as absent, which lets a test add just the
    // kinds it needs.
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
        // Read anew in each round because the rewards add up. Rice, for example, grows by 3 in the
        // first two rounds and not at all in the third.
        const int cocoa = buffs.GetBuffModel(ChilliCocoa)->BuffItemCount;
        const int rice = kitchen.MaterialAmount(Rice);
        const int exp = kitchen.GetRecipe(GrilledRockfish)->Exp;

        MailClaim::ApplyResult(NotesMail(), answer, false);
        // The title can be read only once the popup is there.
        player.WaitForView(view);
        EXPECT_EQ(player.Text(std::string(view) + "/titleLabel"), title);
        // Checked in each round, whichever kind the popup shows: a reward that was merely left out
        // of the popup must still be added.
        EXPECT_EQ(buffs.GetBuffModel(ChilliCocoa)->BuffItemCount, cocoa + (answer.reward_buff ? 5 : 0));
        EXPECT_EQ(kitchen.MaterialAmount(Rice), rice + (answer.reward_food_material.empty() ? 0 : 3));
        EXPECT_EQ(kitchen.GetRecipe(GrilledRockfish)->Exp, exp + 30);
        player.Tap(std::string(view) + "/okButton");
        player.WaitForView("home_page");
    }
}

// A gear box's popup lists the gear it gave and nothing else; a friendship box lists its currencies after its gear.
TEST_F(MailClaimResult, ABoxShowsItsGearAndOnlyAFriendshipBoxItsCurrenciesBesides) {
    Start();
    Packet::PostRewardPacket::Res answer;
    answer.reward_gear = {{.gear_sn = 9001, .gear_index = HarbourSmall, .gear_grade = 1}};
    // An unusual amount, so that finding 4321 in the popup's text can only mean the currency line.
    answer.reward_currency = {{.currency_count = 4321, .currency_type = MasterData::CurrencyType::Gold}};
    const std::string gear = LocalizeHelper::FromName("SNA_GEAR_HARBOUR_SMALL");
    for (const auto& [box, listsCurrency] :
         {std::pair{TackleBox, false}, {TackleCrate, false}, {FriendshipBox, true}}) {
        SCOPED_TRACE(box);
        // Gives each box a gear piece with its own serial number, 9002 to 9004, so that no round
        // brings one the player already has.
        answer.reward_gear[0].gear_sn += 1;
        MailClaim::ApplyResult(ItemMail(box), answer, false);
        // Waits for the gear's own entry rather than for the popup, so that the list is filled
        // before its whole text is read.
        player.WaitFor("receive_reward_popup/loopScrollRect/'" + gear + "'");
        const std::string shown = player.Text("receive_reward_popup/loopScrollRect");
        const auto currency = shown.find("4321");
        EXPECT_EQ(currency != std::string::npos, listsCurrency) << shown;
        // Compares positions only when the currency is expected; otherwise find has returned npos,
        // which is larger than any position.
        if (listsCurrency) EXPECT_LT(shown.find(gear), currency) << "the currency came before the gear";
        player.Tap("receive_reward_popup/okButton");
        player.WaitForView("home_page");
    }
}

// A paid-back item whose refund names no currency shows the item itself, rather than ending the game.
TEST_F(MailClaimResult, AnItemWithoutARefundCurrencyIsShownAsItself) {
    Start();
    // The empty answer brings no currency, and true marks the item as paid back, so the popup has
    // only the mail's own item to name.
    MailClaim::ApplyResult(ItemMail(ChilliCocoa), {}, true);
    player.WaitFor("receive_reward_popup/loopScrollRect/'" + LocalizeHelper::FromName("SNA_ITEM_CHILLI_COCOA") + "'");
}

}  // namespace
}  // namespace Testing
