#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// One line of the dialogue GroupId. Lines are spoken in file order.
struct DialogueEvent : BaseTable {
    int Index = 0;
    int GroupId = 0;
    std::string NameTerm;
    std::string Portrait;
    MasterData::Emotion Emotion{};
    MasterData::DialogueEventPortraitPosition PortraitPosition{};
    std::string DialogueTerm;
    std::string SoundVoiceName;
    std::string SoundFxName;
    FIELDS(Index, GroupId, NameTerm, Portrait, Emotion, PortraitPosition, DialogueTerm, SoundVoiceName, SoundFxName);

    static BaseManager<DialogueEvent> Manager;
};
using DialogueEventManager = BaseManager<DialogueEvent>;

/// One page of a screen's illustrated guide.
struct Guide : BaseTable {
    int Index = 0;
    MasterData::LocationType LocationType{};
    std::string ResourceName;
    int DialogueIndex = 0;
    FIELDS(Index, LocationType, ResourceName, DialogueIndex);

    static BaseManager<Guide> Manager;
};
using GuideManager = BaseManager<Guide>;

/// A tip of the notice ticker. The tips form a cycle that starts at Index 1.
struct Gametip : BaseTable {
    int Index = 0;
    int NextGametipId = 0;
    MasterData::NoticeAppearType NoticeAppearType{};
    std::string GametipTerm;
    std::string Annotation;
    FIELDS(Index, NextGametipId, NoticeAppearType, GametipTerm, Annotation);

    static BaseManager<Gametip> Manager;
};
using GametipManager = BaseManager<Gametip>;

/// One text box of the tutorial.
struct TutorialScript : BaseTable {
    int Index = 0;
    int GroupId = 0;
    MasterData::TextBoxType TextBoxType{};
    int DialogueEventId = 0;
    MasterData::MiniPortraitPosition MiniPortraitPosition{};
    std::string MiniPortraitName;
    std::string TextTerm;
    FIELDS(Index, GroupId, TextBoxType, DialogueEventId, MiniPortraitPosition, MiniPortraitName, TextTerm);

    static BaseManager<TutorialScript> Manager;
};
using TutorialScriptManager = BaseManager<TutorialScript>;

/// One help topic.
struct Help : BaseTable {
    int Index = 0;
    int MainCategory = 0;
    std::string MainCategoryTerm;
    int SubCategory = 0;
    std::string SubCategoryTerm;
    std::string HelpTerm;
    FIELDS(Index, MainCategory, MainCategoryTerm, SubCategory, SubCategoryTerm, HelpTerm);

    static BaseManager<Help> Manager;
};
using HelpManager = BaseManager<Help>;

/// A message and its place on the screen.
struct SystemMessage : BaseTable {
    int Index = 0;
    MasterData::MessagePosition MessagePosition{};
    std::string DescriptionTerm;
    FIELDS(Index, MessagePosition, DescriptionTerm);

    static BaseManager<SystemMessage> Manager;
};
using SystemMessageManager = BaseManager<SystemMessage>;

}  // namespace Lurewick::MasterData
