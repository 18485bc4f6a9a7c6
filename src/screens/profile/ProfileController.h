#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"

namespace Engine {
class RawImage;
class Text;
}  // namespace Engine

namespace BaseFrame {
class ProgressBarController;
}

namespace Lurewick {

class EpisodeViewModel;
class PlayerViewModel;
class StatusViewModel;

/// The player's block in the menu bar; it opens the own profile page.
class ProfileController : public SubViewController {
    COMPONENT(ProfileController);

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;

    void SetSkillValueAmount(float value);
    void ShowExp();

    Ref<Text> powerAmountText, levelLabel, idLabel, goldBadgeText;
    Ref<ProgressBarController> exp;
    Ref<Button> userInfoButton;
    Ref<RawImage> thumbnailImage;
    Inject<PlayerViewModel> _playerVm;
    Inject<StatusViewModel> _statusVm;
    Inject<EpisodeViewModel> _episodeVm;
};

}  // namespace Lurewick
