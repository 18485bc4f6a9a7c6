#pragma once

#include "net/packet/records/AvatarPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/avatar/AvatarModel.h"

namespace Lurewick {

class PlayerViewModel;

/// The player's own avatar, the catalogue of parts and lines, and the preview that the editing sheet works on.
class AvatarViewModel : public BaseViewModel {
public:
    using AvatarPartsType = MasterData::AvatarPartsType;

    /// Published when the server has saved the own avatar.
    struct AvatarUpdateMessage {};
    /// What a save buys before it saves: the parts, in the preview's order, and their currency and summed price.
    struct PurchaseOffer {
        std::vector<AvatarPartsModelPtr> Parts;
        MasterData::CurrencyType Currency = MasterData::CurrencyType::None;
        int Price = 0;
    };

    void Initialize() override;

    static AvatarModel CreateAvatar(const AvatarModel::PartsList& parts = {}) { return {parts, {}}; }
    static const AvatarModel& GetDefaultModel();

    AvatarModel MyAvatar;
    /// The Avatar rows that the player has bought.
    std::vector<int> AvatarPurchaseDataList;
    Engine::OrderedMap<MasterData::ScriptCategory, std::vector<AvatarScriptModel>> ScriptDic;

    /// The slot's catalogue. Its entries go into the preview themselves. Throws for a slot without parts.
    std::vector<AvatarPartsModelPtr> GetAvatarByType(AvatarPartsType type) const { return _partsDict.at(type); }
    static std::vector<const MasterData::AvatarColorList*> GetAvatarAllTypeForColorList(AvatarPartsType type);
    bool IsPurchased(int avatarIndex) const;

    /// Null for a slot that the preview lacks.
    AvatarPartsModelPtr GetPreviewPart(AvatarPartsType type) const { return _previewDic.GetOr(type); }
    /// The new part takes over the slot's colour. Null, and no change, for a slot that the preview lacks.
    AvatarPartsModelPtr ChangePreviewPart(AvatarPartsType type, AvatarPartsModelPtr newPart);
    void SetPreviewPartsFromMyAvatarParts();
    bool HasPaidPartInPreview() const { return !GetPaidPartsInPreview().empty(); }
    std::vector<AvatarPartsModelPtr> GetPaidPartsInPreview() const;
    AvatarModel::PartsList GetChangedPartsInPreview() const;
    /// Nothing when every paid part of the preview is bought. The parts not bought are offered together only beside one
    /// already bought, and only when they cost one currency; otherwise the first of them alone.
    PurchaseOffer GetPurchaseOfferInPreview() const;
    std::vector<uint8_t> ConvertPreviewAvatarPartsDataToByte() const;

    /// On success the player wears the preview, but for paid parts that were not bought.
    WaitForResponse<Packet::AvatarPartsChangePacket::Res> RequestChangeAvatar(AvatarModel::PartsList avatarList);
    WaitForResponse<Packet::AvatarBuyPacket::Res> RequestBuyAvatar(std::vector<int> avatarIdxLst);
    WaitForResponse<Packet::AvatarPurchaseDataPacket::Res> RequestPurchaseData();
    /// The caller changes MyAvatar's lines itself.
    WaitForResponse<Packet::AvatarScriptChangePacket::Res> RequestChangeScript(AvatarModel::ScriptList scripts);

private:
    void WearPreview();

    Engine::Inject<PlayerViewModel> _playerVm;

    Engine::OrderedMap<AvatarPartsType, std::vector<AvatarPartsModelPtr>> _partsDict;
    Engine::OrderedMap<AvatarPartsType, AvatarPartsModelPtr> _previewDic;
};

}  // namespace Lurewick
