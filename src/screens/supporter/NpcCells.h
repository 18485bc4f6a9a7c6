#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/Sounds.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick {

/// `<npcFrame>`: a face in a ring whose colour tells the kind of person.
class NpcFrameController : public Component {
    COMPONENT(NpcFrameController);

public:
    void Setup(MasterData::SupporterCategory category, const std::string& spriteName);
    void Setup(MasterData::SupporterCategory category, const ItemSpriteDesc& itemSpriteDesc);
    void SetFrameColor(MasterData::SupporterCategory category);

private:
    Ref<AtlasImage> frameColorImage;
    Ref<Image> npcImage;
};

NAMED_ENUM(NpcCellType, Equipment, Event, EventShop);

struct NpcCellContent {
    int SupporterIndex = 0;
    std::string DialogContent;
    Lurewick::NpcCellType NpcCellType{};
    MasterData::SupporterCategory SupporterCategory{};
    Voice ButtonVoiceEnum = Voice::None;
};

/// Somebody on the home page with news. A tap opens their speech bubble for a while, and the bubble leads there.
class NpcCellController : public ListCell {
    COMPONENT(NpcCellController);

public:
    void SetupCell(int index, const std::any& content) override;
    void ReturnCell() override { _content.ButtonVoiceEnum = Voice::None; }

private:
    void OnCreate() override;
    void NpcIcon_Click();
    void DialogBox_Click();

    Ref<NpcFrameController> npcFrameController;
    Ref<Button> npcButton, dialogBoxButton;
    Ref<Text> dialogContentText, npcNameText, titleText;

    NpcCellContent _content;
    Subscription _closeBubble;
};

}  // namespace Lurewick
