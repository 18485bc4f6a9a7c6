/*
 * Stores a player's mail and pays it out. Send turns items into posts, PostDataPacket lists them,
 * and two rules claim them, one singly and one for many currency posts together. They reach the
 * list through Unexpired, which drops outdated posts first, so stale mail is neither shown nor
 * claimed. In both claiming rules a post leaves the list before its contents are given.
 */
#include "server/rules/Mailbox.h"

#include "MasterData/AccountTables.h"
#include "net/packet/records/MailPackets.h"
#include "server/rules/Buffs.h"
#include "server/rules/Cooking.h"
#include "server/rules/Inventory.h"
#include "server/rules/Levels.h"
#include "server/rules/Supporters.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

// Counted from the moment of sending, by the receiver's clock.
constexpr int DaysKept = 30;

struct Letters {
    static constexpr std::string_view Kind = "mail";
    // In order of arrival, oldest first.
    std::vector<PostData> posts;
    // Set by Send and cleared when the player fetches the list.
    bool has_news = false;
    FIELDS(posts, has_news);
};

std::vector<PostData>& Unexpired(Player player) {
    auto& posts = player.Get<Letters>().posts;
    // A post whose expire_date is exactly now already counts as expired. Since this erases from
    // the live list, a further call can invalidate pointers into it.
    std::erase_if(posts, [&](const PostData& post) { return post.expire_date <= player.Now(); });
    return posts;
}

ItemType KindOf(const Item& item) {
    switch (item.type) {
        case RewardType::Currency: return ItemType::Currency;
        case RewardType::Gear: return ItemType::Gear;
        case RewardType::FoodMaterial: return ItemType::FoodMaterial;
        // The remaining types are taken for consumables, so their index is looked up in the
        // Consumable table when the post is opened. Send has dealt with bundles, supporters and
        // recipes before it asks.
        default: return ItemType::Consumable;
    }
}

/// Uses up a consumable. An experience item that can do no more good pays its refund.
void Open(Player player, const Consumable* row, int count, Payout& payout, PostRewardPacket::Res& res) {
    const int value = EntryOrLast(row->Value, 0);
    const int target = EntryOrLast(row->Value, 1);
    switch (row->Type) {
        case ConsumableType::BuffItem: res.reward_buff = Buffs::AddItems(player, row->Index, count); break;
        case ConsumableType::TrainingPoints:
            res.reward_training_point = value * count;
            Levels::AddStatPoints(player, res.reward_training_point);
            break;
        case ConsumableType::Manito:
            Require(Supporters::Owns(player, static_cast<SupporterType>(target)), NOT_FIND_MANITO_SUPPORTER);
            if (Supporters::HasAllExp(player, static_cast<SupporterType>(target)))
                payout.Give(row->RefundType, row->RefundAmounts);
            else
                res.supporter_get_exp = Supporters::AddExp(player, static_cast<SupporterType>(target), value * count);
            break;
        case ConsumableType::Essence:
            res.recipe_get_index = target;
            res.recipe_get_exp = Cooking::AddRecipeExp(player, target, value * count);
            // Here the gain itself tells whether the recipe could take more; for a supporter that
            // is asked beforehand.
            if (res.recipe_get_exp == 0) payout.Give(row->RefundType, row->RefundAmounts);
            break;
        case ConsumableType::GearBox:
        case ConsumableType::FriendshipBox:
            // One free slot is enough for the whole stack: the check comes once before the loop,
            // and the boxes that follow may take the inventory past its limit.
            Inventory::RequireRoom(player);
            for (int opened = 0; opened < count; ++opened) payout.Give(Rewards::DrawFromBox(value));
            break;
        case ConsumableType::GachaControl:
            Inventory::RequireRoom(player);
            payout.Give({RewardType::Gacha, value, count});
            break;
        case ConsumableType::PackageBox:
            for (int opened = 0; opened < count; ++opened) payout.Give(Rewards::Bundle(value));
            break;
        case ConsumableType::None: break;
    }
}

}  // namespace

std::vector<PostData> Mailbox::Send(Player receiver, PostType type, const std::vector<Item>& items,
                                    const std::string& sender) {
    // Holds just what became a post, so items that are skipped or handed over at once do not
    // appear in the list the caller gets.
    std::vector<PostData> sent;
    for (const Item& item : items) {
        if (item.type == RewardType::None || item.type == RewardType::SeasonPass || item.amount <= 0) continue;
        if (const auto contents = Rewards::Unpack(item)) {
            // Contents go through the same steps, so a bundle within a bundle comes apart too, and
            // each mailed item is a post of its own.
            std::ranges::copy(Send(receiver, type, *contents, sender), std::back_inserter(sent));
        } else if (item.type == RewardType::Supporter || item.type == RewardType::FoodRecipe) {
            // KindOf has no kind for these two and would file them as consumables, so they are
            // handed over without a post.
            Payout(receiver, type).Give(item);
        } else {
            sent.push_back({.post_sn = receiver.GetWorld().NewSerial(),
                            .send_nick = sender,
                            .post_type = type,
                            .item_index = item.index,
                            .item_count = item.amount,
                            .item_type = KindOf(item),
                            .expire_date = receiver.Now().AddDays(DaysKept)});
            Unexpired(receiver).push_back(sent.back());
            receiver.Get<Letters>().has_news = true;
        }
    }
    return sent;
}

bool Mailbox::HasNews(Player player) { return player.Peek<Letters>().has_news; }

RULE(PostDataPacket) {
    const auto& posts = Unexpired(player);
    // Reversed, so that the newest post comes first.
    res.post_datas.assign(posts.rbegin(), posts.rend());
    player.Get<Letters>().has_news = false;
}

RULE(PostRewardPacket) {
    auto& posts = Unexpired(player);
    // Copied out, since the erase that follows would invalidate a pointer into the list.
    const PostData post = *Found(FindBy(posts, &PostData::post_sn, req.post_sn), CAN_NOT_POST_REWARD);
    std::erase_if(posts, [&](const PostData& other) { return other.post_sn == post.post_sn; });

    Payout payout(player, post.post_type);
    switch (post.item_type) {
        case ItemType::Currency: payout.Give({RewardType::Currency, post.item_index, post.item_count}); break;
        case ItemType::Gear:
            Inventory::RequireRoom(player);
            payout.Give({RewardType::Gear, post.item_index, post.item_count});
            break;
        case ItemType::FoodMaterial:
            // Material is listed directly in the answer and does not pass through payout.
            res.reward_food_material.push_back(Cooking::AddMaterial(player, post.item_index, post.item_count));
            break;
        default: Open(player, Found(Consumable::Manager.TryGet(post.item_index)), post.item_count, payout, res); break;
    }
    payout.ListIn(res);
}

// The answer can carry currencies only, so all other mail stays.
RULE(PostRewardAllPacket) {
    // A set makes the lookup quick and drops serials that were sent twice.
    const std::set<int64_t> wanted(req.posts.begin(), req.posts.end());
    Payout payout(player);
    // Walks a copy, because the body erases from the live list.
    for (const PostData& post : std::vector(Unexpired(player))) {
        if (post.item_type != ItemType::Currency || !wanted.contains(post.post_sn)) continue;
        std::erase_if(Unexpired(player), [&](const PostData& other) { return other.post_sn == post.post_sn; });
        payout.Give({RewardType::Currency, post.item_index, post.item_count});
        // Reports the serials really taken. One that is unknown, expired or not a currency is
        // passed over without an error, and the game can tell by its absence here.
        res.reward_posts.push_back(post.post_sn);
    }
    res.reward_currency = payout.currency;
}

COMMAND(send_post) {
    // The fourth word is optional; without it the post is a SystemReward.
    const PostType kind = args.words.size() > 3 ? args.Named<PostType>(3) : PostType::SystemReward;
    Mailbox::Send(player, kind, {{args.Named<RewardType>(0), args.Int(1), args.Int(2)}});
}

}  // namespace Lurewick::Server
