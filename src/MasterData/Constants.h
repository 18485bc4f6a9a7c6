#pragma once

#include "MasterData/Enums.h"

/// Game values that are fixed when the game is built.
namespace Lurewick::MasterData::Constants {

inline constexpr int INDEPENDENCE_RATE = 100000;
inline constexpr float DAMAGE_AREA_RATIO_DEFAULT = 0.25f;
inline constexpr float DAMAGE_AREA_RATIO_MIN = 0.15f;
inline constexpr float DAMAGE_AREA_RATIO_MAX = 0.6f;

// Cell values that stand for "none".
inline constexpr int INVALID_INDEX = 0;
inline constexpr const char* INVALID_INDEX_STRING = "0";
inline constexpr int INVALID_DROP_RATE = -1;
inline constexpr int INVALID_MIN_MAX = 0;

// Seconds until a bite, before the rod shortens them.
inline constexpr int BITE_LATENCY_TIME = 5;

inline constexpr int ITEM_LV_MAX = 10;
inline constexpr int GAMETIP_LOADING_MIN = 5;
inline constexpr float TOOLTIP_EXTINCTION_TIME = 0.3f;
inline constexpr float TOOLTIP_CREATION_TIME = 0.3f;

// The fight.
inline constexpr int EVENT_RESET_BASE_SCORE = 152;
inline constexpr int INITIALIZED_EVENT_SCORE_1 = 30;
inline constexpr int INITIALIZED_EVENT_SCORE_2 = 70;
inline constexpr int INITIALIZED_EVENT_SCORE_3 = 120;
inline constexpr float CASTING_PIN_MOVE_SPEED = 0.9f;
inline constexpr float TENSION_TIEUP_BASE_VALUE = 5.0f;
inline constexpr float TESION_SHAKE_VALUE = 55.0f;
inline constexpr int TENSION_PRESSING_TIME_MAX = 6;

// Rounds; times in seconds.
inline constexpr int STAGE_REPEAT_PLAY_COUNT_MAX = 999;
inline constexpr int STAGE_REPEAT_PLAY_COUNT_MIN = 50;
inline constexpr int CONTINUITY_FISHING_MAX = 50;
inline constexpr int BASE_ENERGY_AMOUNT = 40;
inline constexpr int ROUND_PLAY_TIME = 180;

// Training and supporters.
inline constexpr int TRAINING_RESET_COST = 200;
inline constexpr int TRANINING_MAX_LEVEL = 40;
inline constexpr int SUPPORTER_OPTION_1_OPEN_LEVEL = 1;
inline constexpr int SUPPORTER_OPTION_2_OPEN_LEVEL = 5;
inline constexpr int SUPPORTER_OPTION_3_OPEN_LEVEL = 10;

// Accidental missions: their chances, and the player levels from which they occur.
inline constexpr int ACCIDENTAL_MISSION_RATE_FISHING_SUCCESS = 3000;
inline constexpr int ACCIDENTAL_MISSION_RATE_BROADCASTING_SUCCESS = 3000;
inline constexpr int ACCIDENTAL_MISSION_RATE_UPGRADE = 3000;
inline constexpr int ACCIDENTAL_MISSION_RATE_EVOLUTION = 3000;
inline constexpr int ACCIDENTAL_MISSION_OPEN_LEVEL_FISHING_SUCCESS = 1;
inline constexpr int ACCIDENTAL_MISSION_OPEN_LEVEL_BROADCASTING_SUCCESS = 2;
inline constexpr int ACCIDENTAL_MISSION_OPEN_LEVEL_UPGRADE = 3;
inline constexpr int ACCIDENTAL_MISSION_OPEN_LEVEL_EVOLUTION = 4;

inline constexpr int CHANGE_NICKNAME_COST = 500;

// Supporter experience for a round, by place.
inline constexpr int ROUND_REWARD_SUPPORTER_EXP_1 = 5;
inline constexpr int ROUND_REWARD_SUPPORTER_EXP_2 = 3;
inline constexpr int ROUND_REWARD_SUPPORTER_EXP_3 = 1;
inline constexpr int ROUND_REWARD_SUPPORTER_EXP_4 = 0;

// By the rod's class: one hit takes at most the fish's hit points divided by this.
inline constexpr float MAX_DAMAGE_RATIO_SMALL = 25.0f;
inline constexpr float MAX_DAMAGE_RATIO_MEDIUM = 17.0f;
inline constexpr float MAX_DAMAGE_RATIO_LARGE = 10.0f;
inline constexpr float MAX_DAMAGE_RATIO_SPECIAL = 15.0f;

// Base chance, in ten thousand, that a pro's skill comes as its ultimate.
inline constexpr int ULTIMATE_SKILL_RATE = 500;

// Continuity fishing: seconds for one fish, and the price of skipping them.
inline constexpr int REPEAT_FISHING_PLAY_TIME = 180;
inline constexpr int REPEAT_FISHING_IMMEDIATELY_COMPLETE_COST = 10;

inline constexpr float ADDITIONAL_SKILL_CHARGE_INCREASE = 0.2f;
inline constexpr int FRIENDSHIP_MAX_LEVEL = 10;
inline constexpr int FRIEND_MAX_AMOUNTS = 30;
inline constexpr int SUPPORTER_SLOT_PRICE_1 = 50;
inline constexpr int SUPPORTER_SLOT_PRICE_2 = 250;
inline constexpr int BASIC_UPGRADE_GREAT_SUCCESS_RATE = 1000;
inline constexpr int BASIC_UPGRADE_GREAT_SUCCESS_SUPPORT_RATE = 200;
inline constexpr int GUEST_PAGE_LIMIT_COUNT = 8;
inline constexpr float GREAT_SUCCESS_INCREASE_UPGRADE_EXP_RATE = 1.25f;

// Seconds in which one point of energy recharges.
inline constexpr float BROADCAST_ENTRY_CURRENCY_CHARGE_TIME = 300.0f;
inline constexpr float BATTLE_ENTRY_CURRENCY_CHARGE_TIME = 3600.0f;

inline constexpr int UPGRADE_MATERIAL_LIMIT_COUNTS = 10;
inline constexpr int SEND_FRIENDSHIP_BOX_EXP = 10;
inline constexpr int SEND_FRIENDSHIP_POINTS_EXP = 3;

// Links differ between deployments: these are the names of the settings that hold them.
inline constexpr const char* URL_PUBLIC_SITE = "links.public_site";
inline constexpr const char* URL_HELP = "links.help";
inline constexpr const char* URL_REFUND_POLICY = "links.refund_policy";
inline constexpr const char* URL_BOX_RATE_KR = "links.box_rate_kr";
inline constexpr const char* URL_BOX_RATE_JP = "links.box_rate_jp";
inline constexpr const char* URL_BOX_RATE_CN = "links.box_rate_cn";
inline constexpr const char* URL_BOX_RATE_EN = "links.box_rate_en";
inline constexpr const char* URL_CUSTOMER_SERVICE = "links.public_site";
inline constexpr const char* URL_RAW_FISH_EATING = "links.raw_fish_eating";

inline constexpr int CONTAIN_LIMIT_AMOUNTS = 3;
inline constexpr int TOURNAMENT_RIVAL_SCRIPT_RATE_1 = 3000;
inline constexpr int TOURNAMENT_RIVAL_SCRIPT_RATE_2 = 3000;
inline constexpr int TOURNAMENT_RIVAL_SCRIPT_RATE_3 = 3000;
inline constexpr int TOURNAMENT_GOLD_BADGE_REQUIRE_COUNTS = 5;
inline constexpr int COOPERATE_ADDITIONAL_COST = 200;
inline constexpr int BROADCAST_CLEAR_STAR_AMOUNT = 1;

// Tournament and match tickets.
inline constexpr int TOURNAMENT_ENERGY_CHARGE_TIME = 3600;
inline constexpr int TOURNAMENT_ENERGY_CHARGE_AMOUNT = 1;
inline constexpr int TOURNAMENT_ENERGY_FREE_COUNT = 10;
inline constexpr int TOURNAMENT_ENERGY_FP_BUY_COUNT = 10;
inline constexpr int BATTLE_ENERGY_FREE_COUNT = 10;
inline constexpr int BATTLE_ENERGY_FP_BUY_COUNT = 10;
inline constexpr CurrencyType TOURNAMENT_ENERGY_PRICE_TYPE_01 = CurrencyType::WhitePearl;
inline constexpr CurrencyType TOURNAMENT_ENERGY_PRICE_TYPE_02 = CurrencyType::FriendshipPoint;
inline constexpr int TOURNAMENT_ENERGY_PRICE_AMOUNT_01 = 150;
inline constexpr int TOURNAMENT_ENERGY_PRICE_AMOUNT_02 = 200;
inline constexpr int TOURNAMENT_ENERGY_COUNT_MAX = 5;
inline constexpr CurrencyType BATTLE_ENERGY_PRICE_TYPE_01 = CurrencyType::WhitePearl;
inline constexpr CurrencyType BATTLE_ENERGY_PRICE_TYPE_02 = CurrencyType::FriendshipPoint;
inline constexpr int BATTLE_ENERGY_PRICE_AMOUNT_01 = 150;
inline constexpr int BATTLE_ENERGY_PRICE_AMOUNT_02 = 200;
inline constexpr int BATTLE_ENERGY_COUNT_MAX = 5;

/// What each level gained adds to the points that training spends.
inline constexpr int STAT_POINTS_PER_LEVEL = 2;
/// A training with less than this many seconds left is finished for nothing.
inline constexpr int FREE_TRAINING_FINISH_SECONDS = 300;
/// Ending a wait at once (training, a chest's lock, the kitchen's break) costs a white pearl for each of these
/// seconds that are left; each wait rounds in its own way.
inline constexpr int SECONDS_PER_PEARL = 120;

}  // namespace Lurewick::MasterData::Constants

/// Fixed values of the fight.
namespace Lurewick::MasterData::Defines {

inline constexpr float LANDING_ABLE_DISTANCE = 0.0f;
inline constexpr float INDICATOR_HIDE_LENGTH_PERCENT = 0.08f;
inline constexpr int TENSION_FAILURE_MIN_MILLISECOND = 1000;
inline constexpr int TENSION_WARNING_MIN_MILLISECOND = 100;
inline constexpr int TENSION_FAILURE_MAX_MILLISECOND = 500;
inline constexpr float TENSION_MAX_VALUE = 1000.0f;
inline constexpr int HOOKING_COUNTDOWN = 4;
inline constexpr float FIGHTING_WARM_UP_DURATION_TIME = 0.5f;
inline constexpr int LOSING_TICKET_ITEM_INDEX = 1999999999;

}  // namespace Lurewick::MasterData::Defines
