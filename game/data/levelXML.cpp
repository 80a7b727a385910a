#include "game/data/levelXML.h"

#include "game/data/XmlRow.h"

bool levelXML::Init(pugi::xml_node e, std::string& error) {
    XmlRow r(e);
    r.Int("id", id);
    name = r.Text("name");
    r.Int("type", type);
    desc = r.Text("desc");
    scene = r.Text("scene");
    r.Float("scale", scale);
    r.Int("npc", npc);
    r.Int("longtime", longtime);
    modelname = r.Text("modelname");
    r.Int("cubesum", cubesum);
    r.Int("maxscore", nMaxSorce);
    r.Int("itemunlock", nItemlock);
    r.Int("locklevel", locklevel);
    r.Int("showid", showid);
    error = r.error();
    return r.ok();
}
