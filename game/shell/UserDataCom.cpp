/*
 * Derives the player's working state from the saved record and the config tables, and keeps it
 * current during play. initUserCom must run first, because the other methods reach the record
 * through the hero it stores. It settles the day, then fills the lists of new levels and waiting
 * islands. Later a passed mission can add an island, and frame-rate samples can switch the quality
 * setting once.
 */
#include "game/shell/UserDataCom.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/data/Calendar.h"
#include "game/data/ConfigTables.h"
#include "game/data/Counter.h"
#include "game/data/Fun.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/GameEvents.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

// The root is read afresh on each call instead of being stored, so no stale pointer is kept if the
// root is replaced or goes away.
const ConfigTables* UserDataCom::tbl() const { return rootTables_ ? gameRoot::inst : givenTables_; }

void UserDataCom::initUserCom(NetLiving* player) { initUserCom(player, gameRoot::inst); }

void UserDataCom::initUserCom(NetLiving* player, const ConfigTables* t) {
    hero = player;
    rootTables_ = t && t == gameRoot::inst;
    givenTables_ = rootTables_ ? nullptr : t;
    const ConfigTables* tables = tbl();
    power = 0.0f;
    // Set ten seconds ahead, and WriteFps waits ten more, so quality is not judged in the first
    // twenty seconds.
    initTime = static_cast<float>(eng::Time::now) + 10.0f;
    nowkeynum = 0;
    nowkeyscore = 0;

    checkPassDay();

    UserData& ud = hero->userData;
    // Locked levels of missions already passed are offered again.
    if (tables) {
        for (int id : tables->levelLockList) {
            const levelXML* row = tables->levelXMLDict.tryGet(id);
            if (row && row->showlevel < ud.nowLv) hero->checkLock(id);
        }
    }

    dictNew = {};
    if (tables) {
        for (auto& [id, d] : ud.scoreDicts) {
            if (d.isnew != 1) continue;
            const levelXML* row = tables->levelXMLDict.tryGet(id);
            if (!row) continue;  // a level the table no longer has cannot be shown
            std::vector<int>& list = dictNew[row->type];
            if (!has(list, id)) list.push_back(id);
        }
    }

    islandList.clear();
    if (!tables) return;
    // One island for every three missions passed: nowLv 10 gives 9 / 3 = 3, the first three keys.
    const int byProgress = (ud.nowLv - 1) / 3;
    for (int i = 0; i < byProgress && i < static_cast<int>(tables->islandKeys.size()); ++i) {
        const int id = tables->islandKeys[static_cast<size_t>(i)];
        if (islandPlaceable(id)) islandList.push_back(id);
    }
    for (int id : ud.islandGetModel)
        if (islandPlaceable(id)) islandList.push_back(id);
}

// An island can wait for placing if it is of type 0 or its model was gained, and it is not in
// islandDict yet. Needs tables to be present, which initUserCom checks first.
bool UserDataCom::islandPlaceable(int id) const {
    const UserData& ud = hero->userData;
    const islandXML* row = tbl()->islandXMLDict.tryGet(id);
    if (!row) return false;
    return (row->type == 0 || has(ud.islandGetModel, id)) && !ud.islandDict.contains(id);
}

bool UserDataCom::checkPassDay() {
    UserData& ud = hero->userData;
    const DateTime now = Fun::Now();
    const int today = Calendar::DayOf(now);
    Calendar::SettleRecord(ud, now);
    if (!Calendar::Opens(ud.lastDay, today)) return false;
    // Must be worked out before lastDay is overwritten. From day 100, a login on day 101 adds one
    // to the streak, while one on day 103 sets it to 0.
    ud.logindaylink = static_cast<long long>(today) - ud.lastDay == 1 ? Counter::add(ud.logindaylink, 1) : 0;
    ud.lastDay = today;
    hero->passDay = true;
    Counter::addTo(ud.logindaycount, 1);
    hero->CheckLuckSkin(LuckSkinKind::Logon, ud.logindaycount);
    return true;
}

// Returns the id of a newly gained island, or 0 for none. nowLv 7 gives id 2; nowLv 8 gives 2
// again, which is refused while it is still waiting or already placed.
int UserDataCom::LvUpcheckIsland() {
    const ConfigTables* tables = tbl();
    if (!tables) return 0;
    UserData& ud = hero->userData;
    const int id = (ud.nowLv - 1) / 3;
    if (!has(tables->islandKeys, id) || ud.islandDict.contains(id) || has(islandList, id)) return 0;
    const islandXML* row = tables->islandXMLDict.tryGet(id);
    if (!row || row->type != 0) return 0;
    islandList.push_back(id);
    GameEvents::islandModelGained.emit(IslandModelGained{id, false});
    CAnalytics::analyticIslandModelGet(id, "lvupdate");
    // With a chest due the chest screen shows it once the set is over.
    return id;
}

void UserDataCom::WriteFps(int fps) {
    UserData& ud = hero->userData;
    if (ud.autoQualityed == 0 && eng::Time::now - initTime > 10.0) {
        auto average = [](int sum, int count) { return count > 0 ? std::max(0, sum / count) : 0; };
        const int game = average(fpsgame, fpsgameCount);
        const int lobby = average(fpslobby, fpslobbyCount);
        // Both averages must reach 58. Without samples an average is 0, so a player who has not
        // yet played a level is not judged.
        if (fpslobbyCount > 0 && game >= 58 && lobby >= 58) {
            ud.autoQualityed = 1;
            ud.setQuality(1);
        }
    }
    // The new sample is added after the check, so it counts from the next call on.
    if (hero->InGameing) {
        fpsgame += fps;
        ++fpsgameCount;
    } else {
        fpslobby += fps;
        ++fpslobbyCount;
    }
}
