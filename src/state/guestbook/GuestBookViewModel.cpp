/*
 * Pages through one guest book, holding an odd page and the even page after it. A move inside the
 * pair only changes the page number and publishes a refresh; a move outside it sets the target
 * page, asks the server for entries next to the one at the edge, and files the reply under the
 * pair that holds that page. Writing an entry stores its reply the same way, while deleting edits
 * the cached page directly.
 */
#include "state/guestbook/GuestBookViewModel.h"

#include "engine/reactive/Broker.h"
#include "online/Packet.h"

namespace Lurewick {

using namespace Engine;
using namespace Packet;

namespace {

// Pairs are 1 and 2, 3 and 4, and so on, so an odd page is the first of its pair.
bool IsOdd(int page) { return page % 2 != 0; }

void Refresh() { Broker::Publish(GuestBookRefreshMsg{}); }

}  // namespace

void GuestBookViewModel::Initialize() { Open(0); }

void GuestBookViewModel::Open(int64_t ownerSn) {
    // Pages are keyed by number alone, so those of the previous owner would otherwise show under
    // the new one.
    _pages.clear();
    TotalGuestBookCount = WriteCnt = MaximumWriteCnt = 0;
    CurrentPage = 1;
    OwnerSn = ownerSn;
}

std::vector<GuestBookModel> GuestBookViewModel::GetGuestBookList() const {
    // The check keeps at() from throwing for a page that is not cached.
    return _pages.contains(CurrentPage) ? _pages.at(CurrentPage) : std::vector<GuestBookModel>();
}

GuestBookModel GuestBookViewModel::CreateGuestBookModel(const Common::GuestBookData& data, bool isRival) {
    return {.GuestbookSn = data.guest_book_sn,
            .UserSn = data.guest_sn,
            .UserName = data.guest_nickname,
            .Avatar = AvatarModel(data.avatar_parts_datas, {}),
            .ContentsText = data.guest_message,
            .WroteTime = data.create_date,
            .IsRival = isRival};
}

// Paging. A move within the cached pair needs no request; a move out of it starts from the entry at its edge.

void GuestBookViewModel::FirstPageButtonProcess(bool isRival, int64_t ownerSn) {
    RequestPage(1, 0, false, false, isRival, ownerSn);
}

void GuestBookViewModel::LastPageButtonProcess(bool isRival, int64_t ownerSn) {
    // Rounds up: with a PageSize of 10, 21 entries give page 3 and 20 give page 2. An empty book
    // gives 0.
    RequestPage((TotalGuestBookCount + PageSize - 1) / PageSize, 0, true, false, isRival, ownerSn);
}

void GuestBookViewModel::NextPageButtonProcess(bool isRival, int64_t ownerSn) {
    // From page 3, page 4 is already cached; from page 4, the pair of 5 and 6 has to be fetched.
    if (IsOdd(CurrentPage)) {
        ++CurrentPage;
        return Refresh();
    }
    const auto shown = GetGuestBookList();
    // Without an entry there is no edge to continue from, so paging starts over.
    if (shown.empty()) return FirstPageButtonProcess(isRival, ownerSn);
    RequestPage(CurrentPage + 1, shown.back().GuestbookSn, false, true, isRival, ownerSn);
}

void GuestBookViewModel::PrevPageButtonProcess(bool isRival, int64_t ownerSn) {
    if (IsPreviousPageCheck() && !IsOdd(CurrentPage)) {
        --CurrentPage;
        return Refresh();
    }
    const auto shown = GetGuestBookList();
    // Page 1 also ends up here, being odd, and is simply loaded again.
    if (shown.empty() || !IsPreviousPageCheck()) return FirstPageButtonProcess(isRival, ownerSn);
    // From page 3 this asks for page 2 with the first shown entry as the edge, and the reply fills
    // pages 1 and 2.
    RequestPage(CurrentPage - 1, shown.front().GuestbookSn, false, false, isRival, ownerSn);
}

void GuestBookViewModel::RequestPage(int page, int64_t guestBookSn, bool isLast, bool isNext, bool isRival,
                                     int64_t ownerSn) {
    // The page must change before the reply arrives, because StorePages numbers the entries by
    // CurrentPage. The old number is kept for the error handler, and the cached pages are
    // untouched until a success.
    const int shownPage = std::exchange(CurrentPage, page);
    RequestGuestBookList(guestBookSn, isLast, isNext, isRival, ownerSn)
        .OnSuccess([] { Refresh(); })
        .OnError(this, [=, this] { CurrentPage = shownPage; });
}

// Requests

template <class Response>
void GuestBookViewModel::StorePages(const Response& response, bool isRival) {
    TotalGuestBookCount = response.total_count;
    WriteCnt = response.remain_write_count;
    MaximumWriteCnt = response.maximum_write_count;
    // The last page of an empty book is page 0, which cannot show the first entry.
    if (!response.guest_book_datas.empty()) CurrentPage = std::max(CurrentPage, 1);

    _pages.clear();
    // Pages 3 and 4 both give 3, so the reply is filed alike whichever page of the pair was asked
    // for.
    const int oddPage = IsOdd(CurrentPage) ? CurrentPage : CurrentPage - 1;
    for (int position = 0; const auto& entry : response.guest_book_datas) {
        // With a PageSize of 10, 15 entries for page 3 or 4 put the first 10 on page 3 and the
        // other 5 on page 4. With 10 or fewer, the even page gets no key and reads as empty.
        _pages[position++ < PageSize ? oddPage : oddPage + 1].push_back(CreateGuestBookModel(entry, isRival));
    }
}

WaitForResponse<GuestBookDataPacket::Res> GuestBookViewModel::RequestGuestBookList(int64_t guestBookSn, bool isLast,
                                                                                   bool isNext, bool isRival,
                                                                                   int64_t ownerSn) {
    // Stores the reply but publishes nothing; RequestPage adds the refresh, and a direct caller
    // has to handle its own.
    return Send<GuestBookDataPacket>(
               {.owner_sn = ownerSn, .guest_book_sn = guestBookSn, .is_next = isNext, .is_last = isLast})
        .OnSuccess(this, [=, this](const auto& response) { StorePages(response, isRival); });
}

WaitForResponse<GuestBookWritePacket::Res> GuestBookViewModel::RequsetWriteGuestBook(std::string contentsText,
                                                                                     bool isRival, int64_t ownerSn) {
    return Send<GuestBookWritePacket>({.owner_sn = ownerSn, .guest_message = contentsText})
        .OnSuccess(this, [=, this](const auto& response) {
            StorePages(response, isRival);
            Refresh();
        });
}

WaitForResponse<GuestBookDeletePacket::Res> GuestBookViewModel::RequestRemoveGuestBook(int64_t guestBookSn) {
    return Send<GuestBookDeletePacket>({.owner_sn = OwnerSn, .guest_book_sn = guestBookSn}).OnSuccess(this, [=, this] {
        // Only the shown page changes: entries of the other cached page do not move up, and the
        // counters wait for the next reply that StorePages handles.
        std::erase_if(_pages[CurrentPage],
                      [&](const GuestBookModel& entry) { return entry.GuestbookSn == guestBookSn; });
        Refresh();
    });
}

}  // namespace Lurewick
