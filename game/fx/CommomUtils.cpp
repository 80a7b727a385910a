#include "game/fx/CommomUtils.h"

#include <algorithm>
#include <climits>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/DeviceUtils.h"
#include "engine/platform/Prefs.h"

void CommomUtils::Vibrator(long long millisecond) {
    const int ms = static_cast<int>(std::clamp<long long>(millisecond, 0, INT_MAX));
    if (eng::DeviceUtils::vibrate(ms)) return;
    // Every shot may vibrate: say it once per duration, not once per shot.
    static std::set<int> told;
    if (told.insert(ms).second) eng::Log::info("vibrate " + std::to_string(ms) + " ms (no haptic device)");
}

std::string CommomUtils::GetChannelName(const std::string& channelKey) {
    return eng::Prefs::getString(channelKey, desktopChannel);
}

void CommomUtils::ShowSoftKeyboard(const std::string& objectName, const std::string& methodName) {
    eng::Log::info("ShowSoftKeyboard " + objectName + "." + methodName + " (no soft keyboard on this platform)");
}

void CommomUtils::HideSoftKeyboard() { eng::Log::info("HideSoftKeyboard (no soft keyboard on this platform)"); }
