#pragma once

#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/collection/FishCollectionModels.h"

namespace Lurewick {

class FishCollectionViewModel;

/// The player's best catch of every species. The collection shares the records, so it is initialised first.
class FishRecordViewModel : public BaseViewModel {
public:
    void Initialize() override;

    WaitForResponse<Packet::FishDataPacket::Res> RequestFishRecordData();
    void SetRecordPacket(const std::vector<Packet::Common::FishMyData>& list);
    /// Takes the catch if it is longer than the record.
    void SetFishMyRecordData(const Packet::Common::FishSizeData& target);

private:
    Engine::Inject<FishCollectionViewModel> _fishCollectionVm;

    Engine::OrderedMap<int, std::shared_ptr<FishMyRecordModel>> _fishRecordModelDictionary;
};

}  // namespace Lurewick
