/*
 * Describes the rows of the avatar tables: wearable parts, their colour choices and the images of
 * costumes. Each struct lists its columns in FIELDS, which the loader walks to fill a row from one
 * line of text, and reaches its loaded rows through its static Manager.
 */
#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// A part that the avatar can wear. Costumes above 20010000 are women's.
struct Avatar : BaseTable {
    int Index = 0;
    // The MasterData:: prefix is needed because the field has the same name as its type.
    MasterData::AvatarPartsCategory AvatarPartsCategory{};
    MasterData::AvatarPartsType AvatarPartsType{};
    int AvatarPartsIndex = 0;
    MasterData::UsePosition UsePosition{};
    std::string NameTerm;
    std::string Annotation;
    std::string IconName;
    float PositionX = 0;
    float PositionY = 0;
    MasterData::CurrencyType CurrencyType{};
    int Cost = 0;
    int IconSortNumber = 0;
    std::string DescriptionTerm;
    MasterData::AvatarEmphasisIconType EmphasisIconType{};
    bool UseColorPalette = false;
    std::vector<std::string> ResourceName;
    // The order must match the file's columns. A line needs exactly 17 cells here, ResourceName's
    // whole list being one of them, or it is skipped.
    FIELDS(Index, AvatarPartsCategory, AvatarPartsType, AvatarPartsIndex, UsePosition, NameTerm, Annotation, IconName,
           PositionX, PositionY, CurrencyType, Cost, IconSortNumber, DescriptionTerm, EmphasisIconType, UseColorPalette,
           ResourceName);

    // Defined in Catalogue.cpp for the tables named in FOR_EACH_PLAIN_TABLE.
    static BaseManager<Avatar> Manager;
};
using AvatarManager = BaseManager<Avatar>;

/// One colour choice of a part type.
struct AvatarColorList : BaseTable {
    int Index = 0;
    MasterData::AvatarPartsType AvatarPartsType{};
    int AvatarPartsIndex = 0;
    std::string ColorCode;
    FIELDS(Index, AvatarPartsType, AvatarPartsIndex, ColorCode);

    static BaseManager<AvatarColorList> Manager;
};
using AvatarColorListManager = BaseManager<AvatarColorList>;

/// The body images of the costume that has the same Index.
struct AvatarCostumeDetail : BaseTable {
    int Index = 0;
    std::string TopResourceName;
    std::string BottomResourceName;
    FIELDS(Index, TopResourceName, BottomResourceName);

    static BaseManager<AvatarCostumeDetail> Manager;
};
using AvatarCostumeDetailManager = BaseManager<AvatarCostumeDetail>;

}  // namespace Lurewick::MasterData
