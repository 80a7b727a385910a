#pragma once
// One row of enemy.xml: the enemy groups of both rings and their motion lists.
#include <array>
#include <string>
#include <vector>

#include <pugixml.hpp>

class enemyXML {
public:
    // first wall slot, end slot (exclusive), bomb tag, spare
    using Group = std::array<int, 4>;

    int id = 0;
    std::string name;
    std::vector<Group> n1List;
    std::vector<float> speed1List;
    std::vector<float> dis1List;
    std::vector<Group> n2List;
    std::vector<float> speed2List;
    std::vector<float> dis2List;

    bool Init(pugi::xml_node e, std::string& error);
};
