/*
 * Parses single cells and whole tab-separated tables and pins down which input is accepted,
 * refused, logged or skipped. The cell tests go straight to Cells::Read; the table tests feed text
 * to the static managers, either directly, through a TableLoad that takes one table per step, or
 * through EnsureLoaded. Loaded rows, the loaded flag and a remembered failure live in static state
 * that outlasts a TableLoad, so several tests end the load first and look at that state
 * afterwards.
 */
#include <clocale>
#include <locale>

#include "MasterData/Catalogue.h"
#include "MasterData/Cells.h"
#include "engine/core/Files.h"
#include "tests/MasterData/TablesFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace Lurewick::MasterData {
namespace {

using Engine::DateTime;
using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Throws;
using testing::ThrowsMessage;
using Date = std::optional<DateTime>;

// The value starts out zeroed, so a reader that left it untouched would show as 0, false or empty;
// a refusal reaches the caller as an exception.
template <class T>
T Read(std::string_view cell) {
    T value{};
    Cells::Read(cell, value);
    return value;
}

TEST(Cell, ReadsEveryForm) {
    EXPECT_EQ(Read<int>(" +12 "), 12);
    EXPECT_EQ(Read<int>("-2147483648"), INT32_MIN);
    EXPECT_EQ(Read<float>(" -2.5e-1 "), -0.25f);
    EXPECT_TRUE(Read<bool>("1"));
    // A flag is neither trimmed nor refused: these cells quietly give false, even a 1 with a space
    // before it.
    for (auto cell : {"true", "TRUE", " 1", ""}) EXPECT_FALSE(Read<bool>(cell)) << cell;
    EXPECT_EQ(Read<std::string>(" \"a\" "), " \"a\" ");
    EXPECT_EQ(Read<SetChainType>(" Solid1 "), static_cast<SetChainType>(11));
    EXPECT_EQ(Engine::ToInt(Read<GoldBadgeRequire>("1")), 1) << "a number needs no name";
    EXPECT_EQ(Read<FishType>(" +2 "), FishType::Medium);
    EXPECT_THAT(Read<std::vector<float>>("1|0.5"), ElementsAre(1.0f, 0.5f));
    EXPECT_THAT(Read<std::vector<FishType>>("Large|1"), ElementsAre(FishType::Large, FishType::Small));
    // Splitting an empty cell leaves one empty piece, which is a valid string but not a valid
    // number, so the same cell is refused for a list of ints.
    EXPECT_THAT(Read<std::vector<std::string>>(""), ElementsAre(""));
    EXPECT_THAT(Read<std::vector<std::string>>("a||b"), ElementsAre("a", "", "b"));
    // These words stand for no date and have to match exactly: 00 and a 0 after a space are
    // refused.
    for (auto cell : {"None", "NULL", "0"}) EXPECT_FALSE(Read<Date>(cell)) << cell;
    EXPECT_EQ(Read<Date>("2030-02-03"), DateTime(2030, 2, 3));
    EXPECT_EQ(Read<Date>("2030-02-03 04:05"), DateTime(2030, 2, 3, 4, 5));
    EXPECT_EQ(Read<Date>("2030-02-03 04:05:06"), DateTime(2030, 2, 3, 4, 5, 6));
}

TEST(Cell, RefusesWhatCouldBeMisread) {
    for (auto cell : {"", "1.0", "1,000", "1 2", "0x10", "+-1"})
        EXPECT_THROW(Read<int>(cell), Cells::FormatError) << cell;
    // 1e99 is well formed but beyond the range of a float, which ends near 3.4e38.
    for (auto cell : {"", "0,25", "1,000.5", "nan", "inf", "1e99", "1f"})
        EXPECT_THROW(Read<float>(cell), Cells::FormatError) << cell;
    // 30 February is refused rather than carried into March, and a time zone offset is refused
    // rather than dropped.
    for (auto cell : {"", "00", " 0", "03/02/2030", "2030-02-30", "2030-02-03 04:05:06+09:00"})
        EXPECT_THROW(Read<Date>(cell), Cells::FormatError) << cell;
    // One bad piece refuses the whole list: "1|" splits into 1 and an empty piece.
    for (auto cell : {"", "1|", "1||2"}) EXPECT_THROW(Read<std::vector<int>>(cell), Cells::FormatError) << cell;
}

TEST_F(Tables, KeepsFileOrderAndSkipsLinesOfTheWrongLength) {
    Script::Manager.Load("Base", "any\theader\r\n9\tFishing\tni\rne\r\n5\tFishing\r\n\r\n2\tGreetings\t\r\n");

    EXPECT_THAT(Indexes(Script::Manager), ElementsAre(9, 2));
    EXPECT_EQ(Script::Manager.GetItemByIndex(9)->ScriptTerm, "nine");
    EXPECT_EQ(Script::Manager.GetItemByIndex(2)->ScriptTerm, "");
    EXPECT_THAT(logged, ElementsAre("[Path: Base/Script, Row: 2] 필드 수량 불일치 2 != 3",
                                    "[Path: Base/Script, Row: 3] 필드 수량 불일치 1 != 3",
                                    "[Path: Base/Script, Row: 5] 필드 수량 불일치 1 != 3"));
    EXPECT_EQ(Script::Manager.TryGet(5), nullptr);
    EXPECT_THAT([] { Script::Manager.GetItemByIndex(5); },
                ThrowsMessage<std::out_of_range>("ScriptManager에 5가 존재하지 않는다."));
}

TEST_F(Tables, ABadRowEndsTheTableAndSaysWhere) {
    struct Case {
        std::string line, column;
        bool warns;
    };
    // In turn: a decimal comma, a name in the wrong case, an empty name, a hexadecimal number, a
    // type and an index one past the largest int, and an index that row 1 has taken.
    const Case cases[] = {
        {"2\tAttackUp\t0,25\tb", "Value", true},
        {"2\tattackUp\t1\tb", "Type", false},
        {"2\t\t1\tb", "Type", false},
        {"2\t0x5\t1\tb", "Type", false},
        {"2\t2147483648\t1\tb", "Type", false},
        {"2147483648\tAttackUp\t1\tb", "Index", false},
        {"1\tAttackUp\t1\tb", "Index", false},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.line);
        // A load adds to what the manager holds, so without this the row with index 1 would be a
        // duplicate from the second case on.
        Option::Manager.Clear();
        logged.clear();
        const std::string text = "header\n1\tAttackUp\t1\ta\n" + bad.line + "\n3\tAttackUp\t1\tc";

        EXPECT_THAT([&] { Option::Manager.Load("Base", text); },
                    ThrowsMessage<TableError>(HasSubstr("Table Option, row 2, column " + bad.column)));
        // The row before the bad one stays, and the last case needs it below: alone in its text,
        // index 1 is a duplicate only because the manager still holds it.
        EXPECT_THAT(Indexes(Option::Manager), ElementsAre(1));
        EXPECT_EQ(Option::Manager.GetItemByIndex(1)->OptionName, "a");
        EXPECT_EQ(logged, bad.warns ? std::vector{"2 = " + bad.line} : std::vector<std::string>{});
        // Alone under the header the same line is row 1; the fields say where, for a message to the player.
        EXPECT_THAT([&] { Option::Manager.Load("Base", "header\n" + bad.line); },
                    Throws<TableError>(AllOf(Field(&TableError::Table, TableName::Option), Field(&TableError::Row, 1u),
                                             Field(&TableError::Column, bad.column))));
    }
}

TEST_F(Tables, ALoadReportsItsProgressAndOutlivesMissingTexts) {
    std::vector<float> steps;
    std::vector<std::string> addresses;
    TableLoad load("MasterData", [&](float value) { steps.push_back(value); }, 0.5f, 1.0f);
    // The flag is up as soon as the load exists, before its first table is read.
    EXPECT_TRUE(TsvTableData::IsLoaded());
    // The shipped tables, but for one that is missing and one of a single row, which nothing names.
    while (!load.IsDone()) {
        // A step reports once and the constructor not at all, so both lists are equally long
        // whenever a step begins.
        EXPECT_EQ(steps.size(), addresses.size());
        addresses.push_back(load.NextAddress());
        const std::string name = Engine::ReplaceAll(addresses.back(), "MasterData/", "");
        if (name == "Gacha7.txt")
            load.Step("header\n1\t2\t3\t4");
        else if (name == "Account.txt")
            load.Step(std::nullopt);
        else
            load.Step(Engine::Files::Read(TsvTableData::DefaultFolder() / name));
    }

    ASSERT_EQ(steps.size(), 100u);
    // A hundred tables share the range from 0.5 to 1, so the first report is 0.5 + 0.5 / 100.
    EXPECT_FLOAT_EQ(steps.front(), 0.505f);
    EXPECT_FLOAT_EQ(steps.back(), 1.0f);
    EXPECT_EQ(addresses[23], "MasterData/Fish.txt");
    EXPECT_EQ(addresses[75], "MasterData/Gacha7.txt");
    EXPECT_THAT(logged, ElementsAre("[BaseManager] MasterData의 Data 파일이 존재하지 않는다. : MasterData/Account"));
    EXPECT_EQ(Gacha7::Manager.GetItemByIndex(1)->Weight, 4);
    EXPECT_EQ(TableExtension::GetGachaTable(7).Count(), 1);
    EXPECT_EQ(Account::Manager.Count(), 0);
    EXPECT_THROW(TableExtension::GetGachaTable(20), std::out_of_range);
    EXPECT_THROW(TsvTableData::Manager(static_cast<TableName>(-1)), std::out_of_range);
}

TEST_F(Tables, AFailedLoadIsRememberedForTheNextVisit) {
    {
        // Account comes first and loads; Advertisements comes second and fails at its index x. The
        // scope destroys the load, so the failure checked after it is the one TsvTableData keeps.
        TableLoad load("MasterData");
        load.Step("header\n1\t1\t100\t0\t0\t0\t0\t0");
        EXPECT_THROW(load.Step("header\nx\t0\t0\t0\t0\t0"), TableError);
        EXPECT_TRUE(load.IsDone());
    }
    // A failed load counts as loaded too, so this flag alone does not tell whether the tables are
    // complete.
    EXPECT_TRUE(TsvTableData::IsLoaded());
    EXPECT_EQ(Account::Manager.Count(), 1);
    EXPECT_THAT(TsvTableData::ThrowIfLoadFailed, ThrowsMessage<TableError>(HasSubstr("Advertisements")));
    EXPECT_THROW(TsvTableData::EnsureLoaded(), TableError);
}

TEST_F(Tables, AFileThatCannotBeReadEndsTheLoadFromFilesWhereAMissingOneIsSkipped) {
    const Testing::TemporaryFolder folder;
    Engine::Files::WriteAtomic(folder.Path() / "Account.txt", "header\n1\t1\t100\t0\t0\t0\t0\t0");
    // The memory of the process opens as a file, and fails at its first byte, as a failing storage does.
    const auto failing = folder.Path() / "Fish.txt";
    std::filesystem::create_symlink("/proc/self/mem", failing);

    EXPECT_THAT([&] { TsvTableData::EnsureLoaded(folder.Path()); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Cannot read " + failing.string())));
    EXPECT_TRUE(TsvTableData::IsLoaded());
    EXPECT_EQ(Account::Manager.Count(), 1);
    // Fish has position 23 counted from 0, so 23 tables precede it, and Account is the one of them
    // that exists.
    EXPECT_EQ(logged.size(), 22u) << "only the missing tables before it warn";
    EXPECT_THAT(logged.back(), testing::EndsWith(folder.Path().string() + "/EventScore"));
    EXPECT_THROW(TsvTableData::EnsureLoaded(folder.Path()), std::runtime_error);
}

TEST_F(Tables, ALoadThatIsGivenUpCanStartAgain) {
    // The temporary dies at the end of this statement with one table read, which takes the loaded
    // flag back.
    TableLoad("MasterData").Step("header\n1\t1\t100\t0\t0\t0\t0\t0");
    EXPECT_FALSE(TsvTableData::IsLoaded());

    TsvTableData::EnsureLoaded();
    const Fish* first = Fish::Manager.Values().at(0);
    TsvTableData::EnsureLoaded();
    EXPECT_EQ(Fish::Manager.Values().at(0), first);
}

/// Writes a thousand and a quarter as 1.000,25.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte 3 is the number of digits in a group, not the character 3.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(Tables, TheShippedTablesLoadSilentlyUnderADecimalComma) {
    // The C library's own reading follows the system locale, which scripts/packages.txt installs.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // The new locale owns the facet and deletes it. A locale combined with a facet has no name, so
    // making it global leaves the C library's locale alone, which is why setlocale is called
    // separately.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    EXPECT_NO_THROW(TsvTableData::Load(TsvTableData::DefaultFolder().string(), Engine::Files::TryRead));
    const float quarter = Read<float>("0.25");
    std::locale::global(previous);
    std::setlocale(LC_NUMERIC, "C");

    EXPECT_EQ(quarter, 0.25f);
    EXPECT_THAT(logged, IsEmpty());
    EXPECT_GT(UpgradeSupporter::Manager.Count(), 0);
    // Load fills the managers without raising the flag that a TableLoad raises.
    EXPECT_FALSE(TsvTableData::IsLoaded());
}

}  // namespace
}  // namespace Lurewick::MasterData
