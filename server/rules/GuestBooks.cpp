/*
 * Lets players sign each other's guest books and read them two pages at a time. Entries are kept
 * newest first, and reading, writing and deleting all rely on that order. Reading stores the book
 * and position in the reader's own record, and a write then answers with the same place through
 * Show. The same record type serves a player both as owner of a book and as visitor to others.
 */
#include "server/rules/GuestBooks.h"

#include "engine/core/Text.h"
#include "net/packet/records/GuestBookPackets.h"
#include "server/rules/Avatars.h"
#include "server/rules/Profiles.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

/// Two pages, which the game shows one after the other.
constexpr ptrdiff_t Spread = 2 * Constants::GUEST_PAGE_LIMIT_COUNT;
// Once a book is full, each new entry pushes out the oldest.
constexpr size_t MostKept = 160;
constexpr int WritesADay = 10;
constexpr int LongestMessage = 60;

struct Signature {
    int64_t serial = 0;
    int64_t writer = 0;
    std::string message;
    DateTime date;
    FIELDS(serial, writer, message, date);
};

// `entries` and `has_news` are about this player's own book; the other fields are about what the
// player does in any book.
struct GuestBook {
    static constexpr std::string_view Kind = "guest_book";
    std::vector<Signature> entries;
    bool has_news = false;
    DailyCount written;  ///< by the owner, in any book
    // Where the owner of this record last read: a write answers with the same two pages, which the game shows in the
    // place that it was reading.
    int64_t reading = 0;
    int64_t reading_from = 0;
    FIELDS(entries, has_news, written, reading, reading_from);
};

// Players reach their own book without the visibility check that applies to the books of others.
Player OwnerOf(Player player, int64_t serial) {
    return serial == player.Serial() ? player : Profiles::Visible(player.GetWorld(), serial);
}

/// Anchors are compared as numbers, so they work after their entry is deleted.
ptrdiff_t SpreadStart(const std::vector<Signature>& entries, const GuestBookDataPacket::Req& req) {
    // Finds the start of the last spread that has entries. If a spread were 10, 23 entries would
    // give 22 / 10 * 10 = 20, and 20 entries would give 10, not an empty spread at 20.
    if (req.is_last) return std::max<ptrdiff_t>(std::ssize(entries) - 1, 0) / Spread * Spread;
    if (req.guest_book_sn == 0) return 0;
    if (req.is_next)
        return std::ranges::count_if(entries, [&](const Signature& one) { return one.serial >= req.guest_book_sn; });
    // The number of newer entries is the anchor's position. One spread is taken off to go back,
    // stopping at the front.
    const auto newer =
        std::ranges::count_if(entries, [&](const Signature& one) { return one.serial > req.guest_book_sn; });
    return std::max<ptrdiff_t>(newer - Spread, 0);
}

void Show(Player reader, Player owner, ptrdiff_t start, auto& res) {
    const auto& entries = owner.Peek<GuestBook>().entries;
    // A start at or past the end shows no entries, but the totals below are still filled in.
    for (ptrdiff_t position = start; position < std::min(start + Spread, std::ssize(entries)); ++position) {
        const Signature& entry = entries[position];
        const Player writer = owner.Other(entry.writer);
        res.guest_book_datas.push_back({entry.serial, entry.writer, Profiles::Of(writer).nickname,
                                        Avatars::Parts(writer), entry.message, entry.date});
    }
    res.total_count = static_cast<int>(entries.size());
    res.maximum_write_count = WritesADay;
    // Taken from the reader's record, not the owner's, since the daily limit follows the writer.
    res.remain_write_count = WritesADay - reader.Peek<GuestBook>().written.On(reader.Now());
}

}  // namespace

void GuestBooks::Write(Player writer, Player owner, const std::string& message) {
    auto& book = owner.Get<GuestBook>();
    // Inserting at the front keeps the newest first. The paging by anchor also needs each new
    // serial to be greater than the earlier ones.
    book.entries.insert(book.entries.begin(), {owner.GetWorld().NewSerial(), writer.Serial(), message, owner.Now()});
    if (book.entries.size() > MostKept) book.entries.pop_back();
    if (writer.Serial() != owner.Serial()) book.has_news = true;
}

bool GuestBooks::HasNews(Player owner) { return owner.Peek<GuestBook>().has_news; }

RULE(GuestBookDataPacket) {
    const Player owner = OwnerOf(player, req.owner_sn);
    // Only the owner's visit clears the mark; visitors leave it as it is.
    if (req.owner_sn == player.Serial()) player.Get<GuestBook>().has_news = false;
    const ptrdiff_t start = SpreadStart(owner.Peek<GuestBook>().entries, req);
    auto& reader = player.Get<GuestBook>();
    reader.reading = owner.Serial();
    reader.reading_from = start;
    Show(player, owner, start, res);
}

RULE(GuestBookWritePacket) {
    const Player owner = OwnerOf(player, req.owner_sn);
    // Length is counted in UTF-16 units, so many emoji take two of the 60.
    Require(!Engine::IsBlank(req.guest_message) && Engine::Utf16Length(req.guest_message) <= LongestMessage,
            GUESTBOOK_LIMIT_COUNT);
    DailyCount& written = player.Get<GuestBook>().written;
    Require(written.On(player.Now()) < WritesADay, GUESTBOOK_LIMIT_COUNT);
    written.Add(player.Now());
    GuestBooks::Write(player, owner, req.guest_message);
    const auto& reader = player.Peek<GuestBook>();
    // The stored position belongs to one book, so writing in a different one shows its first
    // pages.
    Show(player, owner, reader.reading == owner.Serial() ? reader.reading_from : 0, res);
}

// Owners may delete any entry in their book, visitors only what they wrote. An unknown serial and
// another visitor's entry give the same error.
RULE(GuestBookDeletePacket) {
    const auto deleted =
        std::erase_if(OwnerOf(player, req.owner_sn).Get<GuestBook>().entries, [&](const Signature& entry) {
            return entry.serial == req.guest_book_sn &&
                   (req.owner_sn == player.Serial() || entry.writer == player.Serial());
        });
    Require(deleted > 0, NOT_FIND_GUESTBOOK_DELETE);
}

}  // namespace Lurewick::Server
