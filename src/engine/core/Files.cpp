/*
 * Reads and replaces whole files through POSIX calls, and settles which folders the program uses.
 * A write goes to a temporary file that is renamed over the target, so readers see the old
 * contents or the new, never a mix. The data folder is shared and has no lock, so SetDataFolder
 * belongs before other threads ask for it.
 */
#include "engine/core/Files.h"

#include "engine/core/Text.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace Engine::Files {
namespace {

// The default is worked out on first use, from the environment at that moment.
std::filesystem::path& ChosenDataFolder() {
    static std::filesystem::path folder = UserDataFolder("lurewick");
    return folder;
}

// One write may take only part of the data, so the rest is offered again. An interrupted call
// counts as 0 bytes and is repeated. On failure errno is left for the caller.
bool WriteAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno != EINTR) return false;
        contents.remove_prefix(static_cast<size_t>(std::max<ssize_t>(written, 0)));
    }
    return ::fdatasync(descriptor) == 0;
}

}  // namespace

std::optional<std::string> TryRead(const std::filesystem::path& file) {
    // Opening a folder for reading would succeed, so anything but a regular file is turned away
    // first.
    if (!Exists(file)) return std::nullopt;
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    // A stream would take a failing read for the end of the file, and give what came before it as the whole.
    std::string contents;
    char buffer[1 << 16];
    ssize_t got;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) != 0) {
        if (got > 0) {
            contents.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(descriptor);
    // The loop ends with 0 at the end of the file or -1 after an error; a partial text is dropped.
    if (got < 0) return std::nullopt;
    return contents;
}

std::string Read(const std::filesystem::path& file) {
    if (auto contents = TryRead(file)) return std::move(*contents);
    throw std::runtime_error("Cannot read " + file.string());
}

void WriteAtomic(const std::filesystem::path& file, std::string_view contents) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());

    // In the target's own folder, because rename cannot cross file systems. mkstemp overwrites the
    // six X in place and creates the file for its owner alone, which the final file keeps.
    std::string temporary = file.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "Cannot write " + file.string());

    // The data is synced before the rename, so that a crash cannot leave the final name on
    // contents not yet stored.
    const bool replaced = WriteAll(descriptor, contents) && ::rename(temporary.c_str(), file.c_str()) == 0;
    // Saved now, since close and unlink may change errno.
    const int error = errno;
    ::close(descriptor);
    if (!replaced) {
        ::unlink(temporary.c_str());
        throw std::system_error(error, std::generic_category(), "Cannot write " + file.string());
    }
}

bool Exists(const std::filesystem::path& file) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored);
}

bool Delete(const std::filesystem::path& file) { return Exists(file) && std::filesystem::remove(file); }

bool IsSafeRelativeName(std::string_view name) {
    // A NUL would cut the name short once it reaches a system call.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos || Contains(name, "\\"))
        return false;
    // Parts are compared whole: "a/../b" is refused, "a..b" is allowed.
    return std::ranges::count(SplitViews(name, "/"), std::string_view("..")) == 0;
}

std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view name) {
    // Checked before joining, because joining an absolute name would discard the folder.
    if (!IsSafeRelativeName(name))
        throw std::invalid_argument("The file name \"" + std::string(name) + "\" would leave " + folder.string());
    return folder / name;
}

const std::filesystem::path& ProjectRoot() {
    static const std::filesystem::path root = [] {
        const auto program = std::filesystem::read_symlink("/proc/self/exe");
        // Climbs from the program's own folder, wherever it was started from, and stops short of
        // the root folder.
        for (auto folder = program.parent_path(); folder != folder.root_path(); folder = folder.parent_path())
            if (Exists(folder / "config/local.json")) return folder;
        return std::filesystem::current_path();
    }();
    return root;
}

const std::filesystem::path& DataFolder() { return ChosenDataFolder(); }
void SetDataFolder(std::filesystem::path folder) { ChosenDataFolder() = std::move(folder); }

std::filesystem::path UserDataFolder(std::string_view program) {
    // A relative or empty value is ignored, as the XDG rules ask.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / program;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share" / program;
}

}  // namespace Engine::Files
