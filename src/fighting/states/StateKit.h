#pragma once

// What the .cpp file of nearly every fight state needs: the simulation, the scene and the controls. Not for headers.

#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/controls/FightingInputController.h"
#include "fighting/controls/FightingMcSkillBuffController.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "fighting/controls/FightingRodDragController.h"
#include "fighting/controls/FightingStateMentionController.h"
#include "fighting/controls/SkillButtonGroupController.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FishingArea.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/scene/RodController.h"
#include "fighting/scene/SceneCameras.h"
#include "kit/VibratorHelper.h"
#include "kit/ViewKit.h"
#include "state/fight/FightingViewModel.h"
