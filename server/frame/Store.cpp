/*
 * Carries out reads and writes as prepared statements over one SQLite connection. The public
 * methods hand fixed SQL and values to Run, which prepares each statement once, then binds, steps
 * and resets it, and reports failures through Fail. Rollback goes around this path, since it must
 * not throw. Writes between Begin and Commit take effect together.
 */
#include "server/frame/Store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>

namespace Lurewick::Server {

// sqlite3_close refuses while statements are unfinalized; the statements member is declared after
// database, so it is destroyed first.
void Store::Closer::operator()(sqlite3* database) const { sqlite3_close(database); }
void Store::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Store::Store(const std::filesystem::path& file) {
    constexpr int BusyMilliseconds = 5000;
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // A failed open usually still yields a handle, so it is owned before the check: Fail can read
    // its message, and it gets closed.
    database.reset(opened);
    if (result != SQLITE_OK) Fail("open " + file.string());
    sqlite3_busy_timeout(opened, BusyMilliseconds);

    // A commit is in the operating system's hands before it is answered, so killing the process loses nothing.
    Run("PRAGMA journal_mode = WAL");
    Run("PRAGMA synchronous = NORMAL");
    Run("CREATE TABLE IF NOT EXISTS records (owner INTEGER, kind TEXT, json TEXT, PRIMARY KEY (owner, kind))");
    Run("CREATE TABLE IF NOT EXISTS names (kind TEXT, name TEXT, owner INTEGER, PRIMARY KEY (kind, name))");
}

// IMMEDIATE takes the write lock here, so waiting for another writer happens before the first
// read, not at a later write.
void Store::Begin() { Run("BEGIN IMMEDIATE"); }
void Store::Commit() { Run("COMMIT"); }
void Store::Rollback() noexcept { sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

std::optional<std::string> Store::Read(int64_t owner, std::string_view kind) {
    return Run("SELECT json FROM records WHERE owner = ? AND kind = ?", {owner, kind});
}

void Store::Write(int64_t owner, std::string_view kind, std::string_view json) {
    Run("INSERT INTO records VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET json = excluded.json", {owner, kind, json});
}

void Store::EraseRecords(int64_t owner) { Run("DELETE FROM records WHERE owner = ?", {owner}); }

std::optional<int64_t> Store::FindName(std::string_view kind, std::string_view name) {
    const auto owner = Run("SELECT owner FROM names WHERE kind = ? AND name = ?", {kind, name});
    return owner ? std::optional<int64_t>(std::stoll(*owner)) : std::nullopt;
}

void Store::SetName(std::string_view kind, std::string_view name, int64_t owner) {
    // A name that is already held passes to the new owner without an error.
    Run("INSERT OR REPLACE INTO names VALUES (?, ?, ?)", {kind, name, owner});
}

void Store::EraseName(std::string_view kind, std::string_view name) {
    Run("DELETE FROM names WHERE kind = ? AND name = ?", {kind, name});
}

std::optional<std::string> Store::Run(const char* sql, std::initializer_list<Value> values) {
    auto& cached = statements[sql];
    if (!cached) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(database.get(), sql, -1, &prepared, nullptr) != SQLITE_OK) Fail(sql);
        cached.reset(prepared);
    }
    sqlite3_stmt* statement = cached.get();

    int position = 0;
    for (const Value& value : values) {
        // SQLITE_STATIC makes no copy, so the texts must live until the step is done. An empty
        // view may hold a null pointer, which would bind NULL instead of empty text.
        if (const auto* text = std::get_if<std::string_view>(&value))
            sqlite3_bind_text64(statement, ++position, text->empty() ? "" : text->data(), text->size(), SQLITE_STATIC,
                                SQLITE_UTF8);
        else
            sqlite3_bind_int64(statement, ++position, std::get<int64_t>(value));
    }

    std::optional<std::string> first;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
            first.emplace(text, sqlite3_column_bytes(statement, 0));
    }
    // Reset returns the error of a failed step. It also invalidates the column's text, which is
    // why that was copied first.
    if (sqlite3_reset(statement) != SQLITE_OK) Fail(sql);
    return first;
}

void Store::Fail(std::string_view doing) const {
    throw std::runtime_error(fmt::format("The database failed ({}): {}", doing, sqlite3_errmsg(database.get())));
}

}  // namespace Lurewick::Server
