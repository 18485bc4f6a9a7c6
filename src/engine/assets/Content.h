#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A place in a content file, for messages.
struct SourceLine {
    std::string File;
    int Line = 0;

    std::string ToString() const { return File + ":" + std::to_string(Line); }
};

/// A fault in a content file. The message starts with the file and line.
class ContentError : public std::runtime_error {
public:
    ContentError(const SourceLine& where, const std::string& what)
        : std::runtime_error(where.ToString() + ": " + what) {}
};

/// The folder of text files that the game is made of. Names are relative to it: "views/home/home_page.xml".
namespace Content {

const std::filesystem::path& Root();

bool Exists(std::string_view name);
/// Throws std::runtime_error when there is no such file.
std::string Read(std::string_view name);
/// The sorted names of the files below `folder`, at any depth; an empty extension takes all.
std::vector<std::string> List(std::string_view folder, std::string_view extension = {});

/// A tab-separated file. Empty lines and lines that start with # are left out, and short rows are filled up.
struct Table {
    struct Row {
        SourceLine Where;
        std::vector<std::string> Cells;
    };
    std::vector<std::string> Header;
    std::vector<Row> Rows;
};
Table ReadTable(const std::string& name);

/// While it lives, the files of another folder are seen too, in place of those with the same name.
class Overlay {
public:
    explicit Overlay(std::filesystem::path folder);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

private:
    std::filesystem::path _folder;
};

}  // namespace Content
}  // namespace Engine
