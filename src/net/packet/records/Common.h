#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "MasterData/Enums.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "net/packet/records/Body.h"

/// The records that packet bodies nest. Field names are the keys on the wire, misspelt ones included.
namespace Lurewick::Packet::Common {

/// An accidental mission, offered or running.
struct AccidentalMissionData {
    int mission_index = 0;
    int mission_count = 0;
    bool is_progress = false;  ///< accepted and running; otherwise only offered
    Engine::DateTime expire_date;
    FIELDS(mission_index, mission_count, is_progress, expire_date);
};

/// The state of one rewarded advertisement.
struct AdvertisingData {
    int ad_index = 0;
    MasterData::AdType ad_type{};
    int ad_count = 0;
    Engine::DateTime next_date;  ///< when it may be watched again
    FIELDS(ad_index, ad_type, ad_count, next_date);
};

/// One worn avatar part.
struct AvatarPartsData {
    MasterData::AvatarPartsType avatar_parts_type{};
    int avatar_parts_index = 0;
    int color_index = 0;
    FIELDS(avatar_parts_type, avatar_parts_index, color_index);
};

/// The chosen speech line of one occasion.
struct AvatarScriptData {
    MasterData::ScriptCategory avatar_script_type{};
    int avatar_script_index = 0;
    FIELDS(avatar_script_type, avatar_script_index);
};

/// One occupied treasure-box slot.
struct BattleBoxData {
    int box_index = 0;
    int slot_num = 0;
    int remain_second = 0;
    int box_state = 0;  ///< 0 until the unlock timer has started
    FIELDS(box_index, slot_num, remain_second, box_state);
};

/// One row of the match ranking.
struct BattleRankData {
    int rank = 0;
    int rp = 0;  ///< rank points
    std::string user_nickname;
    std::string guild_name;
    int64_t user_sn = 0;
    List<AvatarPartsData> avatar_parts_datas;
    std::string country;
    FIELDS(rank, rp, user_nickname, guild_name, user_sn, avatar_parts_datas, country);
};

/// One active buff.
struct BuffData {
    int buff_index = 0;
    Engine::DateTime expire_date;
    FIELDS(buff_index, expire_date);
};

/// One stack of buff items.
struct BuffInvenData {
    int buff_inven_index = 0;
    int buff_count = 0;
    FIELDS(buff_inven_index, buff_count);
};

/// What one fish of a continuity run pays.
struct ContinuityFishingReward {
    int gear_reward = 0;
    int gold_reward = 0;
    int friendly_reward = 0;
    int exp_reward = 0;
    FIELDS(gear_reward, gold_reward, friendly_reward, exp_reward);
};

/// One owned supporter.
struct SupporterData {
    MasterData::SupporterCategory supporter_type{};
    int supporter_index = 0;
    int supporter_exp = 0;
    int16_t supporter_level = 0;
    int16_t slot_number = 0;  ///< 1 to 3; below 1 when not equipped
    Engine::DateTime get_date;
    FIELDS(supporter_type, supporter_index, supporter_exp, supporter_level, slot_number, get_date);
};

/// A friend who can fish beside the player.
struct CooperateFriendInfoData {
    int64_t friend_sn = 0;
    std::string user_nickname;
    int64_t user_exp = 0;  ///< total
    int health_grade = 0;
    int strength_grade = 0;
    int dexterity_grade = 0;
    int charm_grade = 0;
    int luck_grade = 0;
    int gear_index = 0;
    int gear_exp = 0;
    int intimacy = 0;
    List<SupporterData> supporter_datas;
    List<int> gear_list;
    List<AvatarPartsData> avatar_parts_datas;
    List<AvatarScriptData> avatar_script_datas;
    std::string country;
    FIELDS(friend_sn, user_nickname, user_exp, health_grade, strength_grade, dexterity_grade, charm_grade, luck_grade,
           gear_index, gear_exp, intimacy, supporter_datas, gear_list, avatar_parts_datas, avatar_script_datas,
           country);
};

/// What the player has won in one broadcast round.
struct EpisodeData {
    int episode_index = 0;
    bool get_star_1 = false;
    bool get_star_2 = false;
    bool get_star_3 = false;
    bool get_badge = false;
    bool get_star_1_reward = false;
    bool get_star_2_reward = false;
    bool get_star_3_reward = false;
    bool get_badge_reward = false;
    FIELDS(episode_index, get_star_1, get_star_2, get_star_3, get_badge, get_star_1_reward, get_star_2_reward,
           get_star_3_reward, get_badge_reward);
};

struct EpisodeStarRewardData {
    int star_index = 0;
    bool is_get = false;
    FIELDS(star_index, is_get);
};

struct EpisodeGoldBadgeRewardData {
    int gold_badge_index = 0;
    bool is_get = false;
    FIELDS(gold_badge_index, is_get);
};

/// Which star and gold-badge rewards are claimed.
struct EpisodeRewardData {
    List<EpisodeStarRewardData> star;
    List<EpisodeGoldBadgeRewardData> gold_badge;
    FIELDS(star, gold_badge);
};

/// Attendance in one running event.
struct EventAttendanceData {
    int64_t event_sn = 0;
    MasterData::HomeEventType event_type{};
    int attendance_count = 0;
    bool is_reward = false;
    FIELDS(event_sn, event_type, attendance_count, is_reward);
};

/// One running home event.
struct EventInfo {
    int64_t event_sn = 0;
    MasterData::HomeEventType event_type{};
    std::string event_value;
    Engine::DateTime start_dt;
    Engine::DateTime end_dt;
    FIELDS(event_sn, event_type, event_value, start_dt, end_dt);
};

/// A match result row that no packet carries; see Quillon::FinghtingResultData.
struct FinghtingResultData {
    int64_t user_sn = 0;
    std::string user_nickname;
    int rank = 0;
    int fish_Index = 0;
    float fish_length = 0;
    float fish_weight = 0;
    int catch_count = 0;
    FIELDS(user_sn, user_nickname, rank, fish_Index, fish_length, fish_weight, catch_count);
};

/// One entry of the fish collection.
struct FishBookData {
    int book_index = 0;
    bool get_reward = false;
    FIELDS(book_index, get_reward);
};

/// The player's best catch of one fish.
struct FishMyData {
    int fish_index = 0;
    float fish_length = 0;
    float fish_weight = 0;
    Engine::DateTime last_update_date;
    bool is_new = false;
    FIELDS(fish_index, fish_length, fish_weight, last_update_date, is_new);
};

/// The holder of a record catch.
struct FishRecordData {
    std::string nickname;
    List<AvatarPartsData> avatar_parts_datas;
    int fish_index = 0;
    float fish_length = 0;
    float fish_weight = 0;
    Engine::DateTime last_update_date;
    bool is_new = false;
    std::string country;
    FIELDS(nickname, avatar_parts_datas, fish_index, fish_length, fish_weight, last_update_date, is_new, country);
};

/// One fish rolled by the server.
struct FishSizeData {
    int fish_index = 0;
    float fish_length = 0;
    float fish_weight = 0;
    FIELDS(fish_index, fish_length, fish_weight);
};

/// The cooking table: four dishes (0 is an empty place) and the break.
struct FoodData {
    int food_index1 = 0;
    int food_index2 = 0;
    int food_index3 = 0;
    int food_index4 = 0;
    int reject_index = 0;  ///< the supporter that refuses food
    Engine::DateTime next_food_date;
    FIELDS(food_index1, food_index2, food_index3, food_index4, reject_index, next_food_date);
};

/// A gift waiting from a supporter.
struct FoodGiftData {
    int supporter_index = 0;
    int package_index = 0;
    FIELDS(supporter_index, package_index);
};

/// One stack of food materials.
struct FoodMaterialData {
    int item_index = 0;
    int item_count = 0;
    FIELDS(item_index, item_count);
};

/// One unlocked recipe.
struct FoodRecipeData {
    int recipe_element_index = 0;
    int recipe_exp = 0;
    int recipe_level = 0;
    FIELDS(recipe_element_index, recipe_exp, recipe_level);
};

/// Intimacy gained with a friend.
struct FriendExp {
    int64_t friend_sn = 0;
    int friend_exp = 0;
    FIELDS(friend_sn, friend_exp);
};

/// The fish of one cast of a companion.
struct FriendFishSizeData {
    List<FishSizeData> fish_size_datas;
    FIELDS(fish_size_datas);
};

/// A friend, a sent request or a received request.
struct FriendRelationData {
    int64_t friend_sn = 0;
    std::string user_nickname;
    int64_t user_exp = 0;  ///< total
    int intimacy = 0;
    std::string guild_name;
    Engine::DateTime next_point_date;
    Engine::DateTime next_gift_date;
    List<AvatarPartsData> avatar_parts_datas;
    List<AvatarScriptData> avatar_script_datas;
    Engine::DateTime last_login_date;
    std::string country;
    FIELDS(friend_sn, user_nickname, user_exp, intimacy, guild_name, next_point_date, next_gift_date,
           avatar_parts_datas, avatar_script_datas, last_login_date, country);
};

/// A found or recommended player.
struct FriendSearchData {
    int64_t friend_sn = 0;
    std::string user_nickname;
    int64_t user_exp = 0;  ///< total
    std::string guild_name;
    List<AvatarPartsData> avatar_parts_datas;
    List<AvatarScriptData> avatar_script_datas;
    Engine::DateTime last_login_date;
    std::string country;
    FIELDS(friend_sn, user_nickname, user_exp, guild_name, avatar_parts_datas, avatar_script_datas, last_login_date,
           country);
};

/// One owned gear item.
struct GearData {
    int64_t gear_sn = 0;
    int gear_index = 0;
    MasterData::FishType gear_type{};
    int gear_exp = 0;
    int16_t gear_grade = 0;
    bool is_equip = false;
    bool is_lock = false;
    MasterData::SetChainType chain_type{};
    int inven_slot_index = 0;
    FIELDS(gear_sn, gear_index, gear_type, gear_exp, gear_grade, is_equip, is_lock, chain_type, inven_slot_index);
};

/// Names an owned gear item.
struct GearIndexData {
    int64_t gear_sn = 0;
    int gear_index = 0;
    FIELDS(gear_sn, gear_index);
};

/// A received item.
struct GetItemData {
    int item_index = 0;
    int item_count = 0;
    ItemType item_type{};
    FIELDS(item_index, item_count, item_type);
};

/// One guest-book entry.
struct GuestBookData {
    int64_t guest_book_sn = 0;
    int64_t guest_sn = 0;  ///< the writer
    std::string guest_nickname;
    List<AvatarPartsData> avatar_parts_datas;
    std::string guest_message;
    Engine::DateTime create_date;
    FIELDS(guest_book_sn, guest_sn, guest_nickname, avatar_parts_datas, guest_message, create_date);
};

/// One mission and its progress.
struct MissionData {
    int mission_index = 0;
    int mission_count = 0;
    bool is_reward = false;
    Engine::DateTime expire_date;
    FIELDS(mission_index, mission_count, is_reward, expire_date);
};

/// Progress made since the last report.
struct MissionUpdateData {
    int mission_index = 0;
    int mission_count = 0;
    FIELDS(mission_index, mission_count);
};

/// One notice line and the values for its text.
struct NoticeData {
    MasterData::NoticeType notice_type{};
    List<std::string> notice_value;
    Engine::DateTime create_date;
    FIELDS(notice_type, notice_value, create_date);
};

/// The running season of the pass.
struct PassSeasonData {
    int pass_number = 0;
    int pass_index = 0;
    Engine::DateTime begin_date;
    Engine::DateTime end_date;
    FIELDS(pass_number, pass_index, begin_date, end_date);
};

/// One mail.
struct PostData {
    int64_t post_sn = 0;
    std::string send_nick;
    MasterData::PostType post_type{};
    int item_index = 0;
    int item_count = 0;
    ItemType item_type{};
    std::string post_message;
    Engine::DateTime expire_date;
    FIELDS(post_sn, send_nick, post_type, item_index, item_count, item_type, post_message, expire_date);
};

/// A gained amount of one currency.
struct RewardCurrencyData {
    int currency_count = 0;
    MasterData::CurrencyType currency_type{};
    FIELDS(currency_count, currency_type);
};

/// One gained gear item.
struct RewardGearData {
    int64_t gear_sn = 0;
    int gear_index = 0;
    MasterData::FishType gear_type{};
    int16_t gear_grade = 0;
    FIELDS(gear_sn, gear_index, gear_type, gear_grade);
};

/// The purchases of one limited product.
struct ShopLimitData {
    int product_index = 0;
    int product_count = 0;  ///< bought so far
    Engine::DateTime expire_date;
    FIELDS(product_index, product_count, expire_date);
};

/// One special offer.
struct ShopSpecialProductData {
    int index = 0;
    int max_count = 0;
    int sold_count = 0;
    FIELDS(index, max_count, sold_count);
};

/// A set of special offers.
struct ShopSpecialData {
    List<ShopSpecialProductData> special_products;
    Engine::DateTime expire_date;
    FIELDS(special_products, expire_date);
};

/// A supporter's experience.
struct SupporterExp {
    int supporter_index = 0;
    int supporter_exp = 0;
    FIELDS(supporter_index, supporter_exp);
};

/// One row of a tournament ranking.
struct TournamentRankData {
    int64_t user_sn = 0;
    std::string user_nickname;
    std::string guild_name;
    int rank = 0;
    float fish_lenght = 0;
    float fish_weight = 0;
    int fish_count = 0;
    List<AvatarPartsData> avatar_parts_datas;
    std::string country;
    FIELDS(user_sn, user_nickname, guild_name, rank, fish_lenght, fish_weight, fish_count, avatar_parts_datas, country);
};

/// The window of one tournament stage.
struct TournamentScheduleData {
    Engine::DateTime start_date;
    Engine::DateTime end_date;
    MasterData::TournamentState state{};
    FIELDS(start_date, end_date, state);
};

/// The trained stats.
struct UserParamData {
    int remain_point = 0;  ///< unspent stat points
    int health_grade = 0;
    int luck_grade = 0;
    int strength_grade = 0;
    int charm_grade = 0;
    int dexterity_grade = 0;
    MasterData::TrainingType proc_target{};  ///< the stat under training
    Engine::DateTime end_date;
    FIELDS(remain_point, health_grade, luck_grade, strength_grade, charm_grade, dexterity_grade, proc_target, end_date);
};

/// The player's own account.
struct UserData {
    std::string user_nickname;
    int64_t user_exp = 0;  ///< total
    int user_gold = 0;
    int user_pearl = 0;
    int user_blackpearl = 0;
    int user_energy = 0;
    Engine::DateTime energy_make_date;  ///< start of the running recharge period
    int user_friendship_point = 0;
    int user_friendship_gift_box = 0;
    int black_ticket = 0;
    int red_ticket = 0;
    int orange_ticket = 0;
    int yellow_ticket = 0;
    int green_ticket = 0;
    int blue_ticket = 0;
    int purple_ticket = 0;
    int platinum_ticket = 0;
    std::optional<UserParamData> user_params;
    int nickname_change_count = 0;
    int tutorial_step = 0;  ///< the last completed tutorial point
    FIELDS(user_nickname, user_exp, user_gold, user_pearl, user_blackpearl, user_energy, energy_make_date,
           user_friendship_point, user_friendship_gift_box, black_ticket, red_ticket, orange_ticket, yellow_ticket,
           green_ticket, blue_ticket, purple_ticket, platinum_ticket, user_params, nickname_change_count,
           tutorial_step);
};

/// A player's public profile.
struct UserInfo {
    int gold_badge = 0;
    std::string user_nickname;
    int64_t user_exp = 0;  ///< total
    int health_grade = 0;
    int strength_grade = 0;
    int dexterity_grade = 0;
    int charm_grade = 0;
    int luck_grade = 0;
    int gear_index = 0;
    int gear_exp = 0;
    List<SupporterData> supporter_datas;
    std::string country;
    FIELDS(gold_badge, user_nickname, user_exp, health_grade, strength_grade, dexterity_grade, charm_grade, luck_grade,
           gear_index, gear_exp, supporter_datas, country);
};

/// The player's season pass; the steps are the last ones claimed.
struct UserPassData {
    bool is_buy_silver = false;
    bool is_buy_gold = false;
    int pass_point = 0;
    int free_reward_step = 0;
    int pay_reward_step = 0;
    FIELDS(is_buy_silver, is_buy_gold, pass_point, free_reward_step, pay_reward_step);
};

}  // namespace Lurewick::Packet::Common
