#pragma once
// One level of level.xml.
#include <string>

#include <pugixml.hpp>

class levelXML {
public:
    // Bounds the game relies on: the voxel size builds the model, the time limit runs the clock.
    static constexpr float kMinScale = 0.001f, kMaxScale = 10.0f;
    static constexpr int kMaxLongtime = 3600;

    int id = 0;
    std::string name;
    int type = 0;
    std::string desc;
    std::string scene;
    float scale = 0.0f;
    int npc = 0;
    int longtime = 0;
    std::string modelname;
    int cubesum = 0;
    int nMaxSorce = 0;
    int nItemlock = 0;
    int locklevel = 0;
    int showlevel = 0;  // set by the mission step
    int showid = 0;     // display order, stored x 10000

    // False with `error` naming the attribute.
    bool Init(pugi::xml_node e, std::string& error);
};
