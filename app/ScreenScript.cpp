#include "app/ScreenScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Screenshots.h"
#include "app/ScriptRunner.h"
#include "engine/core/Scene.h"
#include "engine/input/Pointer.h"
#include "engine/render/Screen.h"

namespace vp {

namespace {
bool parseFloats(const std::vector<std::string>& a, size_t from, size_t n, float* out) {
    if (a.size() < from + n) return false;
    for (size_t i = 0; i < n; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(a[from + i].c_str(), &end);
        if (!end || *end || !std::isfinite(out[i])) return false;
    }
    return true;
}

// Script points are window pixels; input works in drawable pixels.
glm::vec2 toPixels(float x, float y) { return glm::vec2(x, y) * eng::Screen::dpiScale; }

void waitForPointer() {
    ScriptRunner::waitUntil([] { return !eng::Pointer::busy(); }, 60.0, "pointer gesture");
    ScriptRunner::waitFrames(1);
}
}  // namespace

void registerScreenScriptCommands() {
    ScriptRunner::registerCommand("load-render-test", [](const std::vector<std::string>& a, std::string& err) {
        if (!a.empty()) {
            err = "expects no arguments";
            return false;
        }
        eng::SceneManager::loadScene("rendertest");
        ScriptRunner::waitFrames(2);
        return true;
    });
    // tap, press and release (by part name or point) belong to the UI's script commands.
    ScriptRunner::registerCommand("quality", [](const std::vector<std::string>& a, std::string& err) {
        if (a.size() != 1 || (a[0] != "0" && a[0] != "1")) {
            err = "expects 0 or 1";
            return false;
        }
        eng::QualitySettings::SetQualityLevel(a[0] == "1" ? 1 : 0);
        return true;
    });
    ScriptRunner::registerCommand("drag", [](const std::vector<std::string>& a, std::string& err) {
        const size_t at = 0;
        float v[5] = {0, 0, 0, 0, 0.3f};
        if (!parseFloats(a, at, 4, v) || (a.size() > at + 4 && !parseFloats(a, at + 4, 1, v + 4))) {
            err = "drag: expects X1 Y1 X2 Y2 [SECONDS]";
            return false;
        }
        eng::Pointer::drag(toPixels(v[0], v[1]), toPixels(v[2], v[3]), std::max(0.0f, v[4]));
        waitForPointer();
        return true;
    });
    ScriptRunner::registerCommand("pinch", [](const std::vector<std::string>& a, std::string& err) {
        float v[3];
        if (!parseFloats(a, 0, 3, v) || v[2] <= 0.0f) {
            err = "pinch: expects X Y SCALE (SCALE > 0)";
            return false;
        }
        eng::Pointer::pinch(toPixels(v[0], v[1]), v[2], 0.3f);
        waitForPointer();
        return true;
    });
    ScriptRunner::registerCommand("screenshot", [](const std::vector<std::string>& a, std::string& err) {
        const size_t at = 0;
        if (a.size() <= at || a[at].empty()) {
            err = "screenshot: expects FILE";
            return false;
        }
        if (!shots::inWindow()) return shots::drawOffscreen(a[at], err);
        // In the window the next rendered frame is taken.
        shots::request(a[at]);
        ScriptRunner::waitUntil([] { return !shots::pending(); }, 30.0, "screenshot");
        return true;
    });
}

}  // namespace vp
