/*
 * Collects the interface's colours in two forms: Color values for tinting, and hexadecimal strings
 * for text markup. Each constant has its own literal, even where two look the same, so changing
 * one leaves its twins as they were.
 */
#pragma once

#include "engine/core/Math.h"

/// The colours of states and tags.
namespace Lurewick::ColorHelper {

inline constexpr Engine::Color CommonStateTextColor = Engine::Color::Hex(0xFFD2FF);
inline constexpr Engine::Color EmergencyStateTextColor = Engine::Color::Hex(0xFF2655);
// The second argument is the opacity, here 40 percent. The three mission backgrounds share it and
// differ only in hue.
inline constexpr Engine::Color TutorialMissionBgColor = Engine::Color::Hex(0xD37FFF, 0.4f);
inline constexpr Engine::Color AccidentalMissionBgColor = Engine::Color::Hex(0x1CC6FF, 0.4f);
inline constexpr Engine::Color StoryMissionBgColor = Engine::Color::Hex(0x1DAE63, 0.4f);
inline constexpr Engine::Color AccidentalMissionGiveUpButtonColor = Engine::Color::Hex(0xB71A40);
inline constexpr Engine::Color ShortcutColor = Engine::Color::Hex(0x16AD5F);
inline constexpr Engine::Color DisabledColor = Engine::Color::Hex(0x777777);
inline constexpr Engine::Color RewardColor = Engine::Color::Hex(0xFEB800);
// The same hue as AccidentalMissionBgColor and FishCollectionTabCellBroadcastSelectColor; a change
// meant for all of them has to be made in each.
inline constexpr Engine::Color ConfirmColor = Engine::Color::Hex(0x1CC6FF);
inline constexpr Engine::Color StoryMissionActiveColor = Engine::Color::Hex(0xFFEF97);
// StoryMissionActiveColor at half opacity. Keep the two hues equal if one is changed.
inline constexpr Engine::Color StoryMissionInActiveColor = Engine::Color::Hex(0xFFEF97, 0.5f);
inline constexpr Engine::Color NotHaveFishColor = Engine::Color::Hex(0x000000, 0.6f);
inline constexpr Engine::Color McTagColor = Engine::Color::Hex(0x3DAB24);
inline constexpr Engine::Color ProTagColor = Engine::Color::Hex(0x007CC5);
inline constexpr Engine::Color SupporterLockImageColor = Engine::Color::Hex(0xFFFFFF, 0.698039f);
// Given as red, green, blue and opacity from 0 to 1, not as a hexadecimal number.
inline constexpr Engine::Color SupporterEmptyImageColor{0, 0.875474f, 1, 0.819608f};
inline constexpr Engine::Color SpeechButtonColor = Engine::Color::Hex(0x164688);
inline constexpr Engine::Color TreasureBoxOpenReadyColor = Engine::Color::Hex(0xCED6E6);
inline constexpr Engine::Color TreasureBoxOpeningColor = Engine::Color::Hex(0xFFDD1E);
inline constexpr Engine::Color SelectedSkillTypeStringColor = Engine::Color::Hex(0xFFC900);
inline constexpr Engine::Color AdvertisementsActiveColor = Engine::Color::Hex(0xFF5842);
inline constexpr Engine::Color AdvertisementsInActiveColor = Engine::Color::Hex(0x777777);
inline constexpr Engine::Color FishCollectionTabCellUnselectColor = Engine::Color::Hex(0x84878B);
inline constexpr Engine::Color FishCollectionTabCellBroadcastSelectColor = Engine::Color::Hex(0x1CC6FF);
inline constexpr Engine::Color FishCollectionTabCellCooperationSelectColor = Engine::Color::Hex(0x18DB76);

// For colour tags and HexadecimalToColor; only some carry a "#".
inline constexpr const char* SeasonButtonDisableColorCode = "575D69";
// Like its disabled counterpart it has no "#", so the two can be swapped without touching the text
// around them.
inline constexpr const char* SeasonButtonEnableColorCode = "FFFFFF";
inline constexpr const char* MissionConditionTextColorCode = "FFEF97";
inline constexpr const char* EasySkillValueColorCode = "#A3E741";
inline constexpr const char* DifficultySkillValueColorCode = "#FF5842";
inline constexpr const char* ChainEquipmentColorCode = "#FFEB00";
// Eight digits, the last two being the opacity: 66 is 102 of 255, or 40 percent. The first six
// repeat ChainEquipmentColorCode, which does carry a "#".
inline constexpr const char* NoneChainEquipmentColorCode = "FFEB0066";
inline constexpr const char* RankColorCode = "#437ee2";
inline constexpr const char* SlideNoticeStar4EquipmentGain = "#F78EFF";
inline constexpr const char* SlideNoticeStar5EquipmentGain = "#FF5757";
inline constexpr const char* SlideNoticeStar6EquipmentGain = "#FFCC00";
inline constexpr const char* EnoughCode = "#ffffff";
// Both this and EnoughCode include the "#", so a caller can choose between them by a condition
// alone.
inline constexpr const char* NotEnoughCode = "#ff5842";

// Grades 5 and 6 have their own colours and every other value gets that of grade 4, so 3 and 7
// both return "#F78EFF". The result is never null, includes the "#" and points to a constant that
// the caller must not free.
constexpr const char* GetSlideNoticeEquipGradeColor(int grade) {
    return grade == 6   ? SlideNoticeStar6EquipmentGain
           : grade == 5 ? SlideNoticeStar5EquipmentGain
                        : SlideNoticeStar4EquipmentGain;
}

}  // namespace Lurewick::ColorHelper
