/*
 * Keeps who a player is, and gathers what the game shows of them. A nickname lives in two places,
 * the profile and the world's name index, and Rename is what keeps the two in step. The tutorial
 * step decides more than progress: reaching the fight hands out the first gear and makes the
 * player visible to others. The rules for user data and user info only collect answers from the
 * profile and the other features.
 */
#include "server/rules/Profiles.h"

#include "MasterData/EpisodeTables.h"
#include "MasterData/FishTables.h"
#include "engine/core/Text.h"
#include "net/packet/records/AccountPackets.h"
#include "server/frame/Store.h"
#include "server/rules/Avatars.h"
#include "server/rules/Campaign.h"
#include "server/rules/Cast.h"
#include "server/rules/Friends.h"
#include "server/rules/GuestBooks.h"
#include "server/rules/Inventory.h"
#include "server/rules/Levels.h"
#include "server/rules/Mailbox.h"
#include "server/rules/Matches.h"
#include "server/rules/Supporters.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

// The section of the world's name index that holds nicknames, in lower case, with the owner's
// serial as the value.
constexpr std::string_view NicknameName = "nickname";
// Both lengths count UTF-16 units, so a character outside the basic plane, such as most emoji,
// counts as two.
constexpr int ShortestNickname = 2;
constexpr int LongestNickname = 10;
constexpr int DaysOfLongAbsence = 14;
// From this step on a player has gear and can be seen by others.
constexpr int FightTutorial = 1;
constexpr int LastTutorial = 2;
constexpr std::array TutorialGear{10500111, 10500121, 10500131, 10500141};

/// No blanks, no control characters, and nothing that a text would read as markup or as a placeholder.
bool IsFitForName(char32_t character) {
    // The range from 0x7F to 0xA0 takes in delete, the second block of control characters and the
    // no-break space. U+3000 is the wide blank of East Asian text.
    return character > U' ' && !(character >= 0x7F && character <= 0xA0) && character != U'\u3000' &&
           std::u32string_view(U"<>{}").find(character) == std::u32string_view::npos;
}

/// The piece that suits the first round's goal fish is equipped.
void GiveTutorialGear(Player player) {
    const FishType wanted = Fish::Manager.GetItemByIndex(EpisodeRound::Manager.Values().at(0)->GoalFishIndex)->Type;
    for (const int index : TutorialGear) {
        const RewardGearData gear = Inventory::Add(player, index);
        // The first piece goes on because nothing is equipped yet, and a piece of the wanted type
        // then replaces it. So the player has gear on even if no piece suits the fish.
        if (gear.gear_type == wanted || !Inventory::Equipped(player)) Inventory::Equip(player, gear.gear_sn);
    }
}

void ReachTutorialStep(Player player, int step) {
    Require(step >= 0 && step <= LastTutorial);
    int& reached = player.Get<Profile>().tutorial_step;
    // The gifts hang on crossing the fight step, not on landing on it: a jump from 0 to 2 gives
    // them, and a move from 1 to 2 does not. This test has to come before the step is stored.
    if (reached < FightTutorial && step >= FightTutorial) {
        GiveTutorialGear(player);
        Cast::Welcome(player);
    }
    // A lower step that is reported again does not set the player back, and so cannot bring the
    // gifts a second time.
    reached = std::max(reached, step);
}

}  // namespace

void Profiles::Create(Player player) {
    auto& profile = player.Get<Profile>();
    profile.created = profile.last_login = player.Now();
    std::string nickname;
    // Starts from the last four digits of the serial and counts up until a name is free: serial
    // 20042 tries Angler42, then Angler43. The test for an empty name gets the loop through its
    // first round.
    for (int64_t number = player.Serial() % 10'000; nickname.empty() || FindByNickname(player.GetWorld(), nickname);)
        nickname = "Angler" + std::to_string(number++);
    Rename(player, nickname);
    // Raised last, so that whoever handles the moment finds an account that already has its name
    // and dates.
    Rules::Raise(Moment::NewAccount, player);
}

void Profiles::NoteLogin(Player player, const std::string& country) {
    auto& profile = player.Get<Profile>();
    // Must run before last_login is overwritten. A player last seen exactly 14 days ago already
    // counts as having come back.
    if (profile.last_login.AddDays(DaysOfLongAbsence) <= player.Now()) profile.came_back = player.Now();
    profile.last_login = player.Now();
    // Other players' games look a flag up by this.
    const std::string code = Engine::ToLower(country);
    // Two plain letters are kept in lower case, so "KR" becomes "kr". Anything else, such as
    // "KOR", leaves the country empty.
    const bool isCode = code.size() == 2 && std::ranges::all_of(code, [](char c) { return c >= 'a' && c <= 'z'; });
    profile.country = isCode ? code : "";
}

void Profiles::Rename(Player player, const std::string& nickname) {
    const auto holder = FindByNickname(player.GetWorld(), nickname);
    // The holder may be the player themselves, which lets them change only the case of their name.
    Require(!holder || holder->Serial() == player.Serial(), OVERLAP_NICKNAME_NAME);
    Store& names = player.GetWorld().Names();
    // The old entry has to go first. When only the case changes, both names have the same key, and
    // erasing afterwards would remove the new entry.
    names.EraseName(NicknameName, Engine::ToLower(Of(player).nickname));
    names.SetName(NicknameName, Engine::ToLower(nickname), player.Serial());
    player.Get<Profile>().nickname = nickname;
}

std::optional<Player> Profiles::FindByNickname(World& world, const std::string& nickname) {
    const auto serial = world.Names().FindName(NicknameName, Engine::ToLower(nickname));
    return serial ? std::optional(Player(world, *serial)) : std::nullopt;
}

Player Profiles::Visible(World& world, int64_t serial, SERVER_ERROR otherwise) {
    // Whether the player exists is asked first, so IsVisible is not tried on an unknown serial.
    Require(world.HasPlayer(serial) && IsVisible({world, serial}), otherwise);
    return {world, serial};
}

bool Profiles::IsVisible(Player player) { return Of(player).tutorial_step >= FightTutorial; }

UserInfo Profiles::Info(Player player) {
    // A player with nothing equipped is shown with the values of a blank GearData.
    const GearData gear = Inventory::Equipped(player).value_or(GearData{});
    UserInfo info{.gold_badge = Campaign::GoldBadges(player),
                  .user_nickname = Of(player).nickname,
                  .user_exp = Levels::TotalExp(player),
                  .gear_index = gear.gear_index,
                  .gear_exp = gear.gear_exp,
                  .supporter_datas = Supporters::Equipped(player),
                  .country = Of(player).country};
    Levels::FillGrades(player, info);
    return info;
}

// The index belongs to the world, not to the player's own record. Left there, the entry would keep
// the name taken.
AT(Reset) { player.GetWorld().Names().EraseName(NicknameName, Engine::ToLower(Profiles::Of(player).nickname)); }

RULE(GetUserDataPacket) {
    using enum CurrencyType;
    const auto amount = [&](CurrencyType type) { return Wallet::Amount(player, type); };
    const Profile& profile = Profiles::Of(player);
    res.user_data = {.user_nickname = profile.nickname,
                     .user_exp = Levels::TotalExp(player),
                     .user_gold = amount(Gold),
                     .user_pearl = amount(WhitePearl),
                     .user_blackpearl = amount(BlackPearl),
                     .user_energy = amount(Energy),
                     .energy_make_date = Wallet::MakeDate(player, Energy),
                     .user_friendship_point = amount(FriendshipPoint),
                     .user_friendship_gift_box = amount(FriendshipGiftBox),
                     .black_ticket = amount(TicketBlack),
                     .red_ticket = amount(TicketRed),
                     .orange_ticket = amount(TicketOrange),
                     .yellow_ticket = amount(TicketYellow),
                     .green_ticket = amount(TicketGreen),
                     .blue_ticket = amount(TicketBlue),
                     .purple_ticket = amount(TicketPurple),
                     .platinum_ticket = amount(TicketPlatinum),
                     .user_params = Levels::Params(player),
                     .nickname_change_count = profile.nickname_changes,
                     .tutorial_step = profile.tutorial_step};
}

RULE(GetUserInfoPacket) {
    // Players may look at themselves at any step of the tutorial; others must be visible, or the
    // request is refused.
    const Player shown = req.user_sn == player.Serial() ? player : Profiles::Visible(player.GetWorld(), req.user_sn);
    res.user_info = Profiles::Info(shown);
    res.gear_list = Inventory::OwnedRows(shown);
    res.avatar_parts_datas = Avatars::Parts(shown);
    res.avatar_script_datas = Avatars::Lines(shown);
    res.avatar_datas = Avatars::Bytes(shown);

    const Matches::Standing standing = Matches::StandingOf(shown);
    res.battle_accrue_win_count = standing.winsEver;
    res.battle_rank = standing.rank;
    res.battle_rp = standing.points;
    res.battle_win_count = standing.wins;
    res.battle_play_count = standing.plays;
}

RULE(NickNameUpdatePacket) {
    const int length = Engine::Utf16Length(req.nickname);
    Require(length >= ShortestNickname && length <= LongestNickname, USER_NAME_LENGTH_ERROR);
    Require(std::ranges::all_of(Engine::ToUtf32(req.nickname), IsFitForName), ILLEGAL_USER_NICKNAME);
    // The same spelling is refused here, before it could cost anything. A change of case alone
    // gets past this and counts as a change.
    Require(req.nickname != Profiles::Of(player).nickname, OVERLAP_NICKNAME_NAME);
    Profiles::Rename(player, req.nickname);

    // The count is read before it goes up: at 0 the change is free and the count becomes 1, and
    // from then on each change costs the constant.
    res.use_price = player.Get<Profile>().nickname_changes++ == 0 ? 0 : Constants::CHANGE_NICKNAME_COST;
    Wallet::Spend(player, CurrencyType::WhitePearl, res.use_price);
}

RULE(TutorialStepPacket) { ReachTutorialStep(player, req.tutorial_index); }

RULE(AlarmCheckPacket) {
    res.friend_ = Friends::HasRequests(player);
    res.guest_book = GuestBooks::HasNews(player);
    res.post = Mailbox::HasNews(player);
}

// This server sends no push messages, so it has no use for the token and keeps none.
RULE(UserPushtokenRegisterPacket) {}

COMMAND(skip_tutorial) { ReachTutorialStep(player, LastTutorial); }
// Bound by the same range as the game's own reports, and unable to lower the step.
COMMAND(tutorial_step) { ReachTutorialStep(player, args.Int(0)); }
// Goes straight to Rename, so length and characters are not checked, and the change is neither
// charged nor counted.
COMMAND(nickname) { Profiles::Rename(player, args.Text(0)); }

}  // namespace Lurewick::Server
