#pragma once
// One mission of mission.xml: its levels in play order.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/data/MissionLevelXMLInfo.h"

class MissionlXML {
public:
    // Every level of a mission stands on its own platform at once, so their number is bounded.
    static constexpr int kMaxLevels = 10;

    int id = 0;
    std::string name;
    int type = 0;  // not in the file
    std::string desc;
    int nItemlock = 0;
    std::vector<MissionLevelXMLInfo> levelinfo;

    // Reads the mission and every <lv> below it, in document order.
    bool Init(pugi::xml_node e, std::string& error);
};
