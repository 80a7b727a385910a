/*
 * Turns one enemy row's attributes into the group, speed and position lists of its two rings. Init
 * clears the lists and reads the rings one after the other through the same helper; the row reader
 * they share carries the first error, which stops further reading. ringFault is a separate check
 * on filled lists and does not make Init fail.
 */
#include "game/data/enemyXML.h"

#include <string_view>

#include "game/data/NumText.h"
#include "game/data/XmlRow.h"

namespace {
// Empty pieces are kept: "1,,2" gives three, and an empty text gives one empty piece. The views
// point into the caller's text, which must outlive them.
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
    // A lone "0" means the ring has no groups; its speeds and positions are then not looked at,
    // and its lists stay empty.
    if (n == "0") return true;
    auto bad = [&](const char* attr, const std::string& why) {
        r.fail(std::string("attribute \"") + attr + "\" " + why);
        return false;
    };
    for (std::string_view part : split(n, '|')) {
        const auto nums = split(part, ',');
        // Numbers past the fourth are ignored: "0,18,1,0,7" reads as 0, 18, 1, 0. An absent
        // attribute reads as one empty piece and fails here.
        if (nums.size() < 4) return bad(nAttr, "has a group without four numbers: \"" + n + "\"");
        enemyXML::Group g{};
        for (size_t i = 0; i < 4; ++i)
            if (!NumText::toInt(nums[i], g[i])) return bad(nAttr, "is not a list of integer groups: \"" + n + "\"");
        groups.push_back(g);
    }
    // Bounded so the ring's motion stays finite: its acceleration squares the speeds.
    auto floats = [&](const char* attr, std::vector<float>& out, float limit) {
        const std::string t = r.Text(attr);
        for (std::string_view part : split(t, ',')) {
            float v = 0;
            if (!NumText::toFloat(part, v)) return bad(attr, "is not a list of numbers: \"" + t + "\"");
            if (v < -limit || v > limit)
                return bad(attr, "has " + std::string(part) + ", outside -" + NumText::floatText(limit) + " to " +
                                     NumText::floatText(limit));
            out.push_back(v);
        }
        return true;
    };
    // Lists of different lengths are the data's to keep in step; the ring runs on the shorter.
    return floats(speedAttr, speeds, enemyXML::kMaxSpeed) && floats(disAttr, dis, enemyXML::kMaxPosition);
}
}  // namespace

bool enemyXML::Init(pugi::xml_node e, std::string& error) {
    XmlRow r(e);
    r.Int("id", id);
    name = r.Text("name");
    // readRing only appends, so without this a second Init on the same object would keep the old
    // row's entries.
    n1List.clear(), speed1List.clear(), dis1List.clear();
    n2List.clear(), speed2List.clear(), dis2List.clear();
    if (r.ok()) readRing(r, "n1", "speed1", "dis1", n1List, speed1List, dis1List);
    if (r.ok()) readRing(r, "n2", "speed2", "dis2", n2List, speed2List, dis2List);
    error = r.error();
    return r.ok();
}

std::string enemyXML::ringFault(const std::vector<Group>& groups, const std::vector<float>& speeds,
                                const std::vector<float>& dis) {
    if (groups.empty()) return "";
    if (speeds.size() != dis.size())
        return std::to_string(speeds.size()) + " speeds but " + std::to_string(dis.size()) + " positions";
    // Reached only with equal lengths, so one speed with one position, or none of either, ends
    // here.
    if (speeds.size() < 2) return "fewer than two speeds and positions";
    return "";
}
