#pragma once
// What the player's skills do to the running level. The level stands above the player and fills
// these in when its controller is made; an empty hook means there is no level to act on.
#include <functional>

struct LevelSkills {
    // True when the level's rings have no wall left to hit (false without a level).
    static inline std::function<bool()> noEnemyLeft;
    // Bomb, freeze and add time act on the rings; charge starts the launcher's rapid-fire wind-up.
    static inline std::function<void()> bomb, freeze, addTime, charge;
};
