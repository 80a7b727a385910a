#pragma once
// One chest prize of box.xml.
#include <string>

#include <pugixml.hpp>

class boxXML {
public:
    int id = 0;
    std::string name;
    int type = 0;        // 1 ordinary prize, else grand prize
    int rewardtype = 0;  // 0 diamonds, 1 item, 2 skin, 3 island model
    int rewardid = 0;
    int data = 0;
    int rand = 0;  // draw weight
    std::string pic;

    bool Init(pugi::xml_node e, std::string& error);
};
