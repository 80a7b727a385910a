#pragma once
// The configuration tables the game root owns, filled once at start-up by the readers below,
// each from the whole text of its file. A reader that fails logs one line naming the file, the
// record and the attribute, keeps it in `tableError`, and returns false.
#include <string>
#include <vector>

#include "game/data/CLevelDataSort.h"
#include "game/data/Dict.h"
#include "game/data/MissionlXML.h"
#include "game/data/boxXML.h"
#include "game/data/islandXML.h"
#include "game/data/levelXML.h"
#include "game/data/skinXML.h"
#include "game/data/storeXML.h"
#include "game/data/enemyXML.h"

struct ConfigTables {
    using CLevelDataSort = ::CLevelDataSort;

    Dict<int, enemyXML> enemyXMLDict;
    Dict<int, MissionlXML> missionXMLDict;
    Dict<int, levelXML> levelXMLDict;
    std::vector<int> levelLockList;
    Dict<int, std::vector<int>> levelTypeDict;
    Dict<int, std::vector<int>> levelPassTrigger;
    Dict<int, islandXML> islandXMLDict;
    std::vector<int> islandKeys;
    Dict<int, boxXML> boxXMLDict;
    std::vector<int> box1List, box2List;
    Dict<int, storeXML> stroeXMLDict;
    Dict<int, skinXML> skinXMLDict;
    Dict<int, int> szLevelSkinLuckDict, szDaySkinLuckDict, szBoxSkinLuckDict;

    std::string tableError;

    bool readEnemyXMLDict(const std::string& text);
    bool readLevelXMLDict(const std::string& text);
    bool readislandXMLDict(const std::string& text);
    bool readboxXMLDict(const std::string& text);
    bool readmissionXMLDict(const std::string& text);
    bool readStoreXMLDict(const std::string& text);
    bool readSkinXMLDict(const std::string& text);

    // "xml/<lang>/<file>", as error lines name it.
    static std::string tablePath(const std::string& file);

private:
    bool tableFail(const std::string& line);
};
