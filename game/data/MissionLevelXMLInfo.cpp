/*
 * Fills one mission level from its XML row, handing the row reader's verdict and error text back.
 */
#include "game/data/MissionLevelXMLInfo.h"

#include "game/data/XmlRow.h"

bool MissionLevelXMLInfo::Init(pugi::xml_node e, std::string& error) {
    XmlRow r(e);
    r.Int("levelid", idx);
    r.Float("forward", fwd);
    error = r.error();
    return r.ok();
}
