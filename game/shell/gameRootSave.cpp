/*
 * Turns the player's record into the save file and, for a new or given save, into the text kept in
 * userDataText.
 */
#include "game/shell/CAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/Fun.h"
#include "game/data/SaveFile.h"
#include "game/data/UserDataJson.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

void gameRoot::saveData() {
    if (!HeroPlayer) return;
    // Stamped even if the write then fails, so update tries again after a full interval and not on
    // each frame.
    saveTimeout = static_cast<float>(eng::Time::now);
    UserData& ud = HeroPlayer->userData;
    const DateTime before = ud.logoutTime;
    ud.logoutTime = Fun::Now();
    std::string err;
    const std::string p = SaveFile::path();
    if (!SaveFile::write(p, ud, &err)) {
        // Nothing changes in memory; the next save writes the record again.
        ud.logoutTime = before;
        eng::Log::error("save failed: " + p + ": " + err);
    }
    CAnalytics::SendUserAtSave(HeroPlayer.get());
}

void gameRoot::newUserData() {
    UserData u;
    u.initData();
    userDataText = UserDataJson::toJson(u);
}

void gameRoot::readuserdata(const std::string& txt) { userDataText = SaveFile::decode(txt); }
