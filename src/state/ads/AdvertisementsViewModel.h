#pragma once

#include <memory>
#include <string>

#include "engine/core/OrderedMap.h"
#include "net/packet/records/AdvertisingPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"

namespace Lurewick::MasterData {
struct Advertisements;
}

namespace Lurewick {

/// One place where an advertisement can be watched, and when that is allowed again.
class AdvertisementsModel : public Model {
public:
    static constexpr float TimeCheckInterval = 0.5f;
    /// The key of the cool-down; the place is ready while no timer has it.
    static std::string TimeCheckKey(MasterData::AdType adType);

    explicit AdvertisementsModel(const MasterData::Advertisements* row);

    /// Also starts the cool-down's timer.
    void SetPacketData(const Packet::Common::AdvertisingData& data);
    void SetDateTime(Engine::DateTime nextDate, Engine::DateTime processTime);
    /// Negative when it is ready.
    Engine::TimeSpan GetLeftTime() const;

    MasterData::AdType AdType;
    int Index;
    int ProcessTime;  ///< What one view grants.
    int AdsCoolTime;
    Engine::DateTime ProcessDateTime;

private:
    Engine::DateTime _nextDateTime;
};

/// Keeps the cool-downs of rewarded advertisements. What a view pays is up to the feature that offers it.
class AdvertisementsViewModel : public BaseViewModel {
public:
    void Initialize() override;

    /// Throws when the type has no row.
    std::shared_ptr<AdvertisementsModel> GetAdvertisementsModelByAdType(MasterData::AdType adType) const;
    int GetAdvertisementsIndexByAdType(MasterData::AdType adType) const;

    WaitForResponse<Packet::AdvertisingDataPacket::Res> RequestAdvertisingData();
    WaitForResponse<Packet::AdvertisingViewPacket::Res> RequestAdvertisingView(MasterData::AdType adType);

private:
    Engine::OrderedMap<int, std::shared_ptr<AdvertisementsModel>> _advertisementsModelsDict;
};

}  // namespace Lurewick
