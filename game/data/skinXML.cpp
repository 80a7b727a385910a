/*
 * Fills one skin from its element, holding its scale to the same bounds as a level's; one bad
 * number fails the row.
 */
#include "game/data/skinXML.h"

#include "game/data/XmlRow.h"
#include "game/data/levelXML.h"

bool skinXML::Init(pugi::xml_node e, std::string& error) {
    XmlRow r(e);
    r.Int("id", id);
    name = r.Text("name");
    desc = r.Text("desc");
    voxname = r.Text("voxname");
    r.Int("lucktype", lucktype);
    r.Int("lucknum", lucknum);
    r.FloatIn("scale", fscale, levelXML::kMinScale, levelXML::kMaxScale);
    error = r.error();
    return r.ok();
}
