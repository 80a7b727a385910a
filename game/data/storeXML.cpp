/*
 * Reads one store row into the item's fields through a single XmlRow, taking the error text and
 * verdict from it only after the last field.
 */
#include "game/data/storeXML.h"

#include "game/data/XmlRow.h"

bool storeXML::Init(pugi::xml_node e, std::string& error) {
    XmlRow r(e);
    r.Int("id", id);
    name = r.Text("name");
    desc = r.Text("desc");
    desc1 = r.Text("desc1");
    sIcon = r.Text("icon");
    sIconColor = r.Text("iconcolor");
    r.Int("price", nPrice);
    r.Int("skillcd", nSkillCd);
    r.Int("unlocklv", nUnlocklv);
    error = r.error();
    return r.ok();
}
