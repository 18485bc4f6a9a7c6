/*
 * Supplies the typed half of the table managers and creates the managers themselves. LoadRow fills
 * a row by walking its fields beside the line's cells, registers it by Index, and then passes it
 * to Gather if columns are being collected. Collect works out once where the wanted fields lie in
 * a row, so Gather can copy their numbers without walking all the fields again. The macros at the
 * end instantiate the manager of each plain table and map table names to managers, with the
 * numbered draw tables kept in an array.
 */
#include "MasterData/Catalogue.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <type_traits>

#include "MasterData/Cells.h"
#include "MasterData/TsvTableData.h"

namespace Lurewick::MasterData {

template <class Row>
std::size_t BaseManager<Row>::CellCount() const {
    std::size_t count = 0;
    const Row blank;
    Engine::ForEachField(blank, [&](std::string_view, const auto&) { ++count; });
    return count;
}

template <class Row>
void BaseManager<Row>::LoadRow(std::span<const std::string_view> dataList, std::string_view& column) {
    auto row = std::make_shared<Row>();
    auto cell = dataList.begin();
    Engine::ForEachField(*row, [&](std::string_view fieldName, auto& field) {
        // Set before the read, so that a failure names this column. The iterator cannot run past
        // the end, because LoadLine has already compared the number of cells with CellCount.
        column = fieldName;
        Cells::Read(*cell++, field);
    });
    // Row is the concrete type here, so a PostProcess that hides the base's is the one called,
    // though it is not virtual.
    row->PostProcess(dataList);
    column = "Index";
    // Comes before push_back: a repeated Index throws here, and the rejected row never gets into
    // rows. The map's shared pointer then keeps the plain pointer valid.
    AddRow(row->Index, row);
    rows.push_back(row.get());
    if (!collecting.empty()) Gather(*row);
}

namespace {

// Other types, such as bool, float and std::string, cannot be collected.
template <class T>
constexpr bool IsNumber = std::is_same_v<T, int> || Engine::NamedEnum<T>;

// Element exists for every type, so that Collect's condition compiles for fields that have no
// value_type.
template <class T>
struct IsList : std::false_type {
    using Element = void;
};
template <class T>
struct IsList<std::vector<T>> : std::true_type {
    using Element = T;
};

/// The place of a column among the row's fields.
template <class Row>
int PositionOf(std::string_view column) {
    int position = -1, at = 0;
    const Row blank;
    Engine::ForEachField(blank, [&](std::string_view name, const auto&) {
        if (name == column) position = at;
        ++at;
    });
    if (position < 0) throw std::invalid_argument(fmt::format("There is no column {}", column));
    return position;
}

[[noreturn]] void ThrowNot(std::string_view column, std::string_view what) {
    throw std::invalid_argument(fmt::format("Column {} holds no {}", column, what));
}

/// Adds a field's numbers to its column: a number, an enumeration's value, or a list's elements.
template <class T>
void AddNumbers(const void* field, ColumnNumbers& column) {
    const T& value = *static_cast<const T*>(field);
    if constexpr (IsList<T>::value) {
        for (const auto& element : value) column.values.push_back(static_cast<int>(element));
        // The lists {3, 5}, {} and {7} give the values 3, 5, 7 and the starts 0, 2, 2, 3.
        column.starts.push_back(column.values.size());
    } else {
        column.values.push_back(static_cast<int>(value));
    }
}

}  // namespace

template <class Row>
void BaseManager<Row>::Collect(std::vector<std::string_view> columns) {
    // Maps a field's position to its place in columns, or -1 if it is not wanted. For Avatar,
    // {"Cost", "Index"} puts 0 at position 11 and 1 at position 0.
    std::vector<int> slots(CellCount(), -1);
    for (std::size_t slot = 0; slot < columns.size(); ++slot)
        slots[PositionOf<Row>(columns[slot])] = static_cast<int>(slot);
    std::vector<ColumnNumbers> gathered(columns.size());
    std::vector<Gatherer> gathering;
    int at = 0;
    const Row blank;
    const auto* start = reinterpret_cast<const std::byte*>(&blank);
    Engine::ForEachField(blank, [&]<class T>(std::string_view name, const T& field) {
        const int slot = slots[at++];
        if (slot < 0) return;
        if constexpr (IsList<T>::value) {
            if constexpr (!IsNumber<typename T::value_type>) ThrowNot(name, "numbers");
            gathered[slot].isList = true;
        } else if constexpr (!IsNumber<T>) {
            ThrowNot(name, "numbers");
        }
        // Keeps AddNumbers from being instantiated for types that do not convert to int.
        if constexpr (IsNumber<T> || (IsList<T>::value && IsNumber<typename IsList<T>::Element>))
            gathering.push_back(
                {reinterpret_cast<const std::byte*>(&field) - start, &AddNumbers<T>, static_cast<std::size_t>(slot)});
    });
    // Replaced only now, so a column that throws above leaves the earlier collection as it was.
    collecting = std::move(columns);
    gatherers = std::move(gathering);
    collected = std::move(gathered);
    for (const Row* row : rows) Gather(*row);
}

template <class Row>
void BaseManager<Row>::Gather(const Row& row) {
    const auto* start = reinterpret_cast<const std::byte*>(&row);
    for (const Gatherer& gatherer : gatherers) gatherer.add(start + gatherer.offset, collected[gatherer.slot]);
}

template <class Row>
std::optional<int> BaseManager<Row>::EnumValue(std::string_view column, std::string_view name) const {
    const int position = PositionOf<Row>(column);
    std::optional<int> value;
    int at = 0;
    const Row blank;
    Engine::ForEachField(blank, [&]<class T>(std::string_view, const T& field) {
        // Counts every field, including those passed over, to match PositionOf.
        if (at++ != position) return;
        if constexpr (Engine::NamedEnum<T>)
            value = NamesOfEnum(field).TryParse(name);
        else
            ThrowNot(column, "enumeration");
    });
    return value;
}

// The member templates are defined only in this file, so each row type has to be instantiated
// here.
#define DEFINE_TABLE(Row)            \
    template class BaseManager<Row>; \
    BaseManager<Row> Row::Manager(TableName::Row);
FOR_EACH_PLAIN_TABLE(DEFINE_TABLE)
template class BaseManager<GachaRow>;

namespace {

constexpr int GachaTableCount = 20;

constexpr auto GachaManagers = []<int... Number>(std::integer_sequence<int, Number...>) {
    return std::array{&GachaTable<Number>::Manager...};
}(std::make_integer_sequence<int, GachaTableCount>());

}  // namespace

TableManager& TsvTableData::Manager(TableName table) {
    switch (table) {
#define RETURN_MANAGER(Row) \
    case TableName::Row: return Row::Manager;
        // The draw tables must follow one another in TableName: Gacha3 minus Gacha0 gives place 3.
        // Any value outside the array makes at throw std::out_of_range.
        FOR_EACH_PLAIN_TABLE(RETURN_MANAGER)
        default: return *GachaManagers.at(static_cast<std::size_t>(table) - Engine::ToInt(TableName::Gacha0));
    }
}

// Accepts 0 to 19; a negative number becomes a huge index, and at throws for it too.
const BaseManager<GachaRow>& TableExtension::GetGachaTable(int tableNo) { return *GachaManagers.at(tableNo); }

}  // namespace Lurewick::MasterData
