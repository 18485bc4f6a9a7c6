/*
 * Follows supporters from the single model up to the lists that the screens show. First a model is
 * moved through its levels by hand, then the view model receives experience as the server sends it
 * and raises or withholds the upgrade dot. The voice helper is tested without a game, as it
 * depends on nothing but type and level. The last test seats, recommends and invites supporters in
 * one running game, so its later expectations rest on the steps before them.
 */
#include "MasterData/SupporterTables.h"
#include "engine/core/Lists.h"
#include "screens/supporter/SupporterSoundHelper.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

using enum SupporterType;
using Sounds = SupporterSoundHelper;

// The row of one type at one level. Each level has a row and an index of its own, which is why the
// tests compare indices to see where a model stands.
const Supporter* RowAt(SupporterType type, int level) {
    return TableExtension::GetItemByTypeLevel(Supporter::Manager, type, level);
}

TEST_F(StateTest, ASupporterModelMovesWithItsLevelAndASnapshotStaysAsItWas) {
    Start();
    // Built from a later level's row, it still starts at level 1 with a need of 1.
    SupporterModel pro(RowAt(Pro1, 5));
    EXPECT_EQ(std::tuple(pro.Level, pro.TargetExp, pro.NowExp, pro.GetExpRate()), std::tuple(1, 1, 0, 0.0f));

    // A pro's third level begins at 60 experience and needs 60 more.
    pro.ChangeLevel(3);
    // NowExp counts from the very beginning, not from the start of the level: 87 - 60 leaves 27 of
    // the 60 needed, which is 45%.
    pro.NowExp = 60 + 27;
    EXPECT_EQ(pro.Index, RowAt(Pro1, 3)->Index);
    EXPECT_EQ(std::pair(pro.AccrueExp, pro.TargetExp), std::pair(60, 60));
    EXPECT_EQ(pro.GetExpPercentRateString(), "45%");
    EXPECT_FALSE(pro.CanUpgrade());

    const SupporterModelPtr snapshot = pro.Snapshot();
    pro.ChangeLevel(4);
    // 80 gained in a level that begins at 120 is more than it needs, and the text stops at 100%.
    pro.NowExp = 120 + 80;
    EXPECT_EQ(pro.Index, RowAt(Pro1, 4)->Index);
    EXPECT_EQ(pro.GetExpPercentRateString(), "100%");
    EXPECT_TRUE(pro.CanUpgrade());
    // IsConfirmModel marks the copy. It keeps level 3 and 87 experience although the original has
    // since moved on, and Locked because this model was never owned.
    EXPECT_TRUE(snapshot->IsConfirmModel);
    EXPECT_EQ(std::tuple(snapshot->Level, snapshot->Index, snapshot->NowExp, snapshot->SlotState),
              std::tuple(3, RowAt(Pro1, 3)->Index, 87, SupporterSlotState::Locked));

    // The last level never upgrades, however much is gained in it.
    pro.ChangeLevel(10);
    pro.NowExp = 900 + 201;
    // The plus belongs to the last level; the overfull fourth level above showed a plain 100%.
    EXPECT_EQ(pro.GetExpPercentRateString(), "100%+");
    EXPECT_TRUE(pro.IsMaxLevel());
    EXPECT_FALSE(pro.CanUpgrade());

    for (const auto state : {SupporterSlotState::Empty, SupporterSlotState::Locked}) {
        // A model made from a slot state alone has no row, and copying it must cope with that.
        const SupporterModelPtr copy = SupporterModel(state).Snapshot();
        EXPECT_EQ(std::tuple(copy->SlotState, copy->LevelData, copy->IsConfirmModel), std::tuple(state, nullptr, true));
    }

    // Another player's supporter, at the level the server gives.
    const SupporterModel other(Packet::Common::SupporterData{
        .supporter_index = RowAt(Mc3, 1)->Index, .supporter_exp = 333, .supporter_level = 6});
    // The index sent is that of the level 1 row, but the level sent decides: the model takes the
    // row of level 6, which begins at 225 experience. The 333 is the running total.
    EXPECT_EQ(std::tuple(other.Index, other.Level, other.NowExp, other.AccrueExp),
              std::tuple(RowAt(Mc3, 6)->Index, 6, 333, 225));
    // No supporter has a row with index 1, and such data is refused with an exception rather than
    // made into an empty model.
    EXPECT_ANY_THROW(SupporterModel(Packet::Common::SupporterData{.supporter_index = 1, .supporter_level = 1}));
}

TEST_F(StateTest, ExperienceRaisesTheUpgradeDotOnceTheNeedIsMetAndNeverAtTheLastLevel) {
    // Pro1 stands at level 3 with its need unmet and Pro2 at the last level, and both are seated.
    Start({"supporter,Pro1,3", "supporter,Pro2,10", "seat_supporter,Pro1,2", "seat_supporter,Pro2,3"});
    SupporterViewModel& crew = Resolve<SupporterViewModel>();
    // A reference to the live list, so each check below sees what the last gain did to it.
    const std::vector<int>& dots = Notices().SupporterNoticeModel().UpgradableSupporters;
    const SupporterModelPtr pro = crew.GetModelBySupporterType(Pro1);
    // Copied now, because NowExp grows with every gain and the sum at the end is counted from
    // here.
    const int need = pro->TargetExp, start = pro->NowExp, earlierRow = RowAt(Pro1, 1)->Index;
    ASSERT_TRUE(dots.empty());
    const auto gain = [&](int index, int exp) {
        crew.SetEquippedSupporterExpListFromServer({{.supporter_index = index, .supporter_exp = exp}});
    };

    // With a need of 60 this gives 59 and no dot; the single point after it completes the need.
    gain(pro->Index, need - 1);
    EXPECT_TRUE(dots.empty());
    gain(pro->Index, 1);
    EXPECT_EQ(dots, std::vector{pro->Index});

    // Once the need is met, a round's experience leaves the dot alone; cooking and mail put it back.
    Notices().RemoveSupporterUpgradableState(pro->Index);
    gain(pro->Index, 10);
    EXPECT_TRUE(dots.empty());
    crew.SetReceiveSupporterExp({.supporter_index = pro->Index, .supporter_exp = 1});
    EXPECT_EQ(dots, std::vector{pro->Index});

    // A result that names the supporter by a row of an earlier level still finds it.
    gain(earlierRow, 4);
    // The first two gains add up to the need, and the 10, 1 and 4 come on top, so the gain under
    // the earlier row reached the same model.
    EXPECT_EQ(pro->NowExp, start + need + 10 + 1 + 4);
    // Experience alone does not raise the level; it just makes the upgrade possible.
    EXPECT_EQ(pro->Level, 3);

    const SupporterModelPtr top = crew.GetModelBySupporterType(Pro2);
    gain(top->Index, 5000);
    crew.SetReceiveSupporterExp({.supporter_index = top->Index, .supporter_exp = 5000});
    // Neither way of gaining gives the supporter at its last level a dot, so the list still holds
    // the other pro alone.
    EXPECT_EQ(dots, std::vector{pro->Index});
    EXPECT_ANY_THROW(gain(1, 5));

    // Both pro slots are open and taken, so a third pro has to be given a slot to replace.
    EXPECT_EQ(crew.GetEquipmentAvailableSlot(crew.GetModelBySupporterType(Pro3)), EquipSupporterSlot::MAX);
    EXPECT_EQ(crew.GetEquipmentAvailableSlot(crew.GetModelBySupporterType(Mc4)), EquipSupporterSlot::MCSlot);
    EXPECT_EQ(crew.GetEquippedSlot(top), EquipSupporterSlot::ProSlot02);
}

TEST(SupporterVoices, EachSupporterSpeaksTheLineOfItsLevelAndOnlyWhereItHasOne) {
    // The pairs sit at the steps: for Pro9 the selection line changes between levels 3 and 4, and
    // for Pro3 the relationship line between 9 and 10.
    const std::tuple<SupporterType, int, const char*, const char*> lines[] = {
        {Mc1, 1, "voice_select_mc01_01", "voice_relationship_mc01_01"},
        {Mc1, 5, "voice_select_mc01_02", "voice_relationship_mc01_01"},
        {Mc4, 7, "voice_select_mc04_03", "voice_relationship_mc04_01"},
        {Pro3, 9, "voice_select_pro03_03", "voice_relationship_pro03_01"},
        {Pro3, 10, "voice_select_pro03_03", "voice_relationship_pro03_02"},
        {Pro9, 3, "voice_select_pro09_01", "voice_relationship_pro09_01"},
        {Pro9, 4, "voice_select_pro09_02", "voice_relationship_pro09_01"},
    };
    for (const auto& [type, level, select, relationship] : lines) {
        EXPECT_EQ(Sounds::GetSelectSoundResourceName(type, level), select);
        EXPECT_EQ(Sounds::GetRelationshipUpgradeSoundResourceName(type, level), relationship);
    }

    // The starting main character is never gained, and pros win no ceremony.
    EXPECT_EQ(Sounds::GetSupporterGetVoice(Mc2), Voice::None);
    EXPECT_EQ(Sounds::GetSupporterGetVoice(Mc3), Voice::voice_supporter_open_mc03);
    EXPECT_EQ(Sounds::GetSupporterGetVoice(Pro9), Voice::voice_supporter_open_pro09);
    EXPECT_EQ(Sounds::GetBroadcastWinnerVoice(Pro1), Voice::None);
    EXPECT_EQ(Sounds::GetBroadcastWinnerVoice(Mc4), Voice::voice_victory_mc04);
    EXPECT_EQ(Sounds::GetSupporterDetailPopupOpenVoice(Pro5), Voice::voice_infor_pro05);
    EXPECT_EQ(Sounds::GetSupporterDetailPopupOpenVoice(Captain1), Voice::None);
    EXPECT_EQ(Sounds::GetEquipmentEvolutionFailVoice(Mc2), Voice::voice_item_mc02_04);
    EXPECT_EQ(Sounds::GetHomeNpcPortraitReactionVoice(Mc1), Voice::voice_home_mc01);

    // Only main characters speak about gear, and only levels 1 to 10 have lines.
    EXPECT_THROW(Sounds::GetEquipmentUpgradeSuccessVoice(Pro1), std::out_of_range);
    EXPECT_THROW(Sounds::GetHomeNpcPortraitReactionVoice(Captain1), std::out_of_range);
    EXPECT_THROW(Sounds::GetSelectSoundResourceName(Captain1, 1), std::out_of_range);
    for (const int level : {0, 11}) EXPECT_THROW(Sounds::GetSelectSoundResourceName(Mc1, level), std::out_of_range);
}

TEST_F(StateTest, SupporterListsPutTheSeatedFirstThenTheRecommendedThenTheClosest) {
    // Mc2 is in the main character's slot from the start, at level 1.
    Start({"supporter,Mc1,5", "supporter,Pro1,3", "supporter,Pro2,5", "supporter,Pro4,5", "supporter_exp,Pro4,7",
           "seat_supporter,Pro1,2"});
    SupporterViewModel& crew = Resolve<SupporterViewModel>();
    const auto types = [](const auto& cells) {
        // Slot cells are values and invitation cells are pointers, so the lambda picks the right
        // access for each when it is compiled.
        return Lists::Map(cells, [](const auto& cell) {
            if constexpr (requires { cell->Model; })
                return cell->Model->Type;
            else
                return cell.Model->Type;
        });
    };
    // In order of type; the supporters not owned close each list in this order unless a
    // recommendation brings one forward.
    const std::vector unowned{Mc3, Mc4, Pro3, Pro5, Pro6, Pro7, Pro8, Pro9};
    const auto then = [&](std::vector<SupporterType> first, const std::vector<SupporterType>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };

    const auto cells = crew.GetSupporterSlotCells(false);
    EXPECT_EQ(types(cells), (std::vector{Mc1, Mc2, Mc3, Mc4, Pro1, Pro2, Pro3, Pro4, Pro5, Pro6, Pro7, Pro8, Pro9}));
    EXPECT_FALSE(Lists::Any(cells, [](const auto& cell) { return cell.ShowRecommend || cell.ShowSelectArrow; }));
    // The seated Pro1 at level 3 comes before Mc2 at level 1, then the other owned ones. Pro4 and
    // Pro2 are both at level 5, and Pro4's experience puts it ahead.
    EXPECT_EQ(types(crew.GetSupportersByFriendlySort(cells, false)), then({Pro1, Mc2, Pro4, Pro2, Mc1}, unowned));
    EXPECT_EQ(types(crew.GetSupportersByTypeSort(cells, false)), then({Mc2, Pro1, Mc1, Pro2, Pro4}, unowned));
    // Neither the seated Pro1 nor the pros not yet owned are offered.
    EXPECT_EQ(types(crew.GetProSupporters(false)), (std::vector{Pro4, Pro2}));
    // Mc1, Mc2, Pro1, Pro2 and Pro4 are the five.
    EXPECT_EQ(crew.GetSupporterListString(), "5/13");

    // The first round's goal is a small fish, which Mc1, Pro1 and Pro7 are good for; owned or not, they come forward.
    Resolve<EpisodeViewModel>().SetRound(10201011);
    EXPECT_EQ(types(crew.GetSupportersByFriendlySort(cells, true)),
              (std::vector{Pro1, Mc2, Mc1, Pro7, Pro4, Pro2, Mc3, Mc4, Pro3, Pro5, Pro6, Pro8, Pro9}));
    const auto candidates = crew.GetMcSupporters(true);
    // Mc2 is seated, and Mc3 and Mc4 are not owned. Asserted, since the first entry is read next.
    ASSERT_EQ(types(candidates), std::vector{Mc1});
    EXPECT_TRUE(candidates[0].ShowRecommend && candidates[0].ShowSelectArrow);

    // Guests are known by their type, and a seated pro is no guest.
    CookingViewModel& kitchen = Resolve<CookingViewModel>();
    kitchen.InviteSupporterToTempList(Pro2);
    kitchen.InviteSupporterToTempList(Mc1);
    // Turns the temporary list into the guests that the cells below report.
    kitchen.InviteSupporter();
    const auto guests = crew.GetSupporterInviteCells();
    using enum SupporterSlotState;
    // Still in order of type. Equipped means invited here: Mc1 and Pro2 have it, while the seated
    // Mc2 and Pro1 are Normal.
    EXPECT_EQ(Lists::Map(guests, [](const auto& cell) { return cell->InviteState; }),
              (std::vector{Equipped, Normal, Locked, Locked, Normal, Equipped, Locked, Normal, Locked, Locked, Locked,
                           Locked, Locked}));
    // Guests take the place of the seated at the front. After them come levels 5, 3 and 1, so
    // having a seat gives no advantage here.
    EXPECT_EQ(types(SupporterViewModel::GetSupporterInviteCellsByFriendlySort(guests)),
              then({Pro2, Mc1, Pro4, Pro1, Mc2}, unowned));
    EXPECT_EQ(types(SupporterViewModel::GetSupporterInviteCellsByTypeSort(guests)),
              then({Mc1, Pro2, Mc2, Pro1, Pro4}, unowned));
}

}  // namespace
}  // namespace Testing
