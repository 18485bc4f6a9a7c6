#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MasterData/Enums.h"
#include "engine/core/Fields.h"

namespace Lurewick::MasterData {

/// The base of every row. A row's FIELDS are its columns, in file order; the first is the key, Index.
struct BaseTable {
    /// Runs once the row's cells are read. A row type may hide it with its own.
    void PostProcess(std::span<const std::string_view> rawData) {}
};

/// A cell that cannot be read, a repeated Index, a cell that names a row that is not there, or a row that the game
/// needs and no line gives. The message names the table, the row and the column, or the row that is missing, and so
/// do the fields, for whoever tells a player.
class TableError : public std::runtime_error {
public:
    TableError(TableName table, std::size_t row, std::string column, std::string_view cause);
    /// The table has no row whose `column` holds `value`.
    static TableError MissingRow(TableName table, std::string column, std::string value);

    TableName Table;
    /// Counted from 1 for the first line under the header; 0 when the row is missing.
    std::size_t Row;
    std::string Column;
    /// What the missing row would hold in Column.
    std::string Missing;

private:
    TableError(TableName table, std::string column, std::string value);
};

/// The whole numbers of one column of a table.
struct ColumnNumbers {
    std::vector<int> values;
    /// For a column of lists, row r holds the values from starts[r] up to starts[r + 1]; otherwise row r is values[r].
    bool isList = false;
    std::vector<std::size_t> starts{0};

    std::size_t RowCount() const { return isList ? starts.size() - 1 : values.size(); }
    std::span<const int> Row(std::size_t row) const {
        if (!isList) return std::span(values).subspan(row, 1);
        return std::span(values).subspan(starts[row], starts[row + 1] - starts[row]);
    }
};

/// What all tables share, whatever their rows.
class TableManager {
public:
    TableManager(const TableManager&) = delete;
    TableManager& operator=(const TableManager&) = delete;
    virtual ~TableManager() = default;

    TableName Name() const { return name; }
    int Count() const { return static_cast<int>(rowsByIndex.size()); }
    bool ContainsKey(int index) const { return rowsByIndex.contains(index); }
    /// Where the table's text is kept: "MasterData/Fish.txt" for the base path "MasterData".
    std::string Address(std::string_view basePath) const;

    /// Adds the rows of a tab-separated text, whose first line is skipped. A missing text and lines with the wrong
    /// number of cells are only warned about. Throws TableError, and keeps the rows before the bad one.
    void Load(std::string_view basePath, std::optional<std::string_view> text);
    /// Leaves every pointer to a row dangling: for tests, and for a load that was given up.
    virtual void Clear() {
        rowsByIndex.clear();
        lines.clear();
        for (ColumnNumbers& column : collected) column = {.isList = column.isList};
    }

    /// The line of the text that gave the row at this place in file order, numbered as TableError numbers them.
    std::size_t LineOf(std::size_t position) const { return lines.at(position); }
    /// Gathers the whole numbers of the columns (a number, an enumeration's value, or a list's elements) from the
    /// rows there are, and from then on from each row as it is added, while it is at hand: for checks over the whole
    /// table after a load. Throws std::invalid_argument for a column that the table lacks or that holds something
    /// else.
    virtual void Collect(std::vector<std::string_view> columns) = 0;
    const std::vector<std::string_view>& Collecting() const { return collecting; }
    /// What Collect gathered of a column, a row at a time in file order. Throws std::out_of_range for a column that
    /// it was not given.
    const ColumnNumbers& Collected(std::string_view column) const;
    /// The value that a name has in the enumeration of a column, if it is one of its names. Throws
    /// std::invalid_argument for a column that the table lacks or that holds no enumeration.
    virtual std::optional<int> EnumValue(std::string_view column, std::string_view name) const = 0;

protected:
    explicit TableManager(TableName name) : name(name) {}

    const BaseTable* FindRow(int index) const;
    const BaseTable* GetRow(int index) const;
    void AddRow(int index, std::shared_ptr<const BaseTable> row);
    [[noreturn]] void ThrowNotOne(std::size_t matches) const;

    /// How one gathered column takes its numbers from a row: the field at this many bytes from the row's start.
    struct Gatherer {
        std::ptrdiff_t offset;
        void (*add)(const void* field, ColumnNumbers& into);
        std::size_t slot;
    };

    std::vector<std::string_view> collecting;
    /// Only the gathered columns, so that a row of many fields costs no more than its few gathered ones.
    std::vector<Gatherer> gatherers;
    std::vector<ColumnNumbers> collected;

private:
    virtual std::size_t CellCount() const = 0;
    /// Keeps the name of the column that it is reading in `column`, for the error message.
    virtual void LoadRow(std::span<const std::string_view> dataList, std::string_view& column) = 0;
    /// `cells` is the room for the line's cells, kept from line to line, and `cellCount` their number in a row.
    void LoadLine(std::string_view basePath, std::size_t lineNumber, std::string_view line,
                  std::vector<std::string_view>& cells, std::size_t cellCount);

    TableName name;
    std::unordered_map<int, std::shared_ptr<const BaseTable>> rowsByIndex;
    std::vector<std::size_t> lines;
};

/// One table. Its rows are `const Row*`, stay where they are for the run, and always come in file order:
///
///     const Fish* goal = Fish::Manager.GetItemByIndex(round->GoalFishIndex);
///     for (const Fish* fish : Fish::Manager) ...
template <class Row>
class BaseManager final : public TableManager {
public:
    explicit BaseManager(TableName name) : TableManager(name) {}

    /// Never null: throws std::out_of_range.
    const Row* GetItemByIndex(int index) const { return static_cast<const Row*>(GetRow(index)); }
    /// Null when there is no such row.
    const Row* TryGet(int index) const { return static_cast<const Row*>(FindRow(index)); }

    const std::vector<const Row*>& Values() const { return rows; }
    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }

    /// The first row that matches, or null.
    const Row* Find(auto&& matches) const {
        for (const Row* row : rows) {
            if (matches(row)) return row;
        }
        return nullptr;
    }

    std::vector<const Row*> FindAll(auto&& matches) const {
        std::vector<const Row*> found;
        for (const Row* row : rows) {
            if (matches(row)) found.push_back(row);
        }
        return found;
    }

    /// The first row that matches. Throws std::logic_error when none does.
    const Row* First(auto&& matches) const {
        const Row* row = Find(matches);
        if (!row) ThrowNotOne(0);
        return row;
    }

    /// The only row that matches. Throws std::logic_error when none does, or several do.
    const Row* Single(auto&& matches) const {
        const auto found = FindAll(matches);
        if (found.size() != 1) ThrowNotOne(found.size());
        return found.front();
    }

    void Clear() override {
        rows.clear();
        TableManager::Clear();
    }

    // Defined, and instantiated for every row type, in Catalogue.cpp.
    void Collect(std::vector<std::string_view> columns) override;
    std::optional<int> EnumValue(std::string_view column, std::string_view name) const override;

private:
    void Gather(const Row& row);
    std::size_t CellCount() const override;
    void LoadRow(std::span<const std::string_view> dataList, std::string_view& column) override;

    std::vector<const Row*> rows;
};

}  // namespace Lurewick::MasterData
