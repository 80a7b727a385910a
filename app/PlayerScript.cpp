#include "app/PlayerScript.h"

#include <cstdlib>

#include "app/ScriptRunner.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace vp {
namespace {

NetLiving* player() { return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr; }

bool needPlayer(std::string& err) {
    if (player()) return true;
    err = "no player yet (wait-loaded first)";
    return false;
}

}  // namespace

void registerPlayerScriptCommands() {
    // skill ID: the skill button of skill ID (1 bomb, 2 rapid shoot, 3 freeze, 4 add time).
    // A refused use (no enemy left) is not a script error: the dump and the log show it.
    ScriptRunner::registerCommand("skill", [](const std::vector<std::string>& a, std::string& err) {
        if (!needPlayer(err)) return false;
        int id = 0;
        if (a.size() != 1 || !ScriptRunner::parseInt(a[0], id) || id < 1 || id > 4) {
            err = "expects SKILL_ID 1..4";
            return false;
        }
        player()->OnUseSkill(id);
        return true;
    });
    // revive: the failure screen's revive after its video.
    ScriptRunner::registerCommand("revive", [](const std::vector<std::string>&, std::string& err) {
        if (!needPlayer(err)) return false;
        if (player()->reliveNum < 1) {
            err = "no revive left";
            return false;
        }
        player()->MissionContinue();
        return true;
    });
    // player-set FIELD VALUE: set-up of the record (nowLv, diamond, keynum, keyscore).
    ScriptRunner::registerCommand("player-set", [](const std::vector<std::string>& a, std::string& err) {
        if (!needPlayer(err)) return false;
        int v = 0;
        if (a.size() != 2 || !ScriptRunner::parseInt(a[1], v)) {
            err = "expects FIELD VALUE";
            return false;
        }
        UserData& ud = player()->userData;
        if (a[0] == "nowLv")
            ud.nowLv = v;
        else if (a[0] == "diamond")
            ud.diamond = v;
        else if (a[0] == "keynum")
            ud.keynum = v;
        else if (a[0] == "keyscore")
            ud.keyscore = v;
        else {
            err = "unknown field " + a[0] + " (nowLv, diamond, keynum, keyscore)";
            return false;
        }
        return true;
    });
    // unlock ID: unlocks a single level as passing its mission would.
    ScriptRunner::registerCommand("unlock", [](const std::vector<std::string>& a, std::string& err) {
        if (!needPlayer(err)) return false;
        int id = 0;
        if (a.size() != 1 || !ScriptRunner::parseInt(a[0], id)) {
            err = "expects LEVEL_ID";
            return false;
        }
        player()->checkLock(id);
        return true;
    });

    // wait-player FIELD VALUE [TIMEOUT]: runs until nLv, nowLv, InGameing or passed (0/1) has
    // that value.
    ScriptRunner::registerCommand("wait-player", [](const std::vector<std::string>& a, std::string& err) {
        int v = 0;
        if (a.size() < 2 || !ScriptRunner::parseInt(a[1], v) ||
            (a[0] != "nLv" && a[0] != "nowLv" && a[0] != "InGameing" && a[0] != "passed")) {
            err = "expects nLv|nowLv|InGameing|passed VALUE [TIMEOUT]";
            return false;
        }
        const std::string field = a[0];
        double timeout = 0;
        if (!ScriptRunner::parseTimeout(a, 2, 30.0, timeout)) {
            err = "expects nLv|nowLv|InGameing|passed VALUE [TIMEOUT]";
            return false;
        }
        ScriptRunner::waitForValue(
            [field](int& now) {
                const NetLiving* p = player();
                if (!p) return false;
                now = field == "nLv"         ? p->nLv
                      : field == "nowLv"     ? p->userData.nowLv
                      : field == "InGameing" ? static_cast<int>(p->InGameing)
                                             : static_cast<int>(p->passed);
                return true;
            },
            v, timeout, "player " + field + " " + a[1]);
        return true;
    });

    ScriptRunner::registerDumpSection("player", [] {
        nlohmann::ordered_json j;
        const NetLiving* p = player();
        if (!p) return j;
        j["nLv"] = p->nLv;
        j["mLv"] = p->mLv;
        j["reliveNum"] = p->reliveNum;
        j["boomed"] = p->boomed;
        j["InGameing"] = p->InGameing;
        j["isAR"] = p->isAR;
        j["inGameingRealy"] = p->inGameingRealy;
        j["beginType"] = p->beginType;
        j["passed"] = p->passed;
        j["islandPassShowIdx"] = p->islandPassShowIdx;
        j["bulletCountAppend"] = p->bulletCountAppend;
        j["m_nNowGameTimeLong"] = p->m_nNowGameTimeLong;
        j["mouseShootNo"] = p->mouseShootNo;
        j["mouseShootAdd"] = p->mouseShootAdd;
        j["skillShooted"] = p->skillShooted;
        j["skillShootBeginTime"] = p->skillShootBeginTime;
        j["skillShootEndTime"] = p->skillShootEndTime;
        j["keyscore"] = p->keyscore();
        j["nowkeynum"] = p->userCom.nowkeynum;
        j["nowkeyscore"] = p->userCom.nowkeyscore;
        nlohmann::ordered_json times = nlohmann::ordered_json::object();
        for (const auto& [lv, t] : p->userCom.dictTimeNow) times[std::to_string(lv)] = t;
        j["dictTimeNow"] = times;
        nlohmann::ordered_json scores = nlohmann::ordered_json::object();
        for (const auto& [lv, s] : p->userCom.dictScoreNow) scores[std::to_string(lv)] = s;
        j["dictScoreNow"] = scores;
        nlohmann::ordered_json plats = nlohmann::ordered_json::array();
        for (const auto& ref : p->taiziList)
            if (const eng::GameObject* go = ref.get()) {
                const glm::vec3 v = go->transform.localPosition;
                plats.push_back({v.x, v.y, v.z});
            }
        j["taiziList"] = plats;
        return j;
    });
}

}  // namespace vp
