/*
 * Makes the live player at start-up: the save text becomes the UserData record, or a fresh one
 * when it cannot be parsed, and the companion is then built from it. The record loads before the
 * player's parts are made, and playerMade goes out after both, so its listeners find them ready.
 */
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"

#include "engine/core/Log.h"
#include "game/data/Fun.h"
#include "game/data/UserDataJson.h"
#include "game/fx/CSoundManager.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/gameRoot.h"

void NetLiving::InitNetLinging() {
    playerRoot = eng::GameObject::create("player");
    loadRecord(gameRoot::inst ? gameRoot::inst->userDataText : std::string(), gameRoot::inst);
    initPlayerParts();
    GameEvents::playerMade.emit();
    if (CSoundManager* sound = CSoundManager::Instance) {
        if (userData.setupSound == 1)
            sound->openVol();
        else
            sound->closeVol();
    }
}

void NetLiving::loadRecord(const std::string& userDataText, const ConfigTables* tables) {
    // The root's own tables are not stored, because tbl() falls back to the root when configTables
    // is null.
    if (tables != gameRoot::inst) configTables = tables;
    UserData parsed;
    std::string why;
    // Parsed into a local, so a failed parse cannot leave userData half filled.
    if (UserDataJson::fromJson(userDataText, parsed, &why)) {
        userData = std::move(parsed);
        eng::Log::info("InitNetLinging - " + userData.loginTime.Format());
    } else {
        eng::Log::info("InitNetLinging for repair");
        userData = UserData();
        userData.initData();
    }
    userData.loginTime = Fun::Now();
    userData.updateData(tables);
    userCom.initUserCom(this, tables);
    if (userData.isNew == 1) {
        userData.isNew = 0;
        CAnalytics::WriteNewUser(this);
        CAnalytics::isNewPlayer(1);
    }
    // An account id that arrived before the player existed.
    if (gameRoot::inst && !gameRoot::inst->googleId.empty()) SetAccountId(gameRoot::inst->googleId);
}
