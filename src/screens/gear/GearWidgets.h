#pragma once

#include <array>

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"
#include "kit/Sounds.h"
#include "state/ItemModel.h"

namespace Engine {
class Figure;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Lurewick::Packet::Common {
struct AccidentalMissionData;
}

// What several gear screens show alike.
namespace Lurewick {

/// The four stats in the order in which screens list them: attack, reel speed, line length, strike damage.
std::array<float, 4> StatValues(const GearStats& stats);
/// Writes them, in white, into four texts.
void ShowStats(const std::vector<Ref<Text>>& texts, const GearStats& stats, const char* reelUnit = "%");

/// Announces a mission that an upgrade or evolution brought up, and ends when that is dismissed.
Task<> OfferAccidentalMission(Packet::Common::AccidentalMissionData data);

/// `<gearOptions>`: what a gear does beyond its stats.
class GearOptionList : public Component {
    COMPONENT(GearOptionList);

public:
    void SetSpecialStatus(const ItemModelPtr& item);

private:
    void ShowOptions(const ItemModelPtr& item, bool isSet);
    void ShowRemark(const char* titleTerm, const std::string& remark);

    Ref<Text> optionTypeText, remarkText;
    /// The set options' rule, where the screen has it.
    Ref<GameObject> noticeObj;
    std::vector<Ref<Text>> specialStatusText, specialUnitText;
};

NAMED_ENUM(McPortraitAnimation, basic, angry, sad, smile, surprise);

/// `<gearMc>`: the main character whom a gear's row names, with a line about what is happening.
class GearMcGuide : public Component {
    COMPONENT(GearMcGuide);

public:
    struct Line {
        /// Completed by the character's number.
        const char* TermPrefix;
        Voice (*VoiceOf)(MasterData::SupporterType);
        McPortraitAnimation Pose = McPortraitAnimation::basic;
    };

    /// Hides itself for gear that names nobody.
    void Say(const MasterData::Gear* gear, Line line);

private:
    void Speak(MasterData::SupporterType mc, const Line& line);

    Ref<Transform> mcAnchor;
    Ref<Text> mcNameText, mcDialogText;
    Ref<TweenAnimation> dialogTween;
    Ref<Figure> _portrait;
    MasterData::SupporterType _portrayed{};
    CancellationSource _load{this};
};

}  // namespace Lurewick
