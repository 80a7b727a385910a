#pragma once
// One launcher skin of skin.xml.
#include <string>

#include <pugixml.hpp>

class skinXML {
public:
    int id = 0;
    std::string name;
    std::string desc;
    std::string voxname;
    int lucktype = 0;  // 1 bought, 2 mission passed, 3 level-end video, 4 login days, 5 chest
    int lucknum = 0;
    float fscale = 0.0f;

    bool Init(pugi::xml_node e, std::string& error);
};
