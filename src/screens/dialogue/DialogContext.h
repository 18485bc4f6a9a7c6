#pragma once

#include <map>

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace Engine {
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Lurewick {

struct DialogContext {
    /// One line, ready to be shown.
    struct DialogContextInfo {
        std::string CharacterName;
        std::string Dialog;
        std::string PortraitPath;
        /// Empty for the basic expression.
        std::string EmotionPath;
    };

    /// One speaker's place in a dialogue view. All places of a view share the two texts.
    struct DialogPageComponentModel {
        /// A new speaker makes an entrance; one who goes on speaking only comes forward again.
        void SetDialogText(const DialogContextInfo& dialogContextInfo, bool isNew);
        void DisableDialogText();
        void SetColor(Color color);
        void UnloadAssets();

        Ref<Text> DialogText;
        Ref<Image> CharacterImage, EmotionImage;
        std::string CharacterName;
        Ref<Text> CharacterNameText;
        Ref<Engine::TweenAnimation> TweenAnimation, SizeTweenAnimation;
        /// Owns the sprites of the present line.
        CancellationSource Loads;
    };
};

/// Who has spoken where in the present dialogue.
struct DialogPageHistoryInfo {
    std::map<MasterData::DialogueEventPortraitPosition, DialogContext::DialogPageComponentModel*> DialogDict;
    DialogContext::DialogPageComponentModel* LatestDialogComponent = nullptr;
};

}  // namespace Lurewick
