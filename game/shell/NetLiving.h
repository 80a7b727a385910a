#pragma once
// The live player: the saved record and its per-run companion.
#include <string>

#include "engine/core/Object.h"
#include "game/data/UserData.h"
#include "game/data/UserDataCom.h"

struct ConfigTables;

class NetLiving {
public:
    eng::Ref<eng::GameObject> playerRoot;
    UserData userData;
    UserDataCom userCom;
    // True from a level's begin until the player leaves the level view.
    bool InGameing = false;
    // True once the HUD plays; fire input waits for it.
    bool inGameingRealy = false;
    // Set while the record loads when it begins a new calendar day.
    bool passDay = false;

    // Creates the player from the game root's save text.
    void InitNetLinging();
    // Parses (or replaces a broken) record, migrates it and builds the companion.
    void loadRecord(const std::string& userDataText, const ConfigTables* tables);
};
