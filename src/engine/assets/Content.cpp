/*
 * Finds, lists and reads the game's files from a stack of folders: the project's content folder
 * first, overlays after it. Single files go through Locate, which searches from the newest overlay
 * back to the root, while List merges the names of all folders. ReadTable splits what Read returns
 * into a header and rows.
 */
#include "engine/assets/Content.h"

#include "engine/core/Files.h"
#include "engine/core/Text.h"

#include <set>
#include <sstream>

namespace Engine::Content {
namespace {

namespace fs = std::filesystem;

/// The root, then the overlays. They belong to the process, not to one run of the game.
std::vector<fs::path>& Folders() {
    static std::vector<fs::path> folders{Files::ProjectRoot() / "content"};
    return folders;
}

std::optional<fs::path> Locate(std::string_view name) {
    // Names are built from table cells and server answers, and must stay inside the folder.
    if (!Files::IsSafeRelativeName(name)) return std::nullopt;
    std::error_code ignored;
    for (auto folder = Folders().rbegin(); folder != Folders().rend(); ++folder) {
        if (fs::is_regular_file(*folder / name, ignored)) return *folder / name;
    }
    return std::nullopt;
}

}  // namespace

// The reference points into Folders(), so it holds only until the next Overlay is made or
// destroyed.
const fs::path& Root() { return Folders().front(); }

bool Exists(std::string_view name) { return Locate(name).has_value(); }

std::string Read(std::string_view name) { return Files::Read(Locate(name).value_or(Files::Inside(Root(), name))); }

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    std::set<std::string> names;
    for (const fs::path& root : Folders()) {
        // An overlay need not have the folder: with an error code, a missing one is an empty walk
        // instead of an exception.
        std::error_code missing;
        // Counts the closing slash too: "/g/content/" is 11 characters, so "/g/content/text/a.tsv"
        // is listed as "text/a.tsv".
        const std::size_t prefix = (root / "").native().size();
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, missing)) {
            const std::string& path = entry.path().native();
            if (path.ends_with(extension) && entry.is_regular_file()) names.insert(path.substr(prefix));
        }
    }
    return {names.begin(), names.end()};
}

Table ReadTable(const std::string& name) {
    Table table;
    std::istringstream text(Read(name));
    SourceLine where{name};
    for (std::string line; std::getline(text, line);) {
        // Counted before lines are skipped, so that messages give the file's own line numbers.
        ++where.Line;
        if (line.ends_with('\r')) line.pop_back();
        if (line.empty() || line.starts_with('#')) continue;
        auto cells = Split(line, '\t');
        if (table.Header.empty()) {
            table.Header = std::move(cells);
            continue;
        }
        // Checked before the resize, which would silently cut the extra cells.
        if (cells.size() > table.Header.size()) throw ContentError(where, "the row has more cells than the header");
        cells.resize(table.Header.size());
        table.Rows.push_back({where, std::move(cells)});
    }
    return table;
}

// Pushes the member, as the parameter has been moved from by then.
Overlay::Overlay(fs::path folder) : _folder(std::move(folder)) { Folders().push_back(_folder); }

Overlay::~Overlay() { std::erase(Folders(), _folder); }

}  // namespace Engine::Content
