/*
 * Turns the text of each XML table into typed records held in insertion-ordered dictionaries. A
 * reader hands its text to eachRecord, which parses it and calls the reader's lambda for the
 * children of the root; the lambda has initInto let the record read itself and join its
 * dictionary, then fills whatever side lists depend on it. The first bad record stops a reader
 * through tableFail, and the records added before it stay in place. The mission reader must run
 * after the level reader, because it looks levels up in levelXMLDict and rewrites their showlevel
 * and showid.
 */
#include "game/data/ConfigTables.h"

#include <algorithm>
#include <deque>
#include <functional>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/data/globalData.h"

namespace {

// The position counts from 1. The id part is left out when the attribute is missing, so the
// position alone still finds the record.
std::string describe(pugi::xml_node e, int index) {
    std::string s = "record " + std::to_string(index) + " <" + e.name();
    if (pugi::xml_attribute id = e.attribute("id")) s += " id=\"" + std::string(id.value()) + "\"";
    return s + ">";
}

// The common steps: parse, take <root>, and hand every child element to `each` in document
// order. `each` returns an error text, empty when the record was taken.
bool eachRecord(const std::string& text, const std::string& file, std::string& error,
                const std::function<std::string(pugi::xml_node, int)>& each) {
    pugi::xml_document doc;
    // pugixml drops comments and processing instructions by default. These flags keep them as
    // nodes, so the type check below sees them and a comment directly under the root fails the
    // table.
    const pugi::xml_parse_result res =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi);
    if (!res) {
        error = file + ": not well-formed XML at offset " + std::to_string(res.offset) + ": " + res.description();
        return false;
    }
    pugi::xml_node root = doc.child("root");
    if (!root) {
        error = file + ": no <root> element";
        return false;
    }
    int index = 0;
    for (pugi::xml_node n : root.children()) {
        ++index;
        if (n.type() != pugi::node_element) {
            error = file + ": record " + std::to_string(index) + " is not an element";
            return false;
        }
        // Table texts reach the screen and the dumps; a broken byte sequence is damage.
        for (pugi::xml_attribute a : n.attributes())
            if (!eng::Utf8::valid(a.value())) {
                error = file + ": " + describe(n, index) + ": attribute \"" + a.name() + "\" is not valid UTF-8";
                return false;
            }
        const std::string why = each(n, index);
        if (!why.empty()) {
            error = file + ": " + describe(n, index) + ": " + why;
            return false;
        }
    }
    return true;
}

// Sets `added` only on success, so callers start it at null and test it before touching the
// record. It points into the dictionary, whose deque keeps it valid while later records are
// appended.
template <class T>
std::string initInto(Dict<int, T>& dict, pugi::xml_node e, T*& added) {
    T rec;
    std::string why;
    if (!rec.Init(e, why)) return why;
    // The id is copied first because add takes the record by value: `rec` is moved from even when
    // the key turns out to be taken.
    const int id = rec.id;
    if (!dict.add(id, std::move(rec))) return "duplicate id " + std::to_string(id);
    added = dict.tryGet(id);
    return {};
}

}  // namespace

std::string ConfigTables::tablePath(const std::string& file) { return "xml/" + globalData::lang + "/" + file; }

// Returns false in every case, so a reader can end with `ok || tableFail(error)`. A later success
// does not clear tableError.
bool ConfigTables::tableFail(const std::string& line) {
    tableError = line;
    eng::Log::error(line);
    return false;
}

bool ConfigTables::readEnemyXMLDict(const std::string& text) {
    std::string error;
    const std::string file = tablePath("enemy.xml");
    const bool ok = eachRecord(text, file, error, [&](pugi::xml_node e, int index) {
        enemyXML* r = nullptr;
        std::string why = initInto(enemyXMLDict, e, r);
        // A row whose lists are out of step is the data's fault, not the table's: the ring
        // controller mends it when a level uses it, so the other rows still load.
        if (r)
            for (int way : {1, 2}) {
                // The row is in the dictionary by now, and a fault is only logged, so `why` stays
                // empty and reading goes on.
                const std::string fault = way == 1 ? enemyXML::ringFault(r->n1List, r->speed1List, r->dis1List)
                                                   : enemyXML::ringFault(r->n2List, r->speed2List, r->dis2List);
                if (!fault.empty())
                    eng::Log::warning(file + ": " + describe(e, index) + ": ring " + std::to_string(way) + ": " +
                                      fault + "; mended when a level uses it");
            }
        return why;
    });
    return ok || tableFail(error);
}

bool ConfigTables::readLevelXMLDict(const std::string& text) {
    std::string error;
    const bool ok = eachRecord(text, tablePath("level.xml"), error, [&](pugi::xml_node e, int) {
        levelXML* r = nullptr;
        std::string why = initInto(levelXMLDict, e, r);
        // Room for locked levels between two ordinary ones. Wraps like 32-bit arithmetic.
        if (r) r->showid = static_cast<int>(static_cast<uint32_t>(r->showid) * 10000u);
        return why;
    });
    return ok || tableFail(error);
}

bool ConfigTables::readislandXMLDict(const std::string& text) {
    std::string error;
    const bool ok = eachRecord(text, tablePath("island.xml"), error, [&](pugi::xml_node e, int) {
        islandXML* r = nullptr;
        return initInto(islandXMLDict, e, r);
    });
    if (!ok) return tableFail(error);
    // A snapshot in file order, taken only after the whole table was read.
    islandKeys = islandXMLDict.keys();
    return true;
}

bool ConfigTables::readboxXMLDict(const std::string& text) {
    std::string error;
    const bool ok = eachRecord(text, tablePath("box.xml"), error, [&](pugi::xml_node e, int) {
        boxXML* r = nullptr;
        std::string why = initInto(boxXMLDict, e, r);
        // Type 1 goes to the first list and every other value to the second, both in file order.
        if (r) (r->type == 1 ? box1List : box2List).push_back(r->id);
        return why;
    });
    return ok || tableFail(error);
}

bool ConfigTables::readStoreXMLDict(const std::string& text) {
    std::string error;
    const bool ok = eachRecord(text, tablePath("store.xml"), error, [&](pugi::xml_node e, int) {
        storeXML* r = nullptr;
        return initInto(stroeXMLDict, e, r);
    });
    return ok || tableFail(error);
}

bool ConfigTables::readSkinXMLDict(const std::string& text) {
    std::string error;
    const bool ok = eachRecord(text, tablePath("skin.xml"), error, [&](pugi::xml_node e, int) {
        skinXML* r = nullptr;
        std::string why = initInto(skinXMLDict, e, r);
        if (r) {
            // Maps lucknum to the skin id, with one dictionary for each of the lucktypes 2, 4 and
            // 5. Skins of other types are in none of them.
            Dict<int, int>* luck = r->lucktype == 2   ? &szLevelSkinLuckDict
                                   : r->lucktype == 4 ? &szDaySkinLuckDict
                                   : r->lucktype == 5 ? &szBoxSkinLuckDict
                                                      : nullptr;
            if (luck) luck->add(r->lucknum, r->id);  // the first skin in the file wins
        }
        return why;
    });
    return ok || tableFail(error);
}

bool ConfigTables::readmissionXMLDict(const std::string& text) {
    const std::string file = tablePath("mission.xml");
    std::string error;
    // 1. Missions, and the mission each level is shown in.
    const bool ok = eachRecord(text, file, error, [&](pugi::xml_node e, int) {
        // When two missions list the same level, the later one in the file sets its showlevel.
        MissionlXML* m = nullptr;
        std::string why = initInto(missionXMLDict, e, m);
        if (!m) return why;
        for (size_t i = 0; i < m->levelinfo.size(); ++i) {
            levelXML* lv = levelXMLDict.tryGet(m->levelinfo[i].idx);
            if (!lv)
                return "lv " + std::to_string(i + 1) + ": attribute \"levelid\" names no level: " +
                       std::to_string(m->levelinfo[i].idx);
            lv->showlevel = m->id;
        }
        return std::string();
    });
    if (!ok) return tableFail(error);

    // 2. Display order.
    std::vector<levelXML*> sorted;
    // Holds pointers into levelXMLDict, so the changes below land in the table itself. No level
    // may be added or erased while they are in use.
    sorted.reserve(levelXMLDict.size());
    for (auto& [id, lv] : levelXMLDict) sorted.push_back(&lv);
    // Levels that compare equal keep their file order. The order is fixed here: showid values
    // changed in the loop below do not move a level within this walk.
    std::stable_sort(sorted.begin(), sorted.end(), CLevelDataSort());

    // 3. Every third level of a type is an anchor; each locked level is shown right after the
    // oldest anchor of its type not yet taken, in that anchor's mission.
    Dict<int, std::deque<levelXML*>> anchors;
    for (levelXML* L : sorted) {
        // Locked levels count towards the three as well. If a type's sorted ids are 11, 12, 13 and
        // 14 with only 14 locked, 13 becomes an anchor and 14 takes its mission and the place
        // after it.
        std::vector<int>& ofType = levelTypeDict[L->type];
        ofType.push_back(L->id);
        if (ofType.size() % 3 == 0) anchors[L->type].push_back(L);
        if (L->locklevel < 1) continue;
        levelLockList.push_back(L->id);
        std::deque<levelXML*>* list = anchors.tryGet(L->type);
        if (!list)
            return tableFail(file + ": level " + std::to_string(L->id) + " of level.xml: attribute \"locklevel\" is set but type " +
                             std::to_string(L->type) + " has no third level before it");
        // An empty queue differs from a missing one: the type had anchors, but earlier locked
        // levels took them all. This level then keeps its own showlevel and showid, though it is
        // already in levelLockList.
        if (list->empty()) continue;
        const levelXML* A = list->front();
        // Taken off the queue so that no two locked levels share an anchor and end up with the
        // same showid.
        list->pop_front();
        L->showlevel = A->showlevel;
        // Works because the level reader multiplied showid by 10000: an anchor with 12 in the file
        // holds 120000, so the locked level gets 120001 and stays ahead of 130000.
        L->showid = static_cast<int>(static_cast<uint32_t>(A->showid) + 1u);
        levelPassTrigger[L->showlevel].push_back(L->id);
    }
    return true;
}
