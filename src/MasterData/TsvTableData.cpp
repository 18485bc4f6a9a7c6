#include "MasterData/TsvTableData.h"

#include "MasterData/References.h"
#include "engine/core/Files.h"

namespace Lurewick::MasterData {
namespace {

// Like the rows that they describe, these outlive a restart of the game.
bool loadStarted = false;
std::exception_ptr loadError;

TableManager& TableNumber(int number) { return TsvTableData::Manager(static_cast<TableName>(number)); }

}  // namespace

bool TsvTableData::IsLoaded() { return loadStarted; }

void TsvTableData::ThrowIfLoadFailed() {
    if (loadError) std::rethrow_exception(loadError);
}

void TsvTableData::Load(std::string_view basePath, const TableSource& source) {
    CollectWhatReferencesRead();
    for (int number = 0; number < NumberOfTable; ++number) {
        TableManager& table = TableNumber(number);
        table.Load(basePath, source(table.Address(basePath)));
    }
    CheckReferences();
}

void TsvTableData::EnsureLoaded(const std::filesystem::path& folder) {
    ThrowIfLoadFailed();
    if (IsLoaded()) return;
    for (TableLoad load(folder.string()); !load.IsDone();) {
        // A missing file is a missing table, which only warns; a file that is there but fails to read is an error.
        const std::filesystem::path file = load.NextAddress();
        std::optional<std::string> text;
        try {
            if (Engine::Files::Exists(file)) text = Engine::Files::Read(file);
        } catch (...) {
            load.Fail(std::current_exception());
            throw;
        }
        load.Step(text);
    }
}

std::filesystem::path TsvTableData::DefaultFolder() { return Engine::Files::ProjectRoot() / "content" / "tables"; }

void TsvTableData::Unload() {
    for (int number = 0; number < NumberOfTable; ++number) TableNumber(number).Clear();
    loadStarted = false;
    loadError = nullptr;
}

TableLoad::TableLoad(std::string basePath, std::function<void(float)> setLoadingStep, float startLoadingBarValue,
                     float endLoadingBarValue)
    : basePath(std::move(basePath)),
      setLoadingStep(std::move(setLoadingStep)),
      start(startLoadingBarValue),
      weight(endLoadingBarValue - startLoadingBarValue) {
    loadStarted = true;
    CollectWhatReferencesRead();
}

TableLoad::~TableLoad() {
    if (!IsDone()) TsvTableData::Unload();
}

std::string TableLoad::NextAddress() const { return TableNumber(loaded).Address(basePath); }

void TableLoad::Step(std::optional<std::string_view> text) {
    if (IsDone()) throw std::logic_error("The load of the tables has ended");
    try {
        TableNumber(loaded).Load(basePath, text);
        // A row that a cell names may come in any later table.
        if (loaded + 1 == TsvTableData::NumberOfTable) CheckReferences();
    } catch (...) {
        Fail(std::current_exception());
        throw;
    }
    ++loaded;
    if (setLoadingStep) setLoadingStep(start + weight * (static_cast<float>(loaded) / TsvTableData::NumberOfTable));
}

void TableLoad::Fail(std::exception_ptr error) {
    failed = true;
    loadError = std::move(error);
}

}  // namespace Lurewick::MasterData
