#pragma once

#include "server/frame/Rules.h"

namespace Lurewick::Server {

/// Who an account is.
struct Profile {
    static constexpr std::string_view Kind = "profile";
    std::string nickname;
    std::string country;
    bool is_cast = false;  ///< played by the computer
    int nickname_changes = 0;
    int tutorial_step = 0;
    DateTime created;
    DateTime last_login;
    DateTime came_back;  ///< the latest login after a long absence
    FIELDS(nickname, country, is_cast, nickname_changes, tutorial_step, created, last_login, came_back);
};

namespace Profiles {

inline const Profile& Of(Player player) { return player.Peek<Profile>(); }

/// Gives a new account its name and all that it starts with.
void Create(Player player);
void NoteLogin(Player player, const std::string& country);
/// Refuses a name that is another player's.
void Rename(Player player, const std::string& nickname);
/// Whatever the letters' case.
std::optional<Player> FindByNickname(World& world, const std::string& nickname);

/// Refuses a serial that is nobody's, or whose player has no gear to show yet.
Player Visible(World& world, int64_t serial, SERVER_ERROR otherwise = NotFound);
bool IsVisible(Player player);
UserInfo Info(Player player);

}  // namespace Profiles
}  // namespace Lurewick::Server
