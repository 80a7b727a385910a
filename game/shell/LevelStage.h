#pragma once
// What the player's level flow and its launcher ask of the level controller. The level stands
// above the player and fills these in when its controller is made; each reads the root's
// controller when it is asked and does nothing, or answers none, without one.
#include <functional>
#include <optional>

namespace eng {
class GameObject;
}
class levelXML;

struct LevelStage {
    // Whether the root has a level controller.
    static inline std::function<bool()> present;
    // The controller stands on a platform object: at its place, on its platform.
    static inline std::function<void(eng::GameObject* platform)> standOn;
    // The controller plays levels (it is not showing a model).
    static inline std::function<void()> play;
    // Starts level `lv` of table row `row`; `fireUp` first lets go of a finger held from before.
    static inline std::function<void(bool fireUp, int beginType, int lv, const levelXML& row)> begin;
    // When the running level began by the controller's clock.
    static inline std::function<std::optional<double>()> beganAt;
    // Goes on after a revive.
    static inline std::function<void()> resume;
    // The finished model's animation: plays (true) while the launcher travels, stops on arrival.
    static inline std::function<void(bool on)> finishAnimation;
};
