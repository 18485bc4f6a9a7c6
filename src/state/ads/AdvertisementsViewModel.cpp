/*
 * Tracks when each advertisement place can be used again. Initialize builds one model per table
 * row, RequestAdvertisingData puts the server's dates into those models and starts their timers,
 * and RequestAdvertisingView stores the dates that a view brings. Initialize has to run first,
 * since the other methods look up the models it creates.
 */
#include "state/ads/AdvertisementsViewModel.h"

#include "MasterData/ShopTables.h"
#include "kit/TimeCheckHelper.h"
#include "online/NetworkService.h"
#include "online/Packet.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

std::string AdvertisementsModel::TimeCheckKey(MasterData::AdType adType) { return "AdType_" + EnumName(adType); }

AdvertisementsModel::AdvertisementsModel(const Advertisements* row)
    : AdType(row->AdType),
      Index(row->Index),
      ProcessTime(row->Time),
      AdsCoolTime(row->Cooltime),
      _nextDateTime(NetworkService::Now()) {}

void AdvertisementsModel::SetPacketData(const Common::AdvertisingData& data) {
    _nextDateTime = data.next_date;
    const double seconds = GetLeftTime().TotalSeconds();
    // A place is ready while its key has no timer, so a date that has passed registers none; a
    // date 30 seconds ahead registers a timer of 30 seconds.
    if (seconds > 0)
        TimeCheckHelper::RegisterRemainingTimeEvent(TimeCheckKey(AdType), seconds, {}, {}, {}, TimeCheckInterval);
}

// Stores the dates only; unlike SetPacketData it registers no timer.
void AdvertisementsModel::SetDateTime(DateTime nextDate, DateTime processTime) {
    _nextDateTime = nextDate;
    ProcessDateTime = processTime;
}

TimeSpan AdvertisementsModel::GetLeftTime() const { return _nextDateTime - NetworkService::Now(); }

void AdvertisementsViewModel::Initialize() {
    _advertisementsModelsDict.clear();
    for (const Advertisements* row : Advertisements::Manager) {
        _advertisementsModelsDict[row->Index] = std::make_shared<AdvertisementsModel>(row);
        // A timer left from an earlier visit would make the place look busy although its new model
        // is ready.
        TimeCheckHelper::Unregister(AdvertisementsModel::TimeCheckKey(row->AdType));
    }
}

std::shared_ptr<AdvertisementsModel> AdvertisementsViewModel::GetAdvertisementsModelByAdType(AdType adType) const {
    return _advertisementsModelsDict.at(GetAdvertisementsIndexByAdType(adType));
}

int AdvertisementsViewModel::GetAdvertisementsIndexByAdType(AdType adType) const {
    return Advertisements::Manager.Single([&](const Advertisements* row) { return row->AdType == adType; })->Index;
}

WaitForResponse<AdvertisingDataPacket::Res> AdvertisementsViewModel::RequestAdvertisingData() {
    return Send<AdvertisingDataPacket>().OnSuccess(this, [this](const auto& response) {
        for (const auto& data : response.advertising_datas) {
            // An index without a model is skipped, so the other entries of the answer still apply.
            if (const auto model = _advertisementsModelsDict.GetOr(data.ad_index)) model->SetPacketData(data);
        }
    });
}

WaitForResponse<AdvertisingViewPacket::Res> AdvertisementsViewModel::RequestAdvertisingView(AdType adType) {
    const auto model = GetAdvertisementsModelByAdType(adType);
    // The callback shares ownership of the model instead of looking it up again, so its target
    // stays valid even if Initialize has refilled the dictionary meanwhile.
    return Send<AdvertisingViewPacket>({.ad_index = model->Index}).OnSuccess([model](const auto& response) {
        model->SetDateTime(response.next_date, response.set_date);
    });
}

}  // namespace Lurewick
