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
    /// What the operators posted, sent in a list of its own and for as long as it is kept.
    std::vector<NoticeData> posted;
    FIELDS(lines, posted);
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
    const News& news = player.GetWorld().Peek<News>();
    res.notice_datas = news.posted;
    for (const NoticeData& line : news.lines) {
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

/// Both lists at once, their dates interleaved: the operators post "p2" a minute ago and "p0" three minutes ago, and
/// the ticker holds "t1", "t2" and "t0", from two, one and three minutes ago.
COMMAND(two_notice_lists) {
    News& news = player.GetWorld().Get<News>();
    const auto line = [&](const char* text, int minutesAgo) {
        return NoticeData{NoticeType::SystemNotice, {text}, player.Now() - TimeSpan::FromMinutes(minutesAgo)};
    };
    news.posted = {line("p2", 1), line("p0", 3)};
    news.lines = {line("t1", 2), line("t2", 1), line("t0", 3)};
}

}  // namespace Lurewick::Server
