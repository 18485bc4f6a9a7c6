#pragma once

#include <map>
#include <string>
#include <vector>

#include "MasterData/Constants.h"
#include "net/packet/records/GuestBookPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/avatar/AvatarModel.h"

namespace Lurewick {

/// One entry of a guest book.
struct GuestBookModel {
    int64_t GuestbookSn = 0;
    int64_t UserSn = 0;  ///< The writer.
    std::string UserName;
    AvatarModel Avatar;
    std::string ContentsText;
    Engine::DateTime WroteTime;
    bool IsRival = false;  ///< The book is another player's.
};

/// Published when the shown page or the counters have changed.
struct GuestBookRefreshMsg {};

/// The guest book that is open. The server sends two pages at a time, and only that pair is kept.
class GuestBookViewModel : public BaseViewModel {
public:
    static constexpr int PageSize = MasterData::Constants::GUEST_PAGE_LIMIT_COUNT;

    void Initialize() override;
    /// Forgets the book shown before, so that a refused first request shows nothing of it.
    void Open(int64_t ownerSn);

    int TotalGuestBookCount = 0;
    int CurrentPage = 0;  ///< From 1.
    int WriteCnt = 0;     ///< Entries that the player may still write.
    int MaximumWriteCnt = 0;
    int64_t OwnerSn = 0;

    /// The current page; empty when it is not cached.
    std::vector<GuestBookModel> GetGuestBookList() const;
    bool IsPreviousPageCheck() const { return CurrentPage > 1; }
    bool IsNextPageCheck() const { return CurrentPage * PageSize < TotalGuestBookCount; }

    // The page is ready when GuestBookRefreshMsg is published. A refused request leaves the old page.
    void FirstPageButtonProcess(bool isRival, int64_t ownerSn);
    void PrevPageButtonProcess(bool isRival, int64_t ownerSn);
    void NextPageButtonProcess(bool isRival, int64_t ownerSn);
    void LastPageButtonProcess(bool isRival, int64_t ownerSn);

    WaitForResponse<Packet::GuestBookDataPacket::Res> RequestGuestBookList(int64_t guestBookSn, bool isLast,
                                                                           bool isNext, bool isRival, int64_t ownerSn);
    WaitForResponse<Packet::GuestBookWritePacket::Res> RequsetWriteGuestBook(std::string contentsText, bool isRival,
                                                                             int64_t ownerSn);
    WaitForResponse<Packet::GuestBookDeletePacket::Res> RequestRemoveGuestBook(int64_t guestBookSn);

    static GuestBookModel CreateGuestBookModel(const Packet::Common::GuestBookData& data, bool isRival);

private:
    template <class Response>
    void StorePages(const Response& response, bool isRival);
    void RequestPage(int page, int64_t guestBookSn, bool isLast, bool isNext, bool isRival, int64_t ownerSn);

    std::map<int, std::vector<GuestBookModel>> _pages;
};

}  // namespace Lurewick
