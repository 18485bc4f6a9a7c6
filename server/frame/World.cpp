/*
 * Manages the player list, the serial counter and the founding date as records reached through Get
 * and Peek. Changes stay in entries until Save writes them to the store. Wipe deletes from both at
 * once.
 */
#include "server/frame/World.h"

#include <algorithm>

#include "server/frame/Store.h"

namespace Lurewick::Server {
namespace {

/// The game numbers its own rival anglers from 1.
constexpr int64_t FirstPlayerSerial = 100'001;

struct Serials {
    static constexpr std::string_view Kind = "serials";
    int64_t last = 0;
    FIELDS(last);
};

struct Register {
    static constexpr std::string_view Kind = "register";
    DateTime founded;
    std::vector<int64_t> players;
    FIELDS(founded, players);
};

}  // namespace

int64_t World::NewSerial() { return ++Get<Serials>().last; }

DateTime World::Founded() {
    if (Peek<Register>().founded == DateTime()) Get<Register>().founded = Calendar::StartOfDay(Calendar::Day(now));
    return Peek<Register>().founded;
}

Player World::AddPlayer() {
    auto& players = Get<Register>().players;
    // The serial follows from the list's length: 100001 for the first player, 100002 for the
    // second. This keeps the list ascending, as HasPlayer's binary search needs; removing a player
    // would make a later serial repeat.
    players.push_back(FirstPlayerSerial + std::ssize(players));
    return {*this, players.back()};
}

const std::vector<int64_t>& World::Players() { return Peek<Register>().players; }

bool World::HasPlayer(int64_t serial) { return std::ranges::binary_search(Players(), serial); }

void World::Wipe(int64_t owner) {
    // Without this, a later Save could write changed records of the wiped owner back.
    std::erase_if(entries, [&](const auto& entry) { return entry.first.first == owner; });
    store.EraseRecords(owner);
}

void World::Save() {
    for (const auto& [key, entry] : entries) {
        if (!entry || !entry->changed) continue;
        // An entry marked as changed whose JSON still equals the stored text costs no write.
        if (const std::string json = entry->Json(); json != entry->stored) store.Write(key.first, key.second, json);
    }
}

std::string World::Read(int64_t owner, std::string_view kind) { return store.Read(owner, kind).value_or(""); }

}  // namespace Lurewick::Server
