#include "server/rules/Portal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "MasterData/GearTables.h"
#include "MasterData/RewardTables.h"
#include "MasterData/ShopTables.h"
#include "engine/core/Files.h"
#include "server/frame/Rules.h"

namespace Lurewick::Server {
namespace {

/// Weights by grade; 0 stands for whatever is not gear.
using Odds = std::map<int, int>;

int GradeOf(int item) {
    const Gear* gear = Gear::Manager.TryGet(item);
    return gear ? gear->Grade : 0;
}

std::string Line(int draws, const Odds& odds) {
    double total = 0;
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
        for (const Box* row : RowsWith(&Box::GroupId, product->BoxIndex))
            odds[GradeOf(row->ItemIndex)] += row->EndProbabilityValue - row->StratProbabilityValue;
        return Line(product->ProductAmounts, odds);
    }
    const GachaControl* control = GachaControl::Manager.GetItemByIndex(product->GachaControlIndex);
    std::string lines;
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

}  // namespace

std::optional<std::string> Portal::Page(const std::string& name, const std::string& language) {
    namespace Files = Engine::Files;
    const auto folder = Files::ProjectRoot() / "content" / "portal";
    const bool tag =
        std::ranges::all_of(language, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '-'; });
    // "ko-KR" takes the Korean page when there is no page for Korea alone.
    for (const std::string& asked : {language, language.substr(0, language.find('-'))}) {
        if (asked.empty() || !tag || asked == "en") continue;
        if (auto page = Files::TryRead(Files::Inside(folder, name + "." + asked + ".html"))) return page;
    }
    return Files::TryRead(Files::Inside(folder, name + ".html"));
}

std::string Portal::DrawRates(const std::string& language) {
    const char* title = language == "ko"      ? "뽑기 확률"
                        : language == "ja"    ? "提供割合"
                        : language == "zh-TW" ? "抽取機率"
                                              : "Draw rates";
    std::string page = fmt::format("<!doctype html>\n<h1>{}</h1>\n", title);
    for (const Shop* product : Shop::Manager) {
        if (product->IsUse && (product->ProductType == RewardType::Box || product->ProductType == RewardType::Gacha))
            page += fmt::format("<h2>{}</h2>\n{}", product->Annotation, RatesOf(product));
    }
    return page;
}

}  // namespace Lurewick::Server
