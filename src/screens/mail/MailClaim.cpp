/*
 * Claims a mail's reward, from the checks before the request to the popups after it. Receive
 * checks mails of the Etc category first; the verdict stops the claim, lets it go on, or lets it
 * go on with a refund shown in place of the item. A successful answer goes to ApplyResult, which
 * first hands all it carries to the view models and then shows one result. Since the checks can
 * wait for the player and the request for its answer, these steps are coroutines.
 */
#include "screens/mail/MailClaim.h"

#include "MasterData/AccountTables.h"
#include "MasterData/CookingTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/SupporterTables.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "state/BuffEffectionViewModel.h"
#include "state/ItemViewModel.h"
#include "state/StatusViewModel.h"
#include "state/broadcast/InventoryRoom.h"
#include "state/cooking/CookingViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick::MailClaim {
namespace {

using namespace MasterData;
using LocalizeHelper::FromName;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;
using Response = Packet::PostRewardPacket::Res;

constexpr const char* NoticeTitle = "SUI000134";
constexpr const char* ReceivedTitle = "SUI000220";
constexpr const char* SupporterExpNote = "SUI000520";
constexpr const char* RecipeExpNote = "SUI000697";

/// With Refund the item is of no more use, and its refund currency comes in its place.
enum class Verdict { Stop, Claim, Refund };

// A caller that needs the answer, or must wait until the popup closes, awaits the task; the others
// go on without waiting. Only a popup that asks has a cancel button.
Task<PopupEndCode> Tell(std::string explain, const char* noteTerm = nullptr, bool asks = false) {
    Parameters parameters{{"title", FromUI(NoticeTitle)}, {"explain", explain}, {"ok", true}, {"cancel", asks}};
    if (noteTerm) parameters.Set("bottom_alert", true).Set("bottom_alert_label", FromUI(noteTerm));
    return FlowNavigationHelper::WaitForHidePushPopup(Popup::Message, parameters);
}

// May be null when no currency has the item's refund type, so callers need to test the result.
const Currency* RefundOf(const Consumable& item) {
    return TableExtension::GetItemByType(Currency::Manager, item.RefundType);
}

/// Whoever or whatever an experience item is for.
struct ExpTarget {
    std::string name;
    bool isLocked = false, isFull = false;
    const char *lockedMessage, *refundMessage;
};

ExpTarget SupporterTarget(const Consumable& item) {
    // For these items the second value is a supporter type, not an index, so the row is searched
    // for by type.
    const Supporter* row =
        Supporter::Manager.First([&](const Supporter* it) { return ToInt(it->Type) == item.Value.at(1); });
    const SupporterModelPtr model = Resolve<SupporterViewModel>().GetModelBySupporterIndex(row->Index);
    // There is room to grow while some step of the category lies above the present experience.
    // With steps at 100, 300 and 600, 599 can still grow, while 600 counts as full.
    const bool canGrow = UpgradeSupporter::Manager.Find([&](const UpgradeSupporter* step) {
        return step->Category == model->Category && step->TotalExp > model->NowExp;
    });
    return {FromName(row->NameTerm), model->SlotState == SupporterSlotState::Locked, !canGrow, "SSE000033",
            "SSC000076"};
}

/// Notes are only for a recipe that has been learned: one that could be learned but has not been is refused too.
ExpTarget RecipeTarget(const Consumable& item) {
    const FoodRecipe* row = FoodRecipe::Manager.GetItemByIndex(item.Value.at(1));
    const auto& kitchen = Resolve<CookingViewModel>();
    const RecipeModelPtr model = kitchen.GetRecipe(row->Index);
    // The same test as for a supporter, on the steps that belong to this recipe.
    const bool canGrow = FoodRecipeElement::Manager.Find(
        [&](const FoodRecipeElement* step) { return step->GroupId == row->Index && step->AccrueExp > model->Exp; });
    return {FromName(row->NameTerm), kitchen.IsUnlockedRecipe(row->Index), !canGrow, "SSE000073", "SSC000078"};
}

// Asks first and looks at the target only after an Ok. An item for a full target is still claimed,
// but the player is told of the refund beforehand.
Task<Verdict> CheckExpItem(const Consumable* item) {
    // Check passes only Manito and Essence items, so whatever is not the first is for a recipe.
    const bool isForSupporter = item->Type == ConsumableType::Manito;
    const PopupEndCode answer = co_await Tell(Format(FromSystemMessage("SSQ000032"), FromName(item->NameTerm)),
                                              isForSupporter ? SupporterExpNote : RecipeExpNote, true);
    if (answer != PopupEndCode::Ok) co_return Verdict::Stop;
    const ExpTarget target = isForSupporter ? SupporterTarget(*item) : RecipeTarget(*item);
    if (target.isLocked) {
        Tell(Format(FromSystemMessage(target.lockedMessage), target.name));
        co_return Verdict::Stop;
    }
    if (!target.isFull) co_return Verdict::Claim;
    const Currency* refund = RefundOf(*item);
    // Awaited, unlike the refusal above, so that the claim is sent only after this popup has
    // closed.
    co_await Tell(
        Format(FromSystemMessage(target.refundMessage), refund ? FromName(refund->NameTerm) : "", item->RefundAmounts));
    co_return Verdict::Refund;
}

bool GivesGear(const Consumable* item) {
    using enum ConsumableType;
    // Accepts null, since a mail's reward need not be a consumable.
    return item && (item->Type == FriendshipBox || item->Type == GearBox || item->Type == GachaControl);
}

Task<Verdict> Check(MailModelPtr mail) {
    const int index = mail->RewardItemIdx, count = mail->RewardItemCnt;
    const Consumable* item = Consumable::Manager.TryGet(index);
    const ConsumableType type = item ? item->Type : ConsumableType::None;
    // Comes first, so any reward that is or may hold gear needs room in the inventory before
    // anything else is looked at.
    if ((Gear::Manager.ContainsKey(index) || GivesGear(item)) && !Resolve<ItemViewModel>().IsPossibleToAcquireEquip()) {
        OfferInventoryRoom();
    } else if (type == ConsumableType::Manito || type == ConsumableType::Essence) {
        // The experience check gives its own verdict, the only way from here to a refund.
        co_return co_await CheckExpItem(item);
    } else if (type == ConsumableType::BuffItem && !Resolve<BuffEffectionViewModel>().AcquireBuffItem(index, count)) {
        Tell(Format(FromSystemMessage("SSE000035"), FromName(item->NameTerm)));
    } else if (FoodMaterial::Manager.ContainsKey(index) &&
               Resolve<CookingViewModel>().IsFullMaterialAmountByShop(index, count)) {
        Tell(FromSystemMessage("SSE000072"));
    } else {
        co_return Verdict::Claim;
    }
    // Reached by the branches that have already told the player why the claim cannot go on.
    co_return Verdict::Stop;
}

std::vector<RewardModel> GetItemList(const MailModel& mail, const Response& response, bool isPayBack) {
    const Consumable* item = Consumable::Manager.TryGet(mail.RewardItemIdx);
    // An item without a refund currency pays itself back as itself.
    const Currency* refund = item && isPayBack ? RefundOf(*item) : nullptr;
    if (refund) return {RewardModel(refund->Index, item->RefundAmounts, RewardType::Currency)};
    // Anything that is not opened on receipt is listed as the mail itself describes it; only boxes
    // and packages need the contents from the answer.
    if (!GivesGear(item) && !(item && item->Type == ConsumableType::PackageBox)) return {RewardOf(mail)};
    auto contents = ItemViewModel::GetEquipClassificationToRandomGearBox(response.reward_gear);
    // A gear box shows its gear alone; a friendship box and a package also list what they gave besides.
    if (item->Type == ConsumableType::GearBox || item->Type == ConsumableType::GachaControl) return contents;
    for (const auto& currency : response.reward_currency) contents.emplace_back(currency);
    return contents;
}

void ShowItems(const MailModel& mail, const Response& response, bool isPayBack, const char* titleTerm) {
    const Consumable* item = Consumable::Manager.TryGet(mail.RewardItemIdx);
    FlowNavigationHelper::PushPopup(Popup::ReceiveReward,
                                    {{"title", FromUI(titleTerm)},
                                     {"reward_list", GetItemList(mail, response, isPayBack)},
                                     {"isRandomBox", item && item->Type == ConsumableType::FriendshipBox},
                                     {"sound", EnumName(Fx::fx_btn_receive)}});
}

/// The view model has taken in currencies and gear; this takes in the rest.
void TakeIn(const Response& response, const RecipeModelPtr& recipe) {
    if (response.reward_training_point != 0)
        Resolve<StatusViewModel>().IncreasePostalTrainingPoints(response.reward_training_point);
    if (const auto& exp = response.supporter_get_exp) Resolve<SupporterViewModel>().SetReceiveSupporterExp(*exp);
    if (const auto& buff = response.reward_buff)
        Resolve<BuffEffectionViewModel>().SetBuffItem(buff->buff_inven_index, buff->buff_count);
    for (const auto& material : response.reward_food_material)
        Resolve<CookingViewModel>().PurchaseMaterial(material.item_index, material.item_count);
    // The recipe is null when the answer has no recipe experience or the reward is not a
    // consumable.
    if (recipe) CookingViewModel::AddRecipeExp(recipe, response.recipe_get_exp);
}

/// What a claim's answer is shown as: the first kind that it carries, in this order.
enum class ClaimResult { TrainingPoints, SupporterExp, Buff, FoodMaterial, RecipeExp, Items };

// An answer with both a buff and food materials is shown as a buff, because the buff is tested
// first; TakeIn has taken in both by then.
ClaimResult ShownResultOf(const Response& response, bool knowsRecipe) {
    using enum ClaimResult;
    if (response.reward_training_point != 0) return TrainingPoints;
    if (response.supporter_get_exp) return SupporterExp;
    if (response.reward_buff) return Buff;
    if (!response.reward_food_material.empty()) return FoodMaterial;
    if (knowsRecipe && response.recipe_get_exp != 0) return RecipeExp;
    return Items;
}

}  // namespace

void ApplyResult(const MailModel& mail, const Response& response, bool isPayBack) {
    const Consumable* item = Consumable::Manager.TryGet(mail.RewardItemIdx);
    const std::string itemName = item ? FromName(item->NameTerm) : "";
    // The second value is read only when there is recipe experience, as it is the recipe's index
    // just for such items.
    const RecipeModelPtr recipe =
        item && response.recipe_get_exp != 0 ? Resolve<CookingViewModel>().GetRecipe(item->Value.at(1)) : nullptr;
    // An answer may carry several kinds, as a package does: all are taken in, and the first is shown.
    TakeIn(response, recipe);
    switch (ShownResultOf(response, recipe != nullptr)) {
        case ClaimResult::TrainingPoints: Tell(Format(FromUI("SUI000200"), response.reward_training_point)); break;
        case ClaimResult::SupporterExp: {
            const auto& exp = *response.supporter_get_exp;
            const auto supporter = Resolve<SupporterViewModel>().GetModelBySupporterIndex(exp.supporter_index);
            Tell(Format(FromSystemMessage("SSC000058"), itemName, FromName(supporter->NameTerm), exp.supporter_exp),
                 SupporterExpNote);
            break;
        }
        case ClaimResult::Buff:
            ShowItems(mail, response, isPayBack, ReceivedTitle);
            Resolve<HeadlineController>().AddHeadline(FromSystemMessage("SSC000066"));
            break;
        case ClaimResult::FoodMaterial: ShowItems(mail, response, isPayBack, ReceivedTitle); break;
        case ClaimResult::RecipeExp:
            Tell(Format(FromSystemMessage("SSC000079"), itemName, FromName(recipe->RecipeData->NameTerm),
                        response.recipe_get_exp),
                 RecipeExpNote);
            break;
        // A refund is titled as a notice, not as something received.
        case ClaimResult::Items: ShowItems(mail, response, isPayBack, isPayBack ? NoticeTitle : ReceivedTitle); break;
    }
}

RewardModel RewardOf(const MailModel& mail) {
    using Packet::ItemType;
    RewardType type = RewardType::None;
    if (mail.RewardItemType == ItemType::Currency) {
        type = RewardType::Currency;
    } else if (mail.RewardItemType == ItemType::Gear) {
        type = RewardType::Gear;
    } else if (Consumable::Manager.ContainsKey(mail.RewardItemIdx)) {
        type = RewardType::Consumable;
    } else if (mail.RewardItemType == ItemType::FoodMaterial) {
        type = RewardType::FoodMaterial;
    }
    return {mail.RewardItemIdx, mail.RewardItemCnt, type};
}

// Takes the pointer by value, so the coroutine keeps its own while it waits; the row that started
// it may show another mail by then.
Task<> Receive(MailModelPtr mail) {
    // Mails of other categories are claimed without any check.
    const Verdict verdict = mail->MailCategory == MailCategory::Etc ? co_await Check(mail) : Verdict::Claim;
    if (verdict == Verdict::Stop) co_return;
    const Response response = co_await Resolve<MailViewModel>().RequestGetMailReward(mail->MailCategory, mail->MailSn);
    if (response.error_code == 0) {
        // The verdict from before the request decides whether a refund is shown.
        ApplyResult(*mail, response, verdict == Verdict::Refund);
        Resolve<MissionViewModel>().RequestCompletedMission();
    } else {
        Resolve<HeadlineController>().AddHeadline(FromSystemMessage("MAIL_REFUSED"));
    }
    // Sent after a refusal as well as a success, but not after a Stop, which has returned above
    // without a request.
    Broker::Publish(MailTabRefreshMsg{});
}

}  // namespace Lurewick::MailClaim
