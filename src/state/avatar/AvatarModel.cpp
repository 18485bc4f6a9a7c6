/*
 * Converts an avatar between packet lists, compact bytes and the dictionaries that the game reads,
 * resolving indexes to table rows on the way. A model built from lists gets the defaults first and
 * the given entries on top, so a slot missing from the lists keeps its default. Each Update
 * changes only the entries it is given, and the two list methods turn the dictionaries back into
 * packet form.
 */
#include "state/avatar/AvatarModel.h"

#include "MasterData/SupporterTables.h"
#include "engine/core/Lists.h"
#include "kit/LocalizeHelper.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

Common::AvatarPartsData AvatarPartsModel::ToData() const {
    // Colour index 0 stands for no colour, and Update reads it back the same way.
    return {
        .avatar_parts_type = PartsType, .avatar_parts_index = Index, .color_index = ColorData ? ColorData->Index : 0};
}

AvatarModel::AvatarModel(const PartsList& parts, const ScriptList& scripts) {
    // Has to come first, as it clears both dictionaries and would wipe the updates.
    SetDefault();
    Update(parts);
    Update(scripts);
}

void AvatarModel::SetDefault() {
    PartsDict.clear();
    ScriptDict.clear();
    for (const AvatarPartsType type : EnumValues<AvatarPartsType>()) {
        // Effect gets no default, so a default avatar has no entry for it until an update brings
        // one.
        if (type == AvatarPartsType::None || type == AvatarPartsType::Effect) continue;
        const auto isOfType = [&](const auto* row) { return row->AvatarPartsType == type; };
        PartsDict.emplace(type, {type, Avatar::Manager.First(isOfType), AvatarColorList::Manager.Find(isOfType)});
    }
    for (const ScriptCategory category : EnumValues<ScriptCategory>()) {
        if (category == ScriptCategory::None) continue;
        const Script* row = Script::Manager.First([&](const Script* line) { return line->Category == category; });
        ScriptDict[category] = {row->Index, category, row->ScriptTerm};
    }
}

void AvatarModel::Update(const PartsList& parts) {
    for (const auto& part : parts) {
        const AvatarColorList* color =
            part.color_index != 0 ? AvatarColorList::Manager.GetItemByIndex(part.color_index) : nullptr;
        // Replaces the whole entry, so a part that comes without a colour also drops the colour of
        // the part before it. AvatarPartsModel has no default constructor, which rules out the
        // indexed assignment used for the script lines.
        PartsDict.insert_or_assign(
            part.avatar_parts_type,
            {part.avatar_parts_type, Avatar::Manager.GetItemByIndex(part.avatar_parts_index), color});
    }
}

void AvatarModel::Update(const ScriptList& scripts) {
    for (const auto& line : scripts) {
        const Script* row = Script::Manager.GetItemByIndex(line.avatar_script_index);
        ScriptDict[line.avatar_script_type] = {row->Index, line.avatar_script_type, row->ScriptTerm};
    }
}

void AvatarModel::Update(const std::vector<uint8_t>& bytes) {
    // Each slot takes two bytes, part then colour, and an odd last byte is ignored. The bytes 5,
    // 2, 0, 0 give slot 1 part 5 with colour 2 and leave slot 2 alone.
    for (size_t pair = 0; pair < bytes.size() / 2; ++pair) {
        const auto type = static_cast<AvatarPartsType>(pair + 1);
        const int part = bytes[2 * pair];
        const int color = bytes[2 * pair + 1];
        // Part 0 keeps what the slot had rather than emptying it, and its colour byte is then
        // ignored too.
        if (part == 0) continue;
        // The numbers count within a slot and are not row indexes, so type and number both have to
        // match. The inner lambda is generic and serves the part table and the colour table alike.
        const auto numbered = [type](int number) {
            return [=](const auto* row) { return row->AvatarPartsType == type && row->AvatarPartsIndex == number; };
        };
        PartsDict.insert_or_assign(type, {type, Avatar::Manager.First(numbered(part)),
                                          color != 0 ? AvatarColorList::Manager.Find(numbered(color)) : nullptr});
    }
}

std::string AvatarModel::GetScript(ScriptCategory category) const {
    const AvatarScriptModel* line = ScriptDict.TryGet(category);
    return line ? LocalizeHelper::FromDescription(line->ScriptTerm) : "";
}

AvatarModel::PartsList AvatarModel::ToPartsList() const {
    return Lists::Map(PartsDict.Values(), &AvatarPartsModel::ToData);
}

AvatarModel::ScriptList AvatarModel::ToScriptList() const {
    return Lists::Map(ScriptDict.Values(), [](const AvatarScriptModel& line) {
        return Common::AvatarScriptData{line.Category, line.Index};
    });
}

}  // namespace Lurewick
