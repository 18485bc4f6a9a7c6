/*
 * Plays through the avatar and speech tabs of the own profile by tapping the interface, then
 * checks the result in the view models as well as on screen. StartAtHome takes the commands that
 * set the starting balance or event, and a tap on a part changes the preview but not the worn
 * look. Saving applies the previewed parts, with a consent popup in between when an unowned part
 * has a price. Taps address parts by their position in a sheet while the checks use part indexes,
 * so both depend on the order in which the sheets list their parts.
 */
#include "BaseFrame/UI/Images.h"
#include "engine/core/Files.h"
#include "engine/ui/Image.h"
#include "kit/LocalizeHelper.h"
#include "net/packet/records/AvatarPackets.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarThumbnailGenerator.h"
#include "state/avatar/AvatarViewModel.h"
#include "tests/journeys/social/SocialJourney.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Lurewick;
using MasterData::AvatarPartsType;
using ::testing::HasSubstr;

// These tie button positions to parts: on the costume sheet selectBtn[2] is the coat and
// selectBtn[3] the jumper, among the hair selectBtn[1] is the spiky one, and on the accessories
// sheet selectBtn[2] is the sunglasses. If the listing order changes, the taps pick other parts
// and the index checks fail.
constexpr int CaptainsCoat = 20001003;
constexpr int FestivalJumper = 20001004;
constexpr int SpikyHair = 20000202;
constexpr int Sunglasses = 20000703;

class Avatar : public SocialJourney {
protected:
    // Resolved anew on each call, so that no test has to keep a reference across a Restart.
    static AvatarModel& Worn() { return Resolve<AvatarViewModel>().MyAvatar; }
    static int Pearls() { return Resolve<PlayerViewModel>().Pearl().Value(); }
    // Returns the contents of the picture file, not its path. The path depends on the serial
    // number, so comparing paths would not show a redraw.
    static std::string Thumbnail() {
        return Engine::Files::Read(
            AvatarThumbnailGenerator::GetThumbnailPath(Resolve<PlayerViewModel>().UserSerialNumber));
    }
    // The avatar tab opens on the face sheet, so callers may tap faceSheet parts at once but must
    // change tabs before touching costumes or accessories.
    void OpenAvatarSheet() {
        OpenOwnProfile();
        player.Tap("avatarTab");
        player.WaitFor("faceSheet/selectBtn");
        player.Wait(0.5f);
    }
    /// Saves, and takes the offer to buy, which names the first part and asks the price.
    void SaveAndBuy(const char* nameTerm, int price) {
        // The popup is expected to show the localized name, so the term is translated here before
        // it is put into the question.
        const std::string named = LocalizeHelper::FromName(nameTerm);
        player.Tap("previewSaveBtn");
        player.WaitForView("consume_currency_popup");
        EXPECT_EQ(player.Text("consume_currency_popup/explainLabel"), Said("SSQ000024", named));
        EXPECT_EQ(player.Text("consume_currency_popup/priceLabel"), std::to_string(price));
        // Tapping the price gives the consent. The helper returns without waiting for the
        // purchase, so the caller has to wait for a sign of it before reading balances or worn
        // parts.
        player.Tap("consume_currency_popup/priceLabel");
    }
    /// The drawing of the hair that a figure in sight wears.
    std::string HairOf(const std::string& figure) const {
        // A missing figure or sprite comes back as words instead of a sprite name, so a failed
        // HasSubstr check prints the reason by itself.
        const GameObject* layer = player.Find(figure + "/hairLayer");
        if (!layer) return "no " + figure + " in sight";
        const auto& sprite = layer->GetComponent<Image>()->GetSprite();
        return sprite ? sprite->Name : "no hair";
    }
};

TEST_F(Avatar, ADressedAndBoughtLookIsWornInTheTopBarAndAfterARestart) {
    StartAtHome({"currency,WhitePearl,500"});
    const std::string before = Thumbnail();
    OpenAvatarSheet();

    // A new hairdo keeps the hair's colour, and a swatch then dyes it.
    player.Tap("faceSheet/slotToggles[1]");
    player.Tap("faceSheet/selectBtn[1]");
    player.Tap("faceSheet/colorUnits[4]");
    player.Screenshot("avatar_sheet_hair");

    // The captain's coat costs pearls; the consent shows the price, and only then is it bought.
    player.Tap("avatarTabView/tabToggles[2]");
    player.Tap("costumeSheet/selectBtn[2]");
    // The price mark stands for a part not yet owned. It is checked here so that its absence after
    // the purchase means something.
    EXPECT_TRUE(player.Sees("costumeSheet/selectBtn[2]/priceObj"));
    player.Tap("previewSaveBtn");
    player.WaitForView("consume_currency_popup");
    player.Wait(0.6f);
    player.Screenshot("avatar_buy_popup");
    player.Tap("consume_currency_popup/priceLabel");
    // The message shows that the save is through, so balance, parts and picture are read after it.
    // The coat costs 200, which leaves 300 of 500; the hair adds nothing to the price and is worn
    // by the same save.
    player.WaitFor(Quoted(Said("SSC000055")));
    EXPECT_EQ(Pearls(), 300);
    EXPECT_FALSE(player.Sees("costumeSheet/selectBtn[2]/priceObj"));
    EXPECT_EQ(Worn().PartsDict.at(AvatarPartsType::Costume).Index, CaptainsCoat);
    EXPECT_EQ(Worn().PartsDict.at(AvatarPartsType::Hair).Index, SpikyHair);
    EXPECT_NE(Thumbnail(), before) << "the top bar's picture is drawn anew";

    player.Restart();
    SettleLate();
    EXPECT_EQ(Worn().PartsDict.at(AvatarPartsType::Costume).Index, CaptainsCoat);
    // The colour is a pointer and may be null, so the ASSERT ends the test before it is
    // dereferenced. Swatches are counted from zero and colour indexes are not: colorUnits[4],
    // tapped above, is the fifth swatch and gives index 5.
    const auto* hairColour = Worn().PartsDict.at(AvatarPartsType::Hair).ColorData;
    ASSERT_NE(hairColour, nullptr);
    EXPECT_EQ(hairColour->AvatarPartsIndex, 5);
    OpenAvatarSheet();
    player.Tap("avatarTabView/tabToggles[2]");
    player.WaitFor("costumeSheet/selectBtn[2]/selectObj");
    EXPECT_FALSE(player.Sees("costumeSheet/selectBtn[2]/priceObj")) << "a bought part stays bought";
}

TEST_F(Avatar, ASavedLookIsWornAtOnceAllOverTheOwnProfile) {
    StartAtHome();
    OpenAvatarSheet();
    player.Tap("faceSheet/slotToggles[1]");
    player.Tap("faceSheet/selectBtn[1]");
    player.Tap("previewSaveBtn");
    player.WaitFor(Quoted(Said("SSC000055")));
    // An ASSERT, because the figures checked below can't show the new hair if the model never took
    // it.
    ASSERT_EQ(Worn().PartsDict.at(AvatarPartsType::Hair).Index, SpikyHair);

    constexpr auto Spiky = "lwk_avatar_hair_spiky";
    for (const char* tab : {"summaryTab", "detailTab"}) {
        player.Tap(tab);
        player.Wait(0.3f);
        EXPECT_THAT(HairOf("figureWell"), HasSubstr(Spiky)) << tab;
    }
    // Entered from the detail tab, where the loop ended. The view must be left again before the
    // guest book is opened, since its button can't be tapped meanwhile.
    player.Tap("photoViewActiveButton");
    player.WaitFor("photoViewInactiveButton");
    EXPECT_THAT(HairOf("figureWell"), HasSubstr(Spiky)) << "in the photo view";
    player.Tap("photoViewInactiveButton");
    player.Tap("guestBookBtn");
    player.WaitForView("guest_book_popup");
    EXPECT_THAT(HairOf("guest_book_popup/avatarImageController"), HasSubstr(Spiky)) << "in the guest book";
}

TEST_F(Avatar, TwoNewPaidPartsAreOfferedOneAtATimeAndEachIsWornOnceBought) {
    StartAtHome({"currency,WhitePearl,500"});
    OpenAvatarSheet();
    player.Tap("avatarTabView/tabToggles[1]");
    player.Tap("accessoriesSheet/selectBtn[2]");
    player.Tap("avatarTabView/tabToggles[2]");
    player.Tap("costumeSheet/selectBtn[2]");

    // Nothing paid is owned yet: the sunglasses come first, alone, and the coat stays in the preview unworn.
    SaveAndBuy("SNA_AVATAR_EYEWEAR_SUNGLASSES", 50);
    player.WaitFor(Quoted(Said("SSC000055")));
    // Only the sunglasses are paid for: 500 - 50 = 450. The coat's 200 go with the second save and
    // leave 250.
    EXPECT_EQ(Pearls(), 450);
    EXPECT_EQ(Worn().PartsDict.at(AvatarPartsType::EyeAccessories).Index, Sunglasses);
    EXPECT_NE(Worn().PartsDict.at(AvatarPartsType::Costume).Index, CaptainsCoat);
    EXPECT_TRUE(player.Sees("costumeSheet/selectBtn[2]/priceObj"));

    // Beside the bought sunglasses the coat is offered next, at its own price.
    player.Wait(2.5f);
    SaveAndBuy("SNA_AVATAR_COSTUME_MEN_CAPTAIN", 200);
    // Waits on the model itself, so that the message of the first purchase can't be taken for that
    // of the second.
    player.WaitUntil([&] { return Worn().PartsDict.at(AvatarPartsType::Costume).Index == CaptainsCoat; },
                     "the coat to be worn");
    EXPECT_EQ(Pearls(), 250);
    EXPECT_EQ(Worn().PartsDict.at(AvatarPartsType::EyeAccessories).Index, Sunglasses);
}

TEST_F(Avatar, TheCostumesOfTheWornCutComeFirst) {
    StartAtHome();
    OpenAvatarSheet();
    // Finds the card again on each call, because changing the cut or the tab changes what stands
    // first.
    const auto first = [this] {
        return player.Find("costumeSheet/avatarAtlasImage[0]")->GetComponent<AtlasImage>()->SpriteName();
    };
    constexpr auto MensVest = "lwk_icon_avatar_costume_men_vest", WomensVest = "lwk_icon_avatar_costume_women_vest";
    player.Tap("avatarTabView/tabToggles[2]");
    player.Wait(0.3f);
    EXPECT_EQ(first(), MensVest);
    player.Tap("costumeWomenToggle");
    player.Wait(0.3f);
    EXPECT_EQ(first(), WomensVest);

    // Once a women's costume is tried on, the sheet opens on the women's.
    player.Tap("costumeSheet/selectBtn[0]");
    // Nothing has been saved here: a costume that is merely in the preview is enough to decide
    // which cut the sheet shows on return.
    player.Tap("avatarTabView/tabToggles[0]");
    player.Tap("avatarTabView/tabToggles[2]");
    player.Wait(0.3f);
    EXPECT_EQ(first(), WomensVest);
    player.Tap("costumeManToggle");
    player.Wait(0.3f);
    EXPECT_EQ(first(), MensVest);
}

TEST_F(Avatar, WithoutEnoughPearlsNothingIsBoughtAndAResetWearsTheOldLook) {
    // Twenty pearls are far below the coat's 200. The price is still offered, and the shortage
    // comes up only after consent.
    StartAtHome({"currency,WhitePearl,20"});
    OpenAvatarSheet();
    player.Tap("avatarTabView/tabToggles[2]");
    player.Tap("costumeSheet/selectBtn[2]");
    player.Tap("previewSaveBtn");
    player.WaitForView("consume_currency_popup");
    player.Tap("consume_currency_popup/priceLabel");
    // The shortage is told, and leads to the shop only on request.
    player.WaitForView("message_popup");
    BackTo("user_information_page");
    EXPECT_EQ(Pearls(), 20);
    EXPECT_NE(Worn().PartsDict.at(AvatarPartsType::Costume).Index, CaptainsCoat);

    // The reset takes the coat out of the preview, and the mark returns to selectBtn[0], the
    // costume worn from the start.
    player.Tap("previewResetBtn");
    player.WaitUntilGone("costumeSheet/selectBtn[2]/selectObj");
    EXPECT_TRUE(player.Sees("costumeSheet/selectBtn[0]/selectObj"));

    // Asked for from another sheet, the shop leads back to the costumes.
    player.Tap("costumeSheet/selectBtn[2]");
    // The save is now made from the face sheet while the unpaid coat is still in the preview.
    // Coming back from the shop must therefore change the sheet, not just restore the one left
    // open.
    player.Tap("avatarTabView/tabToggles[0]");
    player.WaitFor("faceSheet/selectBtn");
    player.Tap("previewSaveBtn");
    player.WaitForView("consume_currency_popup");
    player.Tap("consume_currency_popup/priceLabel");
    player.WaitForView("message_popup");
    player.Tap("message_popup/okButton");
    player.WaitForView("shop_page");
    BackTo("user_information_page");
    player.WaitFor("costumeSheet/selectBtn");
    EXPECT_FALSE(player.Sees("faceSheet/selectBtn"));
}

TEST_F(Avatar, ARefusedSaveOrPurchaseTakesNothingAndSaysNothing) {
    using Packet::SERVER_ERROR;
    // The jumper is paid for in event points, so the event is switched on along with the balance.
    StartAtHome({"event,ChristmasLimitAvatar2019,1", "currency,ChristmasPoint,150"});
    const auto points = [] {
        return Resolve<PlayerViewModel>().GetCurrencyAmount(MasterData::CurrencyType::ChristmasPoint);
    };
    OpenAvatarSheet();
    player.Tap("faceSheet/slotToggles[1]");
    player.Tap("faceSheet/selectBtn[1]");
    // The refusal has to be set before the tap that sends the packet, and it is used up by one
    // packet: the same save goes through later.
    server.RefuseNext(Packet::AvatarPartsChangePacket::Id, ToInt(SERVER_ERROR::NOT_PURCHASE_CHECK));
    player.Tap("previewSaveBtn");
    // A refusal gives no sign to wait for, so a fixed pause leaves time for a wrong message or
    // change to show.
    player.Wait(1.5f);
    EXPECT_FALSE(player.SeesText(Said("SSC000055")));
    EXPECT_NE(Worn().PartsDict.at(AvatarPartsType::Hair).Index, SpikyHair);

    // Winter clothes cost points, which go only when the server has sold them.
    player.Tap("avatarTabView/tabToggles[2]");
    player.Tap("costumeSheet/selectBtn[3]");
    server.RefuseNext(Packet::AvatarBuyPacket::Id, ToInt(SERVER_ERROR::EVENT_EXPIRED));
    player.Tap("previewSaveBtn");
    player.Tap("consume_currency_popup/priceLabel");
    player.WaitUntilGone("consume_currency_popup");
    player.Wait(1.5f);
    EXPECT_EQ(points(), 150);
    EXPECT_FALSE(player.SeesText(Said("SSC000055")));

    // The same save without a refusal: 150 - 100 = 50 points. The hair refused at the beginning is
    // still in the preview, so it is worn now together with the jumper.
    player.Tap("previewSaveBtn");
    player.Tap("consume_currency_popup/priceLabel");
    player.WaitFor(Quoted(Said("SSC000055")));
    EXPECT_EQ(points(), 50);
    EXPECT_EQ(Worn().PartsDict.at(AvatarPartsType::Costume).Index, FestivalJumper);
    EXPECT_EQ(Worn().PartsDict.at(AvatarPartsType::Hair).Index, SpikyHair);
}

TEST_F(Avatar, AChosenSpeechLineIsSavedWhenTheSheetCloses) {
    StartAtHome();
    OpenOwnProfile();
    player.Tap("scriptTab");
    const std::string first = player.Text("scripts[0]/MentText");
    player.Tap("scripts[0]/RightBtn");
    player.WaitFor("scriptBubble");
    player.Wait(0.6f);
    const std::string chosen = player.Text("scripts[0]/MentText");
    EXPECT_NE(chosen, first);
    EXPECT_EQ(player.Text("scriptText"), chosen);
    player.Screenshot("speech_sheet_chosen");
    // No save button is tapped for speech lines; leaving the profile is what stores the choice.
    // The restart then shows that it was kept outside the running game.
    BackTo("home_page");

    player.Restart();
    SettleLate();
    EXPECT_EQ(Worn().GetScript(MasterData::ScriptCategory::Greetings), chosen);
    OpenOwnProfile();
    player.Tap("scriptTab");
    EXPECT_EQ(player.Text("scripts[0]/MentText"), chosen);
}

}  // namespace
}  // namespace Testing
