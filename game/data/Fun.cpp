/*
 * Implements the shared helpers for time, duration texts, hex colours, messages and layout
 * scaling. Code that asks Now gets either the device clock or the moment held in g_fixedNow, and
 * setting that moment also shifts the analytics clock. Duration texts go through Language, and
 * messages go to msgHandler once one is set.
 */
#include "game/data/Fun.h"

#include <chrono>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsQueue.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Language.h"
#include "game/data/globalData.h"

namespace {
// While set, Now returns this same moment on each call; it does not advance.
std::optional<DateTime> g_fixedNow;

std::string twoDigits(int v) { return Language::Format("{0:00}", {v}); }
}  // namespace

DateTime Fun::Now() { return g_fixedNow ? *g_fixedNow : DateTime::NowLocal(); }
void Fun::SetClockOverride(std::optional<DateTime> fixed) {
    g_fixedNow = fixed;
    // Analytics stamp events with the device clock: a set clock moves them too.
    int64_t offsetMs = 0;
    if (fixed) {
        constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
        // Unix time is counted in UTC, hence the conversion first. A millisecond is 10,000 ticks.
        const int64_t fixedMs = (fixed->ToUtc().ticks - kUnixEpochTicks) / (DateTime::TicksPerSecond / 1000);
        const int64_t realMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch()).count();
        offsetMs = fixedMs - realMs;
    }
    eng::AnalyticsQueue::shared().setClockOffsetMs(offsetMs);
}

// Counts whole periods of `size` seconds since 0001-01-01, so 86400 gives a day number that
// changes at midnight of the clock `dt` is on.
int Fun::TimeCycle(const DateTime& dt, int size) {
    if (size == 0) return 0;
    const int64_t secs = dt.ticks / DateTime::TicksPerSecond;
    return static_cast<int>(secs / size);
}

// Minutes are not carried into hours: 3725 gives "62:05", where showHMS gives "01:02:05".
std::string Fun::showMS(int sec) { return twoDigits(sec / 60) + ":" + twoDigits(sec % 60); }

std::string Fun::showHMS(int sec) {
    return twoDigits(sec / 3600) + ":" + twoDigits(sec % 3600 / 60) + ":" + twoDigits(sec % 60);
}

// A unit appears once the total reaches it, even if its own share is zero: 86405 shows 1 day, 0
// hours, 0 minutes and 5 seconds.
std::string Fun::SecToFullTimeString(int sec) {
    if (sec <= 0) return "";
    const int days = sec / 86400, hours = sec % 86400 / 3600, minutes = sec % 3600 / 60, seconds = sec % 60;
    std::string out;
    if (sec >= 86400) out += Language::GetLang(2638, {days});
    if (sec >= 3600) out += Language::GetLang(2635, {hours});
    if (sec >= 60) out += Language::GetLang(2636, {minutes});
    out += Language::GetLang(2637, {seconds});
    return out;
}

bool Fun::TryStrToColor(const std::string& hexStr, float alpha, glm::vec4& out) {
    // Sixteen digits are what fits into the 64-bit value below.
    if (hexStr.empty() || hexStr.size() > 16) {
        eng::Log::error("colour text is not a hexadecimal number: \"" + hexStr + "\"");
        return false;
    }
    uint64_t v = 0;
    for (char c : hexStr) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else {
            eng::Log::error("colour text is not a hexadecimal number: \"" + hexStr + "\"");
            return false;
        }
        v = (v << 4) | static_cast<uint64_t>(d);
    }
    const uint32_t w = static_cast<uint32_t>(v);
    // Digits above the low six are ignored, and alpha comes only from the parameter: "80FF8000"
    // and "FF8000" give the same colour.
    out = glm::vec4(((w >> 16) & 0xFF) / 255.0f, ((w >> 8) & 0xFF) / 255.0f, (w & 0xFF) / 255.0f, alpha);
    return true;
}

glm::vec4 Fun::StrToColor(const std::string& hexStr, float alpha) {
    // Bad text leaves `c` untouched, so the result is black with the requested alpha.
    glm::vec4 c(0, 0, 0, alpha);
    TryStrToColor(hexStr, alpha, c);
    return c;
}

void Fun::Msg(const std::string& msg) {
    if (msgHandler)
        msgHandler(msg);
    else
        eng::Log::info("Msg: " + msg);
}

float Fun::AnchoredPositionScale(float canvasHeight) {
    if (canvasHeight <= 0.0f) {
        const auto roots = eng::ui::Canvas::roots();
        // Without a root canvas the reference height is used, which makes the scale 1.
        canvasHeight = roots.empty() ? static_cast<float>(globalData::CanvasHeight) : roots.front()->canvasSize().y;
    }
    return canvasHeight / static_cast<float>(globalData::CanvasHeight);
}

void Fun::OnCheckAnchoredPosition(eng::ui::RectTransform& rt, float canvasHeight) {
    glm::vec2 p = rt.anchoredPosition();
    // Scales the current position, so a second call on the same element would scale it again.
    p.y *= AnchoredPositionScale(canvasHeight);
    rt.setAnchoredPosition(p);
}

void Fun::OnCheckUIScale(eng::Transform& t) {
    t.localScale = glm::vec3(UIScaleFor(static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height)));
}
