#include "server/rules/Ticker.h"

#include "net/packet/records/AccountPackets.h"
#include "server/rules/Profiles.h"

namespace Lurewick::Server {
namespace {

constexpr int LeastGradeAnnounced = 5;
constexpr size_t MostKept = 5;
constexpr TimeSpan TimeShown{1, 0, 0};

struct News {
    static constexpr std::string_view Kind = "ticker";
    std::vector<NoticeData> lines;
    FIELDS(lines);
};

void Announce(Player player, NoticeType type, std::initializer_list<int> rows) {
    NoticeData line{type, {Profiles::Of(player).nickname}, player.Now()};
    for (const int row : rows) line.notice_value.push_back(std::to_string(row));
    auto& lines = player.GetWorld().Get<News>().lines;
    if (lines.size() >= MostKept) lines.erase(lines.begin());
    lines.push_back(line);
}

}  // namespace

void Ticker::AnnounceGear(Player player, NoticeType type, const Gear* gear) {
    if (gear->Grade >= LeastGradeAnnounced && gear->Category != ItemCategory::UpgradeMaterial)
        Announce(player, type, {gear->Index});
}

void Ticker::AnnounceRecord(Player player, int roundIndex, int fishIndex) {
    Announce(player, NoticeType::BestFishRecord, {roundIndex, fishIndex});
}

RULE(NoticeDataPacket) {
    for (const NoticeData& line : player.GetWorld().Peek<News>().lines) {
        if (player.Now() < line.create_date + TimeShown) res.slide_notice_datas.push_back(line);
    }
}

/// What a server with newer tables than the game's sends: the ticker holds a line of a kind that the game has no row
/// for, between two it knows.
COMMAND(unknown_notices) {
    auto& lines = player.GetWorld().Get<News>().lines;
    lines.clear();
    for (const NoticeType type : {NoticeType::SystemNotice, NoticeType::None, NoticeType::GearObtain}) {
        lines.push_back({type, {"1"}, player.Now()});
    }
}

}  // namespace Lurewick::Server
