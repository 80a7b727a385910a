/*
 * Turns one XML row into two sets of lists, one per ring: groups of four integers, and speed and
 * dis numbers used in pairs. Init empties the old lists, then reads both rings through one XmlRow,
 * which carries a failure from the readers back to the caller's error text. A failed read can
 * leave lists partly filled, so they count only when Init returns true.
 */
#include "game/level/enemyXML.h"

#include <string_view>

#include "game/data/NumText.h"
#include "game/data/XmlRow.h"

namespace {
// Empty pieces are kept: "1,,2" gives three pieces and an empty text gives one. The pieces are
// views into s, which must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

bool readRing(XmlRow& r, const char* nAttr, const char* speedAttr, const char* disAttr,
              std::vector<enemyXML::Group>& groups, std::vector<float>& speeds, std::vector<float>& dis) {
    const std::string n = r.Text(nAttr);
    // A lone "0" means a ring without groups: its motion attributes are not read and its lists
    // stay empty.
    if (n == "0") return true;
    auto bad = [&](const char* attr, const std::string& why) {
        r.fail(std::string("attribute \"") + attr + "\" " + why);
        return false;
    };
    for (std::string_view part : split(n, '|')) {
        const auto nums = split(part, ',');
        // Numbers past the fourth are ignored.
        if (nums.size() < 4) return bad(nAttr, "has a group without four numbers: \"" + n + "\"");
        enemyXML::Group g{};
        for (size_t i = 0; i < 4; ++i)
            if (!NumText::toInt(nums[i], g[i])) return bad(nAttr, "is not a list of integer groups: \"" + n + "\"");
        groups.push_back(g);
    }
    auto floats = [&](const char* attr, std::vector<float>& out) {
        const std::string t = r.Text(attr);
        for (std::string_view part : split(t, ',')) {
            float v = 0;
            if (!NumText::toFloat(part, v)) return bad(attr, "is not a list of numbers: \"" + t + "\"");
            out.push_back(v);
        }
        return true;
    };
    if (!floats(speedAttr, speeds) || !floats(disAttr, dis)) return false;
    // The ring's motion indexes both lists together and wraps at their end.
    if (speeds.size() != dis.size() || speeds.size() < 2)
        return bad(disAttr, std::string("must have as many entries as \"") + speedAttr + "\", at least two");
    return true;
}
}  // namespace

bool enemyXML::Init(pugi::xml_node e, std::string& error) {
    XmlRow r(e);
    r.Int("id", id);
    name = r.Text("name");
    n1List.clear(), speed1List.clear(), dis1List.clear();
    n2List.clear(), speed2List.clear(), dis2List.clear();
    // The result can be dropped because readRing records its failure in r, which also skips the
    // second ring.
    if (r.ok()) readRing(r, "n1", "speed1", "dis1", n1List, speed1List, dis1List);
    if (r.ok()) readRing(r, "n2", "speed2", "dis2", n2List, speed2List, dis2List);
    error = r.error();
    return r.ok();
}
