/*
 * Shows one notice, built from a mission model or from the fixed story invitation. OnPush turns
 * either source into a Notice and Display writes it to the widgets, so the kinds differ only in
 * their data. The flag read at the push also decides what the confirm button does: open the
 * mission page or close the popup. The portrait loaded for a notice is released on pop.
 */
#include "MasterData/MissionTables.h"
#include "kit/ViewKit.h"
#include "state/mission/MissionDisplay.h"
#include "state/mission/MissionHelper.h"

namespace Lurewick {

using namespace LocalizeHelper;

/// Announces a new accidental or tutorial mission ("model"), or that the story is waiting ("tutorial_story_mission").
class MissionNotificationPopupController : public PopupController {
    COMPONENT(MissionNotificationPopupController);

    // Members ending in Term are keys that Display looks up, while Name and Description are
    // finished text. The notices are built by position, so the order of the members matters, and
    // leaving out the last one means no time limit.
    struct Notice {
        const char* TitleTerm;
        std::string ClientNameTerm, PortraitName;
        std::string Name, Description;
        const char* CautionTerm;
        std::optional<int> MinutesToAccept;
    };

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnClickClose() override;
    void Display(const Notice& notice);
    static void MoveMissionPage();

    Ref<Text> titleText, remainTimeText, npcTypeText, missionNameText, missionDescText, confirmButtonText, cautionText;
    Ref<Image> npcImage, timeImage, cautionImage;
    Ref<Button> confirmButton;

    // Written anew on each push and read only when the button is tapped, which lets a single
    // subscription serve both uses.
    bool _leadsToStory = false;
};

DESCRIBE(MissionNotificationPopupController, PopupController) {
    BIND(titleText, remainTimeText, npcTypeText, missionNameText, missionDescText, confirmButtonText, cautionText,
         npcImage, timeImage, cautionImage, confirmButton);
}

void MissionNotificationPopupController::OnCreate() {
    PopupController::OnCreate();
    confirmButton->OnClick.Subscribe(this, [this] { _leadsToStory ? MoveMissionPage() : OnClickClose(); });
}

void MissionNotificationPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    // Defaults to false, so a push that carries only a model needs no flag.
    _leadsToStory = parameters.GetValueOrDefault("tutorial_story_mission", false);
    confirmButtonText->SetText(FromUI(_leadsToStory ? "SUI000315" : "SUI000031"));
    cautionImage->SetActive(!_leadsToStory);
    if (_leadsToStory) {
        return Display({"SUI000366", "SNA_SUPPORT_103_10101", "lwk_mc_img02", FromUI("SUI000482"), FromUI("SUI000481"),
                        "SUI000480"});
    }

    const auto model = parameters.GetValue<MissionStatusModelPtr>("model");
    // Both casts give null for a missing model, and then nothing is displayed. An accidental
    // mission also needs its row, which is read right away.
    if (const auto* accidental = dynamic_cast<AccidentalMissionModel*>(model.get()); accidental && accidental->Row) {
        const auto* row = accidental->Row;
        // Set before the name and description are looked up below, as in the detail popup.
        MissionHelper::SetTermParams(row);
        // ExpireTime fills MinutesToAccept; of the three notices this is the only one that shows a
        // time.
        Display({"SUI000367", row->ClientNameTerm, row->PortraitName, FromName(row->NameTerm),
                 Format(FromDescription(row->DescriptionTerm), 1), "SUI000483", row->ExpireTime});
    } else if (const auto* tutorial = dynamic_cast<TutorialMissionModel*>(model.get())) {
        const auto* row = tutorial->Row;
        MissionHelper::SetTermParams(row);
        Display({"SUI000468", row->ClientNameTerm, row->PortraitName, FromName(row->NameTerm),
                 FromDescription(row->DescriptionTerm), "SUI000498"});
    }
}

void MissionNotificationPopupController::Display(const Notice& notice) {
    titleText->SetText(FromUI(notice.TitleTerm));
    npcTypeText->SetText("\" " + FromName(notice.ClientNameTerm) + " \"");
    missionNameText->SetText(notice.Name);
    missionDescText->SetText(notice.Description);
    cautionText->SetText(FromUI(notice.CautionTerm));
    ResourcesLoadHelper::LoadNpcPortraitAsync(notice.PortraitName, npcImage);

    // Clock image and text are switched together in both directions, so a notice without a limit
    // hides what an earlier one showed.
    timeImage->SetEnabled(notice.MinutesToAccept.has_value());
    remainTimeText->SetEnabled(notice.MinutesToAccept.has_value());
    // The minutes are written once as fixed text and do not count down: 30 gives "30:00". Without
    // a limit the text becomes "0:00", but it is disabled.
    remainTimeText->SetText(Format("{0}:00", notice.MinutesToAccept.value_or(0)));
}

void MissionNotificationPopupController::MoveMissionPage() {
    // The tab index opens the mission page on the story tab, where the waiting mission is found.
    FlowNavigationHelper::ChangePage(Page::Mission, {{"tab_index", MissionCategory::Story}},
                                     TransitionType::LoadingPage);
}

void MissionNotificationPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_sub);
    PopupController::OnClickClose();
}

void MissionNotificationPopupController::OnPop() {
    PopupController::OnPop();
    // Pairs with the portrait load in Display, so the sprite is not held while the popup is
    // closed.
    ResourcesLoadHelper::ReleaseSprite(npcImage);
}

}  // namespace Lurewick
