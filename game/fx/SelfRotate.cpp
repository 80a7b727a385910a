/*
 * Scales the rate by frame time: 90 degrees a second gives 1.5 in a 1/60 s frame.
 */
#include "game/fx/SelfRotate.h"

#include "engine/core/Time.h"

void SelfRotate::update() { transform().rotate(rotateSpeed * eng::Time::deltaTime, space == Space::World); }
