#pragma once
// The device-utility bridge: vibration, the store channel name, and the soft keyboard of the
// developer test hooks. On desktop the channel comes from the preference store.
#include <string>

class CommomUtils {
public:
    static void Vibrator(long long millisecond);
    static std::string GetChannelName(const std::string& channelKey = "CHANNEL");
    static void ShowSoftKeyboard(const std::string& objectName, const std::string& methodName);
    static void HideSoftKeyboard();

    static inline const std::string desktopChannel = "desktop";
};
