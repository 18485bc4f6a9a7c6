#pragma once

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "MasterData/BaseManager.h"
#include "MasterData/Constants.h"
#include "net/packet/records/Common.h"
#include "server/frame/World.h"

/// Answers a packet for a player who is logged in. The body sees `player`, `req` and `res`:
///
///     RULE(GearLockPacket) { Owned(player, req.gear_sn).locked = req.is_lock; }
///
/// A rule that throws (see Require) changes nothing, so it may check as it goes.
#define RULE(Packet)                                                                  \
    static void Answer(Player player, const Packet::Req& req, Packet::Res& res);      \
    [[maybe_unused]] static const bool Packet##Added = Rules::Add<Packet, &Answer>(); \
    static void Answer(Player player, const Packet::Req& req, Packet::Res& res)

/// Runs for a player at a Moment, in no particular order with other features. The body sees `player`.
#define AT(moment)                                                                              \
    static void At##moment(Player player);                                                      \
    [[maybe_unused]] static const bool moment##Added = Rules::Add(Moment::moment, &At##moment); \
    static void At##moment(Player player)

/// A cheat such as "add_item,10500111,2", known only to a server in development mode. The body sees `player` and
/// `args`.
#define COMMAND(name)                                                                    \
    static void Command_##name(Player player, const Arguments& args);                    \
    [[maybe_unused]] static const bool name##Added = Rules::Add(#name, &Command_##name); \
    static void Command_##name(Player player, const Arguments& args)

namespace Lurewick::Server {

using namespace MasterData;
using namespace Packet;
using namespace Packet::Common;

/// Ends a request with an error code, and undoes all that it did.
struct Refusal : std::exception {
    explicit Refusal(SERVER_ERROR code) : code(code) {}
    const char* what() const noexcept override { return "The request was refused"; }
    SERVER_ERROR code;
};

/// The code for a request that names something which does not exist, or is not the player's.
inline constexpr SERVER_ERROR NotFound = SERVER_ERROR::NOT_FIND_SYSTEMDATA_ITEM;

inline void Require(bool condition, SERVER_ERROR otherwise = NotFound) {
    if (!condition) throw Refusal(otherwise);
}

/// What a lookup found. Refuses the request when it found nothing.
template <class T>
T* Found(T* found, SERVER_ERROR otherwise = NotFound) {
    Require(found != nullptr, otherwise);
    return found;
}

/// The first element of a list whose member has the value, or null.
template <class List, class Value, class Member>
auto* FindBy(List& list, Member member, const Value& value) {
    const auto found = std::ranges::find(list, value, member);
    return found == list.end() ? nullptr : &*found;
}

/// The rows of a table whose column has the value.
template <class Row, class Column>
std::vector<const Row*> RowsWith(Column Row::* column, const std::type_identity_t<Column>& value) {
    return Row::Manager.FindAll([&](const Row* row) { return row->*column == value; });
}

/// The first such row, or null.
template <class Row, class Column>
const Row* RowWith(Column Row::* column, const std::type_identity_t<Column>& value) {
    return Row::Manager.Find([&](const Row* row) { return row->*column == value; });
}

/// An entry of a table's list cell; the last one stands for all that lie beyond.
template <class T>
T EntryOrLast(const std::vector<T>& list, int position) {
    return list.empty() ? T{} : list[std::clamp(position, 0, static_cast<int>(list.size()) - 1)];
}

enum class Moment {
    NewAccount,
    NewDay,  ///< Before the account's first request of a game day.
    LevelUp,
    Reset,  ///< Before an account is wiped: the time to take it out of what others keep.
};

/// What follows a command's name. One that is missing or malformed refuses the command.
struct Arguments {
    std::vector<std::string> words;

    const std::string& Text(size_t position) const;
    int Int(size_t position) const;

    /// By name or by number.
    template <class Enum>
    Enum Named(size_t position) const {
        const auto value = Engine::TryParseEnum<Enum>(Text(position));
        Require(value && Engine::IsNamed(*value));
        return *value;
    }
};

/// What the files of server/rules have registered.
namespace Rules {

/// From the JSON of a request's body to that of its answer.
using Handler = std::string (*)(Player, std::string_view body);

bool Add(int packetId, Handler handler);
bool Add(Moment moment, void (*hook)(Player));
bool Add(std::string_view name, void (*command)(Player, const Arguments&));

/// Null for a packet that has no rule.
Handler Find(int packetId);
void Raise(Moment moment, Player player);
void RunCommand(Player player, std::string_view line);

template <class Body>
Body ReadRequest(std::string_view json) {
    auto body = Engine::TryFromJson<Body>(json);
    Require(body.has_value(), SERVER_ERROR::INVALID_REQUEST);
    return std::move(*body);
}

/// An answer's lists are empty rather than absent.
struct FillLists {
    template <class T>
    void operator()(std::string_view, List<T>& list) const {
        if (list.IsNull()) list = std::vector<T>{};
    }
    void operator()(std::string_view, auto&) const {}
};

template <class P, void (*rule)(Player, const typename P::Req&, typename P::Res&)>
bool Add() {
    return Add(P::Id, [](Player player, std::string_view body) {
        typename P::Res res;
        Engine::ForEachField(res, FillLists{});
        rule(player, ReadRequest<typename P::Req>(body), res);
        return Engine::ToJson(res);
    });
}

}  // namespace Rules
}  // namespace Lurewick::Server
