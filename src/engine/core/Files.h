#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Whole-file reading and writing. Contents are bytes, held in a std::string.
namespace Engine::Files {

/// Nothing when the file is missing or cannot be read.
std::optional<std::string> TryRead(const std::filesystem::path& file);
/// Throws std::runtime_error, naming the file, where TryRead gives nothing.
std::string Read(const std::filesystem::path& file);

/// Creates missing folders and replaces the file in one step: after a crash it is the old or the new, never a mix.
/// Only the user may read it. Throws std::runtime_error on failure.
void WriteAtomic(const std::filesystem::path& file, std::string_view contents);

bool Exists(const std::filesystem::path& file);
/// False when there was nothing to delete.
bool Delete(const std::filesystem::path& file);

/// True for a name that stays inside its folder: not empty, not absolute, no ".." step.
bool IsSafeRelativeName(std::string_view name);
/// `folder / name`. Throws std::invalid_argument for a name that could leave the folder.
std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view name);

/// The checkout that the running program was built in: the folder that holds config/ and content/.
const std::filesystem::path& ProjectRoot();

/// Where the game keeps its saves and preferences: the user's data folder, unless --data or a test chose another.
const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

/// The user's XDG data folder for a program of that name.
std::filesystem::path UserDataFolder(std::string_view program);

}  // namespace Engine::Files
