#pragma once
// Small shared functions: the clock and day numbers, duration texts, colours from hex text,
// deep copies, the floating message and two layout adjustments for tall screens.
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace eng::ui {
class RectTransform;
}
#include "game/data/DateTime.h"

class Fun {
public:
    static DateTime Now();
    static DateTime GetServerDate() { return Now(); }
    // Tests pin the clock; empty restores the device clock.
    static void SetClockOverride(std::optional<DateTime> fixed);

    static int TimeCycle(const DateTime& dt, int size);
    static std::string showMS(int sec);
    static std::string showHMS(int sec);
    static std::string SecToFullTimeString(int sec);
    // RR GG BB from the low three bytes of a hex number. Returns false (and logs) on bad text.
    static bool TryStrToColor(const std::string& hexStr, float alpha, glm::vec4& out);
    static glm::vec4 StrToColor(const std::string& hexStr, float alpha);

    template <class T>
    static T DeepCopy(const T& value) {
        return T(value);  // the game's containers hold values, so a copy is deep
    }

    // Shows a floating message (the pooled toast); wired by the screen layer.
    static void Msg(const std::string& msg);
    static inline std::function<void(const std::string&)> msgHandler;

    // Main canvas height / 1920; the canvas height defaults to the first root canvas's.
    static float AnchoredPositionScale(float canvasHeight = 0.0f);
    static float UIScaleFor(float width, float height) { return width / height >= 0.7f ? 0.85f : 1.0f; }

    static void OnCheckAnchoredPosition(eng::ui::RectTransform& rt, float canvasHeight = 0.0f);
    static void OnCheckUIScale(eng::Transform& t);
};
