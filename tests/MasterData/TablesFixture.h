#pragma once

#include <gmock/gmock.h>

#include <map>

#include "MasterData/TsvTableData.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Lurewick::MasterData {

/// Starts and ends with empty tables, and collects what is logged.
class Tables : public testing::Test {
protected:
    /// The cells that matter to a test, by column. Every other cell is "0".
    using Cells = std::map<std::string_view, std::string>;

    Tables() { TsvTableData::Unload(); }
    ~Tables() override { TsvTableData::Unload(); }

    template <class Row>
    static void Fill(std::initializer_list<Cells> rows) {
        std::string text = "header";
        for (const Cells& row : rows) {
            std::vector<std::string> line;
            const Row blank;
            Engine::ForEachField(blank, [&](std::string_view column, const auto&) {
                line.push_back(row.contains(column) ? row.at(column) : "0");
            });
            text += "\n" + Engine::Join(line, "\t");
        }
        Row::Manager.Load("MasterData", text);
    }

    static std::vector<int> Indexes(const auto& rows) {
        std::vector<int> indexes;
        for (const auto* row : rows) indexes.push_back(row->Index);
        return indexes;
    }

    std::vector<std::string> logged;

private:
    Engine::Log::ScopedSink sink{[this](Engine::Log::Level, std::string_view line) { logged.emplace_back(line); }};
};

}  // namespace Lurewick::MasterData
