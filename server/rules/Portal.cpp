/*
 * Supplies the HTML of the game's web pages. Page reads a ready-made file, in the asked language
 * where there is one. DrawRates writes its page from the shop's tables: for each box or gacha
 * product in use, RatesOf sums the weights by grade, and Line turns them into percentages. The
 * headings come from ShopNames, which reads the text files anew on each call.
 */
#include "server/rules/Portal.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <ranges>

#include "MasterData/GearTables.h"
#include "MasterData/RewardTables.h"
#include "MasterData/ShopTables.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "server/frame/Rules.h"

namespace Lurewick::Server {
namespace {

constexpr std::string_view ShopNamePrefix = "NAME/";

/// Weights by grade; 0 stands for whatever is not gear.
using Odds = std::map<int, int>;

// An item without a Gear row gets grade 0, which Line counts but does not print.
int GradeOf(int item) {
    const Gear* gear = Gear::Manager.TryGet(item);
    return gear ? gear->Grade : 0;
}

std::string Line(int draws, const Odds& odds) {
    double total = 0;
    // Grade 0 belongs to the total, so the printed shares can add up to less than 100. Weights of
    // 50 for grade 0, 30 for grade 3 and 20 for grade 4 print 30.00% and 20.00%.
    for (const auto& [grade, weight] : odds) total += weight;
    std::string line = fmt::format("<p>×{}", draws);
    for (const auto& [grade, weight] : odds) {
        if (grade > 0 && weight > 0) line += fmt::format(" · ★{}: {:.2f}%", grade, 100 * weight / total);
    }
    return line + "</p>\n";
}

std::string RatesOf(const Shop* product) {
    if (product->ProductType == RewardType::Box) {
        Odds odds;
        // A row's weight is the width of its range: one that runs from 20 to 50 weighs 30. Rewards
        // draws from the same widths, so the page and the draw must change together.
        for (const Box* row : RowsWith(&Box::GroupId, product->BoxIndex))
            odds[GradeOf(row->ItemIndex)] += row->EndProbabilityValue - row->StratProbabilityValue;
        return Line(product->ProductAmounts, odds);
    }
    const GachaControl* control = GachaControl::Manager.GetItemByIndex(product->GachaControlIndex);
    std::string lines;
    // Groups are numbered from 1 in the order of GroupCount. Each has a line of its own, because
    // weights compare only within a group. Counts of 9 and 1 with a product amount of 2 give lines
    // for 18 and 2 draws.
    for (int group = 1; const int draws : control->GroupCount) {
        Odds odds;
        for (const GachaRow* row : TableExtension::GetGachaTable(control->GachaTableNo)) {
            if (row->GroupId == group) odds[GradeOf(row->ItemId)] += row->Weight;
        }
        lines += Line(draws * product->ProductAmounts, odds);
        ++group;
    }
    return lines;
}

/// The names that the shop gives its products in a language, by name term, from the game's texts; English where the
/// language has none.
std::map<std::string, std::string> ShopNames(const std::string& language) {
    namespace Files = Engine::Files;
    std::map<std::string, std::string> names;
    const auto texts = Files::ProjectRoot() / "content" / "text";
    // With the error code, a folder that cannot be opened yields no names instead of an exception.
    std::error_code missing;
    for (const auto& file : std::filesystem::directory_iterator(texts, missing)) {
        if (file.path().extension() != ".tsv") continue;
        const std::vector<std::string> lines = Engine::Split(Files::TryRead(file.path()).value_or(""), '\n');
        if (lines.empty()) continue;
        // The carriage return has to go, or the last column's name would not match in files with
        // Windows line ends.
        const std::vector<std::string> header = Engine::Split(Engine::Trim(lines.front(), "\r"), '\t');
        // For a language that the header lacks, this is the header's length, which lies past the
        // cells of a row as long as the header.
        const auto column = std::ranges::find(header, language) - header.begin();
        for (const std::string& line : lines | std::views::drop(1)) {
            if (!line.starts_with(ShopNamePrefix)) continue;
            const std::vector<std::string> cells = Engine::Split(Engine::Trim(line, "\r"), '\t');
            const bool translated = column < std::ssize(cells) && !cells[column].empty();
            // The fallback is the row's last cell, so English has to be the last column. When a
            // term occurs twice, emplace keeps the first one read.
            names.emplace(cells.front().substr(ShopNamePrefix.size()), translated ? cells[column] : cells.back());
        }
    }
    return names;
}

}  // namespace

std::optional<std::string> Portal::Page(const std::string& name, const std::string& language) {
    namespace Files = Engine::Files;
    const auto portal = Files::ProjectRoot() / "content" / "portal";
    // English stands at the top; the other languages in folders of their own, known by name only.
    for (const char* translated : {"ko", "ja", "zh-TW"}) {
        // The match is exact, so "JA" or an unlisted language gets the English page.
        if (language != translated) continue;
        // A page that has no translation falls through to the English one below.
        if (auto page = Files::TryRead(Files::Inside(portal / translated, name + ".html"))) return page;
    }
    return Files::TryRead(Files::Inside(portal, name + ".html"));
}

std::string Portal::DrawRates(const std::string& language) {
    const char* title = language == "ko"      ? "뽑기 확률"
                        : language == "ja"    ? "提供割合"
                        : language == "zh-TW" ? "抽取機率"
                                              : "Draw rates";
    std::string page =
        fmt::format("<!doctype html>\n<meta charset=\"utf-8\">\n<title>{0}</title>\n<h1>{0}</h1>\n", title);
    const std::map<std::string, std::string> names = ShopNames(language);
    for (const Shop* product : Shop::Manager) {
        if (!product->IsUse || (product->ProductType != RewardType::Box && product->ProductType != RewardType::Gacha))
            continue;
        // A product whose term has no text is headed by its annotation from the table.
        const auto name = names.find(product->NameTerm);
        page +=
            fmt::format("<h2>{}</h2>\n{}", name == names.end() ? product->Annotation : name->second, RatesOf(product));
    }
    return page;
}

}  // namespace Lurewick::Server
