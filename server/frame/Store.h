#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Lurewick::Server {

/// The server's one SQLite file. It holds records (JSON, by owner and kind) and names (unique texts that lead to an
/// owner), so a new feature needs no new table. Failures throw std::runtime_error.
class Store {
public:
    explicit Store(const std::filesystem::path& file);

    void Begin();
    void Commit();
    void Rollback() noexcept;

    std::optional<std::string> Read(int64_t owner, std::string_view kind);
    void Write(int64_t owner, std::string_view kind, std::string_view json);
    void EraseRecords(int64_t owner);

    std::optional<int64_t> FindName(std::string_view kind, std::string_view name);
    void SetName(std::string_view kind, std::string_view name, int64_t owner);
    void EraseName(std::string_view kind, std::string_view name);

private:
    using Value = std::variant<int64_t, std::string_view>;
    struct Closer {
        void operator()(sqlite3* database) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    /// Gives the first column of the first row, if there is one. `sql` is a literal: it is the key of its statement.
    std::optional<std::string> Run(const char* sql, std::initializer_list<Value> values = {});
    [[noreturn]] void Fail(std::string_view doing) const;

    std::unique_ptr<sqlite3, Closer> database;
    std::map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> statements;
};

}  // namespace Lurewick::Server
