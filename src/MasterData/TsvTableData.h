#pragma once

#include <exception>
#include <filesystem>
#include <functional>

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// Gives the text at an address such as "MasterData/Fish.txt", or nothing when there is none.
using TableSource = std::function<std::optional<std::string>(const std::string& address)>;

/// All tables together. They are loaded once for the process and only read afterwards.
class TsvTableData {
public:
    static constexpr int NumberOfTable = 100;

    /// True from the moment that a TableLoad starts, and still true when it has failed.
    static bool IsLoaded();
    /// Throws the error that ended the load, if one did. Whoever skips the load because of IsLoaded calls this.
    static void ThrowIfLoadFailed();

    /// Loads every table at once, and checks what the cells name (CheckReferences). Does not touch IsLoaded.
    static void Load(std::string_view basePath, const TableSource& source);
    /// Loads the tables from their files, unless they are loaded already: the road of the server, tools and tests. A
    /// missing file is a missing table; one that cannot be read ends the load with std::runtime_error.
    static void EnsureLoaded(const std::filesystem::path& folder = DefaultFolder());
    /// The checkout's content/tables.
    static std::filesystem::path DefaultFolder();
    /// Empties every table and forgets the load. No row may be in use.
    static void Unload();

    /// Throws std::out_of_range for a number that names no table.
    static TableManager& Manager(TableName table);
};

/// A load of all tables, one at a time, so that its owner can fetch each text and let a frame pass in between:
///
///     for (TableLoad load("MasterData"); !load.IsDone(); co_await NextFrame()) load.Step(TextAt(load.NextAddress()));
///
/// A load that is given up half-way, with no error, leaves the tables empty and IsLoaded false.
class TableLoad {
public:
    /// `setLoadingStep`, if given, is told the progress after each table, as a value between the two bounds.
    explicit TableLoad(std::string basePath, std::function<void(float)> setLoadingStep = {},
                       float startLoadingBarValue = 0, float endLoadingBarValue = 0);
    TableLoad(const TableLoad&) = delete;
    TableLoad& operator=(const TableLoad&) = delete;
    ~TableLoad();

    bool IsDone() const { return failed || loaded == TsvTableData::NumberOfTable; }
    std::string NextAddress() const;
    /// Reads the next table; after the last, checks what the cells name (CheckReferences). An error ends the load, is
    /// remembered and goes on to the caller.
    void Step(std::optional<std::string_view> text);
    /// Ends the load with an error that its owner met, for example while fetching a text.
    void Fail(std::exception_ptr error);

private:
    std::string basePath;
    std::function<void(float)> setLoadingStep;
    float start;
    float weight;
    int loaded = 0;
    bool failed = false;
};

}  // namespace Lurewick::MasterData
