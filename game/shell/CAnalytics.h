#pragma once
// The analytics writer: game events as named events with a JSON object of properties, the
// once-per-player first actions, and the user properties. Everything goes through the bridge
// calls below to the host's analytics SDK (on desktop, the queue of engine/platform).
#include <charconv>
#include <deque>
#include <string>

#include "engine/core/Object.h"
#include "game/shell/analyticBase.h"

class NetLiving;

// Writes a record's fields as a JSON object, members in the record's order.
struct AnalyticJson {
    std::string out;
    void key(const char* k) {
        out += out.empty() ? "{\"" : ",\"";
        out += k;
        out += "\":";
    }
    void operator()(const char* k, int v) {
        key(k);
        out += std::to_string(v);
    }
    void operator()(const char* k, bool v) {
        key(k);
        out += v ? "true" : "false";
    }
    void operator()(const char* k, float v) {
        key(k);
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
    void operator()(const char* k, const std::string& v) {
        key(k);
        appendString(out, v);
    }
    std::string done() { return out.empty() ? "{}" : out + "}"; }
    static void appendString(std::string& out, const std::string& v);
};

template <class R>
std::string analyticJsonOf(const R& record) {
    AnalyticJson j;
    record.fields(j);
    return j.done();
}

class CAnalytics : public eng::Component {
public:
    // The bridge to the SDK; each call is skipped when its first argument is empty.
    static void SetThinkTrackEvent(const std::string& name, const std::string* json);
    static void SetThinkUser(const std::string& json);
    static void SetThinkUserOnce(const std::string& json);
    static void LogAdjustEvent(const std::string& token);
    static std::string GetTrackName();

    // Starts the SDK stand-in (the queue file and, with the preference "analyticsUrl", the
    // collector).
    void init();
    void onDestroy() override;

    template <class R>
    static void WriteAnalytic(const std::string& name, const R& record) {
        const std::string json = analyticJsonOf(record);
        SetThinkTrackEvent(name, &json);
    }
    static void WriteSingleAttrib(const std::string& key, int value);
    static void WriteSingleAttrib(const std::string& key, bool value);
    static void WriteSingleAttrib(const std::string& key, float value);
    static void WriteSingleAttrib(const std::string& key, const std::string& value);
    static void WriteSingleAttrib(const std::string& key, const char* value) { WriteSingleAttrib(key, std::string(value)); }

    // Once per save file: nothing when the player already did `name`.
    static void analyticFristAction(NetLiving* player, const std::string& name);
    static void WriteNewUser(NetLiving* player);
    static void isNewPlayer(int flag);
    static void SendUserDay(NetLiving* player);
    static void SendUserAtSave(NetLiving* player);

    // The events of the game, one writer each.
    static void analyticRewardOpen(int idx, int reason, int type);
    static void analyticRewardClose(int idx, int reason, int type);
    static void analyticRelife(int idx, int type, int reason, int prog);
    static void analyticClickEvent(const std::string& name, int nLevel);  // "click_skin" ...
    static void analyticLuckSkin(int nSkinId, int nLevel, int lucktype);
    static void analyticClickIsland(int lv, int have);
    static void analyticIslandModelGet(int id, const std::string& reason);
    static void analyticQuitIsland(int sec);
    static void analyticIntoBox(int lv);
    static void analyticBoxNoThx(int lv);
    // Diamonds earned (num > 0) or spent (num < 0) and why; the balance after.
    static void analyticDiamond(const std::string& reason, int num, int have);

    // "yyyy-MM-dd HH:mm:ss" of the game clock's now.
    static std::string nowText();

    // What this run sent (the dump): a count and the latest names.
    static inline long long sentThisRun = 0;
    static inline std::deque<std::string> recentNames;
};
