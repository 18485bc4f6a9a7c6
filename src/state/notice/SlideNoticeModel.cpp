/*
 * Builds a ticker line from a game tip, from a Notice row with a finished message, or from a
 * server notice matched to its row by type.
 */
#include "state/notice/SlideNoticeModel.h"

#include "MasterData/HomeTables.h"
#include "MasterData/TextTables.h"
#include "net/packet/records/Common.h"

namespace Lurewick {

using namespace MasterData;

SlideNoticeModel::SlideNoticeModel(const Gametip* row)
    : NoticeAppearType(row->NoticeAppearType), ContentList{row->GametipTerm} {}

SlideNoticeModel::SlideNoticeModel(const Notice* row, std::string message)
    : NoticeAppearType(row->NoticeAppearType),
      NoticeType(row->NoticeType),
      ContentList{std::move(message)},
      BaseTerm(row->NoticeTerm) {}

SlideNoticeModel::SlideNoticeModel(const Packet::Common::NoticeData& data)
    : SlideNoticeModel(Notice::Manager.First([&](const Notice* row) { return row->NoticeType == data.notice_type; }),
                       "") {
    // Replaces the one-entry list left by the delegated constructor, so that ContentList holds
    // just the server's values for BaseTerm.
    ContentList = data.notice_value;
}

}  // namespace Lurewick
