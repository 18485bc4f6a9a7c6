#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Platform {

std::filesystem::path ServiceFile(std::string_view name);

/// What a stand-in service keeps between runs: one record in a JSON file of the data folder's "platform" folder.
template <class Record>
class SavedRecord : public Record {
public:
    explicit SavedRecord(std::string_view name) : file(ServiceFile(name)) {
        const auto text = Engine::Files::TryRead(file);
        if (!text) return;
        if (auto record = Engine::TryFromJson<Record>(*text))
            Record::operator=(std::move(*record));
        else
            Engine::Log::Warning(file.string() + " is damaged; starting afresh");
    }

    /// False, with the reason logged, when the file cannot be written.
    bool Save() const {
        try {
            Engine::Files::WriteAtomic(file, Engine::ToJson<Record>(*this));
            return true;
        } catch (const std::runtime_error& error) {
            Engine::Log::Error(error.what());
            return false;
        }
    }

private:
    std::filesystem::path file;
};

}  // namespace Platform
