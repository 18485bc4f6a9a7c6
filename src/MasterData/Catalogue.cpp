#include "MasterData/Catalogue.h"

#include <array>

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
