#pragma once
// What is on screen for the autoplay player, read through the game's public state: the walls
// where they stand now, the time left, how far the model is built. Nothing about where the
// rings will go.
#include "app/autoplay/Sight.h"

class NetLiving;
class MVVoxModel;

namespace vp::autoplay {

NetLiving* player();
MVVoxModel* level();

// The picture of this frame at the player's clock `t`.
Sight look(double t);

}  // namespace vp::autoplay
