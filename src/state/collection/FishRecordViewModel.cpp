/*
 * Owns one record for each species in the fish table and hands the same objects to the collection
 * entries, so an update here is seen there at once. Records are filled from the server's list and
 * then raised by single catches.
 */
#include "state/collection/FishRecordViewModel.h"

#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/collection/FishCollectionViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

void FishRecordViewModel::Initialize() {
    _fishRecordModelDictionary.clear();
    for (const Fish* row : Fish::Manager)
        _fishRecordModelDictionary[row->Index] = std::make_shared<FishMyRecordModel>(row);
    // Replaces the links to any earlier records. Each slot needs this, or its fish would count as
    // not caught.
    for (const auto& listed : _fishCollectionVm->GetAllFishCollectionMyRecordGroup()) {
        listed->SetMyRecord(_fishRecordModelDictionary.at(listed->FishRow->Index));
    }
}

WaitForResponse<FishDataPacket::Res> FishRecordViewModel::RequestFishRecordData() {
    return Send<FishDataPacket>().OnSuccess(
        this, [this](const auto& response) { SetRecordPacket(response.my_fishing_datas); });
}

void FishRecordViewModel::SetRecordPacket(const std::vector<Common::FishMyData>& list) {
    for (const auto& data : list) {
        // Species without a row in the table are skipped.
        if (const auto record = _fishRecordModelDictionary.GetOr(data.fish_index)) record->SetPacketData(data);
    }
}

void FishRecordViewModel::SetFishMyRecordData(const Common::FishSizeData& target) {
    const auto record = _fishRecordModelDictionary.GetOr(target.fish_index);
    // A catch of equal length leaves the record and its date alone. With a record of 40, a 40 is
    // ignored and a 41 replaces length, weight and date together, even if it weighs less.
    if (record && record->Length < target.fish_length)
        record->SetRecord(target.fish_length, target.fish_weight, NetworkService::Now());
}

}  // namespace Lurewick
