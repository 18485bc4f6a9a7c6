/*
 * Turns the text of a table into rows and looks rows up by Index, without knowing their type. Load
 * splits the text into lines, LoadLine splits a line into cells, and the virtual LoadRow of the
 * typed manager builds the row and hands it back through AddRow. Errors thrown on the way are
 * rethrown as TableError with the table, line and column. The map filled by AddRow owns the rows,
 * so the typed manager's plain pointers last only until Clear.
 */
#include "MasterData/BaseManager.h"

#include <fmt/format.h>

#include "MasterData/Cells.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Lurewick::MasterData {

// The words are the game's own, so that the server and the log say what the player is told.
TableError::TableError(TableName table, std::size_t row, std::string column, std::string_view cause)
    : std::runtime_error(fmt::format("The game data could not be read. Table {}, row {}, column {}: {}",
                                     Engine::EnumName(table), row, column, cause)),
      Table(table),
      Row(row),
      Column(std::move(column)) {}

// The base class is initialised first, so the message is formatted before column and value are
// moved from.
TableError::TableError(TableName table, std::string column, std::string value)
    : std::runtime_error(fmt::format("The game data could not be read. Table {} has no row whose {} is {}",
                                     Engine::EnumName(table), column, value)),
      Table(table),
      Row(0),
      Column(std::move(column)),
      Missing(std::move(value)) {}

TableError TableError::MissingRow(TableName table, std::string column, std::string value) {
    return {table, std::move(column), std::move(value)};
}

std::string TableManager::Address(std::string_view basePath) const {
    return fmt::format("{}/{}.txt", basePath, Engine::EnumName(name));
}

void TableManager::Load(std::string_view basePath, std::optional<std::string_view> text) {
    if (!text) {
        Engine::Log::Warning(fmt::format("[BaseManager] MasterData의 Data 파일이 존재하지 않는다. : {}/{}", basePath,
                                         Engine::EnumName(name)));
        return;
    }
    // Most texts have no carriage returns, and are read where they lie.
    std::string plain;
    if (text->find('\r') != std::string_view::npos) {
        plain = Engine::ReplaceAll(*text, "\r", "");
        // The lines and cells are views into plain from here on, which is why it is declared
        // outside this block.
        text = plain;
    }
    const auto lines = Engine::SplitViews(*text, "\n");
    this->lines.reserve(this->lines.size() + lines.size());
    for (ColumnNumbers& column : collected) {
        column.values.reserve(column.values.size() + lines.size());
        if (column.isList) column.starts.reserve(column.starts.size() + lines.size());
    }
    // Counted once: each count makes a blank row.
    const std::size_t cellCount = CellCount();
    std::vector<std::string_view> cells;
    cells.reserve(cellCount);
    // Starts at 1 to pass over the header, which also makes number the row that TableError
    // reports.
    for (std::size_t number = 1; number < lines.size(); ++number)
        LoadLine(basePath, number, lines[number], cells, cellCount);
}

void TableManager::LoadLine(std::string_view basePath, std::size_t lineNumber, std::string_view line,
                            std::vector<std::string_view>& cells, std::size_t cellCount) {
    cells.clear();
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find('\t', start);
        // On the last cell end is npos, and substr cuts the oversized length at the end of the
        // line. "7\tabc\t" gives three cells, the last one empty.
        cells.push_back(line.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (cells.size() != cellCount) {
        Engine::Log::Warning(fmt::format("[Path: {}/{}, Row: {}] 필드 수량 불일치 {} != {}", basePath,
                                         Engine::EnumName(name), lineNumber, cells.size(), cellCount));
        return;
    }
    // LoadRow writes the current field's name here, and locate reads it by reference when
    // something fails.
    std::string_view column;
    const auto locate = [&](const std::exception& error) {
        return TableError(name, lineNumber, std::string(column), error.what());
    };
    try {
        LoadRow(cells, column);
        // Reached only when the row was added, so that lines stays in step with the rows for
        // LineOf.
        lines.push_back(lineNumber);
    } catch (const Cells::FormatError& error) {
        Engine::Log::Warning(fmt::format("{} = {}", lineNumber, line));
        throw locate(error);
    } catch (const std::logic_error& error) {
        // A repeated Index arrives here, since AddRow's std::invalid_argument is a logic_error.
        throw locate(error);
    }
}

const BaseTable* TableManager::FindRow(int index) const {
    const auto found = rowsByIndex.find(index);
    return found == rowsByIndex.end() ? nullptr : found->second.get();
}

const BaseTable* TableManager::GetRow(int index) const {
    if (const BaseTable* row = FindRow(index)) return row;
    throw std::out_of_range(fmt::format("{}Manager에 {}가 존재하지 않는다.", Engine::EnumName(name), index));
}

void TableManager::AddRow(int index, std::shared_ptr<const BaseTable> row) {
    // try_emplace leaves an existing row in place, so pointers to it stay valid.
    if (!rowsByIndex.try_emplace(index, std::move(row)).second)
        throw std::invalid_argument(fmt::format("an earlier row already has the Index {}", index));
}

const ColumnNumbers& TableManager::Collected(std::string_view column) const {
    const auto found = std::ranges::find(collecting, column);
    if (found == collecting.end())
        throw std::out_of_range(fmt::format("Column {} of table {} is not collected", column, Engine::EnumName(name)));
    // Collect keeps both vectors in the same order, so a name's position is also its column's
    // slot.
    return collected[found - collecting.begin()];
}

void TableManager::ThrowNotOne(std::size_t matches) const {
    throw std::logic_error(
        fmt::format("Table {} has {} matching rows where one is needed", Engine::EnumName(name), matches));
}

}  // namespace Lurewick::MasterData
