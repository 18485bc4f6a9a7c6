#include <benchmark/benchmark.h>

#include <map>

#include "MasterData/References.h"
#include "MasterData/TsvTableData.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"

namespace Lurewick::MasterData {
namespace {

/// Every shipped table's text by its address, so that the disk is no part of the figures.
std::map<std::string, std::string> ReadTexts() {
    std::map<std::string, std::string> texts;
    for (TableName table : Engine::EnumValues<TableName>())
        texts[TsvTableData::Manager(table).Address("MasterData")] =
            Engine::Files::Read(TsvTableData::Manager(table).Address(TsvTableData::DefaultFolder().string()));
    return texts;
}

/// The baseline: cutting the texts into cells, without reading any.
void TablesSplitOnly(benchmark::State& state) {
    const auto texts = ReadTexts();
    for (auto _ : state) {
        for (const auto& [address, text] : texts) {
            for (std::string_view line : Engine::SplitViews(text, "\n"))
                benchmark::DoNotOptimize(Engine::SplitViews(line, "\t"));
        }
    }
}
BENCHMARK(TablesSplitOnly)->Unit(benchmark::kMillisecond);

/// The budget is 50 ms.
void TablesParse(benchmark::State& state) {
    const auto texts = ReadTexts();
    for (auto _ : state) {
        TsvTableData::Unload();
        TsvTableData::Load("MasterData", [&](const std::string& address) { return texts.at(address); });
    }
}
BENCHMARK(TablesParse)->Unit(benchmark::kMillisecond);

/// The part of the load that checks what the cells name, which the budget allows a tenth of the rest.
void TablesCheckReferences(benchmark::State& state) {
    const auto texts = ReadTexts();
    TsvTableData::Unload();
    TsvTableData::Load("MasterData", [&](const std::string& address) { return texts.at(address); });
    for (auto _ : state) CheckReferences();
}
BENCHMARK(TablesCheckReferences)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Lurewick::MasterData
