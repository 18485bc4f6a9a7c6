/*
 * Draws the people with news on the home page and reacts to taps on them. NpcCellController copies
 * its content in SetupCell, lets NpcFrameController draw the face and ring, and uses the copy when
 * the face or the bubble is tapped later. The bubble's visibility is shared by SetupCell, the tap
 * and a timer.
 */
#include "screens/supporter/NpcCells.h"

#include "BaseFrame/UI/Images.h"
#include "kit/ShopTabCategory.h"
#include "kit/ViewKit.h"

namespace Lurewick {

using MasterData::SupporterCategory;

DESCRIBE(NpcFrameController, Component) { BIND(frameColorImage, npcImage); }

void NpcFrameController::Setup(SupporterCategory category, const std::string& spriteName) {
    SetFrameColor(category);
    ResourcesLoadHelper::LoadNpcIconAsync(spriteName, npcImage);
}

void NpcFrameController::Setup(SupporterCategory category, const ItemSpriteDesc& itemSpriteDesc) {
    SetFrameColor(category);
    ResourcesLoadHelper::LoadSpriteAsync(itemSpriteDesc.SpritePath, npcImage);
}

void NpcFrameController::SetFrameColor(SupporterCategory category) {
    // None hides the ring altogether; a category without a frame of its own gets the "etc" one.
    frameColorImage->SetEnabled(category != SupporterCategory::None);
    frameColorImage->SetSpriteName(category == SupporterCategory::Mc        ? "Npc_frame_mini_mc"
                                   : category == SupporterCategory::Pro     ? "Npc_frame_mini_pro"
                                   : category == SupporterCategory::Captain ? "Npc_frame_mini_captain"
                                                                            : "Npc_frame_mini_etc");
}

DESCRIBE(NpcCellController, ListCell) {
    BIND(npcFrameController, npcButton, dialogBoxButton, dialogContentText, npcNameText, titleText);
}

void NpcCellController::OnCreate() {
    dialogBoxButton->SetActive(false);
    OnClick(npcButton, this, Fx::fx_btn_sub, &Self::NpcIcon_Click);
    OnClick(dialogBoxButton, this, Fx::fx_btn_sub, &Self::DialogBox_Click);
}

void NpcCellController::SetupCell(int index, const std::any& content) {
    const auto* data = std::any_cast<NpcCellContent>(&content);
    // Content of another type leaves the cell as it was.
    if (!data) return;
    _content = *data;
    // A recycled cell may still have the previous person's bubble open.
    dialogBoxButton->SetActive(false);
    if (const auto icon =
            ItemSpriteHelper::GetRewardIconSprite(MasterData::RewardType::Supporter, data->SupporterIndex)) {
        npcFrameController->Setup(data->SupporterCategory, *icon);
        npcNameText->SetText(icon->ItemName);
    }
    // Indexed by NpcCellType, so the order must follow the enum: Event takes the second entry,
    // EventShop the third. A new kind needs an entry here, or at() throws.
    constexpr std::array Titles{"", "SUI000564", "SUI000566"};
    titleText->SetText(LocalizeHelper::FromUI(Titles.at(ToInt(data->NpcCellType))));
    dialogContentText->SetText(data->DialogContent);
}

void NpcCellController::NpcIcon_Click() {
    constexpr float BubbleSeconds = 3;
    if (_content.ButtonVoiceEnum != Voice::None) AudioHelper::Play(_content.ButtonVoiceEnum);
    dialogBoxButton->SetActive(true);
    // Without this, a second tap would be cut short by the first timer: after taps at 0 and 2
    // seconds the bubble would close at 3 instead of 5.
    _closeBubble.Dispose();
    _closeBubble = Timer::After(BubbleSeconds, this, [this] { dialogBoxButton->SetActive(false); });
}

void NpcCellController::DialogBox_Click() {
    // An Equipment bubble leads nowhere; a tap on it just plays the sound.
    if (_content.NpcCellType == NpcCellType::EventShop) {
        FlowNavigationHelper::PushPage(Page::Shop, {{"tab_index", ShopTabCategory::Recommend}});
    } else if (_content.NpcCellType == NpcCellType::Event) {
        FlowNavigationHelper::PushPopup(Popup::HomeEvent);
    }
}

}  // namespace Lurewick
