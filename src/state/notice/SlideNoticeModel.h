#pragma once

#include <string>
#include <vector>

#include "MasterData/Enums.h"
#include "state/Model.h"

namespace Lurewick::MasterData {
struct Gametip;
struct Notice;
}  // namespace Lurewick::MasterData

namespace Lurewick::Packet::Common {
struct NoticeData;
}

namespace Lurewick {

/// One line of the home page's ticker.
struct SlideNoticeModel : Model {
    SlideNoticeModel() = default;
    explicit SlideNoticeModel(const MasterData::Gametip* row);
    SlideNoticeModel(const MasterData::Notice* row, std::string message);
    /// Throws when its type has no Notice row.
    explicit SlideNoticeModel(const Packet::Common::NoticeData& data);

    void SetGameTipNotice(const MasterData::Gametip* row) { *this = SlideNoticeModel(row); }

    MasterData::NoticeAppearType NoticeAppearType{};
    MasterData::NoticeType NoticeType{};   ///< None for a game tip.
    std::vector<std::string> ContentList;  ///< A term, a text, or the values for BaseTerm.
    std::string BaseTerm;
};

}  // namespace Lurewick
