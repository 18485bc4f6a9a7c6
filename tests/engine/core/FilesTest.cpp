/*
 * Exercises file access and the two JSON stores, preferences and settings, on files in a temporary
 * folder that each test makes for itself where it writes. Settings are reached through static
 * calls, so what one test loads stays until Reset.
 */
#include "engine/core/Files.h"

#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Files, ANameMayNotLeaveItsFolder) {
    // Two dots within a longer name are accepted; a path part that is exactly ".." is refused,
    // also behind a backslash.
    EXPECT_EQ(Files::Inside("/data", "a/b..json"), "/data/a/b..json");
    for (const char* name : {"", "/etc/passwd", "..", "a/../../b", "..\\b"})
        EXPECT_THROW(Files::Inside("/data", name), std::invalid_argument) << name;
}

TEST(Files, AFailedWriteThrowsAndLeavesNothingBehind) {
    const Testing::TemporaryFolder folder;
    Files::WriteAtomic(folder.Path() / "saves/game.json", "kept");
    // The target is an existing folder, so the write cannot finish. The single entry counted next
    // is "saves" itself: no half-written file may lie beside it.
    EXPECT_THROW(Files::WriteAtomic(folder.Path() / "saves", "over a folder"), std::runtime_error);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_EQ(Files::Read(folder.Path() / "saves/game.json"), "kept");
}

// A storage that fails part-way must not pass for a short or empty file: whoever reads would take it as the whole.
TEST(Files, AFileThatFailsToReadIsNotReadAsEmpty) {
    const Testing::TemporaryFolder folder;
    Files::WriteAtomic(folder.Path() / "empty.txt", "");
    EXPECT_EQ(Files::TryRead(folder.Path() / "empty.txt"), "");
    // The memory of the process opens as a file, and fails at its first byte.
    const auto failing = folder.Path() / "failing.txt";
    std::filesystem::create_symlink("/proc/self/mem", failing);
    ASSERT_TRUE(Files::Exists(failing));
    EXPECT_EQ(Files::TryRead(failing), std::nullopt);
    EXPECT_THROW(Files::Read(failing), std::runtime_error);
}

TEST(Preferences, SavedValuesSurviveAndADamagedFileReadsAsEmpty) {
    const Testing::TemporaryFolder folder;
    const auto file = folder.Path() / "preferences.json";
    Preferences preferences(file);
    preferences.SetInt("saved", -3);
    preferences.Save();
    // Set after Save, so it lives only in this object, and a second one reading the file must not
    // see it.
    preferences.SetInt("unsaved", 1);
    EXPECT_EQ(Preferences(file).GetInt("saved"), -3);
    EXPECT_FALSE(Preferences(file).HasKey("unsaved"));

    // The text breaks off after a complete "saved" pair, and even that pair must not be picked out
    // of it.
    Files::WriteAtomic(file, R"({"saved":"-3","cut)");
    EXPECT_FALSE(Preferences(file).HasKey("saved"));
}

TEST(Settings, AnotherFileIsLaidOverTheDefaults) {
    const Testing::TemporaryFolder folder;
    Files::WriteAtomic(folder.Path() / "other.json", R"({"management":{"url":"https://example.test"}})");
    Settings::Load(folder.Path() / "other.json");
    EXPECT_EQ(Settings::GetString("management.url"), "https://example.test");
    // other.json does not hold this key, so it can only come from the defaults.
    EXPECT_TRUE(Settings::Has("management.probe_url"));
    EXPECT_THROW(Settings::GetInt("management.url"), std::runtime_error);
    EXPECT_THROW(Settings::Load(folder.Path() / "missing.json"), std::runtime_error);
    // Without this the loaded values would carry over into later tests of the same process.
    Settings::Reset();
}

}  // namespace
}  // namespace Engine
