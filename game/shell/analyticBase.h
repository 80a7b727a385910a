/*
 * Plain event records, each able to walk its own members: a derived record's fields template hands
 * a callable one key and value pair per member. The callable is a template parameter, so one
 * generic visitor serves records of different shapes without virtual calls. The keys are string
 * literals apart from the member names, so renaming a member leaves the sent key as it was. A
 * member that is declared but not passed in fields compiles and is silently left out.
 */
#pragma once
// The analytics event records. Each lists its members in the order they are sent; the writer
// turns a record into its JSON properties object.
#include <string>

// Empty, with no virtual fields to call: a writer has to receive the concrete record type, because
// a reference to this base gives it nothing to visit.
struct analyticBase {};

struct analyticRewardOpen : analyticBase {
    int idx = 0, reason = 0, type = 0;
    template <class F> void fields(F&& f) const { f("idx", idx); f("reason", reason); f("type", type); }
};
struct analyticRewardClose : analyticBase {
    int idx = 0, reason = 0, type = 0;
    template <class F> void fields(F&& f) const { f("idx", idx); f("reason", reason); f("type", type); }
};
// Here type is visited before reason, the reverse of the two reward records above.
struct analyticRelife : analyticBase {
    int idx = 0, type = 0, reason = 0, prog = 0;
    template <class F> void fields(F&& f) const { f("idx", idx); f("type", type); f("reason", reason); f("prog", prog); }
};
struct analyticClickEventAction : analyticBase {
    int nLevel = 0;
    template <class F> void fields(F&& f) const { f("nLevel", nLevel); }
};
struct analyticLuckSkinAction : analyticBase {
    int nSkinId = 0, nLevel = 0;
    std::string sReason;
    template <class F> void fields(F&& f) const { f("nSkinId", nSkinId); f("nLevel", nLevel); f("sReason", sReason); }
};
struct analyticIsland : analyticBase {
    int lv = 0, have = 0;
    template <class F> void fields(F&& f) const { f("lv", lv); f("have", have); }
};
struct analyticIslandModelGet : analyticBase {
    int id = 0;
    std::string reason;
    template <class F> void fields(F&& f) const { f("id", id); f("reason", reason); }
};
struct analyticIslandQuit : analyticBase {
    int sec = 0;
    template <class F> void fields(F&& f) const { f("sec", sec); }
};
struct analyticBox : analyticBase {
    int lv = 0;
    template <class F> void fields(F&& f) const { f("lv", lv); }
};
struct analyticFristAction : analyticBase {
    int nLevel = 0;
    template <class F> void fields(F&& f) const { f("nLevel", nLevel); }
};
// isNew starts at 1, so a default-made record already carries the flag.
struct analyticNewPlayer : analyticBase {
    int isNew = 1;
    template <class F> void fields(F&& f) const { f("isNew", isNew); }
};

// The user profile sent once for a new player.
struct analyUser : analyticBase {
    std::string accountid;
    int chapingnum = 0, jilinum = 0, level = 0;
    std::string regtime, regtimeUTC, logintime;
    bool sysset1 = false, sysset2 = false;
    int diamond = 0, onlinetime = 0, skill_1 = 0, skill_2 = 0, skill_3 = 0, skill_4 = 0, fpsgame = 0, fpslobby = 0,
        levelbegin = 0, deadcount = 0;
    // Two of the averages start at 1 and two at 0; these defaults are what gets visited when
    // nobody fills them in.
    float dayloginavg = 1.0f;
    int daylinkavg = 1, onlinesecavg = 0;
    float rewardcountavg = 0.0f;
    int releaseno = 0;
    std::string useskin;
    int nUseItemSum = 0;
    std::string channel;
    // The visitor must accept std::string, int, bool and float. The calls follow the declaration
    // order, so a new member needs its place in both lists.
    template <class F> void fields(F&& f) const {
        f("accountid", accountid); f("chapingnum", chapingnum); f("jilinum", jilinum); f("level", level);
        f("regtime", regtime); f("regtimeUTC", regtimeUTC); f("logintime", logintime); f("sysset1", sysset1);
        f("sysset2", sysset2); f("diamond", diamond); f("onlinetime", onlinetime); f("skill_1", skill_1);
        f("skill_2", skill_2); f("skill_3", skill_3); f("skill_4", skill_4); f("fpsgame", fpsgame);
        f("fpslobby", fpslobby); f("levelbegin", levelbegin); f("deadcount", deadcount); f("dayloginavg", dayloginavg);
        f("daylinkavg", daylinkavg); f("onlinesecavg", onlinesecavg); f("rewardcountavg", rewardcountavg);
        f("releaseno", releaseno); f("useskin", useskin); f("nUseItemSum", nUseItemSum); f("channel", channel);
    }
};
