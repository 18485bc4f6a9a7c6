/*
 * Keeps the player's block in step with the view models while it is pushed. The push subscribes
 * name, level, exp, skill value and avatar updates until the pop, and draws the skill value and
 * the thumbnail once by hand so that they do not wait for a change. The gold badge total has no
 * subscription and is read again at each show.
 */
#include "screens/profile/ProfileController.h"

#include "BaseFrame/UI/Bars.h"
#include "kit/ViewKit.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/avatar/AvatarThumbnailGenerator.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"

namespace Lurewick {

DESCRIBE(ProfileController, SubViewController) {
    BIND(powerAmountText, levelLabel, idLabel, goldBadgeText, exp, userInfoButton, thumbnailImage);
}

void ProfileController::OnCreate() {
    SubViewController::OnCreate();
    // No "rival" is passed, so the page falls back to false and shows the own profile.
    OnClick(userInfoButton, this, Fx::fx_btn_common,
            [this] { FlowNavigationHelper::PushPage(Page::UserInformation, {{"sn", _playerVm->UserSerialNumber}}); });
}

void ProfileController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _playerVm->NickName().Subscribe(UntilPopped(), [this](const std::string& name) { idLabel->SetText(name); });
    _playerVm->Level().Subscribe(UntilPopped(), [this](int level) { levelLabel->SetText(std::to_string(level)); });
    // Either value changes the share, so both lead to one redraw that reads the two afresh.
    _playerVm->Exp().AsUnit().Merge(_playerVm->MaxExp().AsUnit()).Subscribe(UntilPopped(), [this] { ShowExp(); });
    // Comes before the first read of SkillValue below, so that the read follows the refresh.
    _statusVm->SetMyUserStatus();
    _statusVm->OnSkillValueChanged.Subscribe(UntilPopped(), [this](float value) { SetSkillValueAmount(value); });
    SetSkillValueAmount(_statusVm->UserStatusModel.SkillValue);

    const auto showThumbnail = [this] {
        AvatarThumbnailGenerator::ApplyThumbnail(_playerVm->UserSerialNumber, Resolve<AvatarViewModel>().MyAvatar,
                                                 thumbnailImage);
    };
    showThumbnail();
    Broker::Receive<AvatarViewModel::AvatarUpdateMessage>().Subscribe(UntilPopped(), showThumbnail);
}

void ProfileController::OnShow() {
    SubViewController::OnShow();
    goldBadgeText->SetText(std::to_string(_episodeVm->GetTotalGoldBadgeAmount()));
}

void ProfileController::SetSkillValueAmount(float value) {
    powerAmountText->SetText(StatusUtil::ToSkillValueString(value));
}

void ProfileController::ShowExp() {
    // One of one draws a full bar, whatever the exp values are.
    if (_playerVm->IsMaxLevel()) return exp->SetInitializedValue(FormatterType::Custom, 1, 1, "MAX");
    exp->SetInitializedValue(FormatterType::Percent, static_cast<float>(_playerVm->MaxExp().Value()),
                             static_cast<float>(_playerVm->Exp().Value()));
}

}  // namespace Lurewick
