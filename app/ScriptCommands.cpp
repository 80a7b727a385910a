/*
 * Calls each subsystem's registration function once, in a fixed order that becomes the order of
 * the command table and the dump sections. A command or section registered under a name already
 * taken replaces the earlier one but keeps its place.
 */
#include "app/ScriptCommands.h"

#include "app/AdsScript.h"
#include "app/EconomyScript.h"
#include "app/GalleryScript.h"
#include "app/GameScript.h"
#include "app/GuideScript.h"
#include "app/IslandScript.h"
#include "app/LevelScript.h"
#include "app/PlayerScript.h"
#include "app/RewardScreensScript.h"
#include "app/ScreenScript.h"
#include "app/ScreensScript.h"
#include "app/UiScript.h"

namespace vp {

void registerScriptCommands() {
    registerGameScriptCommands();
    registerUiScriptCommands();
    registerScreenScriptCommands();
    registerPlayerScriptCommands();
    registerLevelScriptCommands();
    registerScreensScriptCommands();
    registerIslandScriptCommands();
    registerGalleryScriptCommands();
    registerGuideScriptCommands();
    registerEconomyScriptCommands();
    registerRewardScreensScriptCommands();
    registerAdsScriptCommands();
}

}  // namespace vp
