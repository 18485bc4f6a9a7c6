/*
 * Names the scenes, pages, popups and system popups as separate enum types. Code that selects a
 * view by one of these values depends on the spelling as well as on the value, so renaming a value
 * also means renaming its template.
 */
#pragma once

#include "engine/core/Enum.h"

// Each value's name is a view's name. Its template is that name in snake case, with "_page" or "_popup" behind it.
namespace Lurewick {

// Logo and Title are pages as well, and PlatformLogin is a popup as well. The types keep them
// apart, so the type must be written with the name.
NAMED_ENUM(Scene, None, Logo, PlatformLogin, Title, Game, TutorialGame);

// FishCollection stands for the template "fish_collection_page". None is the entry for no page.
NAMED_ENUM(Page, None, Logo, Title, Home, FishCollection, FightingBroadcast, FightingMatch, FightingCooperation,
           FightingTournament, EpisodeDirection, Mailbox, Shop, Broadcast, FishingReady, Mission, Training, Equipment,
           Supporter, MatchReady, MatchRanking, UserInformation, Cooperation, CooperationReady, Tournament,
           TournamentReady, ContinuityFishing, Friend, MatchLoading, TutorialIntro, FightingTutorial, Cooking);

// SeasonPassBuy stands for "season_pass_buy_popup". A popup may share its first words with a page,
// as FishCollectionDetail does with FishCollection; the suffix tells the templates apart.
NAMED_ENUM(Popup, None, Terms, FightingPause, FightingCooperationPause, LevelUp, Setting, Message,
           TreasureBoxOpenDirection, ReceiveReward, RewardResult, CreateNickname, DevLogin, Cheat, Menu, FishingFailure,
           TreasureBoxDetail, BroadcastRoundResult, CooperationRoundResult, ContinuityFishingResult,
           ContinuityFishingComplete, TrainingComplete, SupporterDetail, SupporterChange, SupporterUpgradeResult,
           EquipmentEnhancementSuccess, EquipmentEvolution, EquipmentEvolutionSuccess, EquipmentExpansion,
           EquipmentEnhancement, EquipmentSell, EquipmentInfo, EquipmentGacha, BroadcastRoundInfo, CooperationRoundInfo,
           SupporterUnlockDirection, ConsumeCurrency, MatchWaiting, MatchRewardInfo, MissionDetail, MissionNotification,
           ShopInformation, FishCollectionDetail, FishCollectionRewardList, ChangeNickname, Attendance, FriendGiftBox,
           FriendRequest, BuffInfo, GuestBook, PlatformLogin, HomeEvent, Rate, TrainingProgress, AssetBundleDownload,
           Maintenance, Guide, QethWeb, Inapp_recommend, BroadcastRoundFailure, RecommendEvent, Recipe,
           RecipeUpgradeResult, Invite, Fridge, ShopCookInformation, CookingAds, LoadingGuide, TournamentSummary,
           TournamentRanking, TournamentRewardInfo, TournamentReward, TicketBuy, ChangeLanguage, SeasonPass,
           SeasonPassBuy);

/// Popups above everything else.
NAMED_ENUM(System, Alert);

}  // namespace Lurewick
