#pragma once

#include <filesystem>

#include "engine/core/Crypto.h"

namespace Testing {

/// An empty folder of its own, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() { std::filesystem::create_directory(path); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("lurewick-" + Engine::Crypto::NewUuid());
};

}  // namespace Testing
