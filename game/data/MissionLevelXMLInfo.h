#pragma once
// One level of a mission: the level id and the heading of its platform.
#include <string>

#include <pugixml.hpp>

class MissionLevelXMLInfo {
public:
    int idx = 0;
    float fwd = 0.0f;

    bool Init(pugi::xml_node e, std::string& error);
};
