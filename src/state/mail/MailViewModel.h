#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "kit/Bundles.h"
#include "net/packet/records/MailPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/RewardModel.h"

namespace Lurewick {

class BundleSystem;
class ItemViewModel;
class MissionViewModel;
class NoticeViewModel;
class PlayerViewModel;

/// The mailbox's tabs. Mails of None are counted but not shown.
NAMED_ENUM(MailCategory, None, Currency, Etc, Community);
/// What a tab's receive-all button takes; None is no button.
NAMED_ENUM(MailGetAllType, None, OnlyEnergy, OnlyCurrency, ExcludingEnergy, OnlyHoneyCandy);

struct MailModel {
    int64_t MailSn = 0;
    std::string MailMessage;
    Lurewick::MailCategory MailCategory{};
    Packet::ItemType RewardItemType{};
    MasterData::PostType Sender{};
    Engine::DateTime RemainExpireTime;
    int RewardItemIdx = 0;
    int RewardItemCnt = 0;
    bool IsNew = false;  ///< Not yet seen on this device.
    std::string SendNick;
};

using MailModelPtr = std::shared_ptr<MailModel>;
using MailModelList = std::vector<MailModelPtr>;

/// The mails that the server holds for the player, and which of them have been seen.
class MailViewModel : public BaseViewModel, public Bundle::IBundleInterface<Bundle::MailBundle> {
public:
    void Initialize() override;
    void SetBundleData(Bundle::MailBundle bundle) override { _mailBundle = std::move(bundle); }
    Bundle::MailBundle GetBundle() override { return _mailBundle; }

    /// Unseen first, then by later expiry.
    MailModelList GetMail(MailCategory category);
    int TotalMailCount() const;
    static MailCategory GetMailTapType(int itemIdx, MasterData::PostType postType);

    void AddMailInfo(const Packet::Common::PostData& post);
    void AddMails(const std::vector<Packet::Common::PostData>& posts);
    void RemoveMailInfo(MailCategory category, int64_t mailSn);

    /// Marks it as seen.
    void CheckMail(const MailModelPtr& mail);
    /// Whether the tab has an unseen mail. Asking puts the tab's red dot out.
    bool IsTapTypeNewMark(MailCategory category);
    void CheckMailBoxState();
    void CheckMailCategoryState(MailCategory category);

    MailGetAllType GetAllItemsToCurrency() const;
    MailGetAllType GetAllItemsToCommunity() const;
    /// What a receive-all shows, and the mails that it claims.
    static std::pair<std::vector<RewardModel>, std::vector<int64_t>> GetMailRewardList(MailGetAllType kind,
                                                                                       const MailModelList& mails);

    WaitForResponse<Packet::PostDataPacket::Res> RequestMailList();
    WaitForResponse<Packet::PostRewardAllPacket::Res> RequestGetMailAllReward(std::vector<int64_t> mailsnList);
    /// Applies currencies and gear; the caller applies the rest.
    WaitForResponse<Packet::PostRewardPacket::Res> RequestGetMailReward(MailCategory category, int64_t mailSn);

private:
    MailModelPtr CreateRewardMailInfos(const Packet::Common::PostData& post) const;
    void SyncMailBundleData(const std::vector<Packet::Common::PostData>& posts);
    MailModelList MailsOf(MailCategory category) const;
    bool HasNewMail(MailCategory category) const;

    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<ItemViewModel> _itemVm;
    Engine::Inject<NoticeViewModel> _noticeVm;
    Engine::Inject<BundleSystem> _bundleSystem;
    Engine::Inject<MissionViewModel> _missionVm;

    std::map<MailCategory, MailModelList> _mails;
    Bundle::MailBundle _mailBundle;
};

}  // namespace Lurewick
