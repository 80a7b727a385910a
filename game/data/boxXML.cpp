/*
 * Fills one prize from its element; the reads go on after a failure, and error gets the first one.
 */
#include "game/data/boxXML.h"

#include "game/data/XmlRow.h"

bool boxXML::Init(pugi::xml_node e, std::string& error) {
    XmlRow r(e);
    r.Int("id", id);
    name = r.Text("name");
    r.Int("type", type);
    r.Int("rewardtype", rewardtype);
    r.Int("rewardid", rewardid);
    r.Int("data", data);
    r.Int("rand", rand);
    pic = r.Text("pic");
    error = r.error();
    return r.ok();
}
