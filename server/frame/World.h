#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "server/frame/Calendar.h"

namespace Lurewick::Server {

class Player;
class Store;

/// Everything that the server keeps, as one transaction sees it, at one moment.
///
/// A feature keeps its state in records of its own: structs with FIELDS and a unique
/// `static constexpr std::string_view Kind`. A record that was never stored has its default values. What is changed
/// through Get is saved when the transaction succeeds, and forgotten when it throws.
class World {
public:
    /// The owner of the records that belong to no account.
    static constexpr int64_t Shared = 0;

    World(Store& store, DateTime now) : store(store), now(now) {}

    DateTime Now() const { return now; }
    /// For the names that lead to accounts.
    Store& Names() { return store; }

    template <class Record>
    Record& Get(int64_t owner = Shared) {
        auto& held = Hold<Record>(owner);
        held.changed = true;
        return held.record;
    }

    /// Cheaper than Get, for a record that is only read.
    template <class Record>
    const Record& Peek(int64_t owner = Shared) {
        return Hold<Record>(owner).record;
    }

    /// A number that nothing else in this world has: for gear, mail, orders and guest-book entries.
    int64_t NewSerial();
    /// The start of the game day on which this world was first used. Seasons count from it.
    DateTime Founded();

    Player AddPlayer();
    /// Every account, the computer-played ones included, oldest first.
    const std::vector<int64_t>& Players();
    bool HasPlayer(int64_t serial);
    /// Forgets all the records of an account.
    void Wipe(int64_t owner);

    void Save();

private:
    struct Entry {
        virtual ~Entry() = default;
        virtual std::string Json() const = 0;
        std::string stored;
        bool changed = false;
    };

    template <class Record>
    struct Held final : Entry {
        std::string Json() const override { return Engine::ToJson(record); }
        Record record;
    };

    template <class Record>
    Held<Record>& Hold(int64_t owner) {
        auto& entry = entries[{owner, Record::Kind}];
        if (!entry) {
            auto held = std::make_unique<Held<Record>>();
            held->stored = Read(owner, Record::Kind);
            if (!held->stored.empty()) Engine::FromJson(held->stored, held->record);
            entry = std::move(held);
        }
        // Throws when two records share a Kind.
        return dynamic_cast<Held<Record>&>(*entry);
    }

    std::string Read(int64_t owner, std::string_view kind);

    Store& store;
    DateTime now;
    std::map<std::pair<int64_t, std::string_view>, std::unique_ptr<Entry>> entries;
};

/// One account within a transaction. A handle: pass it by value.
class Player {
public:
    Player(World& world, int64_t serial) : world(&world), serial(serial) {}

    int64_t Serial() const { return serial; }
    World& GetWorld() const { return *world; }
    DateTime Now() const { return world->Now(); }
    Player Other(int64_t other) const { return {*world, other}; }

    template <class Record>
    Record& Get() const {
        return world->Get<Record>(serial);
    }

    template <class Record>
    const Record& Peek() const {
        return world->Peek<Record>(serial);
    }

private:
    World* world;
    int64_t serial;
};

}  // namespace Lurewick::Server
