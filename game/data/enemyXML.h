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
    // Largest speed (degrees per second) and position (degrees) a row may hold.
    static constexpr float kMaxSpeed = 3600.0f;
    static constexpr float kMaxPosition = 36000.0f;

    int id = 0;
    std::string name;
    std::vector<Group> n1List;
    std::vector<float> speed1List;
    std::vector<float> dis1List;
    std::vector<Group> n2List;
    std::vector<float> speed2List;
    std::vector<float> dis2List;

    bool Init(pugi::xml_node e, std::string& error);
    // What is wrong with a ring's lists that the controller mends at run time ("" when nothing):
    // different lengths, or fewer than two entries.
    static std::string ringFault(const std::vector<Group>& groups, const std::vector<float>& speeds,
                                 const std::vector<float>& dis);
};
