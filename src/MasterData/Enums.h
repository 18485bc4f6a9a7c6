#pragma once

#include "engine/core/Enum.h"

// Cells hold these names and the servers exchange these numbers, so neither may change, misspellings included.
namespace Lurewick::MasterData {

/// The fight situation in which a rival or companion angler reacts.
NAMED_ENUM(ActiveCondition, None, Casting, BeAttacked, Attacked, HitSmall, HitMedium, HitLarge, HitSpecial,
           FightingSmallStart, FightingSmallMiddle, FightingSmallEnd, FightingSmallFail, FightingSmallLanding,
           FightingMediumStart, FightingMediumMiddle, FightingMediumEnd, FightingMediumFail, FightingMediumLanding,
           FightingLargeStart, FightingLargeMiddle, FightingLargeEnd, FightingLargeFail, FightingLargeLanding,
           FightingSpecialStart, FightingSpecialMiddle, FightingSpecialEnd, FightingSpecialFail, FightingSpecialLanding,
           FightingFailToSkillAttacked);

/// The placement of a rewarded advertisement.
NAMED_ENUM(AdType, None, BattleBox, Training, ShopFreeGearBox1, AccidentalMission, CookingFood, ContinueFishing);

/// The kind of a pending-notice alarm.
NAMED_ENUM(AlarmType, None, CookingExpBonus = 14, EpisodeReward = 13, DailyCompleted = 12, StoryCompleted = 11,
           AccidentalCompleted = 10, TutorialCompleted = 9, AchievementsCompleted = 8, AcceptStory = 7,
           AcceptAccidental = 6, TrainingCompleted = 5, ShopFreeGearBox = 4, ShopSpecialReset = 3,
           BattleBoxCompleted = 2, NotUsingTrainingPoints = 1);

/// The emphasis mark shown on an avatar item.
NAMED_ENUM(AvatarEmphasisIconType, None, New);

/// The category of an avatar part.
NAMED_ENUM(AvatarPartsCategory, None, Face, Accessories, Costume);

/// The slot of an avatar part.
NAMED_ENUM(AvatarPartsType, None, Face, Hair, Eyebrow, Eye, Nose, Mouth, EyeAccessories, CheekDecoration,
           BeardMustacheSideburns, Costume, Effect);

/// The kind of a consumable buff.
NAMED_ENUM(BuffType, None, BurningLove, SunPower, FishLuckKing, HotMoney);

/// The button of a recommendation popup.
NAMED_ENUM(ButtonType, None, Move, Buy);

/// The event after which an accidental mission may occur.
NAMED_ENUM(ConditionType, None, FishingSuccess, BroadcastingSuccess, Upgrade, Evolution);

/// The kind of a consumable item.
NAMED_ENUM(ConsumableType, None, Manito, TrainingPoints, GearBox, BuffItem, FriendshipBox, PackageBox, Essence,
           GachaControl);

/// A currency or point balance of the player.
NAMED_ENUM(CurrencyType, None, Exp, Gold, WhitePearl, BlackPearl, Energy, Pay, BattleEnergy, FriendshipPoint,
           RankingPoints, FriendshipExp, FriendshipGiftBox, TournamentEnergy, TournamentEnergyFree, ChristmasPoint,
           BattleEnergyFree, TicketBlack, TicketRed, TicketOrange, TicketYellow, TicketGreen, TicketBlue, TicketPurple,
           TicketPlatinum, PassPoint);

/// The side of the speaker portrait in a dialogue line.
NAMED_ENUM(DialogueEventPortraitPosition, None, Left, Right);

/// When a recommendation popup is shown.
NAMED_ENUM(DisplayCondition, None, TurnOnGame);

/// The expression of the speaker portrait in a dialogue line.
NAMED_ENUM(Emotion, Basic, Surprise, Sad, Smile, Angry);

/// The emphasis mark shown on a shop product.
NAMED_ENUM(EmphasisIconType, None, New, Recommend, BigSale, BestEfficiency, Free, Bonus15, Bonus20, Bonus25, Bonus30);

/// A group of fish fight events.
NAMED_ENUM(EventGroupType, None, GroupA, GroupB, GroupC, GroupD, GroupE);

/// The category of an event package.
NAMED_ENUM(EventPackageCategory, None, Lurewick, Premium, Period, LevelupPackage, LabelPackage, McPackage);

/// The kind of a fish fight event.
NAMED_ENUM(EventType, None, Strength, TensionDown, TensionUp, Distance, RestoreHp, TensionTieup);

/// The size class of a fish, and the fish class that gear, upgrades and stages refer to.
NAMED_ENUM(FishType, None, Small, Medium, Large, Special);

/// The kind of a cooking ingredient.
NAMED_ENUM(FoodMaterialType, None, General, Fish);

/// The type of a dish.
NAMED_ENUM(FoodType, None, Type1, Type2, Type3, Type4, Type5, Etc = 99);

/// The goal condition of a gold badge or a stage.
NAMED_ENUM(GoldBadgeRequire, GoalFishLength, GoalFishCounts = 2, GoalFishSumweight, GoalFishSumlength, GetStar3);

/// The kind of a home event.
NAMED_ENUM(HomeEventType, ConnectionTime = 1, AttendTime, SuppoterAttend, WhitePearlDoubleBonus, WhitePearlTripleBonus,
           Tournament, FoodAttend, EpisodeReward, CookingExpBonus, GoldDoubleBonus, NewUserAttendTime,
           CombackUserAttendTime, ChristmasLimitAvatar2019, HappyNewYear2020, EnergyDoubleBonus, InGameBuff = 100,
           WorldBuff, Coupon = 900);

/// The category of a gear item.
NAMED_ENUM(ItemCategory, None, General, Premium, UpgradeMaterial, Basic);

/// The screen to which a guide belongs.
NAMED_ENUM(LocationType, None, Broadcast, FishingReady, BroadcastRoundResult, Equipment, Supporter, Shop, Training,
           UserInformation, MatchReady, CooperationReady, FightingPause, Friend, Ranking, FishCollection);

/// The group of a home management entry.
NAMED_ENUM(ManagementGroup, Energy = 1, LatestEpisode, GameTip);

/// The game mode of a home management entry.
NAMED_ENUM(ManagementType, None, Tournament, Battle, Broadcasting, Cooperate);

/// The screen position of a system message.
NAMED_ENUM(MessagePosition, None, Top, Middle, Bottom);

/// The screen position of a tutorial mini portrait.
NAMED_ENUM(MiniPortraitPosition, None, Top, Middle, Bottom);

/// The condition that a mission counts.
NAMED_ENUM(MissionType, None, DailyMissionAllClear, DailyMissionAllClearCounts, DailyMissionClearCounts,
           AccidentalMissionClearCounts, LevelUp, GetGoldBadge, GetInventorySlots, SpecificEpisodeClear,
           SpecificEpisodePerfectClear, BroadcastClear, BroadcastPerfectClear, Broadcast1stPlace, Battle1stPlace,
           SpecificRoundClear, SpecificEpisodeCatchFishCounts, SpecificEpisodeCatchSmallFish,
           SpecificEpisodeCatchMediumFish, SpecificEpisodeCatchLargeFish, SpecificEpisodeCatchSpecialFish,
           SpecificEpisodeCatchSpecificFishOverLength, CatchFish, CatchSmallFish, CatchMediumFish, CatchLargeFish,
           CatchSpecialFish, UseCider, UseGold, UseWhitePearl, UseBlackPearl, GetCider, GetGold, GetWhitePearl,
           GetBlackPearl, BuyCider, BuyGold, BuyWhitePearl, GetFriend, SendFriendPoint, UnlockSupporter,
           ReachLevelSupporter, ReachLevelSpecificSupporter, ReachMaxLevelSupporter, ReachMaxLevelSpecificSupporter,
           BattlePlay, OverseaFishingPlay, SellItem, UpgradeItem, EvolutionItem, GetSpecificGradeItem, CompleteTraining,
           TrainingSpecificTrainingStat, InitializeTraining, GetStarSpecificRound, CompleteChapterBook, CatchPetitFish,
           OneCatchThreeFishCounts, OneCatchTwoFishCounts, OpenSpecificBox, OpenBox, ContinuousAttendance, BuyCostume,
           GetCostume, SpecificRound1stPlace, UpgradeSmallType, UpgradeMediumType, UpgradeLargeType, UpgradeSpecialType,
           EvolutionSmallType, EvolutionMediumType, EvolutionLargeType, EvolutionSpecialType,
           SpecificEpisodeCatchPetitFish, SpecificEpisodeOneCatchThreeFishCounts, SpecificEpisodeOneCatchTwoFishCounts,
           FriendAttendance, FriendSendGift, RepeatFishingComplete, SupporterUpgrade, ShopFreeGearBoxOpen,
           ChangeNickname, PlayCooperate, SpecificEpisodeCatchMultipleFish, SpecificSupporterAccompany, Cook);

/// The motion with which a notice or game tip is shown.
NAMED_ENUM(NoticeAppearType, None, Basic, FastAndStop);

/// The kind of a notice.
NAMED_ENUM(NoticeType, None, SystemNotice, GearEvolution = 11, GearObtain, BestFishRecord = 21,
           SpecialShopTimeNotice = 31);

/// Where a recommendation popup may occur.
NAMED_ENUM(OccurCondition, None, Home, Broadcast, Battle5Play, Battle, Cooperate);

/// The kind of a gear option.
NAMED_ENUM(OptionType, None, Small, Medium, Large, Special, AttackUp, RewardExpUp, RewardGoldUp, AttackSpeedUp,
           StrikeDamageUp, LineLengthIncrease, StrengthIncrease, DexterityIncrease, HealthIncrease, CharmIncrease,
           LuckIncrease, SkillGaugeChargeIncrease, MaxStirkeGaugeDecrease, PullingDistanceUp, EscapeDistanceUp,
           StrikeAttackSpeedUp, TensionUpValueDecrease, TensionDownValueIncrease, SmallGoalFishBigFishRateIncrease,
           MediumGoalFishBigFishRateIncrease, LargeGoalFishBigFishRateIncrease, SpecialGoalFishBigFishRateIncrease,
           SmallGoalFishAppearRateIncrease, MediumGoalFishAppearRateIncrease, LargeGoalFishAppearRateIncrease,
           SpecialGoalFishAppearRateIncrease, GoalFishAppearRateIncrease, SpecialFishingRateIncrease,
           RewardSupporterExpUp, IncreaseAttackByAttackTimes, AdditionalDamageByAttackTimes, IncreaseSpeedByAttackTimes,
           AdditionalAttackChanceByAttackTimes, IncreaseAttackBySkillCosts, AdditionalDamageBySkillCosts,
           IncreaseSpeedBySkillCosts, AdditionalAttackBySkillCosts, AdditionalAttackByProSkillUse,
           AdditionalDamageByMcSkillUse, IncreaseUltimateSkillRate, GoalFishBigFishRateIncrease);

/// The kind of a mail.
NAMED_ENUM(PostType, None, Attendance, SystemReward, Shop, BattleSeasonReward, RankOnceReachReward, RoundRepeatClear,
           FriendshipPoiont, FriendshipBox, MissionReward, CooperateRewardGeneral, CooperateRewardMvp, PeriodPayment,
           LevelupPackage, MaintenanceReward, EventReward, SuccessAdvanceTournament, FailDavanceTournament,
           InRankTournamentReward, OutRankTournamentReward, SeasonPassReward, EventLoginTime = 100, EventAttendance);

/// The purchase limit of a shop product.
NAMED_ENUM(PurchaseLimitConditionType, None, WeeklyLimit, MonthlyLimit, TimeLimit, AccountLimit, ContinuousProduct,
           AllUserAmountLimit, CooltimeFreePurchase, AllUserAmountLimitAndAccountLimit, LevelupPackage,
           SeasonPassSilver, SeasonPassGold, SeasonPassGoldUpgrade);

/// The tier of a match rank.
NAMED_ENUM(RankType, None, Tier1, Tier2, Tier3, Tier4, Tier5, Tier6, Tier7);

/// How a match rank is reached.
NAMED_ENUM(RankingCondition, None, RankByRanking, RankByPoints);

/// How a recipe is unlocked.
NAMED_ENUM(ReleaseCondition, None, HoldingSupporter, FoodShopBuy, HomeAttendEvent);

/// The kind of thing that a reward gives.
NAMED_ENUM(RewardType, None, Currency, Gear, Box, Package, PackageAndBox, PeriodPayments, Consumable, Supporter,
           FoodMaterial, FoodRecipe, Gacha, SeasonPass);

/// The occasion of a script line.
NAMED_ENUM(ScriptCategory, None, Greetings, ReadyFishing, Fishing, SuccessFishing, AttackedSkill, EnterBattle,
           EffectedCooperateSkill, EnterCooperate);

/// The occasion of a supporter script line.
NAMED_ENUM(ScriptType, None, EnterFoodUi, InviteSupporter, CompleteCooking, Satisfaction, Reject, Gift, Waiting);

/// The set chain of a gear item.
NAMED_ENUM(SetChainType, None, Corvant1, Corvant2, Corvant3, Corvant4, Corvant5, Corvant6, Solid1 = 11, Solid2, Solid3,
           Solid4, Solid5, Solid6, Ace1 = 21, Ace2, Ace3, Ace4, Ace5, Ace6, Rapid1 = 31, Rapid2, Rapid3, Rapid4, Rapid5,
           Rapid6, Swift1 = 41, Swift2, Swift3, Swift4, Swift5, Swift6, Elite1 = 51, Elite2, Elite3, Elite4, Elite5,
           Elite6, Jaguar4 = 64, Jaguar5, Jaguar6, Wolf4 = 74, Wolf5, Wolf6);

/// The category of a shop product.
NAMED_ENUM(ShopCategory, None, Recommend, Currency, Special, Gear, Consumable, Package, Package1, Package2, Package3,
           Package4, Package5, FoodMaterial, SeasonPass);

/// The event kind of a shop product.
NAMED_ENUM(ShopEventType, None, GoldBasic, PearlBasic, EnergyBasic, DoubleBonus, TripleBonus, GoldDoubleBonus,
           EnergyDoubleBonus);

/// The screen that a shortcut button opens.
NAMED_ENUM(Shortcut, None, AccidentalMission, Battle, FishCollection, DailyMission, Friend, Inventory, Home,
           OverseaFishing, ReadyFishing, Broadcast, Shop, Supporter, Training, MyInfo, Cooperate, Cook, Tournament);

/// The group of a skill.
NAMED_ENUM(SkillGroup, None, Alpha);

/// A skill.
NAMED_ENUM(SkillType, None, ShadowSamurai, LuxuryPersonality, GiantDesire, ProSelfEsteem, Wave, FastAttackSpeed,
           MasterNag, PowerTime, Vortex, IronwallDefense, PowerOn, ReleasingAttack, TripleHit, BuffAdditionalDamage,
           BuffTensionUpValueDecrease, BuffAttackUp, BuffPullingCorrectionUp);

/// The sky of a stage.
NAMED_ENUM(SkyboxType, None, Basic01, Basic02, Basic03, Basic04, Cloud01, Dawn01, Nightfall01);

/// A star condition of a round.
NAMED_ENUM(StarRequire, SuccessFishing, CatchFish, CatchGoalFish, CatchGoalFishLength, CatchGoalFishSumweight);

/// The category of a supporter.
NAMED_ENUM(SupporterCategory, None, Mc, Pro, Captain, Pd, Etc);

/// A supporter.
NAMED_ENUM(SupporterType, None, Mc1, Mc2, Mc3, Mc4, Pro1 = 101, Pro2, Pro3, Pro4, Pro5, Pro6, Pro7, Pro8, Pro9,
           Captain1 = 201, Captain2, Captain3, Captain4, Captain5, Captain6, Captain7, Captain8, Captain9, Captain10,
           Captain11, Captain12, Captain13, Captain14, Captain15, Captain16, Captain17, Captain18, Captain19, Captain20,
           Captain21, Captain22, Captain23, Captain70 = 270, Captain71, Captain72, Captain73, Pd1 = 301, Etc1 = 401,
           Etc2, Etc3);

/// The kind of a tutorial text box.
NAMED_ENUM(TextBoxType, None, DialogueEventType, MiniPortrait, SmallPortrait);

/// How a tournament ranking is decided.
NAMED_ENUM(TournamentRankingCondition, None, RankByRanking, RankByPoints);

/// The state of a tournament.
NAMED_ENUM(TournamentState, None, Final, SemiFinal, QualiFying, QualiFyingCalc, SemiFinalCalc, FinalCalc, FinalResult);

/// The player's standing in a tournament.
NAMED_ENUM(TournamentUserEntryState, None, Final, FinalFail, SemiFinal, SemiFinalFail, QualiFying);

/// A trainable stat.
NAMED_ENUM(TrainingType, None, Health, Strength, Dexterity, Charm, Luck);

/// The grade of a treasure box.
NAMED_ENUM(TreasureBoxGrade, None, Common, Uncommon, Rare);

/// The category of a trophy.
NAMED_ENUM(TrophyCategory, None, Tournament1);

/// The kind of a trophy.
NAMED_ENUM(TrophyType, None, Gold, Silver, Bronze, General);

/// The unlock condition of a supporter.
NAMED_ENUM(UnlockConditionType, None);

/// Where an avatar item is worn.
NAMED_ENUM(UsePosition, None, Front, Back, Both);

/// The game world of a round, a collection page or a cooperation round.
NAMED_ENUM(WorldType, None, Episode, Cooperate, Duel, Tournament);

/// The tables, in load order.
NAMED_ENUM(TableName, Account, Advertisements, AiActivation, AiStatus, Attendance, AutoAlarm, Avatar, AvatarColorList,
           AvatarCostumeDetail, BattleStage, BattleFishStatus, Rank, InitRankPoint, BoxManage, BuffList, CooperateMode,
           DialogueEvent, EpisodeDropItemList, EpisodeRound, EventGroup, EventList, AttendanceCount, EventScore, Fish,
           FishCollection, FishScale, FoodRecipe, FoodRecipeElement, FoodMaterial, FoodMaterialElement, FoodShop,
           Friend, Gametip, GoldBadgeReward, Guide, Help, InventorySlot, Currency, Gear, Consumable, Trophy, Mail,
           Management, DailyMission, StoryMission, AccidentalMission, Achievements, FriendMission, TutorialMission,
           PassMission, Notice, Option, OptionDescription, Package, RecommendPopup, RepeatFishing, Reward, Script,
           ScriptSupporter, SeasonPass, SeasonPassProgressManage, SeasonPassReward, Shop, EventPackage, Box,
           SpecialProduct, SpecialProductList, GachaControl, Gacha0, Gacha1, Gacha2, Gacha3, Gacha4, Gacha5, Gacha6,
           Gacha7, Gacha8, Gacha9, Gacha10, Gacha11, Gacha12, Gacha13, Gacha14, Gacha15, Gacha16, Gacha17, Gacha18,
           Gacha19, Skill, StarReward, Supporter, SystemMessage, TournamentStage, TournamentRank, TournamentRankReward,
           Training, TreasureBox, TutorialScript, Upgrade, UpgradeSupporter);

}  // namespace Lurewick::MasterData
