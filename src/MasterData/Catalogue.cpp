#include "MasterData/Catalogue.h"

#include <fmt/format.h>

#include <array>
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
        column = fieldName;
        Cells::Read(*cell++, field);
    });
    row->PostProcess(dataList);
    column = "Index";
    AddRow(row->Index, row);
    rows.push_back(row.get());
}

namespace {

template <class T>
constexpr bool IsNumber = std::is_same_v<T, int> || Engine::NamedEnum<T>;

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class Row, class Take>
void ReadColumn(const std::vector<const Row*>& rows, std::string_view column, Take&& take) {
    bool found = false;
    const Row blank;
    Engine::ForEachField(blank, [&](std::string_view name, const auto&) { found = found || name == column; });
    if (!found) throw std::invalid_argument(fmt::format("There is no column {}", column));
    for (const Row* row : rows) {
        Engine::ForEachField(*row, [&](std::string_view name, const auto& field) {
            if (name == column) take(field);
        });
    }
}

}  // namespace

template <class Row>
std::vector<std::vector<int>> BaseManager<Row>::Numbers(std::string_view column) const {
    std::vector<std::vector<int>> numbers;
    numbers.reserve(rows.size());
    ReadColumn(rows, column, [&]<class T>(const T& field) {
        if constexpr (IsNumber<T>) {
            numbers.push_back({static_cast<int>(field)});
        } else if constexpr (IsList<T>::value) {
            if constexpr (IsNumber<typename T::value_type>) {
                auto& values = numbers.emplace_back();
                for (const auto& value : field) values.push_back(static_cast<int>(value));
            } else {
                throw std::invalid_argument(fmt::format("Column {} holds no numbers", column));
            }
        } else {
            throw std::invalid_argument(fmt::format("Column {} holds no numbers", column));
        }
    });
    return numbers;
}

template <class Row>
std::vector<std::string> BaseManager<Row>::Words(std::string_view column) const {
    std::vector<std::string> words;
    words.reserve(rows.size());
    ReadColumn(rows, column, [&]<class T>(const T& field) {
        if constexpr (Engine::NamedEnum<T>)
            words.push_back(Engine::EnumName(field));
        else if constexpr (std::is_same_v<T, std::string>)
            words.push_back(field);
        else
            throw std::invalid_argument(fmt::format("Column {} holds no words", column));
    });
    return words;
}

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
        FOR_EACH_PLAIN_TABLE(RETURN_MANAGER)
        default: return *GachaManagers.at(static_cast<std::size_t>(table) - Engine::ToInt(TableName::Gacha0));
    }
}

const BaseManager<GachaRow>& TableExtension::GetGachaTable(int tableNo) { return *GachaManagers.at(tableNo); }

}  // namespace Lurewick::MasterData
