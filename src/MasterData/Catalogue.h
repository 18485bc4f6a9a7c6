#pragma once

#include "MasterData/AccountTables.h"
#include "MasterData/AvatarTables.h"
#include "MasterData/CookingTables.h"
#include "MasterData/CooperationTables.h"
#include "MasterData/EpisodeTables.h"
#include "MasterData/EventTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/HomeTables.h"
#include "MasterData/MatchTables.h"
#include "MasterData/MissionTables.h"
#include "MasterData/RewardTables.h"
#include "MasterData/RivalTables.h"
#include "MasterData/SeasonPassTables.h"
#include "MasterData/ShopTables.h"
#include "MasterData/SupporterTables.h"
#include "MasterData/TextTables.h"

// Only for the loader and for checks of the whole content. Everything else includes the group that it reads.

/// Applies a macro to the name of every table but the draw tables.
#define FOR_EACH_PLAIN_TABLE(macro)                                                                                   \
    FOR_EACH(macro, Account, Advertisements, AiActivation, AiStatus, Attendance, AutoAlarm, Avatar, AvatarColorList,  \
             AvatarCostumeDetail, BattleStage, BattleFishStatus, Rank, InitRankPoint, BoxManage, BuffList,            \
             CooperateMode, DialogueEvent, EpisodeDropItemList, EpisodeRound, EventGroup, EventList, AttendanceCount, \
             EventScore, Fish, FishCollection, FishScale, FoodRecipe, FoodRecipeElement, FoodMaterial,                \
             FoodMaterialElement, FoodShop, Friend, Gametip, GoldBadgeReward, Guide, Help, InventorySlot, Currency,   \
             Gear, Consumable, Trophy, Mail, Management, DailyMission, StoryMission, AccidentalMission, Achievements, \
             FriendMission, TutorialMission, PassMission, Notice, Option, OptionDescription, Package, RecommendPopup, \
             RepeatFishing, Reward, Script, ScriptSupporter, SeasonPass, SeasonPassProgressManage, SeasonPassReward,  \
             Shop, EventPackage, Box, SpecialProduct, SpecialProductList, GachaControl, Skill, StarReward, Supporter, \
             SystemMessage, TournamentStage, TournamentRank, TournamentRankReward, Training, TreasureBox,             \
             TutorialScript, Upgrade, UpgradeSupporter)
