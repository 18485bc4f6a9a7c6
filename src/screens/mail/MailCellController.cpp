/*
 * Fills a mailbox row from a mail and the table record for its sender, and passes a press of the
 * receive button on to MailClaim. The explanation is put together from the record's text and the
 * sender's nickname, a buff's values or the reward's name. The row is reused for other mails, so
 * SetupCell writes every part again.
 */
#include "MasterData/AccountTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/HomeTables.h"
#include "engine/core/Lists.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/ViewKit.h"
#include "online/NetworkService.h"
#include "screens/mail/MailClaim.h"
#include "screens/reward/RewardCells.h"

namespace Lurewick {

using namespace MasterData;
using LocalizeHelper::FromDescription;
using LocalizeHelper::FromName;
using LocalizeHelper::FromUI;

/// One row of the mailbox. Showing a mail marks it as seen.
class MailCellController : public ListCell {
    COMPONENT(MailCellController);

    void OnCreate() override {
        // Wired once; the handler reads the current mail at the click, so it serves each mail that
        // the row comes to show.
        OnClick(receiveBtn, this, Fx::fx_btn_common, [this] { MailClaim::Receive(_mail); });
    }

    void SetupCell(int index, const std::any& content) override {
        _mail = std::any_cast<MailModelPtr>(content);
        const Mail* record = Mail::Manager.Find([this](const Mail* row) { return row->PostType == _mail->Sender; });
        itemExplanationText->SetText(record ? GetExplanation(*record) : "");
        itemSourceText->SetText(record ? FromName(record->NameTerm) : "");
        // A kind of mail that the table does not know shows neither what it brings nor when it ends; the cell may
        // have shown another mail before, so both are cleared.
        rewardItemCell->GetGameObject()->SetActive(record != nullptr);
        if (record) rewardItemCell->SetupCell(0, MailClaim::RewardOf(*_mail));
        remainExpireTimeText->SetText(record ? GetMailExpireTimeByString(_mail->RemainExpireTime) : "");
        newIconObj->SetActive(_mail->IsNew);
        // Comes after the badge has been set, so that the badge shows the mail's state from before
        // this showing.
        if (record) _mailVm->CheckMail(_mail);
    }

    // The first case that fits wins: a sender's nickname, a kind whose text is used as it stands,
    // a buff item, and last the name of the reward.
    std::string GetExplanation(const Mail& record) const {
        constexpr std::array Unformatted{PostType::PeriodPayment, PostType::LevelupPackage, PostType::EventLoginTime,
                                         PostType::EventAttendance};
        const std::string text = FromDescription(record.DescriptionTerm);
        if (!_mail->SendNick.empty()) return Format(text, _mail->SendNick);
        if (Lists::Contains(Unformatted, record.PostType)) return text;
        const Consumable* item = Consumable::Manager.TryGet(_mail->RewardItemIdx);
        if (item && item->Type == ConsumableType::BuffItem) {
            // For a buff item the first value is the index of its option and the second goes into
            // the text, so both must be present.
            const Option* option = Option::Manager.GetItemByIndex(item->Value.at(0));
            return Format(FromDescription(item->DescriptionTerm), item->Value.at(1), FromName(option->OptionName),
                          option->Value);
        }
        const RewardModel reward = MailClaim::RewardOf(*_mail);
        const auto described = ItemSpriteHelper::GetRewardIconSprite(reward.RewardType, reward.ItemIndex);
        return Format(text, described ? described->ItemName : "");
    }

    static std::string GetMailExpireTimeByString(DateTime expiry) {
        const TimeSpan left = expiry - NetworkService::Now();
        // The comparisons are strict and the numbers are cut to whole units: 36 hours read as 1
        // day, but exactly 24 hours as 24 hours. One minute or less, and a time already past, give
        // the last text.
        if (left.TotalDays() > 1) return Format(FromUI("SUI000215"), left.Days());
        if (left.TotalHours() > 1) return Format(FromUI("SUI000216"), static_cast<int>(left.TotalHours()));
        if (left.TotalMinutes() > 1) return Format(FromUI("SUI000217"), static_cast<int>(left.TotalMinutes()));
        return FromUI("SUI000218");
    }

    Ref<RewardItemCellController> rewardItemCell;
    Ref<Text> itemSourceText, remainExpireTimeText, itemExplanationText;
    Ref<Button> receiveBtn;
    Ref<GameObject> newIconObj;
    Inject<MailViewModel> _mailVm;
    MailModelPtr _mail;
};

DESCRIBE(MailCellController, ListCell) {
    BIND(rewardItemCell, itemSourceText, remainExpireTimeText, itemExplanationText, receiveBtn, newIconObj);
}

}  // namespace Lurewick
