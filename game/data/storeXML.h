#pragma once
// One store item (a skill) of store.xml.
#include <string>

#include <pugixml.hpp>

class storeXML {
public:
    int id = 0;
    std::string name;
    std::string desc;
    std::string desc1;
    std::string sIcon;
    std::string sIconColor;  // RRGGBB
    int nPrice = 0;
    int nSkillCd = 0;
    int nUnlocklv = 0;

    bool Init(pugi::xml_node e, std::string& error);
};
