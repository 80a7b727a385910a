// Damaged saves and tables never crash: random edits of good texts either load or are refused.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Log.h"
#include "game/data/CChangeStr.h"
#include "game/data/ConfigTables.h"
#include "game/data/UserDataJson.h"
#include "game/shell/NetLiving.h"

namespace {

// Random edits of good texts go through the game's own loaders, so a crash or a broken rule shows
// up here. mutate makes one to four edits, and each test feeds it from a generator with a fixed
// seed, so a failing text comes up again on the next run. The save test sends the text through the
// scramble and NetLiving::loadRecord and checks the repaired record; the table test asks
// ConfigTables for an error text with each refused enemy table.
std::string mutate(std::string s, std::mt19937& rng) {
    const char alphabet[] = "{}[]\",:0123456789-.eE nulltruefalse\\u";
    std::uniform_int_distribution<int> op(0, 3);
    const int edits = 1 + static_cast<int>(rng() % 4);
    // An erase or a cut at position 0 can empty the text; the loop then ends, as rng() % s.size()
    // would divide by zero.
    for (int e = 0; e < edits && !s.empty(); ++e) {
        const size_t at = rng() % s.size();
        switch (op(rng)) {
        case 0: s.erase(at, 1 + rng() % 8); break;
        // sizeof counts the closing zero of the array, and the - 1 keeps it out of the inserts.
        case 1: s.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
        case 2: s[at] = static_cast<char>(rng() % 256); break;
        default: s.resize(at); break;  // truncated
        }
    }
    return s;
}

TEST(BadInput, DamagedSaveTextsLoadOrAreRepaired) {
    UserData u;
    u.initData();
    u.scoreDicts = Dict<int, LevelData>{{1, {5, 6, 1, 0}}, {2, {7, 8, 0, 1}}};
    u.islandDict = Dict<int, IslandData>{{3, {3, 0, 1, 2, 3}}};
    const std::string good = UserDataJson::toJson(u);
    std::mt19937 rng(1234);
    eng::Log::setEcho(false);
    for (int i = 0; i < 1500; ++i) {
        const std::string text = mutate(good, rng);
        NetLiving p;
        p.loadRecord(CChangeStr::jje(CChangeStr::jja(text)), nullptr);
        // Whatever came in, the player starts with a migrated record.
        ASSERT_GE(p.userData.releaseno, 6) << text;
        ASSERT_EQ(p.userData.guide, -1);
        ASSERT_GE(p.userData.keynum, 0);
        ASSERT_FALSE(p.userData.scoreDicts.isNull());
    }
    eng::Log::setEcho(true);
}

TEST(BadInput, DamagedTablesFailCleanly) {
    const std::string level =
        R"(<root><level id="1" type="1" scale="0.3" npc="1" longtime="60" cubesum="9" maxscore="100" itemunlock="0" locklevel="0" showid="1"/>)"
        R"(<level id="2" type="1" scale="0.3" npc="1" longtime="60" cubesum="9" maxscore="100" itemunlock="0" locklevel="1" showid="2"/></root>)";
    const std::string mission = R"(<root><mission id="1" itemunlock="0"><lv levelid="1" forward="0"/></mission></root>)";
    const std::string enemy = R"(<root><e id="1" n1="16,20,1,0|52,56,2,0" speed1="20,20" dis1="180,360" n2="0"/></root>)";
    std::mt19937 rng(99);
    eng::Log::setEcho(false);
    for (int i = 0; i < 2000; ++i) {
        ConfigTables t;
        const bool levels = t.readLevelXMLDict(mutate(level, rng));
        if (levels) t.readmissionXMLDict(mutate(mission, rng));
        // An edit can leave a table well formed, so loading is accepted too; only a refusal must
        // come with a reason.
        if (!t.readEnemyXMLDict(mutate(enemy, rng))) { ASSERT_FALSE(t.tableError.empty()); }
    }
    eng::Log::setEcho(true);
}

}  // namespace
