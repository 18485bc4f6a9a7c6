/*
 * Checks the encrypted preferences from both sides: through their own getters and in the file or
 * the plain preferences beneath. Values are written, the game restarts and the getters must give
 * them back, while entries altered underneath must read as if they were never written. Compound
 * values are spread over several entries with derived keys, which some tests address directly.
 */
#include "BaseFrame/services/EncryptedPrefs.h"

#include "engine/core/Crypto.h"
#include "engine/core/JsonValue.h"
#include "platform/Device.h"
#include "tests/BaseFrame/services/ServicesFixture.h"

namespace BaseFrame {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct EncryptedPrefsTest : ServicesFixture {
    std::string File() const { return Files::Read(data.Path() / "preferences.json"); }
};

TEST_F(EncryptedPrefsTest, ValuesSurviveARestartAndTheFileShowsNone) {
    EncryptedPrefs::SetString("KEY_UID", "angler-낚시");
    EncryptedPrefs::SetBool("KEY_GUEST_LOGIN", true);
    EncryptedPrefs::SetIntArray("scores", {1, 2, 3});
    // The shorter array has to replace the longer one completely. The third element of the first
    // write may not reappear, so the read gives 5 and -6 only.
    EncryptedPrefs::SetIntArray("scores", {5, -6});
    EncryptedPrefs::SetRectArray("boxes", {{1, 2.5f, 3, 4}});
    EncryptedPrefs::SetQuaternion("turn", Euler(10, 20, 30));
    // Writes just the green part of a colour, with a value too large for a byte: 258 comes back as
    // 2, since 258 - 256 = 2. The parts without an entry keep the default's 9.
    EncryptedPrefs::SetInt("tint-g", 258);
    Restart();

    EXPECT_EQ(EncryptedPrefs::GetString("KEY_UID"), "angler-낚시");
    EXPECT_TRUE(EncryptedPrefs::GetBool("KEY_GUEST_LOGIN"));
    EXPECT_THAT(EncryptedPrefs::GetIntArray("scores"), ElementsAre(5, -6));
    EXPECT_EQ(EncryptedPrefs::GetFloat("Rect:PrefsArray:Rect:boxes0-y"), 2.5f);
    EXPECT_THAT(EncryptedPrefs::GetRectArray("boxes"), ElementsAre(Rect{1, 2.5f, 3, 4}));
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_NEAR(std::abs(glm::dot(EncryptedPrefs::GetQuaternion("turn"), Euler(10, 20, 30))), 1, 1e-5);
    EXPECT_EQ(EncryptedPrefs::GetColour32("tint", {9, 9, 9, 9}), (Colour32{9, 2, 9, 9}));
    for (const char* plain : {"KEY_", "angler", "\"True", "scores"}) EXPECT_THAT(File(), Not(HasSubstr(plain)));
}

TEST_F(EncryptedPrefsTest, ADamagedOrForgedEntryReadsAsMissing) {
    EncryptedPrefs::SetInt("PrefsArray:Int:L:list", 1);
    const std::string storedKey = JsonValue::Parse(File()).Members().at(0).Key();
    // Each text breaks a different condition: no Base64, too few bytes, bytes that were never
    // encrypted, a value without its digest, and the value 2 with the digest of 1.
    const std::string damage[] = {"not Base64!", "AAAA", Crypto::ToBase64(std::string(48, 'x')),
                                  EncryptedPrefs::Encrypt("2"),
                                  EncryptedPrefs::Encrypt("2" + EncryptedPrefs::MakeHash("1"))};
    for (const auto& stored : damage) {
        // Writes beneath the encryption, under the key as it stands in the file, so the next read
        // meets the damaged text.
        Platform::Preferences().SetString(storedKey, stored);
        EXPECT_EQ(EncryptedPrefs::GetInt("PrefsArray:Int:L:list", 7), 7) << stored;
    }
    const std::vector<uint8_t> bytes{0, 0xFF, 'k'};
    EXPECT_EQ(EncryptedPrefs::Decrypt(EncryptedPrefs::Encrypt(bytes)), bytes);
    EXPECT_EQ(EncryptedPrefs::Decrypt(std::vector<uint8_t>(15, 'x')), std::vector<uint8_t>());
    // An array's length has its own entry, and this sets it to values no element entries match.
    // Neither a negative nor a huge length may lead to a read or an allocation of that size; the
    // array is simply empty.
    for (const int length : {-1, INT32_MAX}) {
        EncryptedPrefs::SetInt("PrefsArray:Int:L:list", length);
        EXPECT_TRUE(EncryptedPrefs::GetIntArray("list").empty());
    }
}

// Entries written by an earlier build must stay readable, so the stored form is pinned to values worked out apart from
// the game: the key's digest with the derived salt, and the value with its digest under the derived key.
TEST_F(EncryptedPrefsTest, TheStoredFormStaysTheSameFromBuildToBuild) {
    EncryptedPrefs::SetString("KEY_UID", "angler");
    const JsonValue file = JsonValue::Parse(File());
    EXPECT_EQ(file.At("66edbd5a5d98a678ac0d794cb4ddc43e").AsString(),
              "0/cB0QzAl+eTeY0JD36FVYfPWh1jZ0J0nm0WRZQ41e+BRRZu+ksEP/Po3CRcNoUy");
}

TEST_F(EncryptedPrefsTest, AnEmptyTextReadsAsTheDefaultAndDeletingAllTakesPlainEntriesToo) {
    EncryptedPrefs::SetString("KEY_COUNTRYCODE", "");
    EXPECT_EQ(EncryptedPrefs::GetString("KEY_COUNTRYCODE", "kr"), "kr");
    EXPECT_TRUE(EncryptedPrefs::GetBool("never written", true));
    EXPECT_TRUE(EncryptedPrefs::GetIntArray("never written").empty());

    EncryptedPrefs::SetInt("level", 12);
    // This key would hold the length of an int array named level, so the single number stored as
    // level must survive.
    EncryptedPrefs::DeleteKey("PrefsArray:Int:L:level");  // another key: nothing happens
    EXPECT_EQ(EncryptedPrefs::GetInt("level"), 12);
    EncryptedPrefs::DeleteKey("level");
    EXPECT_EQ(EncryptedPrefs::GetInt("level", -1), -1);

    EncryptedPrefs::SetBool("KEY_LANGUAGE", true);
    // Goes in without encryption, to show that DeleteAll clears the plain preferences too and not
    // just its own entries.
    Platform::Preferences().SetString("volume", "0.5");
    EncryptedPrefs::DeleteAll();
    EXPECT_FALSE(EncryptedPrefs::GetBool("KEY_LANGUAGE"));
    EXPECT_FALSE(Platform::Preferences().HasKey("volume"));
}

}  // namespace
}  // namespace BaseFrame
