/*
 * Fills a new world with computer-played accounts and gives a new player some first contacts among
 * them. Assemble creates one account for each Role, and once they exist lets them write in each
 * other's guest books. A position ties it together: the same number picks the Role, the account in
 * Members and the greeting. The cast must therefore be created before other accounts, in the order
 * of Roles.
 */
#include "server/rules/Cast.h"

#include "MasterData/FishTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/SupporterTables.h"
#include "server/rules/Avatars.h"
#include "server/rules/Campaign.h"
#include "server/rules/Catches.h"
#include "server/rules/Chance.h"
#include "server/rules/Fishing.h"
#include "server/rules/Friends.h"
#include "server/rules/GuestBooks.h"
#include "server/rules/Inventory.h"
#include "server/rules/Levels.h"
#include "server/rules/Profiles.h"
#include "server/rules/Supporters.h"

namespace Lurewick::Server {
namespace {

namespace Random = Engine::Random;

// The nickname and country go into the profile. The greeting is what the account writes in a guest
// book.
struct Role {
    const char* nickname;
    const char* country;
    const char* greeting;
};

// clang-format off
constexpr Role Roles[] = {
    {"Bobber", "us", "Welcome aboard! The bream are biting off the harbour."},
    {"물때박사", "kr", "반가워요! 오늘 물때가 아주 좋네요."},
    {"Minnow", "us", "Tight lines, neighbour!"},
    {"しおかぜ", "jp", "はじめまして！今度いっしょに釣りましょう。"},
    {"Driftwood", "us", "Ease off when the line sings. Trust me."},
    {"小浪花", "tw", "你好！祝你今天滿載而歸。"},
    {"ReelDeal", "us", "Saw your catch on the broadcast. Nicely played!"},
    {"갯바위", "kr", "손맛 보러 왔다 갑니다~"},
    {"Kelpie", "us", "Save a few for the rest of us!"},
    {"あさまずめ", "jp", "朝いちばんがねらい目ですよ。"},
    {"OldSalt", "us", "Forty years at sea and I still lose the big ones."},
    {"海風阿明", "tw", "下次一起出海吧！"},
    {"Tidewalker", "us", "Dropped by to say hello."},
    {"월척소녀", "kr", "오늘도 월척하세요!"},
    {"Gullwing", "us", "Follow the gulls. They always know."},
    {"うきうき", "jp", "大物、期待してます！"},
    {"Barnacle", "us", "I'm sticking around."},
    {"釣魚貓", "tw", "喵，有魚分我一條嗎？"},
    {"Slackwater", "us", "Slow and steady lands the fish."},
    {"새벽출조", "kr", "새벽 바다에서 만나요."},
    {"Sinker", "us", "Hook, line and me."},
    {"なぎさ丸", "jp", "いい風が吹いてますね。"},
    {"Spindrift", "us", "See you in the next match!"},
    {"大物獵人", "tw", "排行榜上見！"},
    {"Leadline", "us", "Deep water, big fish."},
    {"은빛비늘", "kr", "대회에서 한 수 부탁드려요."},
    {"Northstar", "us", "The fjord is worth the cold."},
    {"くろしお", "jp", "決勝で会いましょう。"},
    {"Squall", "us", "Rough weather makes good anglers."},
    {"老船長", "tw", "耐心是最好的魚餌。"},
    {"Moonpull", "us", "Spring tide tonight. Don't miss it."},
    {"먼바다", "kr", "큰 놈은 멀리 있습니다."},
};
// clang-format on
constexpr int RoleCount = std::size(Roles);
constexpr int FirstFriends = 3;
// These come from the members right after the first friends, so nobody both is a friend and asks
// to be one.
constexpr int FirstRequests = 2;
constexpr int FirstGreetings = 2;

/// A rod of each type, of the grade that suits the level.
void Outfit(Player member, int level) {
    // The division drops the remainder: levels below 8 get grade 1, levels 8 to 15 grade 2, and
    // level 17 grade 3.
    constexpr int LevelsPerGrade = 8;
    for (const FishType type : {FishType::Special, FishType::Large, FishType::Small, FishType::Medium}) {
        const auto rods = Gear::Manager.FindAll([&](const Gear* row) {
            return row->Type == type && row->Category == ItemCategory::General &&
                   row->Grade == 1 + level / LevelsPerGrade;
        });
        if (rods.empty()) continue;
        const int64_t serial = Inventory::Add(member, Random::Pick(rods)->Index).gear_sn;
        // The first rod is put on at once, so a member who got a rod has one equipped. A later rod
        // replaces it half of the time, which varies the type in use.
        if (!Inventory::Equipped(member) || Chance::Hits(Chance::Certain / 2.0f)) Inventory::Equip(member, serial);
    }
}

void HireCrew(Player member, int level) {
    constexpr int LevelsPerPro = 10;
    // Levels below 10 fill one slot, 10 to 19 two, and higher ones three.
    for (int slot = 1; slot <= std::min(1 + level / LevelsPerPro, 3); ++slot) {
        const auto candidates = Supporter::Manager.FindAll([&](const Supporter* row) {
            if (row->Lv != 1) return false;
            if (slot == 1) return row->Category == SupporterCategory::Mc;
            // Leaving out the types already owned keeps slots 2 and 3 from getting the same
            // supporter.
            return row->Category == SupporterCategory::Pro && !Supporters::Owns(member, row->Type);
        });
        if (candidates.empty()) continue;
        const SupporterType type = Random::Pick(candidates)->Type;
        // Unlocked before seated, and before the next slot looks for candidates by what is owned.
        Supporters::Unlock(member, type);
        Supporters::Seat(member, type, slot);
    }
}

/// Their records can be beaten with a good cast and some luck.
void FishForYears(Player member, int level) {
    constexpr float CaughtRate = 3500;
    constexpr int DaysBack = 90;
    for (const Fish* fish : Fish::Manager) {
        if (fish->TrashFishGroupId > 0 || !Chance::Hits(CaughtRate)) continue;
        // The upper end grows with the level: at level 25 the scale lies between 0.85 and 1.2.
        const float scale = Random::Range(0.85f, 1.1f + static_cast<float>(level) / 250);
        // The catches are dated 1 to 90 days ago, so none is from the present moment.
        Catches::Keep(member, Fishing::Sized(fish->Index, scale), member.Now().AddDays(-Chance::Between(1, DaysBack)));
    }
}

void Create(Player member, int position) {
    // Levels rise along the list, from 3 for the first role to 34 for the last. The cap is the
    // number of Account rows, which counts on levels numbered from 1 without gaps.
    const int level = std::min(3 + position, Account::Manager.Count());
    Profiles::Create(member);
    Profiles::Rename(member, Roles[position].nickname);
    auto& profile = member.Get<Profile>();
    profile.is_cast = true;
    profile.country = Roles[position].country;
    profile.tutorial_step = 2;

    // The level is given through the experience accrued for it, as read from the table.
    Levels::SetExp(member, Found(RowWith(&Account::Level, level))->AccrueExp);
    for (const TrainingType stat : Engine::EnumValues<TrainingType>())
        Levels::SetStat(member, stat, Chance::Between(1, level / 2));
    // At level 3 this clears 2 rounds, at level 30 it clears 20.
    Campaign::ClearRounds(member, level * 2 / 3);
    Outfit(member, level);
    HireCrew(member, level);
    Avatars::Improvise(member);
    FishForYears(member, level);
}

void Greet(Player owner, int position) {
    // The member at this position is the writer and `owner` has the book. Members needs the whole
    // cast, so this cannot run while accounts are still being created.
    GuestBooks::Write(Cast::Members(owner.GetWorld()).at(position), owner, Roles[position].greeting);
}

}  // namespace

void Cast::Assemble(World& world) {
    // A world that has accounts is left alone, so calling this again adds nothing.
    if (!world.Players().empty()) return;
    for (int position = 0; position < RoleCount; ++position) Create(world.AddPlayer(), position);
    for (int position = 0; const Player member : Members(world)) {
        // The positions wrap around: the book at position 30 gets entries from 1, 5 and 10. The
        // offsets are smaller than the cast, so nobody writes to themselves.
        for (const int further : {3, 7, 12}) Greet(member, (position + further) % RoleCount);
        ++position;
    }
}

// They are a world's first accounts.
std::vector<Player> Cast::Members(World& world) {
    std::vector<Player> members;
    // Players lists the oldest first, so these positions match those in Roles. `at` throws in a
    // world with fewer accounts than roles.
    for (int position = 0; position < RoleCount; ++position) members.emplace_back(world, world.Players().at(position));
    return members;
}

void Cast::Welcome(Player player) {
    const std::vector<Player> members = Members(player.GetWorld());
    // Members 0 to 2 become friends, 3 and 4 send requests, and 0 and 1 leave greetings.
    for (int position = 0; position < FirstFriends; ++position) Friends::Join(player, members[position]);
    for (int position = 0; position < FirstRequests; ++position) Friends::Ask(members[FirstFriends + position], player);
    for (int position = 0; position < FirstGreetings; ++position) Greet(player, position);
}

COMMAND(guest_book_entries) {
    // At most 200 entries, with the writers in turn: 40 entries go through the 32 roles and then
    // the first 8 again.
    for (int entry = 0; entry < std::min(args.Int(0), 200); ++entry) Greet(player, entry % RoleCount);
}

}  // namespace Lurewick::Server
