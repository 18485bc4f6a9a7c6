#include "MasterData/Catalogue.h"
#include "engine/core/Files.h"
#include "tests/MasterData/TablesFixture.h"

namespace Lurewick::MasterData {
namespace {

using testing::AllOf;
using testing::Field;
using testing::HasSubstr;
using testing::Throws;
using testing::ThrowsMessage;

/// The shipped tables as a designer might leave them.
class EditedTables {
public:
    /// The cell of the row whose Index is `index`.
    EditedTables& Set(const std::string& table, int index, const std::string& column, const std::string& value) {
        return Edit(
            table,
            [&](std::vector<std::string>& lines, std::size_t at) {
                for (std::string& line : lines) {
                    std::vector<std::string> cells = Engine::Split(line, '\t');
                    if (cells.at(0) != std::to_string(index)) continue;
                    cells.at(at) = value;
                    line = Engine::Join(cells, "\t");
                    return;
                }
                throw std::invalid_argument(table + " has no row " + std::to_string(index));
            },
            column);
    }

    /// Every row whose cell in `column` is `value`.
    EditedTables& Drop(const std::string& table, const std::string& column, const std::string& value) {
        return Edit(
            table,
            [&](std::vector<std::string>& lines, std::size_t at) {
                const auto dropped = std::erase_if(lines, [&](const std::string& line) {
                    const auto cells = Engine::Split(line, '\t');
                    return cells.size() > at && cells[at] == value && &line != &lines.front();
                });
                if (dropped == 0) throw std::invalid_argument(table + " has no " + column + " " + value);
            },
            column);
    }

    /// Only the header.
    EditedTables& Empty(const std::string& table) {
        return Edit(table, [](std::vector<std::string>& lines, std::size_t) { lines.resize(1); }, "Index");
    }

    /// Afresh, whatever an earlier load left.
    void Load() const {
        TsvTableData::Unload();
        TsvTableData::Load("MasterData", [&](const std::string& address) -> std::optional<std::string> {
            const std::string name = Engine::ReplaceAll(address, "MasterData/", "");
            if (texts.contains(name)) return texts.at(name);
            return Engine::Files::Read(TsvTableData::DefaultFolder() / name);
        });
    }

private:
    EditedTables& Edit(const std::string& table, auto&& change, const std::string& column) {
        const std::string name = table + ".txt";
        if (!texts.contains(name)) texts[name] = Engine::Files::Read(TsvTableData::DefaultFolder() / name);
        std::vector<std::string> lines = Engine::Split(texts[name], '\n');
        const auto header = Engine::Split(lines.at(0), '\t');
        const auto at = std::ranges::find(header, column);
        if (at == header.end()) throw std::invalid_argument(table + " has no column " + column);
        change(lines, static_cast<std::size_t>(at - header.begin()));
        texts[name] = Engine::Join(lines, "\n");
        return *this;
    }

    std::map<std::string, std::string> texts;
};

/// The line of a row in its shipped table, as the load counts it.
std::size_t LineOf(const std::string& table, int index) {
    const auto lines = Engine::Split(Engine::Files::Read(TsvTableData::DefaultFolder() / (table + ".txt")), '\n');
    const auto found = std::ranges::find_if(
        lines, [&](const std::string& line) { return line.starts_with(std::to_string(index) + "\t"); });
    return static_cast<std::size_t>(found - lines.begin());
}

auto Names(TableName table, std::size_t row, const std::string& column) {
    return Throws<TableError>(
        AllOf(Field(&TableError::Table, table), Field(&TableError::Row, row), Field(&TableError::Column, column)));
}

auto Lacks(TableName table, const std::string& column, const std::string& value) {
    return Throws<TableError>(AllOf(Field(&TableError::Table, table), Field(&TableError::Row, 0u),
                                    Field(&TableError::Column, column), Field(&TableError::Missing, value)));
}

TEST_F(Tables, TheShippedTablesNameOnlyRowsThatAreThere) {
    EXPECT_NO_THROW(EditedTables().Load());
    EXPECT_THAT(logged, testing::IsEmpty());
}

// The places where a row that is not there was met only when a player reached it.
TEST_F(Tables, ACellThatNamesAMissingRowEndsTheLoadAndSaysWhere) {
    constexpr int SeasonOne = 1, FirstProTicket = 10601101, FirstChefNote = 10602001, FirstMainCharacter = 10310101;
    const int paidTrack = std::stoi(
        Engine::Split(Engine::Split(Engine::Files::Read(TsvTableData::DefaultFolder() / "SeasonPass.txt"), '\n').at(1),
                      '\t')
            .at(2));

    // The pass's paid track without its steps.
    EXPECT_THAT([&] { EditedTables().Drop("SeasonPassReward", "GroupId", std::to_string(paidTrack)).Load(); },
                Names(TableName::SeasonPass, LineOf("SeasonPass", SeasonOne), "PayedRewardGroupId"));
    // A main character without the skill that a companion's cell shows, and that cooperation fights with.
    EXPECT_THAT([] { EditedTables().Set("Supporter", FirstMainCharacter, "CorpSkillIndex", "0").Load(); },
                Names(TableName::Supporter, LineOf("Supporter", FirstMainCharacter), "CorpSkillIndex"));
    // A supporter's ticket for a supporter that has no row.
    EXPECT_THAT([] { EditedTables().Set("Consumable", FirstProTicket, "Value", "30|199").Load(); },
                Names(TableName::Consumable, LineOf("Consumable", FirstProTicket), "Value"));
    // A refund in a currency that has no row, and in none at all.
    EXPECT_THAT(
        [] {
            EditedTables()
                .Drop("Currency", "Type", "FriendshipExp")
                .Set("Consumable", FirstChefNote, "RefundType", "FriendshipExp")
                .Load();
        },
        Names(TableName::Consumable, LineOf("Consumable", FirstChefNote), "RefundType"));
    EXPECT_THAT([] { EditedTables().Set("Consumable", FirstProTicket, "RefundType", "None").Load(); },
                ThrowsMessage<TableError>(HasSubstr(
                    fmt::format("Table Consumable, row {}, column RefundType", LineOf("Consumable", FirstProTicket)))));
}

TEST_F(Tables, ARowThatTheGameLooksUpByItsOwnValueMustBeThere) {
    // The status bar shows the event points, and a tap on them tells what they are.
    EXPECT_THAT([] { EditedTables().Drop("Currency", "Type", "ChristmasPoint").Load(); },
                Lacks(TableName::Currency, "Type", "ChristmasPoint"));
    // A friend's cell falls back on a step of friendship when the friend has reached none.
    EXPECT_THAT([] { EditedTables().Empty("Friend").Load(); }, Lacks(TableName::Friend, "Level", "1"));
    EXPECT_THAT([] { EditedTables().Drop("Friend", "Level", "1").Load(); }, Lacks(TableName::Friend, "Level", "1"));
    // The training screens show how long the next level of a status takes.
    EXPECT_THAT([] { EditedTables().Drop("Training", "Index", "239").Load(); },
                Lacks(TableName::Training, "Type, Lv", "Strength, 39"));
    EXPECT_THAT([] { EditedTables().Drop("Currency", "Type", "ChristmasPoint").Load(); },
                ThrowsMessage<TableError>("The game data could not be read. Table Currency has no row whose Type is "
                                          "ChristmasPoint"));
}

// An attendance page shows its group's final reward beside the days and pays it once every day is attended.
TEST_F(Tables, EachAttendanceGroupHasOneFinalReward) {
    constexpr int CheckInFinal = 199, CheckInFirstDay = 101, FoodFinal = 399;
    // Without one, the page's final cell is empty and its button claims nothing that the player can see.
    EXPECT_THAT([] { EditedTables().Set("AttendanceCount", FoodFinal, "AttendDays", "7").Load(); },
                Lacks(TableName::AttendanceCount, "Group, AttendDays", "3, -1"));
    // A second is never shown, whichever the server pays.
    EXPECT_THAT([] { EditedTables().Set("AttendanceCount", CheckInFirstDay, "AttendDays", "-1").Load(); },
                Names(TableName::AttendanceCount, LineOf("AttendanceCount", CheckInFinal), "AttendDays"));
    EXPECT_THAT([] { EditedTables().Set("AttendanceCount", CheckInFirstDay, "AttendDays", "-1").Load(); },
                ThrowsMessage<TableError>(HasSubstr("group 1 has a final reward (-1) already")));
}

// A rival marked by the player's skill loses its fish only when the skill's time runs out.
TEST_F(Tables, AMainCharactersFightSkillMustLastWhileOtherSkillsMayEndAtOnce) {
    constexpr int FirstMainCharacter = 10310101;
    EditedTables().Load();
    const int skill = Supporter::Manager.GetItemByIndex(FirstMainCharacter)->SkillIndex;
    for (const std::string duration : {"0", "-1"}) {
        EXPECT_THAT([&] { EditedTables().Set("Skill", skill, "Duration", duration).Load(); },
                    Names(TableName::Skill, LineOf("Skill", skill), "Duration"))
            << duration;
    }
    // A pro's skill of no time sets no end timer and stays loadable, as the shipped ones do.
    constexpr int InstantProSkill = 203001041;
    EXPECT_NO_THROW(EditedTables().Set("Skill", InstantProSkill, "Duration", "-1").Load());
}

TEST_F(Tables, AFailedCheckIsRememberedAsAFailedLoadIs) {
    {
        TableLoad load("MasterData");
        const auto edited = [](const std::string& address) {
            const std::string name = Engine::ReplaceAll(address, "MasterData/", "");
            return name == "Friend.txt" ? std::string("Index\tLevel")
                                        : Engine::Files::Read(TsvTableData::DefaultFolder() / name);
        };
        for (int table = 1; table < TsvTableData::NumberOfTable; ++table) load.Step(edited(load.NextAddress()));
        EXPECT_FALSE(load.IsDone());
        EXPECT_THROW(load.Step(edited(load.NextAddress())), TableError);
        EXPECT_TRUE(load.IsDone());
    }
    EXPECT_TRUE(TsvTableData::IsLoaded());
    EXPECT_THAT(TsvTableData::ThrowIfLoadFailed, Lacks(TableName::Friend, "Level", "1"));
}

}  // namespace
}  // namespace Lurewick::MasterData
