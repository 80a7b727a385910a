#pragma once
// A player over small hand-made tables: missions 1..99 of one level each (level id = mission,
// perfect score 10000), mission 7 of three levels (701, 702, 703), four store skills and a few
// lucky skins.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/ConfigTables.h"
#include "game/shell/NetLiving.h"

namespace playertest {

inline levelXML level(int id, int type = 1, int itemlock = 0) {
    levelXML l;
    l.id = id;
    l.type = type;
    l.name = "L" + std::to_string(id);
    l.scene = "m" + std::to_string(id);
    l.scale = 1.0f;
    l.longtime = 60;
    l.nMaxSorce = 10000;
    l.nItemlock = itemlock;
    return l;
}

inline MissionlXML mission(int id, std::vector<std::pair<int, float>> levels) {
    MissionlXML m;
    m.id = id;
    for (auto [idx, fwd] : levels) {
        MissionLevelXMLInfo info;
        info.idx = idx;
        info.fwd = fwd;
        m.levelinfo.push_back(info);
    }
    return m;
}

inline ConfigTables smallTables() {
    ConfigTables t;
    for (int m = 1; m <= 99; ++m) {
        if (m == 7) continue;
        // Level 3 unlocks the freeze skill, level 5 the bomb.
        t.levelXMLDict.add(m, level(m, 1 + m % 3, m == 3 ? 3 : m == 5 ? 1 : 0));
        t.missionXMLDict.add(m, mission(m, {{m, 0.0f}}));
    }
    for (int id : {701, 702, 703}) t.levelXMLDict.add(id, level(id, 2));
    t.missionXMLDict.add(7, mission(7, {{701, 0.0f}, {702, 90.0f}, {703, 90.0f}}));
    // A hidden level shown after mission 7.
    t.levelXMLDict.add(10001, level(10001, 2));
    t.levelPassTrigger[7].push_back(10001);
    for (int id = 1; id <= 4; ++id) {
        storeXML s;
        s.id = id;
        s.nSkillCd = 10;
        s.nUnlocklv = id * 2;  // skills 1..4 unlock after missions 2, 4, 6, 8
        t.stroeXMLDict.add(id, s);
    }
    auto skin = [&](int id, int kind, int num) {
        skinXML s;
        s.id = id;
        s.lucktype = kind;
        s.lucknum = num;
        t.skinXMLDict.add(id, s);
    };
    skin(11, 2, 3);  // passing mission 3
    skin(12, 4, 5);  // 5 login days
    skin(13, 5, 2);  // chest prize 2
    skin(14, 1, 0);  // bought
    t.szLevelSkinLuckDict.add(3, 11);
    t.szDaySkinLuckDict.add(5, 12);
    t.szBoxSkinLuckDict.add(2, 13);
    return t;
}

struct PlayerTest : ::testing::Test {
    ConfigTables tables = smallTables();
    NetLiving hero;

    void SetUp() override {
        eng::Time::reset();
        eng::Log::clear();
        hero.configTables = &tables;
        hero.userData.initData();
        hero.userCom.initUserCom(&hero, &tables);
    }
    // Builds `cubes` cubes of the running level with one press each three hits apart.
    void build(int cubes) {
        for (int i = 0; i < cubes; ++i) {
            hero.addScoreHit(false, 1);
            hero.AddNowScore(1);
        }
    }
};

}  // namespace playertest
