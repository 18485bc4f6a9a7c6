#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Engine {

/// Small texts under keys, kept between runs in one file. Changes reach the disk with Save.
class Preferences {
public:
    /// A file that is missing or damaged reads as empty.
    explicit Preferences(std::filesystem::path file);

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, std::string fallback = {}) const;
    void SetString(const std::string& key, std::string value);
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// A failure to write is logged; the values stay in memory.
    void Save();

private:
    std::filesystem::path _file;
    std::map<std::string, std::string> _values;
};

}  // namespace Engine
