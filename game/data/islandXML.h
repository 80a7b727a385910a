#pragma once
// One island model of island.xml.
#include <string>

#include <glm/glm.hpp>
#include <pugixml.hpp>

class islandXML {
public:
    int id = 0;
    int type = 0;  // 0 handed out by progress, else only once obtained otherwise
    std::string name;
    std::string desc;
    std::string model;
    glm::ivec2 sizeXZ{0};  // footprint in tiles: x = size_x, y = size_z
    int diamond = 0;       // daily yield once placed

    bool Init(pugi::xml_node e, std::string& error);
};
