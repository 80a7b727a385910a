/*
 * Loads a mission in two passes over its node: first its own attributes through XmlRow, then the
 * `lv` elements at any depth, each read by MissionLevelXMLInfo. Failure in either pass returns
 * false with `error` set, and levels read before a bad one stay in the list. A mission with no
 * levels still succeeds.
 */
#include "game/data/MissionlXML.h"

#include "game/data/XmlRow.h"

bool MissionlXML::Init(pugi::xml_node e, std::string& error) {
    XmlRow r(e);
    r.Int("id", id);
    name = r.Text("name");
    desc = r.Text("desc");
    r.Int("itemunlock", nItemlock);
    if (!r.ok()) {
        error = r.error();
        return false;
    }
    // Every <lv> anywhere below, walked without recursion.
    levelinfo.clear();
    int n = 0;
    for (pugi::xml_node cur = e.first_child(); cur;) {
        if (cur.type() == pugi::node_element && std::string(cur.name()) == "lv") {
            if (++n > kMaxLevels) {
                error = "more than " + std::to_string(kMaxLevels) + " <lv> entries";
                return false;
            }
            MissionLevelXMLInfo info;
            if (!info.Init(cur, error)) {
                error = "lv " + std::to_string(n) + ": " + error;
                return false;
            }
            levelinfo.push_back(info);
        }
        // Depth first: children come before siblings, which keeps document order.
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur && cur != e && !cur.next_sibling()) cur = cur.parent();
        // Reaching `e` again ends the walk; moving on from it would take in the next mission's
        // levels.
        if (!cur || cur == e) break;
        cur = cur.next_sibling();
    }
    return true;
}
