/*
 * Gives scripts direct access to the player object: use a skill, revive, set record fields, unlock
 * a level, wait for a value and dump the run state. Commands that act check for the player first
 * and fail with a message, while wait-player keeps polling until one appears. Named fields are
 * resolved by position, so a command's word list and the array it indexes have to stay in the same
 * order.
 */
#include "app/PlayerScript.h"

#include "app/ScriptRunner.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace vp {
namespace {

NetLiving* player() { return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr; }

// Passing this check is what lets the commands dereference player() without testing it again.
bool needPlayer(std::string& err) {
    if (player()) return true;
    err = "no player yet (wait-loaded first)";
    return false;
}

}  // namespace

void registerPlayerScriptCommands() {
    using A = ScriptArg;
    // A refused use (no enemy left) is not a script error: the dump and the log show it.
    ScriptRunner::add({"skill", {A::integer("ID", 1, 4)}, "the skill button of skill ID (1 bomb, 2 rapid shoot, 3 freeze, 4 add time)",
                       [](ScriptArgs& a, std::string& err) {
                           if (!needPlayer(err)) return false;
                           player()->OnUseSkill(a.integer(0));
                           return true;
                       }});
    ScriptRunner::add({"revive", {}, "the failure screen's revive after its video", [](ScriptArgs&, std::string& err) {
                           if (!needPlayer(err)) return false;
                           // Tested before the call so that the script stops with a clear message
                           // when the revives are used up.
                           if (player()->reliveNum < 1) {
                               err = "no revive left";
                               return false;
                           }
                           player()->MissionContinue();
                           return true;
                       }});
    ScriptRunner::add({"player-set", {A::word({"nowLv", "diamond", "keynum", "keyscore"}), A::integer("VALUE")},
                       "test set-up: a field of the player's record", [](ScriptArgs& a, std::string& err) {
                           if (!needPlayer(err)) return false;
                           UserData& ud = player()->userData;
                           // word returns the index of the name, so this order must match the word
                           // list: "keynum" is word 2 and selects the third pointer. A new name
                           // needs its pointer at the same place, and the field must be an int.
                           int* fields[] = {&ud.nowLv, &ud.diamond, &ud.keynum, &ud.keyscore};
                           *fields[a.word(0)] = a.integer(1);
                           return true;
                       }});
    ScriptRunner::add({"unlock", {A::integer("ID")}, "test set-up: unlock level ID as passing its mission would",
                       [](ScriptArgs& a, std::string& err) {
                           if (!needPlayer(err)) return false;
                           player()->checkLock(a.integer(0));
                           return true;
                       }});
    ScriptRunner::add({"wait-player", {A::word({"nLv", "nowLv", "InGameing", "passed"}), A::integer("VALUE"), A::seconds("TIMEOUT").orElse(30.0)},
                       "run until the player field has that value (InGameing and passed: 0 or 1)",
                       [](ScriptArgs& a, std::string&) {
                           // Taken by value for the lambda, which is polled after this handler has
                           // returned its result.
                           const int field = a.word(0);
                           ScriptRunner::waitForValue(
                               [field](int& now) {
                                   const NetLiving* p = player();
                                   // No player yet means no value yet, not an error, so this
                                   // command can come before the player has loaded.
                                   if (!p) return false;
                                   // Rebuilt at each poll to read current values, in the order of
                                   // the word list. The two flags are cast to int so they can be
                                   // compared with 0 or 1: "wait-player passed 1" reads the fourth
                                   // entry.
                                   const int values[] = {p->nLv, p->userData.nowLv, static_cast<int>(p->InGameing),
                                                         static_cast<int>(p->passed)};
                                   now = values[field];
                                   return true;
                               },
                               a.integer(1), a.number(2), "player " + a.text(0) + " " + a.text(1));
                           return true;
                       }});

    ScriptRunner::registerDumpSection("player", [] {
        nlohmann::ordered_json j;
        const NetLiving* p = player();
        // The section is null, not an empty object, while there is no player.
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
        // Comes from the player's method, while "nowkeyscore" below is the field stored in
        // userCom.
        j["keyscore"] = p->keyscore();
        j["nowkeynum"] = p->userCom.nowkeynum;
        j["nowkeyscore"] = p->userCom.nowkeyscore;
        // JSON object keys must be text, so level 3 with a time of 41 becomes "3": 41. Starting
        // from object() makes an empty map appear as {} and not null; the scores below work the
        // same way.
        nlohmann::ordered_json times = nlohmann::ordered_json::object();
        for (const auto& [lv, t] : p->userCom.dictTimeNow) times[std::to_string(lv)] = t;
        j["dictTimeNow"] = times;
        nlohmann::ordered_json scores = nlohmann::ordered_json::object();
        for (const auto& [lv, s] : p->userCom.dictScoreNow) scores[std::to_string(lv)] = s;
        j["dictScoreNow"] = scores;
        nlohmann::ordered_json plats = nlohmann::ordered_json::array();
        // Empty references are skipped, so positions in the dump can be lower than in the list: a
        // platform, an empty entry and another platform give two results. The coordinates are
        // local to the parent.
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
