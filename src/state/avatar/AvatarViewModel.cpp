/*
 * Keeps the worn avatar apart from a preview that can be edited freely, and moves parts from one
 * to the other after the server has agreed. Initialize fills the catalogue and the script lists
 * from the master tables. SetPreviewPartsFromMyAvatarParts then opens the preview's slots,
 * ChangePreviewPart fills them, and the preview queries tell what to buy and what to send.
 * RequestChangeAvatar ends in WearPreview, which consults the purchase list kept by
 * RequestBuyAvatar and RequestPurchaseData, so purchases must be recorded before a save.
 */
#include "state/avatar/AvatarViewModel.h"

#include "MasterData/SupporterTables.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/reactive/Broker.h"
#include "online/Packet.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarThumbnailGenerator.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

uint8_t ToByte(int number) {
    // A plain cast would wrap silently: 256 would become 0, which
    // ConvertPreviewAvatarPartsDataToByte sends for an empty slot.
    if (number < 0 || number > UINT8_MAX)
        throw std::out_of_range(Format("AvatarPartsIndex {0} does not fit a byte", number));
    return static_cast<uint8_t>(number);
}

}  // namespace

void AvatarViewModel::Initialize() {
    MyAvatar.SetDefault();
    AvatarPurchaseDataList.clear();
    _previewDic.clear();

    _partsDict.clear();
    // The rows are sorted before they are split by type, so each type's list keeps the icon order.
    // A type without rows gets no key.
    for (const Avatar* row : Lists::SortedBy(Avatar::Manager.Values(), &Avatar::IconSortNumber)) {
        _partsDict[row->AvatarPartsType].push_back(std::make_shared<AvatarPartsModel>(row->AvatarPartsType, row));
    }
    ScriptDic.clear();
    for (const Script* row : Script::Manager)
        ScriptDic[row->Category].push_back({row->Index, row->Category, row->ScriptTerm});
}

const AvatarModel& AvatarViewModel::GetDefaultModel() {
    struct DefaultAvatar {
        AvatarModel model = CreateAvatar();
    };
    return PerRun<DefaultAvatar>().model;
}

std::vector<const AvatarColorList*> AvatarViewModel::GetAvatarAllTypeForColorList(AvatarPartsType type) {
    return AvatarColorList::Manager.FindAll([&](const AvatarColorList* row) { return row->AvatarPartsType == type; });
}

bool AvatarViewModel::IsPurchased(int avatarIndex) const {
    return Lists::Contains(AvatarPurchaseDataList, avatarIndex);
}

AvatarPartsModelPtr AvatarViewModel::ChangePreviewPart(AvatarPartsType type, AvatarPartsModelPtr newPart) {
    AvatarPartsModelPtr* slot = _previewDic.TryGet(type);
    if (!slot) return nullptr;
    // The colour is written into the very object that was passed in, so a catalogue entry from
    // GetAvatarByType carries it from then on.
    newPart->ColorData = (*slot)->ColorData;
    return *slot = std::move(newPart);
}

void AvatarViewModel::SetPreviewPartsFromMyAvatarParts() {
    _previewDic.clear();
    // Each part is copied, so changes to the preview leave MyAvatar as it is until WearPreview.
    for (const auto& [type, part] : MyAvatar.PartsDict) _previewDic[type] = std::make_shared<AvatarPartsModel>(part);
}

std::vector<AvatarPartsModelPtr> AvatarViewModel::GetPaidPartsInPreview() const {
    return Lists::Where(_previewDic.Values(), &AvatarPartsModel::IsPaid);
}

AvatarModel::PartsList AvatarViewModel::GetChangedPartsInPreview() const {
    AvatarModel::PartsList changed;
    for (const auto& [type, part] : _previewDic) {
        // The preview's slots come from MyAvatar, so at() finds a worn part for them. A preview
        // part without a colour is judged by its index alone.
        const AvatarPartsModel& worn = MyAvatar.PartsDict.at(type);
        if (part->Index != worn.Index || (part->ColorData && part->ColorData != worn.ColorData))
            changed.push_back(part->ToData());
    }
    return changed;
}

AvatarViewModel::PurchaseOffer AvatarViewModel::GetPurchaseOfferInPreview() const {
    const auto paid = GetPaidPartsInPreview();
    const auto isBought = [this](const AvatarPartsModelPtr& part) { return IsPurchased(part->Index); };
    std::vector<AvatarPartsModelPtr> open = Lists::Where(paid, std::not_fn(isBought));
    if (open.empty()) return {};
    const CurrencyType currency = open.front()->Data->CurrencyType;
    const bool isOneCurrency =
        Lists::All(open, [&](const AvatarPartsModelPtr& part) { return part->Data->CurrencyType == currency; });
    // Say the preview holds a bought part and two open ones at 100 and 200 in one currency: both
    // are offered, for 300. Without the bought part, or with two currencies, the first is left,
    // for 100.
    if (!Lists::Any(paid, isBought) || !isOneCurrency) open.resize(1);
    PurchaseOffer offer{.Parts = std::move(open), .Currency = currency};
    for (const AvatarPartsModelPtr& part : offer.Parts) offer.Price += part->Data->Cost;
    return offer;
}

std::vector<uint8_t> AvatarViewModel::ConvertPreviewAvatarPartsDataToByte() const {
    std::vector<uint8_t> bytes;
    // The place in the list tells the slot, part byte first and colour byte second, so an absent
    // part must still fill its two bytes.
    for (int slot = ToInt(AvatarPartsType::Face); slot <= ToInt(AvatarPartsType::Effect); ++slot) {
        const AvatarPartsModelPtr part = GetPreviewPart(static_cast<AvatarPartsType>(slot));
        bytes.push_back(part ? ToByte(part->Data->AvatarPartsIndex) : 0);
        bytes.push_back(part && part->ColorData ? ToByte(part->ColorData->AvatarPartsIndex) : 0);
    }
    return bytes;
}

WaitForResponse<AvatarPartsChangePacket::Res> AvatarViewModel::RequestChangeAvatar(AvatarModel::PartsList avatarList) {
    return Send<AvatarPartsChangePacket>(
               {.avatar_parts_datas = avatarList, .avatar_datas = ConvertPreviewAvatarPartsDataToByte()})
        .OnSuccess(this, [this] { WearPreview(); });
}

void AvatarViewModel::WearPreview() {
    // A paid part that was not bought is skipped, and its slot keeps what was worn before. The
    // thumbnail and the message come after the loop because both concern the finished avatar.
    for (const auto& [type, part] : _previewDic) {
        if (!part->IsPaid() || IsPurchased(part->Index)) MyAvatar.PartsDict.insert_or_assign(type, *part);
    }
    AvatarThumbnailGenerator::TryGenerate(_playerVm->UserSerialNumber, MyAvatar);
    Broker::Publish(AvatarUpdateMessage{});
}

WaitForResponse<AvatarBuyPacket::Res> AvatarViewModel::RequestBuyAvatar(std::vector<int> avatarIdxLst) {
    // The indexes are captured by value because the answer comes after this call has returned.
    // They are added to the list here, while RequestPurchaseData replaces it whole.
    return Send<AvatarBuyPacket>({.avatar_index = avatarIdxLst}).OnSuccess(this, [=, this](const auto& response) {
        _playerVm->UpdateCurrency(CurrencyType::WhitePearl, response.remain_pearl);
        Lists::Append(AvatarPurchaseDataList, avatarIdxLst);
    });
}

WaitForResponse<AvatarPurchaseDataPacket::Res> AvatarViewModel::RequestPurchaseData() {
    return Send<AvatarPurchaseDataPacket>().OnSuccess(
        this, [this](const auto& response) { AvatarPurchaseDataList = response.avatar_purchase_datas; });
}

WaitForResponse<AvatarScriptChangePacket::Res> AvatarViewModel::RequestChangeScript(AvatarModel::ScriptList scripts) {
    return Send<AvatarScriptChangePacket>({.avatar_script_datas = scripts});
}

}  // namespace Lurewick
