/*
 * Fills one level from its element, refusing a scale or time limit outside the class bounds.
 */
#include "game/data/levelXML.h"

#include "game/data/XmlRow.h"

bool levelXML::Init(pugi::xml_node e, std::string& error) {
    XmlRow r(e);
    r.Int("id", id);
    name = r.Text("name");
    r.Int("type", type);
    desc = r.Text("desc");
    scene = r.Text("scene");
    // Only scale and longtime are range-checked; the other numbers take whatever integer parses.
    r.FloatIn("scale", scale, kMinScale, kMaxScale);
    r.Int("npc", npc);
    r.IntIn("longtime", longtime, 1, kMaxLongtime);
    modelname = r.Text("modelname");
    r.Int("cubesum", cubesum);
    r.Int("maxscore", nMaxSorce);
    r.Int("itemunlock", nItemlock);
    r.Int("locklevel", locklevel);
    r.Int("showid", showid);
    error = r.error();
    return r.ok();
}
