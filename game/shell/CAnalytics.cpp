/*
 * Turns game events and player state into JSON records and queues them on the shared analytics
 * queue. The event writers fill a record, WriteAnalytic serialises it and SetThinkTrackEvent
 * queues it, while user properties go through SetThinkUser or SetThinkUserOnce. The queue must
 * have been started by init, because the bridge calls drop whatever arrives while it is not
 * running. Accepted events also feed a run counter and a short list of recent names.
 */
#include "game/shell/CAnalytics.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/platform/AnalyticsQueue.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/data/Fun.h"
#include "game/fx/CommomUtils.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
eng::AnalyticsQueue& sdk() { return eng::AnalyticsQueue::shared(); }

// Called only after an event has passed the checks of SetThinkTrackEvent, so dropped events and
// user properties are not counted.
void remember(const std::string& name) {
    ++CAnalytics::sentThisRun;
    CAnalytics::recentNames.push_back(name);
    // Bounds the history: the 201st name pushes out the oldest, while sentThisRun goes on
    // counting.
    if (CAnalytics::recentNames.size() > 200) CAnalytics::recentNames.pop_front();
}
}  // namespace

// Appends v as a quoted JSON string. The bytes are read as unsigned because a signed char would
// make UTF-8 bytes negative, and they would then pass the test for control characters. As it is,
// bytes from 0x80 up are copied unchanged.
void AnalyticJson::appendString(std::string& out, const std::string& v) {
    out += '"';
    for (unsigned char c : v) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// ---- The bridge ----

void CAnalytics::SetThinkTrackEvent(const std::string& name, const std::string* json) {
    // A null json is allowed and is recorded as an empty string; an empty name drops the event.
    if (name.empty() || !sdk().running()) return;
    sdk().record("event", name, json ? *json : std::string());
    remember(name);
}

void CAnalytics::SetThinkUser(const std::string& json) {
    if (json.empty() || !sdk().running()) return;
    sdk().record("user", "", json);
}

void CAnalytics::SetThinkUserOnce(const std::string& json) {
    if (json.empty() || !sdk().running()) return;
    sdk().record("userOnce", "", json);
}

void CAnalytics::LogAdjustEvent(const std::string& token) {
    if (token.empty() || !sdk().running()) return;
    sdk().record("adjust", token, std::string());
}

std::string CAnalytics::GetTrackName() { return sdk().attributionTrackName(); }

// Builds the queue settings from the preferences, using the defaults of AnalyticsSettings as
// fallbacks, and starts the queue last, once the device id and limits are settled.
void CAnalytics::init() {
    eng::AnalyticsSettings s;
    s.url = eng::Prefs::getString("analyticsUrl");
    // A bad value keeps the setting's default (the store warns about it).
    s.trackName = eng::Prefs::getString("analytics.trackName", s.trackName);
    s.trackDelay = eng::Prefs::getFloat("analytics.trackDelay", static_cast<float>(s.trackDelay));
    // The lower bound is applied before the cast to size_t, since a negative preference would
    // otherwise become an enormous limit.
    s.maxQueuedEvents = static_cast<size_t>(std::max(2, eng::Prefs::getInt("analytics.maxQueued", static_cast<int>(s.maxQueuedEvents))));
    s.backoffMax = std::max(0.05, static_cast<double>(eng::Prefs::getFloat("analytics.backoffMax", static_cast<float>(s.backoffMax))));
    // Runs after backoffMax has its floor, so the minimum can never exceed the maximum. A
    // preference of 0.01 gives a maximum of 0.05, and a larger minimum is pulled down to 0.05.
    s.backoffMin = std::min(s.backoffMin, s.backoffMax);
    // The SDK's id of this install, made once and kept with the preferences.
    s.device = eng::Prefs::getString("analytics.deviceId");
    if (s.device.empty()) {
        std::random_device rd;
        // Two 32-bit values at eight hex digits each make 16 characters, plus the terminator.
        char buf[17];
        std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
        s.device = buf;
        eng::Prefs::setString("analytics.deviceId", s.device);
    }
    sentThisRun = 0;
    recentNames.clear();
    sdk().start(eng::Paths::privatePath("analytics_queue.jsonl"), s);
}

void CAnalytics::onDestroy() { sdk().stop(); }

// ---- User properties ----

namespace {
// Sends one property as an object of its own, so key "a" with value 3 goes out as {"a":3}. The
// AnalyticJson overload for T decides how the value is written.
template <class T>
void single(const std::string& key, const T& value) {
    if (key.empty()) return;
    AnalyticJson j;
    j(key.c_str(), value);
    CAnalytics::SetThinkUser(j.done());
}
}  // namespace

void CAnalytics::WriteSingleAttrib(const std::string& key, int value) { single(key, value); }
void CAnalytics::WriteSingleAttrib(const std::string& key, bool value) { single(key, value); }
void CAnalytics::WriteSingleAttrib(const std::string& key, float value) { single(key, value); }
void CAnalytics::WriteSingleAttrib(const std::string& key, const std::string& value) { single(key, value); }

std::string CAnalytics::nowText() { return Fun::Now().Format(); }

// The names already done live in the player's own data, which is what makes the check last beyond
// this run. The record type needs its leading :: because this method has the same name and hides
// it.
void CAnalytics::analyticFristAction(NetLiving* player, const std::string& name) {
    if (!player || name.empty()) return;
    auto& done = player->userData.szFristActionEvent;
    if (std::find(done.begin(), done.end(), name) != done.end()) return;
    ::analyticFristAction rec;
    rec.nLevel = player->userData.nowLv;
    WriteAnalytic(name, rec);
    done.push_back(name);
}

// Sends the starting profile through SetThinkUserOnce. Login time is set equal to registration
// time, and both login averages start at 1; SendUserDay sends later values under the same two
// keys.
void CAnalytics::WriteNewUser(NetLiving* player) {
    if (!player) return;
    const UserData& u = player->userData;
    analyUser a;
    a.accountid = u.accountId;
    a.chapingnum = u.ADInterstitialNum;
    a.jilinum = u.ADRewardNum;
    a.level = u.nowLv;
    a.regtime = u.regTime.Format();
    a.regtimeUTC = u.regtimeUTC.Format();
    a.logintime = a.regtime;
    // Only the value 1 counts as on; any other setting is reported as false.
    a.sysset1 = u.setupSound == 1;
    a.sysset2 = u.setupVibrate == 1;
    a.diamond = u.diamond;
    a.onlinetime = u.onlineSec;
    // A skill the player has no entry for is reported as 0.
    auto skill = [&u](int id) {
        const int* n = u.szSkillData.tryGet(id);
        return n ? *n : 0;
    };
    a.skill_1 = skill(1);
    a.skill_2 = skill(2);
    a.skill_3 = skill(3);
    a.skill_4 = skill(4);
    a.dayloginavg = 1.0f;
    a.daylinkavg = 1;
    a.releaseno = u.releaseno;
    a.useskin = u.useVoxModel;
    a.nUseItemSum = u.m_nUseItemSum;
    a.channel = CommomUtils::GetChannelName("CHANNEL");
    SetThinkUserOnce(analyticJsonOf(a));
}

void CAnalytics::isNewPlayer(int flag) {
    analyticNewPlayer rec;
    rec.isNew = flag;
    WriteAnalytic("NewPlayer", rec);
}

void CAnalytics::SendUserDay(NetLiving* player) {
    if (!player) return;
    const UserData& u = player->userData;
    // Integer division cuts the time of day off, so the difference counts calendar days, not spans
    // of 24 hours.
    const int64_t today = Fun::Now().ticks / DateTime::TicksPerDay;
    const int64_t reg = u.regTime.ticks / DateTime::TicksPerDay;
    // The registration day itself counts. Registered on day 100 and seen on day 104 gives 5 days,
    // so 3 login days average 0.6.
    const int64_t days = today - reg + 1;
    AnalyticJson j;
    // A clock set back before the registration day makes days zero or negative; 1 is sent then,
    // which also avoids dividing by zero.
    j("dayloginavg", days <= 0 ? 1.0f : static_cast<float>(u.logindaycount) / static_cast<float>(days));
    j("daylinkavg", u.logindaylink);
    j("releaseno", u.releaseno);
    SetThinkUser(j.done());
}

void CAnalytics::SendUserAtSave(NetLiving* player) {
    if (!player) return;
    // Called before onlineSec is read, so any change it makes to the total is in the figures
    // below.
    if (gameRoot::inst) gameRoot::inst->setOnlineTime(false);
    UserData& u = player->userData;
    // Corrects the player's data itself, not a copy, and keeps the next division from being by
    // zero.
    if (u.logindaycount <= 0) u.logindaycount = 1;
    AnalyticJson j;
    j("onlinesecavg", static_cast<float>(u.onlineSec) / static_cast<float>(u.logindaycount));
    // Online time counts in whole hours, with at least one: 3 rewards in 5400 seconds give 3.0,
    // and in 7200 seconds 1.5.
    j("rewardcountavg", static_cast<float>(u.ADRewardNum) / static_cast<float>(std::max(u.onlineSec / 3600, 1)));
    j("onlinetime", u.onlineSec);
    SetThinkUser(j.done());
}

// ---- Events ----

void CAnalytics::analyticDiamond(const std::string& reason, int num, int have) {
    AnalyticJson j;
    j("reason", reason);
    j("num", num);
    j("have", have);
    // Held in a local because SetThinkTrackEvent takes a pointer, which must stay valid during the
    // call.
    const std::string json = j.done();
    SetThinkTrackEvent("diamond", &json);
}

void CAnalytics::analyticRewardOpen(int idx, int reason, int type) {
    ::analyticRewardOpen r;
    r.idx = idx;
    r.reason = reason;
    r.type = type;
    WriteAnalytic("ShowVideoAds", r);
}

void CAnalytics::analyticRewardClose(int idx, int reason, int type) {
    ::analyticRewardClose r;
    r.idx = idx;
    r.reason = reason;
    r.type = type;
    WriteAnalytic("VideoAdsOver", r);
}

void CAnalytics::analyticRelife(int idx, int type, int reason, int prog) {
    ::analyticRelife r;
    r.idx = idx;
    r.type = type;
    r.reason = reason;
    r.prog = prog;
    WriteAnalytic("relife", r);
}

// The caller's name becomes the event name itself, so an empty one is dropped by the bridge.
void CAnalytics::analyticClickEvent(const std::string& name, int nLevel) {
    analyticClickEventAction r;
    r.nLevel = nLevel;
    WriteAnalytic(name, r);
}

void CAnalytics::analyticLuckSkin(int nSkinId, int nLevel, int lucktype) {
    analyticLuckSkinAction r;
    r.nSkinId = nSkinId;
    r.nLevel = nLevel;
    // The kind is sent as the reason LuckSkinKind maps it to, not as its number.
    r.sReason = LuckSkinKind::reason(lucktype);
    WriteAnalytic("LuckSkin", r);
}

void CAnalytics::analyticClickIsland(int lv, int have) {
    analyticIsland r;
    r.lv = lv;
    r.have = have;
    WriteAnalytic("island", r);
}

void CAnalytics::analyticIslandModelGet(int id, const std::string& reason) {
    ::analyticIslandModelGet r;
    r.id = id;
    r.reason = reason;
    WriteAnalytic("island_getmodel", r);
}

void CAnalytics::analyticQuitIsland(int sec) {
    analyticIslandQuit r;
    r.sec = sec;
    WriteAnalytic("island_quit", r);
}

void CAnalytics::analyticIntoBox(int lv) {
    analyticBox r;
    r.lv = lv;
    WriteAnalytic("box_in", r);
}

// Shares its record type with analyticIntoBox; only the event name tells the two apart.
void CAnalytics::analyticBoxNoThx(int lv) {
    analyticBox r;
    r.lv = lv;
    WriteAnalytic("box_nothx", r);
}
