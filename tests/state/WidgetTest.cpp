/*
 * Puts single widgets over the home page of a running game and checks what a player would see: the
 * buff button, the advertisement button with its cool-down, the event badge, the reward cells and
 * the avatar. ShowOverHome builds the widgets from a line of XML; a test then taps them through
 * the player or sets them up through their controller, and reads their texts, colours or pictures.
 * Several tests put one widget through many cases in a row, so that anything left over from the
 * case before shows up as an error.
 */
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/AccountTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/assets/Template.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/render/Effects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/LocalizeHelper.h"
#include "screens/ads/AdvertisementsDetail.h"
#include "screens/event/EventBonusIconController.h"
#include "screens/reward/RewardCells.h"
#include "state/RewardModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/avatar/AvatarModel.h"
#include "state/avatar/AvatarThumbnailGenerator.h"
#include "state/avatar/AvatarViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

/// Lays the widgets over the home page.
GameObject* ShowOverHome(Driver& player, const std::string& xml) {
    // Waits for the home page to hang the widgets under it, so the game must have been started
    // first.
    return Template::FromXml(xml)->Instantiate(player.WaitFor("home_page")->GetTransform());
}

/// One avatar over the home page, and the colours of its layers by name.
struct Figure {
    // The id is the one that the lookup of layers below starts from, so a test should hold no more
    // than one figure at a time.
    explicit Figure(Driver& player)
        : player(player),
          image(ShowOverHome(player, R"(<box fill="panel"><avatar id="figure"/></box>)")
                    ->GetComponentInChildren<AvatarImageController>()) {}
    // Looks the layer up afresh at each call, so the colour is the one of the latest Setup.
    Color operator()(const std::string& layer) const {
        return player.Find("figure/" + layer)->GetComponent<Image>()->GetColor();
    }

    Driver& player;
    AvatarImageController* image;
};

TEST_F(StateTest, ABuffIsUsedFromItsPopupAndShownUntilItEnds) {
    Start({"buff_items,10600101,2"});
    ShowOverHome(
        player,
        R"(<box fill="panel"><buffState id="opener" isOpenPopup="true" pos="-200 0"/><buffState id="teller"/></box>)");

    // Of the two buttons this one was told to open the popup; the teller answers a tap with a
    // tooltip instead.
    player.Tap("opener/buffStateButton");
    player.Tap("buff_info_popup/buffButton[0]");
    player.Tap("okButton");
    player.WaitFor("buff_info_popup/remainTimeLabel");
    // Two were given at the start and one has just been used.
    EXPECT_EQ(player.Text("buffButton[0]/amountLabel"), "x1");
    player.Screenshot("buff_info_popup");
    player.Tap("buff_info_popup/closeButton");
    EXPECT_EQ(player.Text("teller/amountLabel"), "1");

    player.Tap("teller/buffStateButton");
    EXPECT_THAT(player.Text("buffTooltip"), ::testing::HasSubstr("15%"));

    // Longer than the buff lasts, so the teller's label has to go without another tap.
    player.AdvanceClock(TimeSpan::FromMinutes(31));
    player.WaitUntilGone("teller/amountLabel");
}

TEST_F(StateTest, AWatchedAdvertisementPaysOnceAndCoolsDown) {
    Start({"event,ChristmasLimitAvatar2019,1"});
    auto* detail = ShowOverHome(player, R"(<box fill="panel"><christmasPoints pos="0 150"/>
        <adsButton id="offer" with="AdvertisementsDetail" adsButton="self"/></box>)")
                       ->GetComponentInChildren<AdvertisementsDetail>();
    int paid = 0;
    // The second callback is the one that pays.
    detail->InitializeAdsDetail(AdType::Training, [] {}, [&] { ++paid; });
    // No advertisement has been watched yet, so no cool-down is on record.
    EXPECT_FALSE(detail->HasAdsTimeCheckKey());

    player.Tap("offer");
    player.Tap("sheetConfirmButton");
    player.Wait(2);
    EXPECT_EQ(paid, 1);
    // The button is closed as soon as the view has paid, which keeps a second tap from paying
    // again.
    EXPECT_FALSE(player.CanTap("offer"));

    // One minute more than the cool-down of ten, whose start the next test reads from the caption.
    player.AdvanceClock(TimeSpan::FromMinutes(11));
    player.WaitUntil([&] { return player.CanTap("offer"); }, "the next advertisement");
}

TEST_F(StateTest, AnAdvertisementThatCannotBeShownIsExplainedAndStillPays) {
    // The id is a parameter because two such buttons stand on the page later and are told apart by
    // it.
    const auto offer = [&](const std::string& id) {
        return ShowOverHome(player, R"(<box fill="panel"><adsButton id=")" + id +
                                        R"(" with="AdvertisementsDetail" adsButton="self"/></box>)")
            ->GetComponentInChildren<AdvertisementsDetail>();
    };
    Settings::Set("device.offline", "true");  // so no advertisement loads
    Start();
    int paid = 0;
    std::vector<double> told;
    AdvertisementsDetail* detail = offer("offer");
    // The fourth callback receives the time left. With it given, the host does the counting and
    // the button leaves its caption alone.
    detail->InitializeAdsDetail(AdType::Training, {}, [&] { ++paid; }, [&](double left) { told.push_back(left); });
    EXPECT_FALSE(detail->HasAdsTimeCheckKey());

    player.Tap("offer");
    player.WaitForView("message_popup");
    EXPECT_TRUE(player.SeesText("There is no ad to watch right now."));
    // The popup by itself pays nothing; closing it does.
    EXPECT_EQ(paid, 0);
    // Back online before the popup is closed, because the view is reported after that.
    Settings::Set("device.offline", "false");
    player.Tap("okButton");
    player.WaitUntil([&] { return paid == 1; }, "the view to be reported");

    // This host counts down itself, so the caption stays as the cool-down began.
    const std::string caption = player.Text("offer/buttonText");
    // Leaves room for the seconds that pass between the start of the cool-down and the reading.
    EXPECT_THAT(caption, ::testing::MatchesRegex("00:(09:5[0-9]|10:00)"));
    player.Wait(2);
    // Two seconds must have brought several calls; asserted, because front and back need an entry.
    ASSERT_GE(told.size(), 3u);
    EXPECT_LT(told.back(), told.front());
    EXPECT_EQ(player.Text("offer/buttonText"), caption);
    EXPECT_FALSE(player.CanTap("offer"));

    // A button on another screen finds the same cool-down running.
    detail->DeInitializeDetail();
    // The first button has been shut down, so from here on its callback must stay silent although
    // the cool-down runs on.
    const std::size_t toldBefore = told.size();
    AdvertisementsDetail* again = offer("again");
    // No callback for the time this time, so the button counts in its own caption, which by now
    // has to read less than ten minutes.
    again->InitializeAdsDetail(AdType::Training, {}, {});
    EXPECT_TRUE(again->HasAdsTimeCheckKey());
    player.Wait(1);
    EXPECT_THAT(player.Text("again/buttonText"), ::testing::MatchesRegex("00:09:5[0-9]"));
    EXPECT_FALSE(player.CanTap("again"));
    EXPECT_EQ(told.size(), toldBefore);
}

TEST_F(StateTest, ABonusBadgeShowsItsEventsFactorAndSparklesWhileItShows) {
    using enum HomeEventType;
    // Marks the cases that go to the SetBonusObj without a position.
    constexpr int Whole = -1;
    Start({"event,GoldDoubleBonus,1", "event,EpisodeReward,1"});
    GameObject* shown = ShowOverHome(player, R"(<box fill="panel"><eventBonus id="badge" size="112 60"/></box>)");
    auto* badge = shown->GetComponentInChildren<EventBonusIconController>();
    const auto* sparkle = shown->GetComponentInChildren<ParticleSystem>();
    // Checks at every reading that the sparkles run exactly while the badge shows. FindAll gives
    // an empty list for a hidden badge, where reading its text would need it to be there.
    const auto showing = [&] {
        const bool any = !player.FindAll("badge/bonusObjs").empty();
        EXPECT_EQ(sparkle->IsEmitting(), any);
        return any ? player.Text("badge/bonusObjs") : "";
    };

    // The episode's bonus names gold, experience and the supporters' experience, and nothing fourth. Without their
    // event the shop's bonuses still have their factor, and the others none.
    const std::tuple<HomeEventType, int, std::string> cases[] = {
        {GoldDoubleBonus, Whole, "×2"}, {EpisodeReward, 0, "×1.5"},           {EpisodeReward, 3, ""},
        {EpisodeReward, 1, "×1.5"},     {EpisodeReward, 2, "×1.5"},           {CookingExpBonus, Whole, ""},
        {EnergyDoubleBonus, Whole, ""}, {WhitePearlTripleBonus, Whole, "×3"},
    };
    for (const auto& [type, position, factor] : cases) {
        position == Whole ? badge->SetBonusObj(type) : badge->SetBonusObj(type, position);
        EXPECT_EQ(showing(), factor) << EnumName(type) << " " << position;
    }
    // The last case left the badge showing ×3 and sparkling, so there is something to switch off.
    player.Wait(0.5f);
    badge->DisableBonusObj();
    EXPECT_EQ(showing(), "");
}

TEST_F(StateTest, ARewardCellNamesEachKindFromItsOwnRowAndCountsInPlainNumbers) {
    using Kind = RewardType;
    constexpr int Gold = 10100002, ChilliCocoa = 10600101, CorvantSmall = 10500211;
    Start();
    GameObject* shown =
        ShowOverHome(player, R"(<box fill="panel"><row><rewardCell id="reward"/><itemCell id="item"/></row></box>)");
    auto* reward = player.Find("reward")->GetComponent<RewardItemCellController>();
    auto* item = player.Find("item")->GetComponent<ItemCellController>();
    // Asserted before the cells are used, as each would otherwise be read through a null pointer.
    ASSERT_TRUE(shown && reward && item);
    // The amount may be hidden, so it is read rather than looked at.
    const auto text = [](Component* cell, const char* id) {
        return cell->GetTransform()->FindDescendant(id)->GetComponent<Text>()->GetText();
    };
    // Any row of a supporter would do; the one of level 1 lends its index and name.
    const Supporter* mara = TableExtension::GetItemByTypeLevel(Supporter::Manager, SupporterType::Mc1, 1);
    const auto name = [](const std::string& term) { return LocalizeHelper::FromName(term); };

    // A box takes its picture and name from the consumable of its index; more than one of a supporter is friendship.
    const std::tuple<RewardModel, std::string, std::string> cases[] = {
        {{Gold, 12500, Kind::Currency}, name(Currency::Manager.GetItemByIndex(Gold)->NameTerm), "12500"},
        {{ChilliCocoa, 3, Kind::Box}, name(Consumable::Manager.GetItemByIndex(ChilliCocoa)->NameTerm), "3"},
        {{mara->Index, 1, Kind::Supporter}, name(mara->NameTerm), ""},
        {{mara->Index, 3, Kind::Supporter}, name("SNA_SUPPORT_EXP"), "3"},
        {{CorvantSmall, 2, Kind::Gear}, name(Gear::Manager.GetItemByIndex(CorvantSmall)->NameTerm), ""},
    };
    for (const auto& [model, label, amount] : cases) {
        // One cell serves all the cases, so each setup must also undo what the one before it
        // showed.
        reward->SetupCell(0, model);
        EXPECT_EQ(text(reward, "itemNameLabel"), label) << EnumName(model.RewardType) << " " << model.Amount;
        EXPECT_EQ(text(reward, "itemAmountText"), amount) << EnumName(model.RewardType) << " " << model.Amount;
        EXPECT_EQ(player.Sees("reward/equipmentIcon"), model.RewardType == Kind::Gear);
    }

    // A list counts gear; a single icon of it does not.
    item->SetupCell(0, RewardModel(CorvantSmall, 2, Kind::Gear));
    EXPECT_EQ(text(item, "itemAmountText"), "2");
    item->SetIcon(RewardModel(CorvantSmall, 2, Kind::Gear));
    EXPECT_EQ(text(item, "itemAmountText"), "");
}

TEST_F(StateTest, AReusedAvatarImageShowsOnlyWhatTheNextPlayerWears) {
    using enum AvatarPartsType;
    Start();
    const Figure figure(player);
    // A layer without anything to show is kept and made transparent, so an alpha of 0 reads as
    // hidden.
    const auto alpha = [&](const std::string& layer) { return figure(layer).a; };
    const auto wearing = [](std::vector<std::pair<AvatarPartsType, UsePosition>> worn) {
        AvatarModel avatar;
        for (const auto& [slot, position] : worn) {
            // Takes the first row that fits both slot and position, as the test cares about which
            // layers are used and not about the picture.
            const Avatar* row = Avatar::Manager.Find(
                [&](const Avatar* part) { return part->AvatarPartsType == slot && part->UsePosition == position; });
            // One part at a time; an update leaves the parts of the other slots in place, so three
            // calls dress the avatar in three parts.
            avatar.Update(AvatarModel::PartsList{AvatarPartsModel(slot, row).ToData()});
        }
        return avatar;
    };

    // Each as (effect layer, front hair, back hair, upper body).
    const std::pair<AvatarModel, std::tuple<float, float, float, float>> players[] = {
        {wearing({{Hair, UsePosition::Front}}), {0, 1, 0, 0}},
        {wearing({{Hair, UsePosition::Both}, {Effect, UsePosition::Front}, {Costume, UsePosition::Front}}),
         {1, 1, 1, 1}},
        {wearing({}), {0, 0, 0, 0}},
        {wearing({{Hair, UsePosition::Front}}), {0, 1, 0, 0}},
    };
    // The counter is printed on a failure and tells which player it was.
    for (int shown = 0; const auto& [avatar, layers] : players) {
        figure.image->Setup(avatar);
        EXPECT_EQ(
            std::tuple(alpha("effectLayer"), alpha("hairLayer"), alpha("avatarBackHair"), alpha("avatarUpperBody")),
            layers)
            << shown++;
    }
}

TEST_F(StateTest, AFaceColourTintsTheSkinTooAndAPartOffThePaletteStaysWhite) {
    using enum AvatarPartsType;
    Start();
    const Figure colour(player);
    const auto coloursOf = [](AvatarPartsType slot) {
        return AvatarColorList::Manager.FindAll([&](const auto* row) { return row->AvatarPartsType == slot; });
    };
    // The last colour of the face's palette, which the skin is expected to take on as well.
    const AvatarColorList* skin = coloursOf(Face).back();
    // A costume that does not use the palette; it is given a colour below all the same, and its
    // layer has to stay white.
    const Avatar* plainCoat = Avatar::Manager.First(
        [](const Avatar* row) { return row->AvatarPartsType == Costume && !row->UseColorPalette; });
    // Made with two empty arguments the avatar already has a face, whose row is read below; the
    // one made without arguments further down wears nothing.
    AvatarModel dressed({}, {});
    dressed.Update(AvatarModel::PartsList{AvatarPartsModel(Face, dressed.PartsDict.at(Face).Data, skin).ToData(),
                                          AvatarPartsModel(Costume, plainCoat, coloursOf(Costume).back()).ToData()});

    // The second round dresses the same image again after it was bare, so the tint and the skin
    // must come back.
    for (const bool isAgain : {false, true}) {
        colour.image->Setup(dressed);
        const Color tint = BaseFrame::HexadecimalToColor(skin->ColorCode);
        EXPECT_EQ(std::tuple(colour("faceLayer"), colour("avatarSkin"), colour("costumeLayer")),
                  std::tuple(tint, tint, Color::White()))
            << isAgain;
        // Someone without a face or clothes shows neither skin nor body.
        colour.image->Setup(AvatarModel());
        EXPECT_EQ(std::tuple(colour("avatarSkin").a, colour("avatarLowerBody").a), std::tuple(0.0f, 0.0f));
    }
}

TEST_F(StateTest, EveryAvatarPartIsDrawnAndAThumbnailIsKept) {
    constexpr int Figures = 8;
    Start();
    // Four columns of 240 by 320 make two rows for the eight figures, 960 by 640, which fits into
    // the 1000 by 680.
    std::string xml = R"(<box fill="panel"><grid cell="240 320" columns="4" size="1000 680">)";
    for (int figure = 0; figure < Figures; ++figure) xml += "<avatar/>";
    const auto figures = ShowOverHome(player, xml + "</grid></box>")->GetComponentsInChildren<AvatarImageController>();

    std::vector<AvatarModel> avatars;
    for (int figure = 0; figure < Figures; ++figure) {
        AvatarModel& avatar = avatars.emplace_back(AvatarModel({}, {}));
        for (const AvatarPartsType slot : EnumValues<AvatarPartsType>()) {
            const auto parts = Avatar::Manager.FindAll([&](const Avatar* row) { return row->AvatarPartsType == slot; });
            const auto colors =
                AvatarColorList::Manager.FindAll([&](const auto* row) { return row->AvatarPartsType == slot; });
            // A slot without rows has nothing to wear, and the remainder below would divide by
            // zero.
            if (parts.empty()) continue;
            // Each figure takes the next part and colour and starts over at the end: in a slot
            // with three parts, figure 5 wears parts[2].
            avatar.Update(
                AvatarModel::PartsList{AvatarPartsModel(slot, parts[figure % parts.size()],
                                                        colors.empty() ? nullptr : colors[figure % colors.size()])
                                           .ToData()});
        }
        figures.at(figure)->Setup(avatar);
    }
    player.Screenshot("avatars");

    // A thumbnail is a picture of what the avatar wears: the same avatar draws the same one, each other avatar
    // another, and the player's own kept file is that of the player's avatar.
    auto drawn = [serial = int64_t{900}](const AvatarModel& avatar) mutable {
        AvatarThumbnailGenerator::TryGenerate(++serial, avatar);
        return Files::Read(AvatarThumbnailGenerator::GetThumbnailPath(serial));
    };
    std::vector<std::string> pictures;
    for (const AvatarModel& avatar : avatars) pictures.push_back(drawn(avatar));
    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two pictures.
    EXPECT_TRUE(pictures[0] == drawn(avatars[0]));
    for (std::size_t figure = 1; figure < pictures.size(); ++figure)
        EXPECT_FALSE(pictures[figure] == pictures[figure - 1]) << figure;
    // Nothing in this test draws under the player's own serial, so the file must have been kept by
    // the game itself.
    ASSERT_TRUE(AvatarThumbnailGenerator::IsExistsThumbnail(Me().UserSerialNumber));
    EXPECT_TRUE(Files::Read(AvatarThumbnailGenerator::GetThumbnailPath(Me().UserSerialNumber)) ==
                drawn(Resolve<AvatarViewModel>().MyAvatar));
}

}  // namespace
}  // namespace Testing
