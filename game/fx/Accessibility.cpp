/*
 * Keeps three on/off settings in the preferences, each off until set, and reads them back on every
 * query without a cached copy. Large text is pushed into the text class's shared scale, and wall
 * patterns are announced to one listener.
 */
#include "game/fx/Accessibility.h"

#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"

namespace Accessibility {
namespace {
constexpr const char* kLargeText = "access.largeText";
constexpr const char* kReduceMotion = "access.reduceMotion";
constexpr const char* kWallPatterns = "access.wallPatterns";
std::function<void()>& wallListener() {
    static std::function<void()> f;
    return f;
}
constexpr float kLargeTextScale = 1.25f;
}  // namespace

bool largeText() { return eng::Prefs::getBool(kLargeText, false); }
bool reduceMotion() { return eng::Prefs::getBool(kReduceMotion, false); }

void setLargeText(bool on) {
    eng::Prefs::setInt(kLargeText, on ? 1 : 0);
    apply();
}

bool wallPatterns() { return eng::Prefs::getBool(kWallPatterns, false); }

void setWallPatterns(bool on) {
    eng::Prefs::setInt(kWallPatterns, on ? 1 : 0);
    // The setting is stored first, so a listener that asks wallPatterns() gets the new value.
    if (wallListener()) wallListener()();
}

void onWallPatternsChanged(std::function<void()> f) { wallListener() = std::move(f); }

void setReduceMotion(bool on) { eng::Prefs::setInt(kReduceMotion, on ? 1 : 0); }

// Assigns rather than multiplies, so repeated calls do not compound the scale.
void apply() { eng::ui::Text::sizeScale = largeText() ? kLargeTextScale : 1.0f; }

}  // namespace Accessibility
