/*
 * Walks the cells of the content tables and checks that the texts, pictures and models they name
 * can be found in content. Three maps tie a term form or a folder to the columns that fill it, and
 * the fixture's CellsOf turns such a list into flat cells that remember where they stand. Those
 * checks read the table files directly through Table, which keeps what it has read. The expression
 * and guide checks walk the typed managers instead, so they need TsvTableData::EnsureLoaded first.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

#include "MasterData/Catalogue.h"
#include "MasterData/TsvTableData.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/Content.h"
#include "engine/assets/Localization.h"
#include "engine/core/Text.h"

// Every text, picture and model that a cell names must exist. The lists below say what each column names; extend them
// with the tables. The rows that cells name are checked by the load itself.
namespace Lurewick::MasterData {
namespace {

using Engine::Split;

/// Columns are written "Table.Column", several of one table as "Table.First,Second".
using Columns = std::vector<std::string>;

/// By the term's form, with {} for the cell.
const std::map<std::string, Columns> Terms = {
    {"NAME/{}",
     {"AccidentalMission.NameTerm,TitleTerm,ClientNameTerm",
      "Achievements.NameTerm",
      "AutoAlarm.NameTerm",
      "Avatar.NameTerm",
      "BuffList.Name",
      "Consumable.NameTerm",
      "CooperateMode.NameTerm",
      "Currency.NameTerm",
      "DailyMission.NameTerm",
      "DialogueEvent.NameTerm",
      "EpisodeRound.SeasonNameTerm,NameTerm,RoundNameTerm,TagTerm,GoldBadgeRequireTerm,StarRequireTerm",
      "EventList.NameTerm",
      "EventPackage.EventPackageName",
      "Fish.NameTerm,CollectionNameTerm",
      "FishCollection.SeasonNameTerm,EpisodeNameTerm",
      "FoodMaterial.NameTerm",
      "FoodRecipe.NameTerm",
      "FoodRecipeElement.NameTerm",
      "FoodShop.NameTerm",
      "Gear.NameTerm",
      "Help.MainCategoryTerm,SubCategoryTerm",
      "Mail.NameTerm",
      "Option.OptionName",
      "Rank.NameTerm",
      "SeasonPass.NameTerm",
      "Shop.NameTerm",
      "Skill.NameTerm",
      "StoryMission.MissionNameTerm,NpcNameTerm",
      "Supporter.NameTerm,TitleTerm",
      "TournamentRank.NameTerm",
      "TournamentStage.NameTerm",
      "TreasureBox.NameTerm",
      "Trophy.NameTerm",
      "TutorialMission.NameTerm,ClientNameTerm"}},
    {"DESCRIPTION/{}",
     {"AccidentalMission.DescriptionTerm",
      "Achievements.DescriptionTerm",
      "AutoAlarm.DescriptionTerm",
      "Avatar.DescriptionTerm",
      "BuffList.Description",
      "Consumable.DescriptionTerm",
      "CooperateMode.GoalDescriptionTerm,CaptainScript",
      "Currency.DescriptionTerm",
      "DailyMission.DescriptionTerm",
      "EpisodeRound.CaptainScript",
      "Fish.CharacteristicTerm,SizeTerm",
      "FoodMaterial.DescriptionTerm",
      "FoodRecipe.DescriptionTerm",
      "FoodRecipeElement.DescriptionTerm",
      "FoodShop.DescriptionTerm",
      "FriendMission.DescriptionTerm",
      "Gametip.GametipTerm",
      "Gear.DescriptionTerm",
      "Help.HelpTerm",
      "Mail.DescriptionTerm",
      "Management.Npc1Term,Npc2Term,Npc3Term,Npc4Term",
      "Notice.NoticeTerm",
      "PassMission.DescriptionTerm",
      "Script.ScriptTerm",
      "ScriptSupporter.DescriptionTerm",
      "Skill.DescriptionTerm,BriefDescriptionTerm",
      "StoryMission.DescriptionTerm",
      "Supporter.DescriptionTerm,CharacteristicTerm,UnlockDescriptionTerm,SkillScriptTerm,CorpSkillScriptTerm,"
      "BasicScriptTerm",
      "SystemMessage.DescriptionTerm",
      "Trophy.DescriptionTerm",
      "TutorialMission.DescriptionTerm",
      "TutorialScript.TextTerm"}},
    {"DESCRIPTION/{}_TOOLTIP", {"Shop.DescriptionTerm"}},
    {"UI/{}",
     {"FoodShop.TagTerm", "Management.ButtonTerm", "RecommendPopup.ButtonTextTerm,EmphasisTextTerm",
      "Shop.TagTerm,DescriptionTitleTerm"}},
    {"DIALOGUE_EVENT/{}", {"DialogueEvent.DialogueTerm"}},
    {"ANGLER_DIALOGUE/{}", {"AiActivation.TextNumber"}},
};

/// By their folder in content/art.
const std::map<std::string, Columns> Sprites = {
    {"AvatarImage", {"Avatar.ResourceName", "AvatarCostumeDetail.TopResourceName,BottomResourceName"}},
    {"EpisodeImage", {"EpisodeRound.EpisodeImageName", "CooperateMode.EpisodeImageName"}},
    {"EpisodeTitle", {"EpisodeRound.TitleImageName"}},
    {"IconCurrency", {"Currency.IconName"}},
    {"IconFish", {"Fish.IconName"}},
    {"IconFood", {"FoodRecipe.ResourceName", "FoodRecipeElement.ResourceName"}},
    {"IconFoodMaterial", {"FoodShop.ResourceName", "FoodMaterial.ResourceName"}},
    {"IconGear", {"Gear.IconName"}},
    {"IconNpc",
     {"Supporter.IconName", "AccidentalMission.AlarmIconName", "Achievements.AlarmIconName",
      "DailyMission.AlarmIconName", "StoryMission.AlarmIconName", "TutorialMission.AlarmIconName"}},
    {"IconShop", {"Consumable.IconName", "Shop.IconName", "TreasureBox.IconName"}},
    {"IconSkill", {"Skill.IconName"}},
    {"NpcPortrait",
     {"Supporter.PortraitName", "DialogueEvent.Portrait", "AccidentalMission.PortraitName", "StoryMission.PortraitName",
      "TutorialMission.PortraitName"}},
    {"RoundImage", {"EpisodeRound.RoundImageName"}},
};

/// By their folder in content/scenes.
const std::map<std::string, Columns> Models = {
    {"Fish", {"Fish.ModelName"}},
    {"Gear", {"Gear.ResourceName"}},
    {"Map", {"EpisodeRound.MapName", "CooperateMode.MapName", "BattleStage.MapName"}},
};

/// One cell, or one element of a list cell, as it is written in the file.
struct Cell {
    // A cell such as "a|b" gives two of these, with "a" and "b", and both carry the same place and
    // kind.
    std::string value;
    // Worded for the failure message: table, row, Index and column.
    std::string where;
    /// The same row's cell of the kind column, if one was asked for.
    std::string kind;
};

// A new fixture object is made for each test, so the tables read in one test are not shared with
// the next.
class TableReferences : public testing::Test {
protected:
    // The returned reference stays good while further tables are read, because a std::map does not
    // move its entries when it grows.
    const Engine::Content::Table& Table(const std::string& name) {
        // The right side runs before the entry is made, so a read that throws leaves no empty
        // table behind to be taken for a good one.
        if (!tables.contains(name)) tables[name] = Engine::Content::ReadTable("tables/" + name + ".txt");
        return tables[name];
    }

    // Takes "Fish.CharacteristicTerm,SizeTerm" apart at the dot into the table and its columns,
    // then at the comma into two columns. The cells come column by column, and within a column in
    // row order. With the default kind column, kind simply holds the row's Index; any other kind
    // column must exist in each table of the list.
    std::vector<Cell> CellsOf(const Columns& columns, const std::string& kindColumn = "Index") {
        std::vector<Cell> cells;
        for (const std::string& entry : columns) {
            const auto name = Split(entry, '.');
            const auto& table = Table(name.at(0));
            // A name that the header lacks gives the header's length. The lookups below use at(),
            // so for a row as long as its header a misspelled column throws instead of reading
            // past the end.
            const auto position = [&](const std::string& column) {
                return std::ranges::find(table.Header, column) - table.Header.begin();
            };
            for (const std::string& column : Split(name.at(1), ',')) {
                for (const auto& row : table.Rows) {
                    const auto where = fmt::format("Table {}, row {} (Index {}), column {}", name[0],
                                                   row.Where.Line - 1, row.Cells[0], column);
                    for (const std::string& value : Split(row.Cells.at(position(column)), '|'))
                        cells.push_back({value, where, row.Cells.at(position(kindColumn))});
                }
            }
        }
        return cells;
    }

    /// The loader skips a table's first line, but these checks and the tables' editors rely on it.
    template <class Row>
    void ExpectHeader(const BaseManager<Row>& manager) {
        // The expected header is built from the row type itself: its fields are visited in order
        // and their names collected. The values of the blank row do not matter. The comparison is
        // of whole lists, so a missing, extra or swapped column fails as a misspelled one does.
        std::vector<std::string> columns;
        const Row blank;
        Engine::ForEachField(blank, [&](std::string_view name, const auto&) { columns.emplace_back(name); });
        EXPECT_EQ(Table(Engine::EnumName(manager.Name())).Header, columns);
    }

private:
    // By the bare table name: "Fish" holds what was read from tables/Fish.txt.
    std::map<std::string, Engine::Content::Table> tables;
};

TEST_F(TableReferences, HeadersNameTheColumnsInOrder) {
#define EXPECT_HEADER(Row) ExpectHeader(Row::Manager);
    // The macro list hands over one row type at a time, and ExpectHeader deduces the type from its
    // manager. Gacha0 is given a line of its own after the list. Only the managers' names are used
    // here, so the tables need not be loaded.
    FOR_EACH_PLAIN_TABLE(EXPECT_HEADER)
    ExpectHeader(Gacha0::Manager);
}

TEST_F(TableReferences, EveryTermExistsInFourLanguagesWithTheSamePlaceholders) {
    // The cell is passed along only for its place, so that a failure leads back to the row to
    // mend.
    const auto expectTerm = [](const std::string& term, const Cell& cell) {
        EXPECT_TRUE(Engine::Localization::HasTerm(term)) << cell.where << ": content/text has no " << term;
    };
    // The cell takes the place of {} in the form: with "DESCRIPTION/{}_TOOLTIP" the cell "Bait"
    // asks for the term DESCRIPTION/Bait_TOOLTIP.
    for (const auto& [form, columns] : Terms) {
        for (const Cell& cell : CellsOf(columns)) expectTerm(Engine::ReplaceAll(form, "{}", cell.value), cell);
    }
    // A special offer's cell is no term, but the ending of one: see SampleWorld.SpecialOffersHaveTheirTexts.
    for (const Cell& cell : CellsOf({"Shop.DescriptionTerm"}, "Category")) {
        // The map above already asks for the _TOOLTIP text of the same column. An offer of another
        // category therefore needs two texts, the plain one and the tooltip.
        if (cell.kind != "Special") expectTerm("DESCRIPTION/" + cell.value, cell);
    }
    // What this column holds depends on how the row is paid for: under "Pay" it is a term, and
    // rows with another BuyType are passed over here.
    for (const Cell& cell : CellsOf({"Shop.PurchaseIconName", "FoodShop.PurchaseIconName"}, "BuyType")) {
        if (cell.kind == "Pay") expectTerm("NAME/" + cell.value, cell);
    }
    // The loops above ask only whether a term exists; comparing the languages with each other is
    // left to Faults, whose list must come back empty.
    EXPECT_THAT(Engine::Localization::Faults(), testing::IsEmpty());
}

TEST_F(TableReferences, EveryBareSpriteNameExists) {
    // Keys include the folder and the extension, so the bare name "coin" is looked up as
    // "ui/coin.png". There is no exception for an empty folder here: without pictures, every cell
    // fails.
    const auto keys = Engine::AssetKind<Engine::Sprite>::KeysOf("ui");
    for (const Cell& cell : CellsOf({"Avatar.IconName", "AutoAlarm.IconName", "Currency.IconName", "Rank.IconName",
                                     "Trophy.IconName", "TournamentStage.IconName", "TournamentRank.IconName"})) {
        EXPECT_TRUE(std::ranges::count(keys, "ui/" + cell.value + ".png") > 0)
            << cell.where << ": content/art/ui has no " << cell.value;
    }
}

// A family is checked from its first member on, so that it is never shipped in part.
TEST_F(TableReferences, EveryPictureAndModelExists) {
    for (const auto& [folder, columns] : Sprites) {
        const auto keys = Engine::AssetKind<Engine::Sprite>::KeysOf(folder);
        // For a folder without pictures the loop runs over an empty list, and the tables are not
        // searched for it. One picture in IconFish is enough to make every Fish.IconName required.
        for (const Cell& cell : keys.empty() ? std::vector<Cell>{} : CellsOf(columns)) {
            const auto key = fmt::format("{}/{}.png", folder, cell.value);
            EXPECT_TRUE(std::ranges::count(keys, key) > 0) << cell.where << ": there is no picture " << key;
        }
    }
    // The two loops that follow walk the managers' rows, so the load has to come before them;
    // CellsOf needs no load.
    TsvTableData::EnsureLoaded();
    // Names that the readers make from a cell: a line's expression, and a guide page in the player's language.
    const auto portraits = Engine::AssetKind<Engine::Sprite>::KeysOf("NpcPortrait");
    for (const auto* line : DialogueEvent::Manager) {
        // The basic expression has no picture of its own with a number: it uses the plain
        // portrait, which the DialogueEvent.Portrait entry under NpcPortrait covers.
        if (line->Emotion == Emotion::Basic) continue;
        // A line with portrait "Captain" and an emotion of value 3 needs
        // NpcPortrait/Captain_3.png.
        const auto key = fmt::format("NpcPortrait/{}_{}.png", line->Portrait, Engine::ToInt(line->Emotion));
        EXPECT_TRUE(std::ranges::count(portraits, key) > 0) << "DialogueEvent " << line->Index << ": no " << key;
    }
    const auto guides = Engine::AssetKind<Engine::Sprite>::KeysOf("GuideImage");
    for (const auto* page : Guide::Manager) {
        for (const std::string& language : Engine::Localization::Languages()) {
            // Picture files say "ct" for zh-TW and use the language's own code otherwise: a page
            // "Rod" needs GuideImage/Rod_en.png for "en" and GuideImage/Rod_ct.png for "zh-TW".
            const auto key =
                fmt::format("GuideImage/{}_{}.png", page->ResourceName, language == "zh-TW" ? "ct" : language);
            EXPECT_TRUE(std::ranges::count(guides, key) > 0) << "Guide " << page->Index << ": no " << key;
        }
    }
    // The title's picture guide carries its words, so each language has a set of its own, all of one length.
    const auto summaries = [](const std::string& language) {
        return Engine::AssetKind<Engine::Sprite>::KeysOf("SummaryGuideImage_" +
                                                         (language == "zh-TW" ? std::string("ct") : language));
    };
    // English sets the length for the others. It must have more than one page, or folders that are
    // all empty would agree on zero and pass.
    const std::size_t pages = summaries("en").size();
    EXPECT_GT(pages, 1u);
    for (const std::string& language : Engine::Localization::Languages())
        EXPECT_EQ(summaries(language).size(), pages) << "the title's guide in " << language;
    for (const auto& [folder, columns] : Models) {
        // Unlike the picture keys, these are searched as text, since a model may have a file of
        // its own or only be mentioned inside a shared one.
        auto keys = Engine::Content::List("scenes/" + folder);
        // The members of a family are named in its table or its parts file.
        for (std::string& key : keys) {
            // The file's name is replaced by its whole content, so the search below looks through
            // what the file lists.
            if (key.ends_with(".tsv") || key.ends_with("parts.xml")) key = Engine::Content::Read(key);
        }
        for (const Cell& cell : keys.empty() ? std::vector<Cell>{} : CellsOf(columns)) {
            // A part of the key is enough, where pictures need the whole key: "Carp" is found in a
            // path that contains it as well as in the text of a parts file.
            const auto isIt = [&](const std::string& key) { return Engine::Contains(key, cell.value); };
            EXPECT_TRUE(std::ranges::any_of(keys, isIt))
                << cell.where << ": content/scenes/" << folder << " has no " << cell.value;
        }
    }
}

}  // namespace
}  // namespace Lurewick::MasterData
