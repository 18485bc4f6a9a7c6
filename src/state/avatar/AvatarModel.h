#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MasterData/AvatarTables.h"
#include "engine/core/OrderedMap.h"
#include "net/packet/records/Common.h"

namespace Lurewick {

/// One worn or offered part.
struct AvatarPartsModel {
    AvatarPartsModel(MasterData::AvatarPartsType partsType, const MasterData::Avatar* data,
                     const MasterData::AvatarColorList* colorData = nullptr)
        : Index(data->Index), PartsType(partsType), Data(data), ColorData(colorData) {}

    bool IsPaid() const { return Data->CurrencyType != MasterData::CurrencyType::None; }
    Packet::Common::AvatarPartsData ToData() const;

    int Index;
    MasterData::AvatarPartsType PartsType;
    const MasterData::Avatar* Data;
    const MasterData::AvatarColorList* ColorData;  ///< Null for no colour.
};

using AvatarPartsModelPtr = std::shared_ptr<AvatarPartsModel>;

/// One speech line.
struct AvatarScriptModel {
    int Index = 0;
    MasterData::ScriptCategory Category{};
    std::string ScriptTerm;
};

/// What one player wears and says. It is a plain value: a copy is independent.
class AvatarModel {
public:
    using PartsList = std::vector<Packet::Common::AvatarPartsData>;
    using ScriptList = std::vector<Packet::Common::AvatarScriptData>;

    /// Empty, without the defaults.
    AvatarModel() = default;
    /// The defaults, then the given parts and lines.
    AvatarModel(const PartsList& parts, const ScriptList& scripts);

    /// The first row of every slot but Effect, and of every occasion.
    void SetDefault();
    void Update(const PartsList& parts);
    void Update(const ScriptList& scripts);
    /// Reads the compact form: for each slot from Face on, the part's and the colour's number within that slot.
    void Update(const std::vector<uint8_t>& bytes);

    /// The localised line, or an empty text.
    std::string GetScript(MasterData::ScriptCategory category) const;
    PartsList ToPartsList() const;
    ScriptList ToScriptList() const;

    Engine::OrderedMap<MasterData::AvatarPartsType, AvatarPartsModel> PartsDict;
    Engine::OrderedMap<MasterData::ScriptCategory, AvatarScriptModel> ScriptDict;
};

}  // namespace Lurewick
