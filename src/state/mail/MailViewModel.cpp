/*
 * Keeps the player's mails in one list per category, built from the server's posts, together with
 * a saved list of the serial numbers already seen. A full fetch replaces the whole table, while
 * single posts are appended and claimed ones removed. The red dots are recomputed from the mails'
 * IsNew marks when mails arrive or are claimed. Claim requests change local state only once the
 * server has answered with success.
 */
#include "state/mail/MailViewModel.h"

#include "MasterData/AccountTables.h"
#include "MasterData/CookingTables.h"
#include "engine/core/Lists.h"
#include "kit/GameTexts.h"
#include "online/Packet.h"
#include "state/BundleSystem.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

auto Holds(CurrencyType type) {
    return
        [type](const MailModelPtr& mail) { return CurrencyTool::GetCurrencyTypeByIndex(mail->RewardItemIdx) == type; };
}

MailModelPtr FindMail(const MailModelList& mails, int64_t mailSn) {
    return Lists::Find(mails, [&](const auto& mail) { return mail->MailSn == mailSn; });
}

}  // namespace

void MailViewModel::Initialize() { _mails.clear(); }

MailCategory MailViewModel::GetMailTapType(int itemIdx, PostType postType) {
    // The sender is tested first, so currency sent by a friend lands in Community rather than in
    // Currency. A season pass reward goes to Currency if it is one, and otherwise to Etc, even
    // when no item table lists it.
    constexpr std::array FromFriends{PostType::FriendshipPoiont, PostType::FriendshipBox,
                                     PostType::CooperateRewardGeneral, PostType::CooperateRewardMvp};
    if (Lists::Contains(FromFriends, postType)) return MailCategory::Community;
    if (Currency::Manager.ContainsKey(itemIdx)) return MailCategory::Currency;
    const bool isItem = Gear::Manager.ContainsKey(itemIdx) || Consumable::Manager.ContainsKey(itemIdx) ||
                        FoodMaterial::Manager.ContainsKey(itemIdx);
    return isItem || postType == PostType::SeasonPassReward ? MailCategory::Etc : MailCategory::None;
}

MailModelList MailViewModel::MailsOf(MailCategory category) const {
    // The list is a copy, but its pointers lead to the same mails as the table.
    return _mails.contains(category) ? _mails.at(category) : MailModelList();
}

MailModelList MailViewModel::GetMail(MailCategory category) {
    // Both sort keys are negated: false sorts before true, so new mails lead, and the latest
    // expiry gives the smallest number. New mails expiring at ticks 5 and 9 yield (false, -5) and
    // (false, -9), so the second comes first.
    return Lists::SortedBy(_mails[category],
                           [](const auto& mail) { return std::pair(!mail->IsNew, -mail->RemainExpireTime.Ticks()); });
}

int MailViewModel::TotalMailCount() const {
    int count = 0;
    for (const auto& [category, mails] : _mails)
        count += Lists::Count(mails, [](const auto& mail) { return mail->MailSn != 0; });
    return count;
}

MailModelPtr MailViewModel::CreateRewardMailInfos(const Common::PostData& post) const {
    const MailCategory category = GetMailTapType(post.item_index, post.post_type);
    // A mail already in the table passes its IsNew on; the saved list decides only for a serial
    // number not found there.
    const MailModelPtr known = FindMail(MailsOf(category), post.post_sn);
    return std::make_shared<MailModel>(
        MailModel{.MailSn = post.post_sn,
                  .MailMessage = post.post_message,
                  .MailCategory = category,
                  .RewardItemType = post.item_type,
                  .Sender = post.post_type,
                  .RemainExpireTime = post.expire_date,
                  .RewardItemIdx = post.item_index,
                  .RewardItemCnt = post.item_count,
                  .IsNew = known ? known->IsNew : !Lists::Contains(_mailBundle.CheckedMailSnList, post.post_sn),
                  .SendNick = post.send_nick});
}

void MailViewModel::AddMailInfo(const Common::PostData& post) {
    const MailModelPtr mail = CreateRewardMailInfos(post);
    _mails[mail->MailCategory].push_back(mail);
    CheckMailCategoryState(mail->MailCategory);
}

void MailViewModel::AddMails(const std::vector<Common::PostData>& posts) {
    for (const auto& post : posts) AddMailInfo(post);
}

void MailViewModel::RemoveMailInfo(MailCategory category, int64_t mailSn) {
    // A mail that is not in this category is no error, which RequestGetMailAllReward relies on.
    // Finding it also proves that the category has an entry, so at() below cannot throw. The red
    // dots are left to the caller.
    const MailModelPtr mail = FindMail(MailsOf(category), mailSn);
    if (!mail) return;
    std::erase(_mails.at(category), mail);
    if (std::erase(_mailBundle.CheckedMailSnList, mailSn)) _bundleSystem->SaveMailData();
}

// Seen marks and red dots

void MailViewModel::CheckMail(const MailModelPtr& mail) {
    // Reads and clears the mark in one step, so a second call for a seen mail neither adds nor
    // saves.
    if (!std::exchange(mail->IsNew, false)) return;
    Lists::AddOnce(_mailBundle.CheckedMailSnList, mail->MailSn);
    _bundleSystem->SaveMailData();
}

void MailViewModel::SyncMailBundleData(const std::vector<Common::PostData>& posts) {
    const auto held = Lists::Map(posts, &Common::PostData::post_sn);
    // Drops the marks of mails that the server no longer lists, which keeps the saved list from
    // growing forever. With 3, 5 and 8 seen and posts 5, 8 and 9, the list becomes 5 and 8.
    std::erase_if(_mailBundle.CheckedMailSnList, [&](int64_t mailSn) { return !Lists::Contains(held, mailSn); });
    _bundleSystem->SaveMailData();
}

bool MailViewModel::HasNewMail(MailCategory category) const { return Lists::Any(MailsOf(category), &MailModel::IsNew); }

bool MailViewModel::IsTapTypeNewMark(MailCategory category) {
    // Only the dot goes out; the mails stay new, so a later CheckMailCategoryState can light it
    // again.
    if (_mails.contains(category)) _noticeVm->SetMailBoxState(category, false);
    return HasNewMail(category);
}

void MailViewModel::CheckMailCategoryState(MailCategory category) {
    _noticeVm->SetMailBoxState(category, HasNewMail(category));
}

void MailViewModel::CheckMailBoxState() {
    for (const MailCategory category : {MailCategory::Currency, MailCategory::Etc, MailCategory::Community})
        CheckMailCategoryState(category);
}

// Receiving all

MailGetAllType MailViewModel::GetAllItemsToCurrency() const {
    const MailModelList mails = MailsOf(MailCategory::Currency);
    // Energy mixed with other currencies gives ExcludingEnergy, with which GetMailRewardList
    // leaves the energy mails unclaimed.
    if (Lists::All(mails, Holds(CurrencyType::Energy))) return MailGetAllType::OnlyEnergy;
    return Lists::Any(mails, Holds(CurrencyType::Energy)) ? MailGetAllType::ExcludingEnergy
                                                          : MailGetAllType::OnlyCurrency;
}

MailGetAllType MailViewModel::GetAllItemsToCommunity() const {
    const bool hasPoints = Lists::Any(MailsOf(MailCategory::Community), Holds(CurrencyType::FriendshipPoint));
    return hasPoints ? MailGetAllType::OnlyHoneyCandy : MailGetAllType::None;
}

std::pair<std::vector<RewardModel>, std::vector<int64_t>> MailViewModel::GetMailRewardList(MailGetAllType kind,
                                                                                           const MailModelList& mails) {
    std::vector<RewardModel> rewards;
    std::vector<int64_t> claimed;
    for (const MailModelPtr& mail : mails) {
        if (kind == MailGetAllType::ExcludingEnergy && Holds(CurrencyType::Energy)(mail)) continue;
        if (kind == MailGetAllType::OnlyHoneyCandy && !Holds(CurrencyType::FriendshipPoint)(mail)) continue;
        // Recorded before the merge, so a mail that passes the filters is claimed even when its
        // amount joins an earlier reward. Two mails of one currency with 5 and 7 give one reward
        // of 12 and two serial numbers. For None nothing is merged.
        claimed.push_back(mail->MailSn);
        const auto same = std::ranges::find(rewards, mail->RewardItemIdx, &RewardModel::ItemIndex);
        if (same != rewards.end() && kind != MailGetAllType::None) {
            same->Amount += mail->RewardItemCnt;
        } else {
            rewards.emplace_back(mail->RewardItemIdx, mail->RewardItemCnt, RewardType::Currency);
        }
    }
    return {rewards, claimed};
}

// Requests

WaitForResponse<PostDataPacket::Res> MailViewModel::RequestMailList() {
    return Send<PostDataPacket>().OnSuccess(this, [this](const auto& response) {
        // The old table stays in place meanwhile, for its seen marks.
        decltype(_mails) fresh;
        for (const auto& post : response.post_datas) {
            const MailModelPtr mail = CreateRewardMailInfos(post);
            fresh[mail->MailCategory].push_back(mail);
        }
        _mails = std::move(fresh);
        CheckMailBoxState();
        SyncMailBundleData(response.post_datas);
    });
}

WaitForResponse<PostRewardAllPacket::Res> MailViewModel::RequestGetMailAllReward(std::vector<int64_t> mailsnList) {
    return Send<PostRewardAllPacket>({.posts = mailsnList}).OnSuccess(this, [this](const auto& response) {
        if (!response.reward_currency.empty()) {
            _playerVm->IncreaseCurrencies(response.reward_currency);
            _missionVm->RequestCompletedMission();
            // The answer gives serial numbers without their category, so both tabs that can
            // receive all are tried; the wrong one is a no-op.
            for (const int64_t mailSn : response.reward_posts) {
                RemoveMailInfo(MailCategory::Currency, mailSn);
                RemoveMailInfo(MailCategory::Community, mailSn);
            }
        }
        CheckMailBoxState();
    });
}

WaitForResponse<PostRewardPacket::Res> MailViewModel::RequestGetMailReward(MailCategory category, int64_t mailSn) {
    // Captures category and mailSn by value, because the handler can run after this method has
    // returned.
    return Send<PostRewardPacket>({.post_sn = mailSn}).OnSuccess(this, [=, this](const auto& response) {
        _playerVm->IncreaseCurrencies(response.reward_currency);
        _itemVm->ObtainGears(response.reward_gear);
        RemoveMailInfo(category, mailSn);
        CheckMailBoxState();
    });
}

}  // namespace Lurewick
