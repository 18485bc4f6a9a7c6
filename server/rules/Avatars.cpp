/*
 * Keeps what an account wears, says and has bought in one record, and checks the requests that
 * change it. Parts and lines are lists with one entry for a slot, which Merge upholds for the
 * change requests. Buying only records ownership, and a later change request puts the part on.
 * Bytes reads the same lists for the compact form. Improvise appends without Merge, so it expects
 * an account whose look is still empty.
 */
#include "server/rules/Avatars.h"

#include "MasterData/AvatarTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/core/Random.h"
#include "net/packet/records/AvatarPackets.h"
#include "server/rules/Chance.h"
#include "server/rules/HomeEvents.h"
#include "server/rules/Missions.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

struct Look {
    static constexpr std::string_view Kind = "avatar";
    std::vector<AvatarPartsData> parts;
    std::vector<AvatarScriptData> lines;
    std::set<int> bought;
    FIELDS(parts, lines, bought);
};

/// Replaces the entry for the same slot, or adds one.
template <class Entry, class Slot>
void Merge(std::vector<Entry>& entries, Slot Entry::* slot, const Entry& entry) {
    // The slot is compared through a member pointer, so the same code serves parts and lines.
    Entry* present = FindBy(entries, slot, entry.*slot);
    (present ? *present : entries.emplace_back()) = entry;
}

bool IsAccessory(AvatarPartsType type) {
    using enum AvatarPartsType;
    return type == EyeAccessories || type == CheekDecoration || type == BeardMustacheSideburns;
}

}  // namespace

std::vector<AvatarPartsData> Avatars::Parts(Player player) { return player.Peek<Look>().parts; }

std::vector<AvatarScriptData> Avatars::Lines(Player player) { return player.Peek<Look>().lines; }

std::vector<uint8_t> Avatars::Bytes(Player player) {
    std::vector<uint8_t> bytes;
    // Two bytes go out for each slot in the order of the enum, None left out. An empty slot still
    // sends two zeros, because a reader can tell the slots apart only by position.
    for (const AvatarPartsType type : Engine::EnumValues<AvatarPartsType>()) {
        if (type == AvatarPartsType::None) continue;
        const auto* worn = FindBy(player.Peek<Look>().parts, &AvatarPartsData::avatar_parts_type, type);
        const Avatar* part = worn ? Avatar::Manager.TryGet(worn->avatar_parts_index) : nullptr;
        const AvatarColorList* colour = worn ? AvatarColorList::Manager.TryGet(worn->color_index) : nullptr;
        // This is the row's AvatarPartsIndex, not the Index that the record stores. It must stay
        // below 256 to survive the cast.
        bytes.push_back(static_cast<uint8_t>(part ? part->AvatarPartsIndex : 0));
        bytes.push_back(static_cast<uint8_t>(colour ? colour->AvatarPartsIndex : 0));
    }
    return bytes;
}

void Avatars::Improvise(Player player) {
    constexpr float AccessoryRate = 2500;
    auto& look = player.Get<Look>();
    for (const AvatarPartsType type : Engine::EnumValues<AvatarPartsType>()) {
        const auto parts = RowsWith(&Avatar::AvatarPartsType, type);
        // A type without rows has to be skipped before Pick, which needs something to choose from.
        if (parts.empty() || type == AvatarPartsType::Effect) continue;
        if (IsAccessory(type) && !Chance::Hits(AccessoryRate)) continue;
        const auto colours = RowsWith(&AvatarColorList::AvatarPartsType, type);
        // Colour 0 stands for no colour, and the change request accepts it too.
        look.parts.push_back(
            {type, Engine::Random::Pick(parts)->Index, colours.empty() ? 0 : Engine::Random::Pick(colours)->Index});
    }
    for (const ScriptCategory category : Engine::EnumValues<ScriptCategory>()) {
        if (const auto lines = RowsWith(&Script::Category, category); !lines.empty())
            look.lines.push_back({category, Engine::Random::Pick(lines)->Index});
    }
}

RULE(AvatarPartsChangePacket) {
    auto& look = player.Get<Look>();
    for (const AvatarPartsData& part : req.avatar_parts_datas) {
        // The part must exist, fit the slot that the request names, and be free or bought. A
        // colour must belong to the same type of part. One bad entry throws, which also forgets
        // the entries merged before it.
        const Avatar* row = Found(Avatar::Manager.TryGet(part.avatar_parts_index));
        Require(row->AvatarPartsType == part.avatar_parts_type);
        Require(row->CurrencyType == CurrencyType::None || look.bought.contains(row->Index),
                SERVER_ERROR::NOT_PURCHASE_CHECK);
        Require(part.color_index == 0 ||
                Found(AvatarColorList::Manager.TryGet(part.color_index))->AvatarPartsType == row->AvatarPartsType);
        Merge(look.parts, &AvatarPartsData::avatar_parts_type, part);
    }
}

RULE(AvatarScriptChangePacket) {
    for (const AvatarScriptData& line : req.avatar_script_datas) {
        Require(Found(Script::Manager.TryGet(line.avatar_script_index))->Category == line.avatar_script_type);
        Merge(player.Get<Look>().lines, &AvatarScriptData::avatar_script_type, line);
    }
}

RULE(AvatarBuyPacket) {
    for (const int index : req.avatar_index) {
        const Avatar* row = Found(Avatar::Manager.TryGet(index));
        // Free parts are refused here, since they need no purchase. The insertion fails for a part
        // that is already owned, so an index listed twice in one request is refused as well. If a
        // later step throws, the insertion is forgotten with the rest of the transaction.
        Require(row->CurrencyType != CurrencyType::None && player.Get<Look>().bought.insert(index).second,
                SERVER_ERROR::NOT_PURCHASE_LIMIT);
        Require(row->CurrencyType != CurrencyType::ChristmasPoint ||
                    HomeEvents::IsRunning(player, HomeEventType::ChristmasLimitAvatar2019),
                SERVER_ERROR::EVENT_EXPIRED);
        Wallet::Spend(player, row->CurrencyType, row->Cost);
        Missions::Note(player, MissionType::BuyCostume);
    }
    // Read after the loop, so that the total reflects the whole request.
    res.remain_pearl = Wallet::Amount(player, CurrencyType::WhitePearl);
}

RULE(AvatarPurchaseDataPacket) {
    const auto& bought = player.Peek<Look>().bought;
    res.avatar_purchase_datas.assign(bought.begin(), bought.end());
}

}  // namespace Lurewick::Server
