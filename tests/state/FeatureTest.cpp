/*
 * Plays the game's features through their view models against a test server: treasure boxes, shop,
 * season pass, guest book, mail, friends, tournament, cooperation, notices, fish records, events,
 * ranking, match and avatars. A test built on StateTest prepares an account with the strings given
 * to Start, sends requests through a resolved view model, and then reads the model, the purse or
 * the notices. Succeed stands where an answer must be good, Await where a refusal is expected or
 * the outcome is checked afterwards. After player.Restart the tests look up the view model again
 * through a lambda or a new Resolve, and what they then read shows what outlived the session. The
 * season pass rules are tested on hand-built rows, and the unit texts without a game.
 */
#include <sstream>

#include "BaseFrame/Utility/FileHelper.h"
#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "MasterData/EventTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/MatchTables.h"
#include "MasterData/TextTables.h"
#include "MasterData/TsvTableData.h"
#include "engine/assets/Content.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Text.h"
#include "engine/reactive/Broker.h"
#include "kit/FishUnitTool.h"
#include "kit/LocalizeHelper.h"
#include "platform/Analytics.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/collection/FishCollectionViewModel.h"
#include "state/collection/FishRecordViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/fight/FightingTypes.h"
#include "state/friends/FriendViewModel.h"
#include "state/guestbook/GuestBookViewModel.h"
#include "state/mail/MailViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/match/RankingUtil.h"
#include "state/mission/MissionViewModel.h"
#include "state/seasonpass/SeasonPassViewModel.h"
#include "state/shop/ShopViewModel.h"
#include "state/tournament/TournamentViewModel.h"
#include "state/treasure/TreasureBoxViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

// Follows one box over three sessions: the unlock begins in the first, its end is found on coming
// back in the second, and the third confirms that the gold was kept and the slot emptied.
TEST_F(StateTest, ATreasureBoxUnlocksWhileTheGameIsClosedAndThenOpens) {
    constexpr auto Slot = TreasureSlotPosition::Slot0;
    Start({"treasure_box,11200001"});
    // Both lambdas look the view model and the box up at each use. The test restarts the game
    // twice, so a reference taken once at the top would still point into the first session.
    const auto boxes = [] { return &Resolve<TreasureBoxViewModel>(); };
    const auto box = [&] { return boxes()->GetBoxModel(Slot); };
    Await(boxes()->UnlockBox(Slot, box()->SlotNumber, false));
    EXPECT_EQ(box()->TreasureStatus.Value(), TreasureStatus::Unlocked);
    // Only an unlock that an advertisement paid for counts as a watched advertisement.
    EXPECT_THAT(Platform::Analytics::Recorded(), ::testing::Not(::testing::Contains(::testing::HasSubstr("_ad_"))));
    EXPECT_FALSE(Notices().MatchNoticeModel().CanGetBoxReward);

    // Eleven minutes are enough for this box. The clock is moved before the restart, so the new
    // session has to work out from the stored times that the unlock is over, without having
    // counted it down itself.
    player.AdvanceClock(TimeSpan::FromMinutes(11));
    player.Restart();
    EXPECT_EQ(box()->TreasureStatus.Value(), TreasureStatus::EndTime);
    EXPECT_TRUE(Notices().MatchNoticeModel().CanGetBoxReward);

    const int gold = Me().Gold().Value();
    Succeed(boxes()->RequestOpenBox(Slot, box()->SlotNumber, box()->TreasureIndex, false));
    const int goldWithTheBox = Me().Gold().Value();
    EXPECT_GT(goldWithTheBox, gold);
    // The gold just read may be only what the open game added up for itself. Reading it again in a
    // new session shows that the same sum was stored, and that the box did not come back to its
    // slot.
    player.Restart();
    EXPECT_EQ(Me().Gold().Value(), goldWithTheBox);
    EXPECT_TRUE(boxes()->IsEmptySlot(Slot));
}

TEST_F(StateTest, ShopPurchasesArePaidAndCountedAgainstTheirLimit) {
    constexpr int GoldPouch = 11100111, WeeklyCocoa = 11100501;
    Start();
    ShopViewModel& shop = Resolve<ShopViewModel>();

    Succeed(shop.RequestShopBuyItem(GoldPouch, CurrencyType::WhitePearl));
    Succeed(shop.RequestShopBuyItem(WeeklyCocoa, CurrencyType::Gold));

    // The account begins with 300 pearls and 5000 gold. The pouch takes 50 pearls and brings 5000
    // gold, and the cocoa takes 1000 gold, which leaves 250 pearls and 9000 gold. The pair
    // compares both at once, so a price taken from the wrong currency shows.
    EXPECT_EQ(std::pair(Me().Pearl().Value(), Me().Gold().Value()), std::pair(300 - 50, 5000 + 5000 - 1000));
    // The list is fetched after the purchases, because the limit checked below has to be the one
    // that the purchase of the cocoa changed.
    const ShopModelList boosts = shop.GetShopList(ShopViewModel::ToShopTabCategory(ShopCategory::Consumable));
    const auto cocoa = std::ranges::find(boosts, WeeklyCocoa, &ShopModel::ShopIndex);
    ASSERT_NE(cocoa, boosts.end());
    EXPECT_EQ((*cocoa)->PurchaseLimitCnt, 9);
    EXPECT_EQ(shop.IsPossibleToBuyRecommend(), std::pair(true, 11100314));
}

TEST_F(StateTest, AShopTabsDotShowsAFreeBoxReadyOrSpecialOffersUntouched) {
    constexpr int FreeBox = 11100402;
    using enum ShopTabCategory;
    // The purse is filled well beyond the prices, so that neither purchase below can fail for want
    // of money.
    Start({"currency,Gold,1000000", "currency,WhitePearl,100000", "currency,BlackPearl,100000"});
    ShopViewModel& shop = Resolve<ShopViewModel>();
    NoticeViewModel& notices = Notices();
    // The dots left by the start are wiped, and one is lit by hand for the event packages.
    // SetShopNoticeState then works out the others from the catalogue and has to leave that one as
    // it is.
    notices.ShopNoticeModel() = {};
    notices.SetShopTabCategoryNotice(EventPackage, true);
    notices.SetShopNoticeState();
    // Gives the tabs whose flag is on, in the order in which the dictionary holds them, which the
    // expected lists follow too. It only reads what is stored, so SetShopNoticeState must run
    // before it for a purchase to show.
    const auto dots = [&] {
        std::vector<ShopTabCategory> lit;
        for (const auto& [tab, on] : notices.ShopNoticeModel().ShopNoticeDict) {
            if (on) lit.push_back(tab);
        }
        return lit;
    };
    // The catalogue decides none of the event packages' dot.
    EXPECT_THAT(dots(), ::testing::ElementsAre(Recommend, Special, Gear, EventPackage));

    // The free box puts out the dot of the gear tab and the bought offer that of the special tab.
    // Recommend stays lit through both, and EventPackage stays because nobody has switched it off.
    Succeed(shop.RequestShopBuyItem(FreeBox, CurrencyType::WhitePearl, true));
    Succeed(shop.RequestSpecialTabShopBuyItem(shop.GetSpecialShopList().at(0)));
    Await(shop.RequestShopList());  // as the shop page does after a purchase
    notices.SetShopNoticeState();
    EXPECT_THAT(dots(), ::testing::ElementsAre(Recommend, EventPackage));
}

// A sold-out offer is redrawn from what the shop holds; one that has gone needs the catalogue first.
TEST_F(StateTest, ARefusedSpecialOfferHasItsTabRefreshed) {
    using enum SERVER_ERROR;
    Start();
    ShopViewModel& shop = Resolve<ShopViewModel>();
    const SpecialShopModelPtr offer = shop.GetSpecialShopList().at(0);
    const int gold = Me().Gold().Value();
    int refreshes = 0;
    // Adds one for a message about the special tab and nothing for another tab, since the
    // comparison counts as 1 or 0. A refresh of the wrong tab therefore leaves the count short of
    // the two awaited below.
    Broker::Receive<SheetRefreshMessage>().Subscribe(
        &shop, [&](const SheetRefreshMessage& message) { refreshes += message.Category == ShopTabCategory::Special; });
    // Empties the list of requests sent while the game started, so that the check at the end sees
    // only those of the two refused purchases.
    server.TakeRequests();

    // The order of the refusals gives the order of the packets expected below. The sold-out one
    // sends nothing but its purchase, and the missing one sends its purchase and then asks for the
    // catalogue, which makes three packets in all.
    for (const SERVER_ERROR refusal : {SOLDOUT_PRODUCT, NOT_FIND_SPECIAL_PRODUCT}) {
        server.RefuseNext(Packet::ShopBuySpecialPacket::Id, ToInt(refusal));
        Await(shop.RequestSpecialTabShopBuyItem(offer));
    }
    // The purchase's answer does not promise that the refresh has gone out already, as the second
    // one needs a further request first. The test therefore waits for the count before it looks at
    // the packets.
    player.WaitUntil([&] { return refreshes == 2; }, "both refreshes");
    EXPECT_THAT(server.TakeRequests(),
                ::testing::ElementsAre(Packet::ShopBuySpecialPacket::Id, Packet::ShopBuySpecialPacket::Id,
                                       Packet::ShopDataPacket::Id));
    EXPECT_EQ(Me().Gold().Value(), gold);
}

// Runs on the shipped season tables, unlike the PassSteps tests. A million points must end exactly
// at the day's cap, and the first step offered on the free track is 2, since step 1 carries no
// reward.
TEST_F(StateTest, PassPointsStopAtTheDaysCapAndStepsWithoutARewardArePassedOver) {
    Start();
    SeasonPassDataSet& pass = *Resolve<SeasonPassViewModel>().data;
    pass.AddProgressPoint(1'000'000);
    EXPECT_EQ(pass.passPoint, pass.TodayMaxSeasonPassPoint());
    EXPECT_EQ(pass.GetNextRewardStep(false), 2);
}

/// A free track with an empty slot first and another in the middle, then the final step; a paid track of one step.
class PassSteps : public ::testing::Test {
protected:
    static SeasonPassReward Step(int step, int need, RewardType type) {
        SeasonPassReward row;
        row.Step = step;
        row.NeedPointCnt = need;
        row.RewardType = type;
        return row;
    }

    // The data set holds pointers to rows and owns none of them. They point at members of the
    // fixture, so they stay valid for the whole test, also in a copy of the data set, as long as
    // that copy does not outlive the fixture.
    PassSteps() {
        today.TaskPointsMax = 1000;
        // A season that starts now puts the test on its first day. Later days are reached by
        // moving this date back and leaving the clock alone.
        pass.startDate = NetworkService::Now();
        pass.progressRowArr = {&today};
        for (const SeasonPassReward& row : free) pass.freeRewardRowArr.push_back(&row);
        pass.payedRewardRowArr = {&paid};
    }

    // Steps 1 and 3 have no reward, so a claim has to skip a gap at the very start and another
    // between two rewards. The points needed rise by 40 a step up to 120, and the final step wants
    // 200.
    const std::array<SeasonPassReward, 5> free{Step(1, 0, RewardType::None), Step(2, 40, RewardType::Currency),
                                               Step(3, 80, RewardType::None), Step(4, 120, RewardType::Currency),
                                               Step(SeasonPassDataSet::FinalStep, 200, RewardType::Gear)};
    const SeasonPassReward paid = Step(1, 10, RewardType::Currency);
    SeasonPassProgressManage today;
    SeasonPassDataSet pass;
};

// Notes what is offered before each of four claims. From nothing claimed the offers are 2, then 4
// past the empty 3, then the final step, then none. The fourth claim has nothing to take and must
// leave the count at the final step. No points are added, so the offers depend on the rows alone.
TEST_F(PassSteps, ClaimsGoInOrderPastEmptySlotsUpToTheFinalStep) {
    std::vector<std::optional<int>> offered;
    for (int claim = 0; claim < 4; ++claim) {
        offered.push_back(pass.GetNextRewardStep(false));
        pass.AddRewardStep(false);
    }
    EXPECT_EQ(offered, (std::vector<std::optional<int>>{2, 4, SeasonPassDataSet::FinalStep, std::nullopt}));
    EXPECT_EQ(pass.freeRewardStep, SeasonPassDataSet::FinalStep);
}

// The next free reward is step 2 at 40 points, and the paid one is step 1 at 10. With 20 points
// the free pass has nothing to claim, but the silver pass has the paid step. The gold pass asks
// for no points at all, yet offers nothing once both tracks stand at the final step, even with
// 1000 points.
TEST_F(PassSteps, AStepIsClaimableByPointsOrByTheGoldPass) {
    struct Case {
        const char* what;
        bool silver, gold;
        int points, freeClaimed, paidClaimed;
        bool claimable;
    };
    constexpr int Done = SeasonPassDataSet::FinalStep;
    const Case cases[] = {
        {"free pass, only the paid step reached", false, false, 20, 0, 0, false},
        {"free pass, the free step reached", false, false, 40, 0, 0, true},
        {"silver pass, the paid step reached", true, false, 20, 0, 0, true},
        {"silver pass, neither reached", true, false, 5, 0, 0, false},
        {"gold pass without points", true, true, 0, 0, 0, true},
        {"gold pass, the free track left", false, true, 0, 2, Done, true},
        {"gold pass, both tracks done", true, true, 1000, Done, Done, false},
    };
    SeasonPassViewModel passes;
    // The view model gets a copy of the fixture's data set, whose row pointers still lead to the
    // fixture's rows.
    passes.data = std::make_shared<SeasonPassDataSet>(pass);
    for (const Case& c : cases) {
        SeasonPassDataSet& data = *passes.data;
        // Each case sets all five values, the two passes, the points and both claimed steps, so
        // nothing is carried over from the case before it.
        std::tie(data.isBuySilver, data.isBuyGold, data.passPoint) = std::tuple(c.silver, c.gold, c.points);
        std::tie(data.freeRewardStep, data.payRewardStep) = std::pair(c.freeClaimed, c.paidClaimed);
        EXPECT_EQ(passes.IsReceivableReward(), c.claimable) << c.what;
    }
}

TEST_F(PassSteps, EachDayHasItsOwnCapAndTheDaysPastTheTableHaveTheLast) {
    SeasonPassProgressManage nextDay;
    nextDay.ProgressDay = 1;
    nextDay.TaskPointsMax = 1200;
    pass.progressRowArr = {&today, &nextDay};

    // On the first day 950 and 100 would make 1050, and the cap holds them at 1000. With the start
    // 25 hours back, the second row applies: the 1000 stay, and adding 300 stops at 1200 instead
    // of 1300.
    pass.passPoint = 950;
    pass.AddProgressPoint(100);
    EXPECT_EQ(pass.passPoint, 1000);
    pass.startDate = NetworkService::Now().AddHours(-25);
    EXPECT_EQ(pass.GetProgressPoint(), 1000);
    pass.AddProgressPoint(300);
    EXPECT_EQ(pass.passPoint, 1200);

    // What the server holds above the cap stays as it is, and counts as the cap.
    pass.startDate = NetworkService::Now().AddDays(-30);
    pass.passPoint = 5000;
    // Thirty days in, the table has run out and its last row applies. The 5000 points are not cut
    // down in the field itself, only in what GetProgressPoint returns, so a reader that wants the
    // capped number must use the method.
    EXPECT_EQ(std::pair(pass.GetProgressPoint(), pass.passPoint), std::pair(1200, 5000));
    EXPECT_EQ(pass.MaxSeasonPassPoint(), 1200);
}

TEST_F(StateTest, ThePassTellsTheTimeLeftInItsLargestUnits) {
    Start();
    // At most two units are shown and the rest is dropped, not rounded: 27 hours and 20 minutes
    // read as 1d 3h, and 7 minutes 30 seconds as 7min. At zero or below the text is empty, but the
    // colour tags around it remain.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::FromMinutes(27 * 60 + 20), "1d 3h"},
        {TimeSpan::FromMinutes(125), "2h 5min"},
        {TimeSpan::FromSeconds(7 * 60 + 30), "7min"},
        {TimeSpan::FromSeconds(59), "Under a minute"},
        {TimeSpan::Zero(), ""},
        {TimeSpan::FromSeconds(-5), ""},
    };
    for (const auto& [left, text] : cases)
        EXPECT_EQ(SeasonPassViewModel::TimeToString(left), std::string("<color=ff3300>") + text + "</color>") << text;
}

// The tutorial's fight comes before the catalogue.
TEST_F(StateTest, TheShopBeforeItsCatalogueOffersNothing) {
    Start();
    ShopViewModel& shop = Resolve<ShopViewModel>();
    // Start has already loaded the catalogue, so the view model is set back to its state before
    // that. This stands for the time in which the shop may be asked although no list has come.
    shop.Initialize();
    EXPECT_EQ(shop.IsPossibleToBuyRecommend(), std::pair(false, 0));
    EXPECT_EQ(shop.GetSpecialShopLimitTime(), std::nullopt);
    EXPECT_TRUE(shop.GetEventPackageShopModel(ShopCategory::Package1).empty());
    // Without a catalogue the two forms of this question differ. The one without arguments finds
    // nothing to recommend, while the one about a certain tab and item answers true.
    EXPECT_TRUE(shop.IsPossibleToBuyRecommend(ShopTabCategory::Recommend, 11100301));

    Succeed(shop.RequestShopList());
    EXPECT_EQ(shop.IsPossibleToBuyRecommend(), std::pair(true, 11100314));
    EXPECT_TRUE(shop.GetSpecialShopLimitTime());
    EXPECT_EQ(shop.GetEventPackageShopModel(ShopCategory::Package4).size(), 1u);
}

TEST_F(StateTest, TheGuestBookShowsEachEntryOnceAndStaysPutWhenAPageIsRefused) {
    Start({"guest_book_entries,20"});
    GuestBookViewModel& book = Resolve<GuestBookViewModel>();
    // Presses one of the page buttons, passed as a pointer to a member, then gives the answer half
    // a second to arrive and returns the serials on the page now shown. A refused page gives the
    // serials of the page that stayed.
    const auto turn = [&](auto button) {
        (book.*button)(false, Me().UserSerialNumber);
        player.Wait(0.5f);
        return Lists::Map(book.GetGuestBookList(), &GuestBookModel::GuestbookSn);
    };

    // A page that is not at hand has no entry to page on from, so the first page comes.
    book.CurrentPage = 2;
    book.NextPageButtonProcess(false, Me().UserSerialNumber);
    player.WaitUntil([&] { return !book.GetGuestBookList().empty(); }, "the first page");
    const auto fromNowhere = Lists::Map(book.GetGuestBookList(), &GuestBookModel::GuestbookSn);
    // The elements of a braced list are evaluated from left to right, so these three presses
    // really run as first, next and next, and leave the book on its third page.
    const std::array pages{turn(&GuestBookViewModel::FirstPageButtonProcess),
                           turn(&GuestBookViewModel::NextPageButtonProcess),
                           turn(&GuestBookViewModel::NextPageButtonProcess)};
    std::set<int64_t> entries;
    for (const auto& page : pages) entries.insert(page.begin(), page.end());
    // The set drops repeats. Its size matches the total only if no entry appears on two pages and
    // none is missing between them.
    EXPECT_EQ(std::ssize(entries), book.TotalGuestBookCount);
    EXPECT_EQ(fromNowhere, pages[0]);
    EXPECT_FALSE(book.IsNextPageCheck());
    EXPECT_EQ(turn(&GuestBookViewModel::PrevPageButtonProcess), pages[1]);
    EXPECT_EQ(turn(&GuestBookViewModel::LastPageButtonProcess), pages[2]);

    // The book stands on the last page here. The refused step back must leave that page in view,
    // so the expected serials are those of the third page and not of the second.
    server.RefuseNext(Packet::GuestBookDataPacket::Id, HarmlessError);
    EXPECT_EQ(turn(&GuestBookViewModel::PrevPageButtonProcess), pages[2]);

    // A write answers with the pages being read, which the new entry at the top has moved on by one.
    const std::pair counts(book.TotalGuestBookCount + 1, book.WriteCnt - 1);
    Succeed(book.RequsetWriteGuestBook("Tight lines", false, Me().UserSerialNumber));
    // The new entry pushes each older one down a place. The third page therefore begins with the
    // former last entry of the second page, followed by all it held before. This works because the
    // last page has room for one more; from a full page the last entry would have moved on to a
    // fourth.
    std::vector<int64_t> movedOn{pages[1].back()};
    movedOn.insert(movedOn.end(), pages[2].begin(), pages[2].end());
    EXPECT_EQ(book.CurrentPage, 3);
    EXPECT_EQ(Lists::Map(book.GetGuestBookList(), &GuestBookModel::GuestbookSn), movedOn);
    EXPECT_EQ(std::pair(book.TotalGuestBookCount, book.WriteCnt), counts);
}

TEST_F(StateTest, MailIsSortedIntoTabsAndItsDotGoesWithTheLastOne) {
    Start({"send_post,Currency,10100002,700", "send_post,Gear,10500211,1"});
    MailViewModel& mail = Resolve<MailViewModel>();

    // One mail is claimed from each tab in turn. The dot is checked before each claim, so it is
    // also seen to stay on while a single mail is left.
    for (const MailCategory tab : {MailCategory::Currency, MailCategory::Etc}) {
        EXPECT_TRUE(Notices().MailReactiveProperty.Value());
        Succeed(mail.RequestGetMailReward(tab, mail.GetMail(tab).at(0)->MailSn));
    }

    EXPECT_FALSE(Notices().MailReactiveProperty.Value());
    // The 5000 gold of a new account and the 700 from the mail. The gear from the other mail
    // arrives marked as new and lights the equipment notice.
    EXPECT_EQ(Me().Gold().Value(), 5700);
    EXPECT_TRUE(Items().GetItemsByIndex(10500211).at(0)->IsNew);
    EXPECT_TRUE(Notices().HasEquipmentNotice(0));
}

TEST_F(StateTest, FriendListsChangeAsTheServersDo) {
    Start();
    const auto friends = [] { return &Resolve<FriendViewModel>(); };
    // Collects the three lists as sorted serials, with the number of points sent. Sorting keeps a
    // different order in the server's answer from counting as a change.
    const auto lists = [&] {
        const auto serials = [](const FriendModelList& list) {
            return Lists::SortedBy(Lists::Map(list, &FriendModel::GetFriendSn), std::identity());
        };
        return std::tuple(serials(friends()->GetFriendList({})), serials(friends()->GetFriendRequestList({})),
                          serials(friends()->GetFriendResponseList({})), friends()->GetFriendPointSendCount());
    };

    // A copy of the list taken before any answer is given. Accepting the first asker may shorten
    // the live list, and index 1 must still name the second one.
    const FriendModelList asking = friends()->GetFriendResponseList({});
    Succeed(friends()->RequestFriendDelete(friends()->GetFriendList({}).at(0)));
    Succeed(friends()->RequestFriendResponse(asking.at(0), true));
    Succeed(friends()->RequestFriendResponse(asking.at(1), false));
    Succeed(friends()->RequestFriendPointSendAll());
    // One friend is deleted and one asker accepted, so the count ends where it began, and the
    // refused asker adds nothing. With both askers answered, no request is left to show.
    EXPECT_EQ(friends()->GetFriendsRatioString(), "3/30");
    EXPECT_FALSE(friends()->GetExistFriendResponseList());

    const auto before = lists();
    player.Restart();
    EXPECT_EQ(lists(), before);
}

// At full tickets there is nothing to recharge, so no countdown is running when the paid start
// takes one. The start itself has to set it going, or the ticket would not come back.
TEST_F(StateTest, APaidTournamentStartFromFullTicketsBeginsTheRecharge) {
    Start({"clear_rounds,5", "tournament_state,QualiFying", "currency,TournamentEnergy,5"});
    const int full = Me().FullEnergyAmount(CurrencyType::TournamentEnergy);
    TournamentViewModel& tournament = Resolve<TournamentViewModel>();
    Succeed(tournament.RequestTournamentUserData(true));
    EXPECT_EQ(Me().TournamentEnergy().Value(), full);

    Succeed(tournament.RequestTournamentStart(true));
    Succeed(tournament.RequestTournamentLeave());
    EXPECT_EQ(Me().TournamentEnergy().Value(), full - 1);

    // A little over an hour is enough for one ticket. The wait ends only at exactly the full
    // amount, so a ticket too few keeps it waiting.
    player.AdvanceClock(TimeSpan::FromMinutes(61));
    player.WaitUntil([&] { return Me().TournamentEnergy().Value() == full; }, "the ticket to come back");
}

TEST_F(StateTest, EachTournamentStateHasItsRoundItsSuccessorAndItsTexts) {
    using enum TournamentState;
    Start();
    TournamentViewModel& tournament = Resolve<TournamentViewModel>();
    // The final's row is put first, so that the row of a state without a round is not the qualifier's by chance.
    const std::optional<std::string> shipped = Files::TryRead(Content::Root() / "tables" / "TournamentStage.txt");
    ASSERT_TRUE(shipped);
    // The table is shared beyond this test, so it has to get its shipped rows back. The guard does
    // so on leaving the test, also when one of the ASSERT lines below ends it early. It reads the
    // shipped text by reference, which holds because that text was declared first and is destroyed
    // later.
    const Finally restore([&] {
        TournamentStage::Manager.Clear();
        TournamentStage::Manager.Load("MasterData", shipped);
    });
    std::vector<std::string> lines;
    std::istringstream text(*shipped);
    for (std::string line; std::getline(text, line);)
        if (!line.empty()) lines.push_back(line);
    // The tabs on both sides make the search match the whole column, so that a row whose state
    // merely contains the word Final, such as SemiFinal, is not taken.
    const auto finalRow = std::ranges::find_if(
        lines, [](const std::string& line) { return line.find("\tFinal\t") != std::string::npos; });
    ASSERT_NE(finalRow, lines.end());
    // Moves the final's row up to index 1, right behind the header line, and shifts the rows
    // before it down by one without changing their order.
    std::rotate(lines.begin() + 1, finalRow, finalRow + 1);
    TournamentStage::Manager.Clear();
    TournamentStage::Manager.Load("MasterData", Join(lines, "\n"));
    const TournamentState firstRow = TournamentStage::Manager.Values().at(0)->TournamentType;
    ASSERT_EQ(firstRow, Final);
    const std::string qualifier = "Qualifier", semi = "Semi-final", final = "Final";
    const std::string badges = "5 gold badges or more", topOfQualifier = "Top 50% of the qualifier",
                      topOfSemi = "Top 30% of the semi-final";
    TournamentPlayUserModel record;
    // Four different numbers, so that a length shown for a total length, or a weight for a total
    // weight, is noticed. The qualifier ranks by total length, the semi-final by total weight and
    // the final by the single fish's length, and the first text of each pair is the ranked one.
    record.FishLength = 0.5f, record.FishWeight = 2, record.FishTotalLength = 1.25f, record.FishTotalWeight = 3.5f;
    const std::pair<std::string, std::string> byTotalLength("125cm", "3.5kg"), byTotalWeight("3.5kg", "125cm"),
        byLength("50cm", "2kg");

    const struct {
        TournamentState state, next, forced, stage;
        std::string round, condition;
        std::pair<std::string, std::string> record;
    } cases[] = {
        {None, None, None, firstRow, "", "", byLength},
        {QualiFying, QualiFyingCalc, QualiFyingCalc, QualiFying, qualifier, badges, byTotalLength},
        {QualiFyingCalc, SemiFinal, QualiFyingCalc, QualiFying, qualifier, badges, byTotalLength},
        {SemiFinal, SemiFinalCalc, SemiFinalCalc, SemiFinal, semi, topOfQualifier, byTotalWeight},
        {SemiFinalCalc, Final, SemiFinalCalc, SemiFinal, semi, topOfQualifier, byTotalWeight},
        {Final, FinalCalc, FinalCalc, Final, final, topOfSemi, byLength},
        {FinalCalc, FinalResult, FinalCalc, Final, final, topOfSemi, byLength},
        {FinalResult, FinalResult, FinalResult, Final, "", "", byLength},
        {static_cast<TournamentState>(9), static_cast<TournamentState>(9), static_cast<TournamentState>(9), firstRow,
         "", "", byLength},  // from a newer server
    };
    // SetNextState and SetForceCalcState both change the state they are called on, so it is set
    // again before each part. The force flag is cleared too, since the previous case left it on.
    // Only a round in play is moved by the forced calculation; the other states stay, though the
    // flag is set for them as well.
    for (const auto& expected : cases) {
        const std::string state = EnumName(expected.state);
        tournament.TournamentState = expected.state;
        tournament.SetNextState();
        EXPECT_EQ(tournament.TournamentState, expected.next) << state;
        tournament.TournamentState = expected.state;
        tournament.IsForceCalcState = false;
        tournament.SetForceCalcState();
        EXPECT_EQ(tournament.TournamentState, expected.forced) << state;
        EXPECT_TRUE(tournament.IsForceCalcState) << state;

        tournament.TournamentState = expected.state;
        // A calculating state belongs to the round it follows, and the result to the final. None
        // and the unknown value 9 get the first row of the table.
        EXPECT_EQ(tournament.GetNowTournamentStageRow()->TournamentType, expected.stage) << state;
        EXPECT_EQ(TournamentViewModel::GetRoundString(expected.state), expected.round) << state;
        EXPECT_EQ(TournamentViewModel::GetRoundConditionString(expected.state), expected.condition) << state;
        EXPECT_EQ(tournament.GetRecordString(record), expected.record) << state;
    }

    // The windows come from the server's schedule; one that it does not list has no duration.
    Succeed(tournament.RequestTournamentStageData());
    const auto& window = tournament.ScheduleData.at(0);
    EXPECT_EQ(tournament.GetRoundDurationString(window.state),
              Format("{0:MM. dd} ~ {1:MM. dd. hh}h", window.start_date, window.end_date));
    EXPECT_EQ(tournament.GetRoundDurationString(None), "");
}

TEST_F(StateTest, TheMvpNeedsAReachedGoalFavoursThePlayerAmongEqualsAndIsNotCarriedIntoTheNextRound) {
    Start({"clear_rounds,5", "friends,6,0"});
    CooperationViewModel& cooperation = Resolve<CooperationViewModel>();
    // Goes through the whole start of a round, from fetching the data over seating the companions
    // to beginning the stage. It is used twice so that the second round can show what is left of
    // the first. The serials come back in list order, the player first.
    const auto begin = [&] {
        Succeed(cooperation.RequestCooperationData(false));
        cooperation.SetTopMostUserData();
        Succeed(cooperation.RequestStageBegin(false));
        return Lists::Map(cooperation.AllUserCooperationModelList, &UserCooperationModel::UserSn);
    };
    const auto mvp = [&] { return std::pair(cooperation.Analytics.MvpUserSn, cooperation.Analytics.IsMvp); };
    // Nobody is the MVP: the serial is 0 and the player's own flag is off.
    const std::pair<int64_t, bool> none(0, false);

    const auto anglers = begin();
    ASSERT_EQ(anglers.size(), 4u);
    const float first = cooperation.SelectedRoundModel->Data->GoalValue.at(0);
    // Catches add up over the whole team. Half the first goal from a companion leaves the team
    // short, so no MVP is named. The player's half then completes it exactly: the goal counts as
    // reached, and of two equal shares the player's wins. A full goal's worth from a third angler
    // overtakes both.
    cooperation.CheckRoundMissionState(anglers[2], first / 2);
    EXPECT_EQ(mvp(), none) << "a companion leads, but short of the first goal";
    cooperation.CheckRoundMissionState(anglers[0], first / 2);
    EXPECT_EQ(mvp(), std::pair(anglers[0], true)) << "the player has drawn level, and is listed first";
    EXPECT_EQ(cooperation.Analytics.IsGoal, (std::array{true, false, false}));
    cooperation.CheckRoundMissionState(anglers[3], first);
    EXPECT_EQ(mvp(), std::pair(anglers[3], false));
    EXPECT_THROW(cooperation.CheckRoundMissionState(12345, 1), std::out_of_range) << "one who does not fish here";

    // Should nobody land a goal fish, the result names no MVP.
    begin();
    EXPECT_EQ(mvp(), none);
    EXPECT_EQ(cooperation.Analytics.IsGoal, (std::array{false, false, false}));
}

TEST_F(StateTest, EachCooperationGoalReadsInItsOwnMeasureAndTheNextGoalIsTheFirstNotYetPassed) {
    Start({"clear_rounds,5", "cooperation_stages,4"});
    CooperationViewModel& cooperation = Resolve<CooperationViewModel>();
    const int64_t me = Me().UserSerialNumber;
    struct Case {
        int round;
        std::vector<std::string> missions;
        std::vector<std::pair<float, std::string>> next;
        float caught;
        std::string total;
    };
    // The goals are kept in fish, metres and kilograms, but lengths are told in centimetres, so
    // 7.01 is just past 700cm. A goal met exactly is still the one shown: 3 fish keep the goal of
    // 3, and 3.5 bring up the goal of 6. Past the last goal, the last one stays.
    const Case cases[] = {
        {10210001,
         {"Be the MVP", "Land 3 fish together", "Land 6 fish together", "Land 9 fish together"},
         {{0, "Land 3 fish together"},
          {3, "Land 3 fish together"},
          {3.5f, "Land 6 fish together"},
          {40, "Land 9 fish together"}},
         2,
         "2"},
        {10210002,
         {"Be the MVP", "Land 700cm together", "Land 1400cm together", "Land 2100cm together"},
         {{7.01f, "Land 1400cm together"}, {21, "Land 2100cm together"}},
         2.345f,
         "234.5cm"},
        {10210003,
         {"Be the MVP", "Land 280kg together", "Land 560kg together", "Land 840kg together"},
         {{0, "Land 280kg together"}, {900, "Land 840kg together"}},
         12.5f,
         "12.5kg"},
    };
    for (const Case& expected : cases) {
        // The round chosen here is the one described below when the mission methods are given a
        // null round. Entry 0 of the list is the MVP line, so the condition for the badge is entry
        // 1, the first goal.
        cooperation.SetRound(cooperation.GetRound(expected.round));
        EXPECT_EQ(cooperation.RoundMissionString(nullptr), expected.missions) << expected.round;
        EXPECT_EQ(cooperation.GetRoundBadgeConditionString(nullptr), expected.missions.at(1)) << expected.round;
        for (const auto& [value, text] : expected.next)
            EXPECT_EQ(cooperation.GetNextRoundMissionString(value), text) << expected.round << " at " << value;
        // Starts the totals at nothing with the player as the only angler. The player has to be
        // listed, since CheckRoundMissionState throws for a serial that it does not know.
        cooperation.Analytics.Reset({me});
        cooperation.CheckRoundMissionState(me, expected.caught);
        EXPECT_EQ(cooperation.NowMissionString(), expected.total) << expected.round;
    }
}

TEST_F(StateTest, ACooperationResultListsOnlyTheDrawnCurrenciesBesideItsTotals) {
    Start({"clear_rounds,5", "friends,3,0"});
    CooperationViewModel& cooperation = Resolve<CooperationViewModel>();
    Succeed(cooperation.RequestCooperationData(false));
    cooperation.SetTopMostUserData();
    Succeed(cooperation.RequestStageBegin(false));
    // The companions are dealt fish enough for a goal, and one of them lands them all.
    const auto anglers = Lists::Map(cooperation.AllUserCooperationModelList, &UserCooperationModel::UserSn);
    for (int cast = 0; cast < 10; ++cast)
        Succeed(cooperation.RequestCooperationMakeFishForAi(CastingDecisionResult::Perfect, anglers.at(1)));
    // A value far above any goal, so the stage counts as won whatever kind of goal its round has.
    cooperation.CheckRoundMissionState(anglers.at(1), 1e6f);
    const auto res = Succeed(cooperation.RequestComplete(1));

    // Sums the entries of one currency, since an answer may hold several of the same kind.
    const auto paid = [](const std::vector<Packet::Common::RewardCurrencyData>& rewards, CurrencyType type) {
        int amount = 0;
        for (const auto& reward : rewards) amount += reward.currency_type == type ? reward.currency_count : 0;
        return amount;
    };
    // The reward box names its items by index and not by currency type, so the type is first
    // turned into the row's index through the currency table.
    const auto listed = [&](CurrencyType type) {
        const int index = TableExtension::GetItemByType(Currency::Manager, type)->Index;
        int amount = 0;
        for (const RewardModel& item : cooperation.RewardBox.RewardItems)
            amount += item.RewardType == RewardType::Currency && item.ItemIndex == index ? item.Amount : 0;
        return amount;
    };
    // The fixed pay counts up as the gold and exp totals and is not listed again; only the draws are listed.
    ASSERT_GT(paid(res.reward_currency, CurrencyType::FriendshipPoint), 0);
    // The two totals equal the fixed pay alone. Friendship points have no total, and the check
    // above makes sure that some were paid, so the loop below would notice if that fixed pay
    // slipped into the list beside the drawn points.
    EXPECT_EQ(cooperation.RewardBox.AccumulatedGold, paid(res.reward_currency, CurrencyType::Gold));
    EXPECT_EQ(cooperation.RewardBox.AccumulatedExp, paid(res.reward_currency, CurrencyType::Exp));
    for (const CurrencyType type : {CurrencyType::Gold, CurrencyType::Exp, CurrencyType::FriendshipPoint})
        EXPECT_EQ(listed(type), paid(res.random_reward_currency, type)) << static_cast<int>(type);
}

TEST_F(StateTest, WithoutACooperationStageOnOfferThereIsNoRoundToFishButTheModeStillOpens) {
    Start({"clear_rounds,5", "cooperation_stages,0"});
    CooperationViewModel& cooperation = Resolve<CooperationViewModel>();
    // With no stage on offer the list is empty and the selected round is null, so whoever reads
    // the selected round must check it first. The page opens all the same, but its ready button
    // cannot be pressed.
    EXPECT_TRUE(cooperation.RoundModels.empty());
    EXPECT_FALSE(cooperation.SelectedRoundModel);
    EXPECT_FALSE(Notices().CooperationNotice().IsNewStage);
    player.Tap("cooperationButton");
    player.WaitForView("cooperation_page");
    player.Wait(1);
    EXPECT_FALSE(player.CanTap("readyButton"));

    // The first stage that comes is new.
    server.Prepare({"cooperation_stages,1"});
    // The stage prepared on the server reaches the game only with this request. It makes one round
    // and raises the new-stage notice that was off before.
    Succeed(cooperation.RequestCooperationData(false));
    EXPECT_EQ(cooperation.RoundModels.size(), 1u);
    EXPECT_TRUE(Notices().CooperationNotice().IsNewStage);
}

TEST_F(StateTest, TheStrongestCompanionsTakeTheSeatsAndAllOfThemStayMarked) {
    Start({"clear_rounds,5", "friends,6,0"});
    CooperationViewModel& cooperation = Resolve<CooperationViewModel>();
    Succeed(cooperation.RequestCooperationData(true));
    // Sorts by the negated skill, which puts the strongest first. At least four friends are
    // required so that somebody is left without a seat once the list is cut to three.
    auto strongest = Lists::SortedBy(cooperation.CooperateAllFriendDatas,
                                     [](const auto& user) { return -user->StatusModel.SkillValue; });
    ASSERT_GE(strongest.size(), 4u);
    strongest.resize(3);

    // Seated the other way round, and a weaker friend between them.
    cooperation.ChangeOtherUser(CooperationUserSlot::Other1, strongest[2]);
    cooperation.ChangeOtherUser(CooperationUserSlot::Other2, cooperation.CooperateAllFriendDatas.back());
    cooperation.ChangeOtherUser(CooperationUserSlot::Other3, strongest[0]);
    cooperation.SetTopMostUserData();

    // The comparison includes the order, so the strongest must sit first whatever the earlier
    // seating was. The loop then goes over all friends, because the weaker one who lost the seat
    // must lose the mark as well.
    EXPECT_EQ(cooperation.OtherUserCooperationModelList, strongest);
    for (const auto& user : cooperation.CooperateAllFriendDatas) {
        EXPECT_EQ(user->IsEquipped, Lists::Contains(strongest, user)) << user->UserSn;
    }
}

TEST_F(StateTest, UnusualAnswersAreTakenInStride) {
    Start();
    // Mail of a kind that no tab holds is counted, but marks no tab.
    MailViewModel& mail = Resolve<MailViewModel>();
    const int mails = mail.TotalMailCount();
    const auto tabs = Notices().MailBoxNoticeModel().ReadMails;
    // The sender is the system and item 1 is in no table, so the mail belongs to no tab. The total
    // still grows by one, while the marks of the tabs stay as they were copied before.
    mail.AddMails({{.post_sn = 99, .post_type = PostType::SystemReward, .item_index = 1, .item_count = 1}});
    EXPECT_EQ(mail.TotalMailCount(), mails + 1);
    EXPECT_EQ(Notices().MailBoxNoticeModel().ReadMails, tabs);

    // A fish's records asked for again replace those kept.
    FishCollectionViewModel& collection = Resolve<FishCollectionViewModel>();
    const int fish = Fish::Manager.Values().at(0)->Index;
    Succeed(collection.RequestFishRecordData(fish));
    const auto kept = collection.GetFishCollectionRecordGroup(fish);
    Succeed(collection.RequestFishRecordData(fish));
    EXPECT_NE(collection.GetFishCollectionRecordGroup(fish), kept);

    // Only the four places of a match move the rank points.
    for (const int place : {0, 5, -1}) EXPECT_EQ(MatchViewModel::GetRankPointChange(place), 0) << place;
}

class Ticker : public StateTest {
protected:
    /// The first lines handed out after a notice pull. The ticker's own pace may take a line while the answer comes
    /// in, so what it shows counts as well.
    std::vector<SlideNoticeModel> LinesAfterAPull(std::size_t count) {
        // The lines go into a member and not a local, because the subscription is not ended when
        // this method returns and the ticker may still call it during the rest of the test.
        Notices().SlideNoticeSubject.Subscribe(&Notices(),
                                               [&](const SlideNoticeModel& line) { shown.push_back(line); });
        const auto answer = Notices().RequestNoticeData();
        // Empties the list at the moment the answer arrives, before Await returns. Lines that the
        // ticker hands out after that are kept, so the loop below asks only for as many as are
        // still lacking.
        answer.OnSuccess([&] { shown.clear(); });  // what came before the answer
        Await(answer);
        while (shown.size() < count) shown.push_back(Notices().GetSlideNoticeModel());
        // The ticker may have handed out more lines than were asked for, so the result is cut to
        // the count.
        return {shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(count)};
    }

private:
    std::vector<SlideNoticeModel> shown;  // what the view model has handed out since the pull was sent
};

// The notices are pulled every five minutes; the ticker, which the first successful pull started, hands out a line
// every five seconds however many pulls follow.
TEST_F(Ticker, PullsComeEveryFiveMinutesAndTheTickerKeepsItsOwnPace) {
    Start();
    int lines = 0;
    Notices().SlideNoticeSubject.Subscribe(&Notices(), [&](const SlideNoticeModel&) { ++lines; });
    server.TakeRequests();
    // Twenty-nine minutes hold five pulls, the last at 25, and end a minute before the sixth, so a
    // small shift does not change the count. The ticker makes 1740 / 5 = 348 lines in that time,
    // give or take one at the edges; a ticker started anew by each pull would show many more.
    constexpr int Minutes = 29;
    player.Wait(Minutes * 60);
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), Packet::NoticeDataPacket::Id), Minutes / 5);
    EXPECT_NEAR(lines, Minutes * 60 / 5, 1);
}

TEST_F(Ticker, LinesOfKindsTheGameDoesNotKnowAreLeftOutAndTheOthersComeBeforeTheNextTip) {
    Start({"unknown_notices"});
    const std::vector<SlideNoticeModel> shown = LinesAfterAPull(4);

    const auto kinds = Lists::Map(shown, &SlideNoticeModel::NoticeType);
    EXPECT_THAT(kinds, ::testing::ElementsAre(NoticeType::SystemNotice, NoticeType::GearObtain, NoticeType::None,
                                              NoticeType::None));
    // The tips follow their chain through the table.
    const Gametip* tip =
        Gametip::Manager.Find([&](const Gametip* row) { return row->GametipTerm == shown[2].ContentList.at(0); });
    ASSERT_TRUE(tip);
    // The third line is found in the table by its text, and the fourth must be the tip which that
    // row names as its successor. The order of the rows in the table plays no part.
    EXPECT_EQ(shown[3].ContentList.at(0), Gametip::Manager.GetItemByIndex(tip->NextGametipId)->GametipTerm);
}

// The posted notices and the ticker's lines are shown as one list, earliest first; of two that bear the same date the
// posted one goes first, and each list keeps its own order.
TEST_F(Ticker, PostedNoticesAndTickerLinesGoOutTogetherEarliestFirst) {
    Start({"two_notice_lists"});
    const auto texts =
        Lists::Map(LinesAfterAPull(5), [](const SlideNoticeModel& line) { return line.ContentList.at(0); });
    EXPECT_THAT(texts, ::testing::ElementsAre("p0", "t0", "t1", "p2", "t2"));
}

TEST_F(StateTest, TheBellListsItsNoticesAreaByAreaAndTheMenuDotHasAreasOfItsOwn) {
    Start();
    NoticeViewModel& notices = Notices();
    // Every dot off, whatever the account has waiting.
    notices.BroadcastModeNoticeModel() = {};
    notices.EquipmentNoticeModel() = {};
    notices.TrainingNoticeModel() = {};
    notices.SupporterNoticeModel() = {};
    notices.FishCollectionNoticeModel() = {};
    notices.MailBoxNoticeModel() = {};
    notices.UserInfoNoticeModel() = {};
    notices.FriendNoticeModel() = {};
    notices.CooperationNotice() = {};
    notices.MissionNoticeModel() = {};
    notices.ShopNoticeModel() = {};
    notices.MatchNoticeModel() = {};
    notices.CookingNoticeModel() = {};
    notices.HomeEventNoticeModel() = {};
    // The models were overwritten directly, so the bell's count and the menu dot have to be worked
    // out again before they can read as off.
    notices.CheckMissionState();
    EXPECT_EQ(notices.NavigationNoticeCount.Value(), 0);
    EXPECT_FALSE(notices.MenuReactiveProperty.Value());

    // The match's box rings the bell but lights no menu dot; new gear lights the menu but rings no bell.
    notices.SetRewardBoxState(true);
    notices.SetEquipmentNewGearState(2, true);
    EXPECT_TRUE(notices.MenuReactiveProperty.Value());
    EXPECT_EQ(notices.NavigationNoticeCount.Value(), 1);

    notices.HomeEventNoticeModel().IsAvailEpisodeReward = true;
    notices.SetShopTabCategoryNotice(ShopTabCategory::Gear, true);
    notices.SetNewStoryMissionNotice(true);
    notices.SetCompletedMissionNoticeState(MissionCategory::Achievements, true);
    notices.SetCompletedMissionNoticeState(MissionCategory::Daily, true);
    notices.TrainingNoticeModel().AvailTraining = true;
    notices.TrainingNoticeModel().CompleteTraining = true;  // a finished training says so rather than the points
    // Some of the flags above were written straight into their models, which does not rebuild the
    // list, so the count is asked for here. The expected order is that of the areas, not that of
    // the calls: training was set last and comes first. The box from before is still among the
    // seven, and the new gear is not.
    notices.CheckNavigationNoticeAmount();
    using enum AlarmType;
    EXPECT_THAT(notices.AlarmTypes,
                ::testing::ElementsAre(TrainingCompleted, DailyCompleted, AchievementsCompleted, AcceptStory,
                                       ShopFreeGearBox, BattleBoxCompleted, EpisodeReward));
    EXPECT_EQ(notices.NavigationNoticeCount.Value(), 7);
}

TEST_F(StateTest, OnlyALongerCatchRaisesARecordAndEveryEntryOfTheSpeciesShowsIt) {
    Start();
    // The groups are fetched once, and both lambdas read this same list throughout. A new record
    // must therefore show in the entries already handed out, not only in a list fetched later.
    const auto groups = Resolve<FishCollectionViewModel>().GetAllFishCollectionMyRecordGroup();
    const auto listing = [&](int fish) {
        return Lists::Where(groups, [&](const auto& group) { return group->FishRow->Index == fish; });
    };
    const auto shared = Lists::Find(
        groups, [&](const auto& group) { return !group->HasFish() && listing(group->FishRow->Index).size() > 1; });
    ASSERT_TRUE(shared) << "a species that two entries list and that is not caught yet";
    const int fish = shared->FishRow->Index;
    const auto record = [&] { return std::tuple(shared->MyRecord->Length, shared->MyRecord->Weight); };
    FishRecordViewModel& records = Resolve<FishRecordViewModel>();

    records.SetFishMyRecordData({fish, 0.8f, 2});
    const DateTime caught = shared->MyRecord->AchieveDate;
    // A minute passes so that a date written anew would differ from the first one. The next catch
    // only equals the length, and its greater weight must change neither the record nor the date.
    player.AdvanceClock(TimeSpan::FromMinutes(1));
    records.SetFishMyRecordData({fish, 0.8f, 5});
    EXPECT_EQ(record(), std::tuple(0.8f, 2.f)) << "a catch as long as the record";
    EXPECT_EQ(shared->MyRecord->AchieveDate, caught);

    // Length alone decides. At 0.81 against 0.8 the catch takes over the record with its lower
    // weight of 1, so the stored weight is that of the longest fish and not the heaviest ever
    // caught.
    records.SetFishMyRecordData({fish, 0.81f, 1});
    EXPECT_EQ(record(), std::tuple(0.81f, 1.f)) << "longer, though lighter";
    EXPECT_GT(shared->MyRecord->AchieveDate, caught);
    for (const auto& group : listing(fish)) EXPECT_TRUE(group->HasFish());
    records.SetFishMyRecordData({-1, 9, 9});  // a species that this version does not know
}

TEST_F(StateTest, OtherAnglersRecordsLastHalfAnHourFromTheFirstOfTheirBatch) {
    Start();
    FishCollectionViewModel& collection = Resolve<FishCollectionViewModel>();
    const int first = Fish::Manager.Values().at(0)->Index, second = Fish::Manager.Values().at(1)->Index;
    const auto kept = [&] {
        return std::pair(collection.IsContainFishCollectionRecordGroup(first),
                         collection.IsContainFishCollectionRecordGroup(second));
    };
    const auto forgotten = [&](const std::string& what) {
        player.WaitUntil([&] { return kept() == std::pair(false, false); }, what);
    };

    // The first record comes at minute 0 and the second at 20, and at 29 both are kept. At 30 both
    // go, though the second is only ten minutes old, since the batch has a single deadline, set by
    // its first record.
    Succeed(collection.RequestFishRecordData(first));
    player.AdvanceClock(TimeSpan::FromMinutes(20));
    Succeed(collection.RequestFishRecordData(second));
    player.AdvanceClock(TimeSpan::FromMinutes(9));
    player.Wait(1);
    EXPECT_EQ(kept(), std::pair(true, true));
    player.AdvanceClock(TimeSpan::FromMinutes(1));
    forgotten("the batch to be forgotten half an hour after its first record");

    player.AdvanceClock(TimeSpan::FromMinutes(1));
    // This record starts a batch of its own after the other was forgotten. It is still there 29
    // minutes later, which it would not be if it counted from the old batch, and it goes a minute
    // after that.
    Succeed(collection.RequestFishRecordData(second));
    player.AdvanceClock(TimeSpan::FromMinutes(29));
    player.Wait(1);
    EXPECT_EQ(kept(), std::pair(false, true)) << "the next batch counts from its own first record";
    player.AdvanceClock(TimeSpan::FromMinutes(1));
    forgotten("the next batch to be forgotten");
}

TEST(FishUnits, LengthsAndWeightsAreRoundedToTwoDecimalsAndShownInTheChosenUnit) {
    using Units = FishUnitTool::Units;
    // The unit settings are shared by the whole program. The destructor puts them back to their
    // defaults when the test ends, so other tests do not read lengths in feet.
    const struct Restore {
        ~Restore() { FishUnitTool::Settings() = {}; }
    } restore;
    const auto shown = [](Units units, const std::function<std::string()>& text) {
        FishUnitTool::Settings() = units;
        return text();
    };
    const Units lbs{.WeightUnit = WeightUnit::Lbs}, feet{.FishLengthUnit = LengthUnit::Ft};

    // Each text is wrapped in a function because the units must be set before it is made; a string
    // written here directly would use whatever units were set at that moment. In the coloured case
    // 0.5 of 255 is 127.5, which is rounded up to 128, or 80 in hex.
    const std::tuple<Units, std::function<std::string()>, std::string> cases[] = {
        {{}, [] { return FishUnitTool::ToFishLengthString(0.456f); }, "45.6cm"},
        {{}, [] { return FishUnitTool::ToFishLengthString(1.5f, false); }, "150"},
        {{}, [] { return FishUnitTool::ToWeightString(2); }, "2kg"},
        {{}, [] { return FishUnitTool::ToWeightString(0); }, "0kg"},
        {{}, [] { return FishUnitTool::ToWeightString(0.125f); }, "0.12kg"},  // a half goes to the even neighbour
        {lbs, [] { return FishUnitTool::ToWeightString(1); }, "2.2lbs"},
        {feet, [] { return FishUnitTool::ToFishLengthString(1); }, "3.28ft"},
        {{}, [] { return FishUnitTool::ToDistanceString(12.34f); }, "12.3m"},
        {{}, [] { return FishUnitTool::ToDistanceString(0.25f); }, "0.3m"},  // and here away from zero
        {{}, [] { return FishUnitTool::ToWeightString(2, Color{1, 0, 0.5f, 1}); }, "2<Color=#FF0080FF>kg</Color>"},
    };
    for (const auto& [units, text, expected] : cases) EXPECT_EQ(shown(units, text), expected);
    for (const auto [unit, factor] : {std::pair(LengthUnit::Ft, 3.28f), {LengthUnit::Yd, 1.09f}, {LengthUnit::M, 1.f}})
        EXPECT_EQ(FishUnitTool::LengthUnitConverter(1, unit), factor) << EnumName(unit);
    EXPECT_THROW(FishUnitTool::LengthUnitConverter(1, static_cast<LengthUnit>(9)), std::out_of_range);
}

TEST_F(StateTest, AnEpisodeBonusDotReturnsEachGameDayAndItsTimeLeftIsToldInTheLargestUnit) {
    constexpr HomeEventType Bonus = HomeEventType::EpisodeReward;
    Start({"event,EpisodeReward,1"});
    EventViewModel& events = Resolve<EventViewModel>();
    const auto dot = [] { return Notices().HomeEventNoticeModel().IsAvailEpisodeReward; };
    ASSERT_TRUE(events.IsAvailEvent(Bonus));
    EXPECT_TRUE(dot());
    // Switches the dot off for the current game day. After 15 hours and 50 minutes it must still
    // be off, and eleven minutes more lead past four in the morning, where it returns without
    // being asked for.
    Notices().SetEpisodeRewardEventNotice(false);
    player.AdvanceClock(TimeSpan::FromHours(15) + TimeSpan::FromMinutes(50));
    player.Wait(2);
    EXPECT_FALSE(dot());
    player.AdvanceClock(TimeSpan::FromMinutes(11));
    player.WaitUntil(dot, "the dot of the new game day");

    // Half a minute either way of a whole day, and just under an hour.
    const TimeSpan halfAMinute = TimeSpan::FromSeconds(30);
    // Leaves exactly one day and 30 seconds, which reads as 1d 0h. A minute later 23 hours, 59
    // minutes and 30 seconds are left and only the hours are told. After 23 hours more, 59 minutes
    // and 30 seconds remain, which read as 59 min and turn red.
    player.AdvanceClock(events.GetRemainTime(Bonus) - TimeSpan::FromDays(1) - halfAMinute);
    EXPECT_EQ(events.GetRemainTimeString(Bonus), "Event ends in 1d 0h");
    player.AdvanceClock(halfAMinute + halfAMinute);
    EXPECT_EQ(events.GetRemainTimeString(Bonus), "Event ends in 23h");
    player.AdvanceClock(TimeSpan::FromHours(23));
    EXPECT_EQ(events.GetRemainTimeString(Bonus), "<color=ff3300>Event ends in 59 min</color>");
}

/// The game's tables are read again by the next test, after this one's game has gone.
class TablesReadAgainAfter {
protected:
    ~TablesReadAgainAfter() { TsvTableData::Unload(); }
};

// The order of the bases matters. They are destroyed from last to first, so StateTest takes the
// game down before TablesReadAgainAfter unloads the tables. The other way round, the tables would
// be gone while the game still stood.
class EventRows : protected TablesReadAgainAfter, public StateTest {};

TEST_F(EventRows, AnEventListWithAKindThatCannotBeBoundTakesOverNothing) {
    Start({"event,CookingExpBonus,1", "event,GoldDoubleBonus,1"});
    EventViewModel& events = Resolve<EventViewModel>();
    const auto running = [&] {
        return Lists::Map(events.HomeEventModels().Values(),
                          [](const EventModelPtr& event) { return event->EventType; });
    };
    const auto before = running();
    ASSERT_THAT(before, testing::IsSupersetOf({HomeEventType::CookingExpBonus, HomeEventType::GoldDoubleBonus}));

    // A second row of the gold bonus, which the event list then cannot be bound to.
    const std::optional<std::string> shipped = Files::TryRead(Content::Root() / "tables" / "EventList.txt");
    ASSERT_TRUE(shipped);
    std::istringstream text(*shipped);
    std::string row;
    while (std::getline(text, row) && !row.starts_with("11\t")) continue;
    ASSERT_THAT(row, testing::HasSubstr("GoldDoubleBonus"));
    // Loads one more row on top of the table, without clearing it. The first two characters, the
    // index 11, are exchanged for 99 and the rest stays, so the gold bonus is now found under two
    // indexes. The first line only fills the header's place.
    EventList::Manager.Load("MasterData", "header\n99" + row.substr(2));

    player.ExpectError("Table EventList has 2 matching rows");
    const auto refused = events.RequestEventList();
    Await(refused);
    // The cooking bonus could still be bound, but the list is taken over as a whole or not at all.
    // What ran before the refused answer must still be running.
    EXPECT_EQ(running(), before);
    EXPECT_TRUE(events.IsAvailEvent(HomeEventType::CookingExpBonus));
}

TEST_F(StateTest, MailFindsItsTabBySenderFirstAndThenByItsItem) {
    using enum PostType;
    constexpr int Gold = 10100002, Gear = 10500211, Boost = 10600101, Herb = 10700001, Unknown = 1;
    Start();
    // A cooperation or friendship mail goes to Community whatever it holds, even an item no table
    // knows. For the others the item decides: gold goes to Currency, while gear, boosts and herbs
    // go to Etc. An unknown item ends in Etc if the season pass sent it, and in no tab if the
    // system did.
    const std::tuple<int, PostType, MailCategory> cases[] = {
        {Gold, SystemReward, MailCategory::Currency},
        {Gear, SystemReward, MailCategory::Etc},
        {Boost, Shop, MailCategory::Etc},
        {Herb, EventReward, MailCategory::Etc},
        {Gold, CooperateRewardMvp, MailCategory::Community},
        {Unknown, FriendshipBox, MailCategory::Community},
        {Gold, MissionReward, MailCategory::Currency},
        {Gold, SeasonPassReward, MailCategory::Currency},
        {Unknown, SeasonPassReward, MailCategory::Etc},
        {Unknown, SystemReward, MailCategory::None},
    };
    for (const auto& [item, sender, tab] : cases)
        EXPECT_EQ(MailViewModel::GetMailTapType(item, sender), tab) << item << " " << EnumName(sender);
}

TEST_F(StateTest, AHomeEventDotThePlayerUsedReturnsOnlyWithTheNextGameDay) {
    Start();
    // Each look also checks that the number on the bell equals the length of the alarm list, so
    // the two cannot drift apart unnoticed between the steps.
    const auto shown = [] {
        const NoticeViewModel& notices = Notices();
        EXPECT_EQ(notices.NavigationNoticeCount.Value(), std::ssize(notices.AlarmTypes));
        return Lists::Contains(notices.AlarmTypes, AlarmType::CookingExpBonus);
    };
    Notices().ActiveCookingExpEventNotice();
    EXPECT_TRUE(shown());
    Notices().SetCookingExpEventNotice(false);  // a meal at noon
    EXPECT_FALSE(shown());

    // The dismissal is kept, and the game day only turns at four in the morning.
    player.Restart();
    // Asking for the dot again is not enough while the day's dismissal holds, and the restart
    // shows that it does not live in memory alone. From noon, 15 hours and 59 minutes lead to
    // 3:59, still the same game day, and two minutes more to 4:01.
    Notices().SetCookingExpEventNotice(true);
    EXPECT_FALSE(shown());
    player.AdvanceClock(TimeSpan::FromHours(15) + TimeSpan::FromMinutes(59));
    Notices().SetCookingExpEventNotice(true);
    EXPECT_FALSE(shown());
    player.AdvanceClock(TimeSpan::FromMinutes(2));
    Notices().SetCookingExpEventNotice(true);
    EXPECT_TRUE(shown());
}

TEST_F(StateTest, RankPointsGiveTheirTierAndPlacesTheirBand) {
    Start();
    // Both ends of a tier's range belong to it. Points below the first tier count as the lowest,
    // and points above the last one as the highest, so no number is left without a tier.
    for (const Rank* tier : Rank::Manager) {
        EXPECT_EQ(RankingUtil::GetRankByRankPoint(tier->Min), tier->RankType) << tier->Min;
        EXPECT_EQ(RankingUtil::GetRankByRankPoint(tier->Max), tier->RankType) << tier->Max;
    }
    EXPECT_EQ(RankingUtil::GetRankByRankPoint(-5), Rank::Manager.Values().front()->RankType);
    EXPECT_EQ(RankingUtil::GetRankByRankPoint(Rank::Manager.Values().back()->Max + 1),
              Rank::Manager.Values().back()->RankType);

    // Place 1 is a band of its own, then come 2 to 10, 11 to 50, 51 to 100, and the rest from 101
    // on. Both ends of the middle bands are tried. Place 0 means unranked and falls into the last
    // band, while a negative place throws.
    for (const auto [place, band] :
         {std::pair(1, 0), {2, 1}, {10, 1}, {11, 2}, {50, 2}, {51, 3}, {100, 3}, {101, 4}, {1'000'000, 4}, {0, 4}}) {
        EXPECT_EQ(RankingUtil::RankBoundaryIndex(place), band) << place;
    }
    EXPECT_THROW(RankingUtil::RankBoundaryIndex(-1), std::out_of_range);
    EXPECT_EQ(RankingUtil::GetRankBoundaryString(0), "-");
    EXPECT_EQ(RankingUtil::GetRankBoundaryString(11), LocalizeHelper::FromUI("SUI000260"));

    // A place is a phrase of the language, with the number dressed inside it; the unranked have a dash in its seat.
    EXPECT_EQ(RankingUtil::PlaceString(28), "No. 28");
    EXPECT_EQ(RankingUtil::PlaceString(3, "35"), "No. <size=35>3</size>");
    EXPECT_EQ(RankingUtil::PlaceString(0, "35", "#437ee2"), "No. <color=#437ee2><size=35>-</size></color>");
    // Here -1 is shown with a dash like 0, although RankBoundaryIndex refuses it with an
    // exception.
    EXPECT_EQ(RankingUtil::PlaceString(-1), "No. -");
}

TEST_F(StateTest, APlaceMovesTheShownPointsNeverBelowZeroAndTheTierByThePlainSum) {
    Start();
    MatchViewModel& match = Resolve<MatchViewModel>();
    const RankType lowest = Rank::Manager.Values().at(0)->RankType, second = Rank::Manager.Values().at(1)->RankType;
    // The cases are counted from the first point of the second tier, so they keep their meaning if
    // the table's numbers change.
    const int edge = Rank::Manager.Values().at(1)->Min;
    struct Case {
        int points, place, topmost, shown;
        RankType before, after;
        bool isChanged, isFirstReach;
    };
    // First place brings 5 points, second 3, third 1, and fourth costs 2. From edge - 3 a second
    // place lands exactly on the edge and changes the tier, and from edge - 4 it stays one short.
    // One point and a fourth place make -1, which is shown as 0. Entering the second tier is a
    // first reach only while the topmost value is still 1.
    const Case cases[] = {
        {edge - 1, 1, 1, edge + 4, lowest, second, true, true},
        {edge - 1, 1, 2, edge + 4, lowest, second, true, false},
        {edge - 3, 2, 1, edge, lowest, second, true, true},
        {edge - 4, 2, 1, edge - 1, lowest, lowest, false, false},
        {edge, 4, 2, edge - 2, second, lowest, true, false},
        {edge + 1, 4, 2, edge - 1, second, lowest, true, false},
        {edge + 2, 4, 2, edge, second, second, false, false},
        {1, 4, 1, 0, lowest, lowest, false, false},
        {0, 3, 1, 1, lowest, lowest, false, false},
        {10, 0, 1, 10, lowest, lowest, false, false},
    };
    for (const Case& expected : cases) {
        match.SetUserCompetitionData(expected.points, 7, 3, 4, expected.topmost);
        const RankPointOutcome outcome = match.GetRankPointOutcome(expected.place);
        const auto where = Format("{0} points, place {1}", expected.points, expected.place);
        // The change is the plain value for the place, even where the shown points stop at zero:
        // with one point, a fourth place still reports -2.
        EXPECT_EQ(outcome.Change, MatchViewModel::GetRankPointChange(expected.place)) << where;
        EXPECT_EQ(outcome.ShownRankPoint, expected.shown) << where;
        EXPECT_EQ(outcome.Before, expected.before) << where;
        EXPECT_EQ(outcome.After, expected.after) << where;
        EXPECT_EQ(outcome.IsTierChanged, expected.isChanged) << where;
        EXPECT_EQ(outcome.IsFirstReach, expected.isFirstReach) << where;
    }

    // The own record: a rate of the plays won, which without plays is none.
    EXPECT_FLOAT_EQ(match.MyUserMatchModel->WinRate, 0.75f);
    match.SetUserCompetitionData(20, 0, 0, 0, 1);
    EXPECT_EQ(match.MyUserMatchModel->WinRate, 0);
    EXPECT_EQ(match.MyUserMatchModel->RankType, lowest);
}

TEST_F(StateTest, TheMatchGateAsksForTheSeasonFirstThenTheStageThenTheFirstEpisode) {
    using enum EnterMatchPageState;
    Start({"clear_rounds,4"});
    MatchViewModel& match = Resolve<MatchViewModel>();
    match.StageIndex = BattleStage::Manager.Values().at(0)->Index;
    // The clock stands still so that the season's end can be met exactly.
    const DateTime now = DateTime::UtcNow();
    WallClock::SetSource([now] { return now; });

    match.EndSeasonDate = NetworkService::Now();
    EXPECT_FALSE(match.IsCalculateMatchResult()) << "the season's last instant still belongs to it";
    EXPECT_EQ(match.CheckEnterableState(), NotEnoughClearance);
    // The account lacks the clearance as well, so getting the stage's answer here shows that the
    // stage is asked for before the episode.
    match.StageIndex = 0;
    EXPECT_EQ(match.CheckEnterableState(), ZeroStageIndex);

    // Past the end the ranking is calculated for eight hours, and that closes the lobby whatever else holds.
    for (const auto [hoursAgo, isCalculating, isCalculated] :
         {std::tuple(0.001, true, false), {8.0, true, false}, {8.001, true, true}}) {
        // The calculation begins right after the end; 0.001 hours are 3.6 seconds. At exactly
        // eight hours it is not over yet, and just beyond it is. The gate still answers
        // OnCalculate then, and does so although the stage is 0 and the clearance is missing.
        match.EndSeasonDate = NetworkService::Now().AddHours(-hoursAgo);
        EXPECT_EQ(match.IsCalculateMatchResult(), isCalculating) << hoursAgo;
        EXPECT_EQ(match.IsEndCalculateState(), isCalculated) << hoursAgo;
        EXPECT_EQ(match.CheckEnterableState(), OnCalculate) << hoursAgo;
    }
    // Gives the clock back its own source before the restart, so that the next session runs on
    // moving time.
    WallClock::SetSource({});

    server.Prepare({"clear_rounds,5"});
    player.Restart();
    EXPECT_EQ(Resolve<MatchViewModel>().CheckEnterableState(), Avail);
}

TEST_F(StateTest, AStageAnswerNamingAStageOrFishTheTablesLackChangesNothing) {
    Start();
    MatchViewModel& match = Resolve<MatchViewModel>();
    const auto good = Succeed(match.RequestBattleStageData(false));
    ASSERT_NE(good.bs_index, 0);
    const BattleStage* stage = match.StageInfo;
    ASSERT_NE(stage, nullptr);
    const int fish = match.TargetFishIndex;
    const int tickets = Me().GetCurrencyAmount(CurrencyType::BattleEnergy);

    struct Case {
        int stage, fish;
    };
    // Each answer is wrong in one number only, the stage or the fish, so each of the two lookups
    // is shown to refuse by itself.
    for (const auto [badStage, badFish] : {Case{-1, fish},
                                           {good.bs_index + 1000000, fish},
                                           {good.bs_index, 0},
                                           {good.bs_index, -1},
                                           {good.bs_index, fish + 1000000}}) {
        auto bad = good;
        bad.bs_index = badStage;
        bad.target_fish_index = badFish;
        // The tickets differ from those held, so an answer that was applied in part before the
        // throw would show. ApplyStageData has to find both rows before it writes the stage, the
        // fish or the purse.
        bad.remain_cola = tickets + 1;
        const auto where = Format("stage {0}, fish {1}", badStage, badFish);
        EXPECT_THROW(match.ApplyStageData(bad, false), std::out_of_range) << where;
        EXPECT_EQ(std::tuple(match.StageIndex, match.StageInfo, match.TargetFishIndex),
                  std::tuple(good.bs_index, stage, fish))
            << where;
        EXPECT_EQ(Me().GetCurrencyAmount(CurrencyType::BattleEnergy), tickets) << where;
    }

    // Another fish of the tables is taken in whole.
    const Fish* other = Fish::Manager.Find([&](const Fish* row) { return row->Index != fish; });
    ASSERT_NE(other, nullptr);
    auto next = good;
    next.target_fish_index = other->Index;
    next.remain_cola = tickets + 1;
    match.ApplyStageData(next, false);
    EXPECT_EQ(std::tuple(match.StageIndex, match.StageInfo, match.TargetFishIndex),
              std::tuple(good.bs_index, stage, other->Index));
    EXPECT_EQ(Me().GetCurrencyAmount(CurrencyType::BattleEnergy), tickets + 1);
}

TEST_F(StateTest, TheLobbyNoticesANewTargetFishAndKnowsOnlyTheOpponentsTheSessionNames) {
    Start({"currency,BattleEnergy,0", "currency,WhitePearl,1000", "currency,FriendshipPoint,1000"});
    MatchViewModel& match = Resolve<MatchViewModel>();
    // A reference to the live flag, so the later checks see what a stage answer writes there. It
    // belongs to this session's notices and is not used after the restart below.
    bool& isNewFish = Notices().MatchNoticeModel().IsNewFish;

    // A stage answer raises the notice only when its target fish is not the one already known.
    const int fish = match.TargetFishIndex;
    ASSERT_NE(fish, 0);
    isNewFish = false;
    Succeed(match.RequestBattleStageData(false));
    EXPECT_FALSE(isNewFish);
    // Pretends that another fish was the known one. The server still names the same fish, so the
    // answer now counts as a new target, raises the notice and puts the right index back.
    match.TargetFishIndex = fish + 1;
    Succeed(match.RequestBattleStageData(false));
    EXPECT_TRUE(isNewFish);
    EXPECT_EQ(match.TargetFishIndex, fish);

    // The session's word about players: the own profile is no opponent, and news of a stranger changes nothing.
    match.RemoveOtherUserData();
    match.SetOtherUserCompetitionData({.userSn = Me().UserSerialNumber, .nickName = "Me"});
    MatchUserData bob{.userSn = 77, .nickName = "Bob", .rankPoint = Rank::Manager.Values().at(1)->Min};
    bob.isConnected = true;
    match.SetOtherUserCompetitionData(bob);
    ASSERT_EQ(match.OtherUserCompetitionModelList.size(), 1u);
    // Refers to the entry in the list, so the messages about player 77 must change this very
    // model. The two flags are independent: news of 78 touches neither, and after the disconnect
    // the opponent still counts as loaded.
    const UserMatchModel& opponent = *match.OtherUserCompetitionModelList[0];
    EXPECT_EQ(opponent.Name, "Bob");
    EXPECT_EQ(opponent.RankType, Rank::Manager.Values().at(1)->RankType);
    match.SetUserInGameLoaded(78);
    match.SetUserDisconnect(78);
    EXPECT_EQ(std::pair(opponent.IsGameLoaded, opponent.IsServerConnected), std::pair(false, true));
    match.SetUserInGameLoaded(77);
    EXPECT_EQ(std::pair(opponent.IsGameLoaded, opponent.IsServerConnected), std::pair(true, true));
    match.SetUserDisconnect(77);
    EXPECT_EQ(std::pair(opponent.IsGameLoaded, opponent.IsServerConnected), std::pair(true, false));

    // A stack of tickets bought with pearls does not count against the friendship-point purchases of the day.
    const int bought = match.TicketBuyCountForFp;
    Succeed(match.RequestBuyCola(true));
    EXPECT_EQ(match.TicketBuyCountForFp, bought);
    EXPECT_EQ(Me().BattleEnergy().Value(), Constants::BATTLE_ENERGY_COUNT_MAX);
    EXPECT_EQ(Me().Pearl().Value(), 1000 - Constants::BATTLE_ENERGY_PRICE_AMOUNT_01);
    // Takes the tickets away again, so that the second purchase starts from none like the first.
    // The restart brings this into the game and also shows that the day's count is remembered,
    // since it goes on from the number read before.
    server.Prepare({"currency,BattleEnergy,0"});
    player.Restart();
    MatchViewModel& again = Resolve<MatchViewModel>();
    Succeed(again.RequestBuyCola(false));
    EXPECT_EQ(again.TicketBuyCountForFp, bought + 1);
    EXPECT_EQ(Me().FriendshipPoint().Value(), 1000 - Constants::BATTLE_ENERGY_PRICE_AMOUNT_02);
}

TEST_F(StateTest, GuestsFromASaveFileAreKnownDistinctAndAtMostFour) {
    using enum SupporterType;
    Start();
    // As written by hand or by another version of the game: a captain never sits at the table.
    BaseFrame::FileHelper::Save("inviteSupporter.json", Bundle::InviteSupporterBundle{
                                                            .InviteSupporterList = {"Mc2", "Nobody", "Captain1", "Mc2",
                                                                                    "Pro1", "Pro2", "Pro3", "Pro4"}});
    player.Restart();
    // Of the eight names, Nobody is no known guest, the captain may not sit, and the second Mc2 is
    // a repeat. That leaves five, and Pro4 falls away because the table has four seats. The file's
    // order is kept.
    EXPECT_THAT(Resolve<CookingViewModel>().GetInvitedSupporterList(), ::testing::ElementsAre(Mc2, Pro1, Pro2, Pro3));
}

TEST_F(StateTest, AFreeAndABoughtPartOfThePreviewAreWornFromThenOn) {
    using enum AvatarPartsType;
    Start({"currency,Gold,900000", "currency,WhitePearl,9000"});
    const auto avatars = [] { return &Resolve<AvatarViewModel>(); };
    const auto worn = [&](AvatarPartsType slot) { return avatars()->MyAvatar.PartsDict.at(slot).Index; };
    // Looks for a part of the slot that is free or paid as asked and is not already worn, since
    // choosing the worn one would change nothing. It goes into the preview only; what the player
    // wears changes with the request further down.
    const auto tryOn = [&](AvatarPartsType slot, bool isPaid) {
        const auto part = Lists::Find(avatars()->GetAvatarByType(slot), [&](const AvatarPartsModelPtr& offered) {
            return offered->IsPaid() == isPaid && offered->Index != worn(slot);
        });
        return avatars()->ChangePreviewPart(slot, part)->Index;
    };
    // The preview has to start from the parts now worn. The changed parts are then just the two
    // tried on, and nothing from an earlier preview is sent along.
    avatars()->SetPreviewPartsFromMyAvatarParts();
    const std::pair chosen(tryOn(Hair, false), tryOn(Costume, true));

    // Only the paid part is bought. The free one goes straight into the change, which sends both.
    Succeed(avatars()->RequestBuyAvatar({chosen.second}));
    Succeed(avatars()->RequestChangeAvatar(avatars()->GetChangedPartsInPreview()));
    EXPECT_EQ(std::pair(worn(Hair), worn(Costume)), chosen);

    // Read after the purchase, so the comparison in the new session shows that the price was
    // stored with the account and that wearing the parts again costs nothing more.
    const std::pair purse(Me().Gold().Value(), Me().Pearl().Value());
    player.Restart();
    EXPECT_EQ(std::pair(worn(Hair), worn(Costume)), chosen);
    EXPECT_EQ(std::pair(Me().Gold().Value(), Me().Pearl().Value()), purse);
}

}  // namespace
}  // namespace Testing
