/*
 * Keeps the mailbox's tabs, list and receive-all button in step. A change of tab sets the sheet's
 * category, to which the tab controller subscribes; its handler has the sheet refill the list,
 * takes back the kind of mass claim that the tab allows, and redraws the button, counts and marks
 * from that. Claims go through the shared view model, and a refresh message makes the tab
 * controller request the list anew before it redraws. Both subscriptions are made on push and last
 * until the pop.
 */
#include "engine/core/Lists.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ViewKit.h"
#include "kit/widgets/TabViews.h"
#include "screens/mail/MailClaim.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {
namespace {

using LocalizeHelper::FromUI;

// The order must match the category values, since a position here is turned into a category by
// CategoryOfTab. The size also sets how many labels and new marks are drawn.
constexpr std::array TabTerms{"SUI000211", "SUI000212", "SUI000213"};

// Tabs count from 0 and categories from 1, so tab 2 gives the category of value 3.
// ChangeMailCategory subtracts the 1 again to find the tab's notice.
MailCategory CategoryOfTab(int index) { return static_cast<MailCategory>(index + 1); }

}  // namespace

/// The list that all three tabs share.
class MailSheetController : public TabSheetController {
    COMPONENT(MailSheetController);

public:
    // The field bears the name of its own type, so inside this class the type has to be written
    // with its namespace wherever it is not followed by a scope operator.
    ReactiveProperty<Lurewick::MailCategory> MailCategory;

    /// Gives what receiving all would take from this tab.
    MailGetAllType UpdateMailList() {
        const MailModelList mails = _mailVm->GetMail(MailCategory.Value());
        emptyNoticeObj->SetActive(mails.empty());
        mailList->Show(mails);
        // None makes the caller hide the receive-all button, so an empty tab and the Etc tab offer
        // no mass claim.
        if (mails.empty() || MailCategory.Value() == MailCategory::Etc) return MailGetAllType::None;
        return MailCategory.Value() == MailCategory::Currency ? _mailVm->GetAllItemsToCurrency()
                                                              : _mailVm->GetAllItemsToCommunity();
    }

    void OnChangedTab(int index) override {
        AudioHelper::Play(Fx::fx_btn_tap);
        ChangeMailCategory(CategoryOfTab(index));
    }

private:
    void OnPush(Parameters parameters) override {
        TabSheetController::OnPush(parameters);
        // A push without "tab_index" opens tab 0.
        ChangeMailCategory(CategoryOfTab(parameters.GetValueOrDefault("tab_index", 0)));
    }

    void ChangeMailCategory(Lurewick::MailCategory category) {
        MailCategory.Set(category);
        CheckNoticeObj(ToInt(category) - 1);
    }

    /// A tab's notice stands until the tab is first looked at.
    void CheckNoticeObj(int index) {
        // The bounds check lets a category without a notice object of its own pass without effect.
        if (index >= 0 && index < std::ssize(noticeObjs) && noticeObjs[index]->IsActiveSelf())
            noticeObjs[index]->SetActive(false);
    }

    Ref<RecyclingList> mailList;
    Ref<GameObject> emptyNoticeObj;
    std::vector<Ref<GameObject>> noticeObjs;
    Inject<MailViewModel> _mailVm;
};

DESCRIBE(MailSheetController, TabSheetController) { BIND(mailList, emptyNoticeObj, noticeObjs); }

/// The tabs with their counts and marks, and the button that receives all.
class MailTabController : public LegacyTabViewController {
    COMPONENT(MailTabController);

    void OnCreate() override {
        LegacyTabViewController::OnCreate();
        OnClick(_allReceiveBtn, this, Fx::fx_btn_sub, &Self::AllReceiveBtn_Click);
    }

    void OnPush(Parameters parameters) override {
        LegacyTabViewController::OnPush(parameters);
        mailBoxDetailSheet->MailCategory.Subscribe(UntilPopped(), [this](MailCategory) { UpdateMailStatus(); });
        Broker::Receive<MailClaim::MailTabRefreshMsg>().Subscribe(UntilPopped(), [this](const auto&) {
            // The redraw waits for a successful answer; after a failed request the tabs keep what
            // they showed.
            _mailVm->RequestMailList().OnSuccess(UntilPopped(), [this] { UpdateMailStatus(); });
        });
    }

    void UpdateMailStatus() {
        // Comes first, because the button's visibility and caption below depend on the kind it
        // returns.
        _mailGetAllType = mailBoxDetailSheet->UpdateMailList();
        _allReceiveBtn->SetActive(_mailGetAllType != MailGetAllType::None);
        _allReceiveBtnText->SetText(
            FromUI(_mailGetAllType == MailGetAllType::ExcludingEnergy ? "SUI000221" : "SUI000032"));

        std::vector<std::string> labels;
        for (int tab = 0; tab < std::ssize(TabTerms); ++tab) {
            // With four mails in tab 1, the label is the text of SUI000212 followed by "(4)".
            labels.push_back(FromUI(TabTerms[tab]) + Format("({0})", _mailVm->GetMail(CategoryOfTab(tab)).size()));
            newIconObj.at(tab)->SetActive(_mailVm->IsTapTypeNewMark(CategoryOfTab(tab)));
        }
        SetLabels(labels);
    }

    void AllReceiveBtn_Click() {
        // Kind and mails are fixed at the tap and captured by copy, so the answer is matched
        // against what was asked for even if the player has changed tabs meanwhile.
        const MailGetAllType kind = _mailGetAllType;
        const MailModelList mails = _mailVm->GetMail(mailBoxDetailSheet->MailCategory.Value());
        const auto serials = MailViewModel::GetMailRewardList(kind, mails).second;
        _mailVm->RequestGetMailAllReward(serials).OnSuccess(UntilPopped(), [=, this](const auto& response) {
            // Only mails that the answer names count as received. If five serials were sent and
            // four come back, the popup lists the rewards of those four, and the refresh message
            // is published instead of a plain redraw.
            const MailModelList received = Lists::Where(
                mails, [&](const auto& mail) { return Lists::Contains(response.reward_posts, mail->MailSn); });
            if (!received.empty()) {
                FlowNavigationHelper::PushPopup(
                    Popup::ReceiveReward, {{"title", FromUI("SUI000220")},
                                           {"reward_list", MailViewModel::GetMailRewardList(kind, received).first},
                                           {"sound", EnumName(Fx::fx_btn_receive)}});
            }
            // What was left out may have expired.
            received.size() == serials.size() ? UpdateMailStatus() : Broker::Publish(MailClaim::MailTabRefreshMsg{});
        });
    }

    Ref<MailSheetController> mailBoxDetailSheet;
    Ref<Button> _allReceiveBtn;
    Ref<Text> _allReceiveBtnText;
    std::vector<Ref<GameObject>> newIconObj;
    Inject<MailViewModel> _mailVm;
    // Written by UpdateMailStatus and read at the tap, so the claim is of the same kind as the
    // button last showed.
    MailGetAllType _mailGetAllType{};
};

DESCRIBE(MailTabController, LegacyTabViewController) {
    BIND(mailBoxDetailSheet, _allReceiveBtn, _allReceiveBtnText, newIconObj);
}

/// The mailbox. Parameter: "tab_index".
class MailPageController : public PageController {
    COMPONENT(MailPageController);

    std::string GetNavigationName() override { return FromUI("SUI000210"); }

    Task<> OnPrepareAsync(Parameters parameters) override { return Resolve<MailViewModel>().RequestMailList(); }

    void OnPop() override {
        PageController::OnPop();
        Resolve<MissionViewModel>().RequestProgressMission();
    }
};

DESCRIBE(MailPageController, PageController) {}

}  // namespace Lurewick
