#pragma once

#include <filesystem>
#include <string>

/// The process's addresses and keys: config/local.json, with whatever Load and Set lay over it.
/// A key is a path through the file's objects, such as "management.url". Safe from any thread.
namespace Engine::Settings {

/// Lays another file (the --config option) over the current values. Throws std::runtime_error, naming the file.
void Load(const std::filesystem::path& file);
void Set(const std::string& key, std::string value);
/// Back to config/local.json alone.
void Reset();

bool Has(const std::string& key);
/// These throw std::runtime_error for a setting that is missing or of another type.
std::string GetString(const std::string& key);
int GetInt(const std::string& key);
bool GetBool(const std::string& key);

}  // namespace Engine::Settings
