/*
 * Turns by a fixed step without time scaling, so speed follows the frame rate.
 */
#include "game/fx/CTurnAround.h"

void CTurnAround::update() { transform().rotate(glm::vec3(0.0f, 0.0f, 1.0f)); }
