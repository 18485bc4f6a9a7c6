/*
 * Checks what rewards cost, when they may be taken and that they are paid once: treasure boxes,
 * training, mail, attendance events and the fish book. The tests follow one pattern: a preparation
 * command or a wait sets the scene, a request takes the reward, and a repeated request must be
 * refused. Prices that depend on time are checked by stopping the server's clock a known number of
 * seconds before the end.
 */
#include "MasterData/EventTables.h"
#include "MasterData/RewardTables.h"
#include "net/packet/records/EventPackets.h"
#include "net/packet/records/FishCollectionPackets.h"
#include "net/packet/records/TrainingPackets.h"
#include "net/packet/records/TreasureBoxPackets.h"
#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

using ServerRewards = ServerTest;

TEST_F(ServerRewards, OneBoxUnlocksAtATimeAndOpeningEarlyCostsAPearlForEachTwoMinutes) {
    const TreasureBox* box = TreasureBox::Manager.Values().back();
    for (int won = 0; won < 5; ++won) player.Prepare("treasure_box,{}", box->Index);
    // Five boxes are won but there is room for four, so the last is not kept.
    EXPECT_EQ(player.Ask<BattleBoxDataPacket>().box_data.size(), 4u);
    EXPECT_EQ(player.Ask<BattleBoxUnlockPacket>({{}, 1}).remain_second, box->UnlockTime);
    EXPECT_EQ(player.Try<BattleBoxUnlockPacket>({{}, 2}), REMAIN_UNLOCK_TIME);
    EXPECT_EQ(player.Try<BattleBoxOpenPacket>({{}, false, box->Index, 1}), REMAIN_UNLOCK_TIME);

    Wait(box->UnlockTime - 200);
    const int pearls = player.Pearls();
    const auto early = player.Ask<BattleBoxOpenPacket>({{}, true, box->Index, 1});
    // 200 seconds are left at two minutes a pearl: 200 / 120 is 1.67, rounded up to 2.
    EXPECT_EQ(early.remain_pearl, pearls - 2);
    // The box may itself hold pearls. remain_pearl is the balance after paying but before the
    // contents, so the contents are added before comparing.
    EXPECT_EQ(player.Pearls(), early.remain_pearl + AmountOf(early.reward_currency, CurrencyType::WhitePearl));
    EXPECT_NE(player.Try<BattleBoxOpenPacket>({{}, true, box->Index, 1}), SUCCEED);

    const int shortened = player.Ask<BattleBoxUnlockPacket>({{}, 2, true}).remain_second;
    EXPECT_LT(shortened, box->UnlockTime);
    Wait(shortened);
    player.Prepare("fill_inventory");
    // A refusal for lack of room must not use up the box: the same one opens once a slot has been
    // added.
    EXPECT_EQ(player.Try<BattleBoxOpenPacket>({{}, false, box->Index, 2}), EXCESS_ITEM_MAXCOUNT);
    player.Ask<GearAddSlotPacket>({{}, 2});
    EXPECT_EQ(player.Try<BattleBoxOpenPacket>({{}, false, box->Index, 2}), SUCCEED);
}

TEST_F(ServerRewards, TrainingTakesAPointAndTimeOrPearlsAndAResetGivesThePointsBack) {
    using enum TrainingType;
    EXPECT_EQ(player.Try<TrainingstartPacket>({{}, Luck}), CAN_NOT_TRAINING);
    server.Prepare({"stat_points,2", "edit_training,Luck,20", "currency,WhitePearl,1000"});
    // Starts a training, moves the clock until secondsLeft remain, and finishes early. On the way
    // it checks that a second training cannot begin and that finishing without paying is refused;
    // it gives the pearls left.
    const auto trainUntil = [&](int secondsLeft) {
        const DateTime end = player.Ask<TrainingstartPacket>({{}, Luck}).end_date;
        EXPECT_EQ(player.Try<TrainingstartPacket>({{}, Charm}), ALREADY_TRAINING);
        server.AdvanceClock(end.AddSeconds(-secondsLeft) - server.Now());
        EXPECT_EQ(player.Try<TrainingCompletePacket>({{}, false}), CAN_NOT_TRAINING_COMPLETE);
        return player.Ask<TrainingCompletePacket>({{}, true}).remain_pearl;
    };
    // With 290 seconds left the early finish is free. With 700 left it costs 700 / 120 = 5.83,
    // rounded up to 6.
    EXPECT_EQ(trainUntil(290), 1000);
    EXPECT_EQ(trainUntil(700), 1000 - 6);
    EXPECT_EQ(player.Data().user_params->luck_grade, 22);

    const auto reset = player.Ask<TrainingResetPacket>();
    // The reset costs 200 of the 994 pearls. Both prepared points are spent by now, so the 21 come
    // from the grade alone, which falls from 22 to 1.
    EXPECT_EQ(std::pair(reset.remain_pearl, reset.remain_stat_point), std::pair(994 - 200, 21));
    EXPECT_EQ(player.Data().user_params->luck_grade, 1);
}

TEST_F(ServerRewards, EveryConsumableInTheMailTurnsIntoSomething) {
    server.Prepare({"currency,WhitePearl,99999"});
    // Takes the last slot row first, so that gear from the consumables has room.
    player.Ask<GearAddSlotPacket>({{}, InventorySlot::Manager.Values().back()->Index});
    for (const Consumable* row : Consumable::Manager) {
        // These two types act on something the player must already have, a supporter or a recipe,
        // named by the second value of the row.
        if (row->Type == ConsumableType::Manito) player.Prepare("supporter,{},1", row->Value.at(1));
        if (row->Type == ConsumableType::Essence) player.Prepare("recipe,{},0", row->Value.at(1));
        player.Prepare("send_post,Consumable,{},1", row->Index);
        const int64_t mail = player.Mail(PostType::SystemReward).at(0).post_sn;
        const auto res = player.Ask<PostRewardPacket>({{}, mail});
        // Any one kind of gain is enough; on a failure the row's index is printed to show which
        // consumable gave none.
        EXPECT_TRUE(!res.reward_currency.empty() || !res.reward_gear.empty() || res.reward_buff ||
                    res.supporter_get_exp || res.recipe_get_exp > 0 || res.reward_training_point > 0)
            << row->Index;
        EXPECT_EQ(player.Try<PostRewardPacket>({{}, mail}), CAN_NOT_POST_REWARD);
    }
}

// A recipe that its holder could teach but that has not been learned takes no notes, and the notes wait in the mail.
TEST_F(ServerRewards, RecipeNotesAreRefusedUntilTheRecipeIsLearned) {
    const Consumable* notes =
        Consumable::Manager.First([](const Consumable* row) { return row->Type == ConsumableType::Essence; });
    player.Prepare("send_post,Consumable,{},1", notes->Index);
    const int64_t mail = player.Mail(PostType::SystemReward).at(0).post_sn;
    EXPECT_EQ(player.Try<PostRewardPacket>({{}, mail}), NOT_FIND_RECIPE);

    player.Prepare("recipe,{},0", notes->Value.at(1));
    // The same mail as before: the refusal left it in place. The first value of the row is the
    // amount, the second the recipe.
    const auto res = player.Ask<PostRewardPacket>({{}, mail});
    EXPECT_EQ(std::pair(res.recipe_get_index, res.recipe_get_exp), std::pair(notes->Value.at(1), notes->Value.at(0)));
}

TEST_F(ServerRewards, ReceiveAllTakesOnlyCurrenciesAndMailExpires) {
    server.Prepare({"send_post,Currency,10100002,700", "send_post,Gear,10500111,1"});
    EXPECT_TRUE(player.Ask<AlarmCheckPacket>().post);
    const auto mail = player.Mail(PostType::SystemReward);
    // Listing the mail is what clears the alarm; nothing has been taken yet.
    EXPECT_FALSE(player.Ask<AlarmCheckPacket>().post);

    const int gold = player.Gold();
    // The newest mail comes first, so mail[0] is the gear and mail[1] the 700 gold. The gold is
    // named twice and must still be paid once, while the gear stays behind.
    const auto res = player.Ask<PostRewardAllPacket>({{}, {mail[0].post_sn, mail[1].post_sn, mail[1].post_sn}});
    EXPECT_THAT(res.reward_posts, testing::ElementsAre(mail[1].post_sn));
    EXPECT_EQ(player.Gold(), gold + 700);
    WaitDays(31);
    EXPECT_EQ(player.Try<PostRewardPacket>({{}, mail[0].post_sn}), CAN_NOT_POST_REWARD);
}

TEST_F(ServerRewards, AnAttendanceEventPaysADayAtATimeByMailAndThenItsFinalReward) {
    const EventList* event =
        EventList::Manager.First([](auto* row) { return row->EventType == HomeEventType::AttendTime; });
    // One row for each reward in the event's group, the final one included.
    const int rewards =
        std::ssize(AttendanceCount::Manager.FindAll([&](auto* row) { return row->Group == event->Group; }));
    const auto state = [&] {
        for (const EventAttendanceData& data : player.Ask<EventAttendancePacket>().event_attendance_datas) {
            if (data.event_sn == event->Index) return std::pair(data.attendance_count, data.is_reward);
        }
        return std::pair(0, false);
    };

    for (int day = 1; day < rewards; ++day) {
        // Two days pass between visits, yet the count rises by one: it follows the claims and not
        // the calendar, and a missed day does no harm.
        WaitDays(2);
        EXPECT_EQ(state(), std::pair(day, false));
        player.Ask<EventRewardPacket>({{}, event->Index});
        // Left out after the last daily claim, because the next request then takes the final
        // reward. With 8 rows there would be 7 daily claims and then the final one, 8 mails in
        // all.
        if (day < rewards - 1) EXPECT_EQ(player.Try<EventRewardPacket>({{}, event->Index}), ALREADY_ATTENDANCE_CHECK);
    }
    EXPECT_EQ(state(), std::pair(-1, false));
    player.Ask<EventRewardPacket>({{}, event->Index});
    WaitDays(1);
    EXPECT_EQ(state(), std::pair(-1, true));
    EXPECT_EQ(std::ssize(player.Mail(PostType::EventAttendance)), rewards);
}

TEST_F(ServerRewards, TheEventsForNewAndReturningPlayersRunFromThePlayersOwnDates) {
    const auto runs = [&](HomeEventType type) {
        return std::ranges::count(player.Ask<EventListPacket>().event_info, type, &EventInfo::event_type) == 1;
    };
    EXPECT_TRUE(runs(HomeEventType::NewUserAttendTime));
    EXPECT_FALSE(runs(HomeEventType::CombackUserAttendTime));
    WaitDays(40);
    // The wait alone ends the new player's event; the login after 40 days away is what makes this
    // a returning player.
    player.LogIn("device-1");
    EXPECT_FALSE(runs(HomeEventType::NewUserAttendTime));
    EXPECT_TRUE(runs(HomeEventType::CombackUserAttendTime));
}

TEST_F(ServerRewards, BestCatchesAreKeptBesideTheCastsRecordsAndAFullPagePaysOnce) {
    player.Ask<EpisodeBeginPacket>({{}, FirstRound});
    std::map<int, float> longest;
    for (int cast = 0; cast < 25; ++cast) {
        const FishSizeData fish = player.Ask<EpisodeGetFishPacket>().fish_size.at(0);
        const auto res = player.Ask<EpisodeSuccessPacket>();
        // Must be checked before longest is updated. A kind not caught before starts at 0, so its
        // first catch is new, while a length equal to the best is not.
        EXPECT_EQ(res.my_fishing_rank_data->is_new, fish.fish_length > longest[fish.fish_index]);
        longest[fish.fish_index] = std::max(longest[fish.fish_index], fish.fish_length);
        // The general record covers this player's catches too, so it can never be shorter than the
        // player's own best.
        EXPECT_GE(res.fishing_rank_data->fish_length, longest[fish.fish_index]);
    }
    for (const FishMyData& best : player.Ask<FishDataPacket>().my_fishing_datas)
        EXPECT_EQ(best.fish_length, longest.at(best.fish_index));

    const FishCollection* page = FishCollection::Manager.Values().at(1);
    EXPECT_THAT(player.Ask<FishRecordDataPacket>({{}, page->FishList[0]}).record_fishing_data.value().nickname,
                testing::Not(""));
    EXPECT_EQ(player.Try<FishBookRewardPacket>({{}, page->Index}), NOT_FISHBOOK_REWARD);
    // Fills the page without fishing, so that the refusal before it and the single payment after
    // it differ in nothing else.
    player.Prepare("fish_book,{}", page->Index);
    EXPECT_EQ(player.Try<FishBookRewardPacket>({{}, page->Index}), SUCCEED);
    EXPECT_EQ(player.Try<FishBookRewardPacket>({{}, page->Index}), ALREADY_FISHBOOK_REWARD);
}

}  // namespace
}  // namespace Lurewick::ServerTesting
