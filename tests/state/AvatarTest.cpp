#include "engine/core/Lists.h"
#include "kit/LocalizeHelper.h"
#include "state/avatar/AvatarModel.h"
#include "state/avatar/AvatarViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

using Worn = std::tuple<AvatarPartsType, int, int>;

/// Slot, part and colour of every worn part, by slot.
std::vector<Worn> WornBy(const AvatarModel::PartsList& parts) {
    return Lists::SortedBy(Lists::Map(parts,
                                      [](const Packet::Common::AvatarPartsData& part) {
                                          return Worn(part.avatar_parts_type, part.avatar_parts_index,
                                                      part.color_index);
                                      }),
                           std::identity());
}

std::vector<Worn> WornBy(const AvatarModel& avatar) { return WornBy(avatar.ToPartsList()); }

const Avatar* PartOf(AvatarPartsType slot, int number) {
    return Avatar::Manager.First(
        [&](const Avatar* row) { return row->AvatarPartsType == slot && row->AvatarPartsIndex == number; });
}

TEST_F(StateTest, AnAvatarIsReadFromItsCompactFormSlotBySlotAndWrittenBackAsItWasEdited) {
    using enum AvatarPartsType;
    Start();
    const auto firstOf = [](AvatarPartsType slot, const auto& table) {
        return table.Find([&](const auto* row) { return row->AvatarPartsType == slot; });
    };

    // The defaults: the first part of every slot but the effect, in the first colour of the slot when it has one.
    const AvatarModel plain({}, {});
    EXPECT_EQ(std::pair(plain.PartsDict.size(), plain.ScriptDict.size()), std::pair(size_t{10}, size_t{8}));
    EXPECT_FALSE(plain.PartsDict.contains(Effect));
    // A line is said only for an occasion that has one.
    EXPECT_EQ(plain.GetScript(ScriptCategory::Greetings),
              LocalizeHelper::FromDescription(plain.ScriptDict.at(ScriptCategory::Greetings).ScriptTerm));
    EXPECT_EQ(plain.GetScript(ScriptCategory::None), "");
    EXPECT_EQ(AvatarModel().GetScript(ScriptCategory::Greetings), "");
    for (const auto& [slot, part] : plain.PartsDict) {
        EXPECT_EQ(part.Data, firstOf(slot, Avatar::Manager)) << EnumName(slot);
        EXPECT_EQ(part.ColorData, firstOf(slot, AvatarColorList::Manager)) << EnumName(slot);
    }

    const auto read = [&](std::vector<uint8_t> bytes) {
        AvatarModel avatar = plain;
        avatar.Update(bytes);
        return WornBy(avatar);
    };
    const std::vector<uint8_t> nothing(22, 0);
    std::vector<uint8_t> colourAlone = nothing, thirdHair = nothing;
    colourAlone[3] = 5;
    thirdHair[2] = 3;
    std::vector<uint8_t> thirdHairAndMore = thirdHair;
    thirdHairAndMore.push_back(7);
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{3}, nothing, colourAlone})
        EXPECT_EQ(read(bytes), WornBy(plain)) << bytes.size();

    // A part without its colour replaces the worn one; a byte after the last pair is no pair.
    std::vector<Worn> bareHair = WornBy(plain);
    bareHair[ToInt(Hair) - 1] = {Hair, PartOf(Hair, 3)->Index, 0};
    EXPECT_EQ(read(thirdHair), bareHair);
    EXPECT_EQ(read(thirdHairAndMore), bareHair);

    // A part that the tables lack stops the reading, after the pairs before it.
    AvatarModel halfRead = plain;
    std::vector<uint8_t> unknownHair = nothing;
    unknownHair[0] = 2;
    unknownHair[2] = 99;
    EXPECT_THROW(halfRead.Update(unknownHair), std::logic_error);
    EXPECT_EQ(halfRead.PartsDict.at(Face).Index, PartOf(Face, 2)->Index);

    // The edited look in bytes: numbers within the slot, with zeros for what it lacks.
    AvatarViewModel& avatars = Resolve<AvatarViewModel>();
    avatars.SetPreviewPartsFromMyAvatarParts();
    const AvatarPartsModelPtr hair = Lists::Find(avatars.GetAvatarByType(Hair), [](const AvatarPartsModelPtr& offered) {
        return offered->Data->AvatarPartsIndex == 3;
    });
    avatars.ChangePreviewPart(Hair, hair);
    const std::vector<uint8_t> bytes = avatars.ConvertPreviewAvatarPartsDataToByte();
    ASSERT_EQ(bytes.size(), 22u);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes[3], avatars.MyAvatar.PartsDict.at(Hair).ColorData->AvatarPartsIndex) << "the hair keeps its colour";
    EXPECT_EQ(bytes[2 * (ToInt(Nose) - 1) + 1], 0) << "a slot without colours";
    if (!avatars.MyAvatar.PartsDict.contains(Effect)) EXPECT_EQ(bytes[20] + bytes[21], 0);

    // Read back, and copied through the record lists, it is the edited look, colours and all.
    AvatarModel back;
    back.Update(bytes);
    AvatarModel::PartsList edited;
    for (const AvatarPartsType slot : EnumValues<AvatarPartsType>()) {
        if (const AvatarPartsModelPtr part = avatars.GetPreviewPart(slot)) edited.push_back(part->ToData());
    }
    EXPECT_EQ(WornBy(back), WornBy(edited));
    AvatarModel copy({}, {});
    copy.Update(back.ToPartsList());
    copy.Update(plain.ToScriptList());
    EXPECT_EQ(WornBy(copy), WornBy(back));
}

TEST_F(StateTest, ThePreviewNamesOnlyWhatChangedAndTheBoughtPartsAreTheServers) {
    using enum AvatarPartsType;
    Start();
    AvatarViewModel& avatars = Resolve<AvatarViewModel>();
    avatars.SetPreviewPartsFromMyAvatarParts();
    EXPECT_TRUE(avatars.GetChangedPartsInPreview().empty());

    // A slot that the preview lacks takes no part, and leaves the part as it was.
    if (!avatars.MyAvatar.PartsDict.contains(Effect)) {
        const AvatarPartsModelPtr effect = avatars.GetAvatarByType(Effect).at(0);
        const auto* colour = effect->ColorData;
        EXPECT_EQ(avatars.ChangePreviewPart(Effect, effect), nullptr);
        EXPECT_EQ(std::pair(avatars.GetPreviewPart(Effect), effect->ColorData),
                  std::pair(AvatarPartsModelPtr(), colour));
    }

    // Another colour of the same eyes is one change.
    const auto eyeColours = AvatarViewModel::GetAvatarAllTypeForColorList(Eye);
    const AvatarPartsModelPtr eyes = avatars.GetPreviewPart(Eye);
    eyes->ColorData = eyeColours.at(eyes->ColorData == eyeColours.at(0) ? 1 : 0);
    const AvatarModel::PartsList changed = avatars.GetChangedPartsInPreview();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(WornBy(changed), std::vector{Worn(Eye, eyes->Index, eyes->ColorData->Index)});

    // What the server lists replaces what was noted on the device.
    const auto bought = avatars.AvatarPurchaseDataList;
    avatars.AvatarPurchaseDataList.push_back(PartOf(Costume, 3)->Index);
    Succeed(avatars.RequestPurchaseData());
    EXPECT_EQ(avatars.AvatarPurchaseDataList, bought);
}

TEST_F(StateTest, ASaveBuysWhatIsNotBoughtTogetherOnlyBesideABoughtPartAndInOneCurrency) {
    using enum AvatarPartsType;
    Start({"currency,WhitePearl,1000", "event,ChristmasLimitAvatar2019,1", "currency,ChristmasPoint,150"});
    AvatarViewModel& avatars = Resolve<AvatarViewModel>();
    const Avatar *sunglasses = PartOf(EyeAccessories, 3), *coat = PartOf(Costume, 3), *jumper = PartOf(Costume, 4),
                 *bubbles = PartOf(Effect, 2);
    ASSERT_EQ(std::tuple(sunglasses->Cost, coat->Cost, bubbles->Cost, jumper->CurrencyType),
              std::tuple(50, 200, 200, CurrencyType::ChristmasPoint));
    // No sheet offers effects, but a worn one keeps the slot in the preview, and so a third paid part.
    avatars.MyAvatar.PartsDict.insert_or_assign(Effect, AvatarPartsModel(Effect, PartOf(Effect, 1)));

    using Offer = std::tuple<std::vector<int>, CurrencyType, int>;
    const auto offerFor = [&](const std::vector<const Avatar*>& worn) {
        avatars.SetPreviewPartsFromMyAvatarParts();
        for (const Avatar* row : worn) {
            avatars.ChangePreviewPart(row->AvatarPartsType,
                                      Lists::Find(avatars.GetAvatarByType(row->AvatarPartsType),
                                                  [&](const AvatarPartsModelPtr& part) { return part->Data == row; }));
        }
        const AvatarViewModel::PurchaseOffer offer = avatars.GetPurchaseOfferInPreview();
        return Offer(Lists::Map(offer.Parts, [](const AvatarPartsModelPtr& part) { return part->Index; }),
                     offer.Currency, offer.Price);
    };
    const auto buy = [&](const Offer& offer) {
        const int pearls = Me().Pearl().Value();
        Succeed(avatars.RequestBuyAvatar(std::get<0>(offer)));
        if (std::get<1>(offer) == CurrencyType::WhitePearl)
            EXPECT_EQ(Me().Pearl().Value(), pearls - std::get<2>(offer)) << "the server charged the offered price";
    };

    EXPECT_EQ(offerFor({}), Offer({}, CurrencyType::None, 0)) << "only free parts";
    // With nothing bought yet the first paid part is offered alone, at its own price.
    const Offer first = offerFor({sunglasses, coat});
    EXPECT_EQ(first, Offer({sunglasses->Index}, CurrencyType::WhitePearl, 50));
    buy(first);
    // Beside a bought part the others go together, but only in one currency.
    EXPECT_EQ(offerFor({sunglasses, jumper, bubbles}), Offer({jumper->Index}, CurrencyType::ChristmasPoint, 100));
    const Offer both = offerFor({sunglasses, coat, bubbles});
    EXPECT_EQ(both, Offer({coat->Index, bubbles->Index}, CurrencyType::WhitePearl, 400));
    buy(both);
    EXPECT_EQ(offerFor({sunglasses, coat, bubbles}), Offer({}, CurrencyType::None, 0)) << "all bought";
    const Avatar *womensCoat = PartOf(Costume, 7), *sparkles = PartOf(Effect, 3);
    EXPECT_EQ(offerFor({womensCoat, sparkles}), Offer({womensCoat->Index}, CurrencyType::WhitePearl, 200))
        << "a bought part counts only when it is worn";
}

}  // namespace
}  // namespace Testing
