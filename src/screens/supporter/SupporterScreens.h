#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"
#include "state/supporter/SupporterModel.h"

namespace Engine {
class Animator;
class Image;
class ParticleSystem;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

// What the supporter page and its popups share.
namespace Lurewick {

/// From the detail popup: equip this supporter, or find another for its slot.
struct SupporterAccompanyMessage {
    SupporterModelPtr model;
};
struct SupporterChangeMessage {
    SupporterModelPtr model;
};
/// From the change popup: the pro in that slot makes room, or the choice was given up.
struct EquippedProChangeMessage {
    int SlotIndex = 0;
};
struct SelectCancelMessage {};
/// A supporter has changed, so an open supporter page redraws.
struct RefreshPageMessage {};

/// The change popup's parameter "type".
NAMED_ENUM(SupporterChangeTarget, EquippedPro, McSupporterCells, ProSupporterCells);

/// `<supporterHeart>`: the level and its progress. It beats and shines when the level can rise, or is the last.
class SupporterHeart : public Component {
    COMPONENT(SupporterHeart);

public:
    void Show(const SupporterModel& model, int shownLevel);
    /// Holds the light and the beat where they are, and lets the sparks die out, until the next Show.
    void Stop();

private:
    Ref<AtlasImage> heartImage;
    Ref<Text> heartLevelText, heartExpText;
    Ref<GameObject> heartTextBoxImage, heartLight;
    Ref<Animator> lightRotation;
    Ref<ParticleSystem> lightParticle;
    Ref<TweenAnimation> heartTween;
};

/// `<supporterStats>`: a supporter's stats, each beside the icon of its stat.
class SupporterStats : public Component {
    COMPONENT(SupporterStats);

public:
    void Show(const SupporterModelPtr& model);

private:
    std::vector<Ref<GameObject>> statChips;
    std::vector<Ref<BaseFrame::AtlasImage>> statIcons;
    std::vector<Ref<Text>> statTexts;
};

/// `<supporterPanel>`: the large picture of whoever is in a slot.
class SupporterUIComponents : public Component {
    COMPONENT(SupporterUIComponents);

public:
    /// Also takes the placeholder of an empty or locked slot.
    void Show(const SupporterModel& model);
    /// Lets go of the portrait and the skill icon.
    void Release();

private:
    Ref<GameObject> EmptyObject, MainObject, SkillObject, SlotExpandText;
    Ref<Image> NpcImage, NpcSkillImage;
    Ref<AtlasImage> EmptyIconImage;
    Ref<Text> NpcSkillCostText, NpcNickNameText, NpcNameText;
    Ref<SupporterHeart> NpcHeart;
};

}  // namespace Lurewick
