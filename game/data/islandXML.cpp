/*
 * Fills one island model from its element; size_z lands in sizeXZ.y, and a missing text is no
 * error.
 */
#include "game/data/islandXML.h"

#include "game/data/XmlRow.h"

bool islandXML::Init(pugi::xml_node e, std::string& error) {
    XmlRow r(e);
    r.Int("id", id);
    r.Int("type", type);
    name = r.Text("name");
    desc = r.Text("desc");
    model = r.Text("model");
    r.Int("size_x", sizeXZ.x);
    r.Int("size_z", sizeXZ.y);
    r.Int("d", diamond);
    error = r.error();
    return r.ok();
}
