/*
 * Shows one species in a popup, with its model, its texts and three record cards. OnPrepareAsync
 * stores the parameters, fetches the species' records if they are not held yet and loads the
 * display; OnPush then fills the texts and cards from that state, so it must run afterwards.
 * Without a model both stop early. ShortcutRefusal serves twice, for the colour of the shortcut
 * button and for the decision when it is tapped.
 */
#include "BaseFrame/UI/Images.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "screens/collection/CampaignRecordController.h"
#include "screens/collection/ShowFishDisplayController.h"
#include "screens/home/ShortcutService.h"
#include "state/ModeGates.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/collection/FishCollectionViewModel.h"
#include "state/friends/FriendViewModel.h"

namespace Lurewick {
namespace {

/// By FishType.
constexpr std::array FishTypeImageNames{"", "Fish_species_small", "Fish_species_medium", "Fish_species_large",
                                        "Fish_species_special"};

}  // namespace

/// One species: its model, its description and its records. Parameters: "model", "fish_index", "short_cut_button".
class FishCollectionDetailPopupController : public PopupController {
    COMPONENT(FishCollectionDetailPopupController);

    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnClickClose() override;

    // Needs a non-null `_model` that holds `_fishIndex`; `at` throws for an index that is not
    // there.
    const FishCollectionMyRecordGroup& Fish() const { return *_model->FishRecordGroupDict.at(_fishIndex); }
    void SetDetail();
    void SetRecords();
    /// Why the shortcut is closed; empty when it is open.
    std::string ShortcutRefusal() const;
    void Shortcut_Click();

    Ref<Button> shortcutButton;
    Ref<Text> episodeNameText, fishNameText, characteristicText, sizeText, fishTypeText;
    Ref<ShowFishDisplayController> displayController;
    Ref<AtlasImage> fishTypeImage;
    Ref<CampaignRecordController> worldRecordController, friendRecordController, myRecordController;
    Inject<FishCollectionViewModel> _fishCollectionVm;
    Inject<EpisodeViewModel> _episodeVm;
    FishCollectionModelPtr _model;
    int _fishIndex = 0;
};

DESCRIBE(FishCollectionDetailPopupController, PopupController) {
    BIND(shortcutButton, episodeNameText, fishNameText, characteristicText, sizeText, displayController, fishTypeImage,
         fishTypeText, worldRecordController, friendRecordController, myRecordController);
}

void FishCollectionDetailPopupController::OnCreate() {
    PopupController::OnCreate();
    OnClick(shortcutButton, this, Fx::fx_btn_sub, &Self::Shortcut_Click);
}

Task<> FishCollectionDetailPopupController::OnPrepareAsync(Parameters parameters) {
    _model = parameters.GetValue<FishCollectionModelPtr>("model");
    _fishIndex = parameters.GetValueOrDefault("fish_index", 0);
    // The button is shown unless the caller passes "short_cut_button" as false, as the round cells
    // do. Without a model it is hidden, because both the refusal and the jump read the model.
    shortcutButton->SetActive(_model && parameters.GetValueOrDefault("short_cut_button", true));
    if (!_model) co_return;
    // Only the colour tells that the shortcut is closed. The button still takes taps, so that
    // Shortcut_Click can give the reason.
    shortcutButton->TargetGraphic()->SetColor(ShortcutRefusal().empty() ? ColorHelper::ShortcutColor
                                                                        : ColorHelper::DisabledColor);
    // The request is made only for a species whose records are not held yet, and it is awaited so
    // that SetRecords can find them.
    if (!_fishCollectionVm->IsContainFishCollectionRecordGroup(_fishIndex))
        co_await _fishCollectionVm->RequestFishRecordData(_fishIndex);
    co_await displayController->DisplayFish(Fish().FishRow->ModelName, Fish().HasFish(), false);
    // An uncaught fish is darkened to a silhouette, as in the cells.
    displayController->targetImage->SetColor(Fish().HasFish() ? Color::White() : ColorHelper::NotHaveFishColor);
}

void FishCollectionDetailPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    if (!_model) return;
    SetDetail();
    SetRecords();
}

void FishCollectionDetailPopupController::SetDetail() {
    const MasterData::Fish* row = Fish().FishRow;
    episodeNameText->SetText(_model->GetFishCollectionEpisodeName());
    fishNameText->SetText(LocalizeHelper::FromName(row->CollectionNameTerm));
    characteristicText->SetText(LocalizeHelper::FromDescription(row->CharacteristicTerm));
    sizeText->SetText(LocalizeHelper::FromDescription(row->SizeTerm));
    // The type's number is the position in the array: 2 gives "Fish_species_medium" and 0 an empty
    // name. A number above 4 makes `at` throw, so a new type needs an entry there.
    fishTypeImage->SetSpriteName(FishTypeImageNames.at(ToInt(row->Type)));
    fishTypeText->SetText(GameModeTool::ToFishTypeString(row->Type));
}

void FishCollectionDetailPopupController::SetRecords() {
    const std::string place = _model->GetEpisodeName();
    const FishMyRecordModel* mine = Fish().MyRecord.get();
    // Used for the player's own card and, when the player leads the friends, for the friends' card
    // too. `mine` may be null; Setup then shows dashes beside the player's avatar.
    const auto showMine = [&](CampaignRecordController* card, bool amongFriends) {
        const auto& player = Resolve<PlayerViewModel>();
        card->Setup(mine, place, player.NickName().Value(), Resolve<AvatarViewModel>().MyAvatar, player.UserCountryCode,
                    amongFriends);
    };
    showMine(myRecordController, false);

    // Without the server's records the cards show dashes, not those of the fish before.
    const auto others = _fishCollectionVm->GetFishCollectionRecordGroup(_fishIndex);
    const auto world = others ? others->WorldRecordModel : std::nullopt;
    const auto friends = others ? others->FriendRecordModel : std::nullopt;
    worldRecordController->Setup(world, place, false);
    // If the holder of the world record is a friend, nobody among the friends can beat it, so the
    // same record fills both cards. Friends are matched by nickname.
    if (world && Resolve<FriendViewModel>().IsFriend(world->NickName)) {
        friendRecordController->Setup(world, place, true);
    } else if (others && mine && (!friends || mine->Length > friends->Length)) {
        // The player counts among the friends and takes the card with a strictly longer fish, or
        // when no friend has a record. With 42 against 40 the player is shown; with 40 against 40
        // the friend stays. Without the server's records this branch is skipped, since it is not
        // known what the friends have.
        showMine(friendRecordController, true);
    } else {
        friendRecordController->Setup(friends, place, true);
    }
}

std::string FishCollectionDetailPopupController::ShortcutRefusal() const {
    using MasterData::Shortcut;
    constexpr int NeededBadges = ModeGates::OpenCooperationPageBadgeCount;
    const Shortcut target = _model->ShortcutEnum;
    // The needed number itself is enough: only a smaller total of gold badges is refused.
    if (target == Shortcut::Cooperate && _episodeVm->GetTotalGoldBadgeAmount() < NeededBadges)
        return Format(LocalizeHelper::FromSystemMessage("SSE000043"), NeededBadges);
    // Both fishing targets stay closed while a continuity fishing is in progress.
    if ((target == Shortcut::Broadcast || target == Shortcut::ReadyFishing) &&
        _episodeVm->IsInProgressContinuityFishing())
        return LocalizeHelper::FromUI("SUI000473");
    return {};
}

void FishCollectionDetailPopupController::Shortcut_Click() {
    // The refusal is worked out again at the tap, because badges or a fishing in progress may have
    // changed since the button was coloured.
    if (const std::string refusal = ShortcutRefusal(); !refusal.empty())
        return Resolve<HeadlineController>().AddHeadline(refusal);
    Resolve<ShortcutService>().PushShortcut(_model->ShortcutEnum, _model->ShortcutValue);
}

void FishCollectionDetailPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_sub);
    PopupController::OnClickClose();
}

void FishCollectionDetailPopupController::OnPop() {
    PopupController::OnPop();
    // Gives up the display that DisplayFish set up in OnPrepareAsync.
    displayController->DeInitialize();
}

}  // namespace Lurewick
