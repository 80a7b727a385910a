#pragma once
// How the screens reach the island view. The island stands above the screens and fills these in
// once it is made; an empty hook means there is no island view.
#include <functional>

class NetLiving;
class islandXML;

struct IslandDoor {
    // Whether there is an island view to enter.
    static inline std::function<bool()> ready;
    // The island view opens for the player; `leave` tears it down and hides it.
    static inline std::function<void(NetLiving* player)> enter;
    static inline std::function<void()> leave;
    // The panel of an island model the player obtained (`noguide` 1: without its guide).
    static inline std::function<void(NetLiving* player, const islandXML& row, int noguide)> showModelGot;
};
