#pragma once
// The frame loop shared by the window and the headless runner.
#include <functional>

#include "app/Options.h"

namespace vp {

// Registers the scenes and enters the logo scene.
void bootGame(const Options& opt);
// One frame: engine frame, the render hook, end of frame.
void stepFrame(float dt);
void setRenderHook(std::function<void()> hook);
void shutdownGame();

// Non-zero when start-up failed for good (a broken table); the message is in the log.
int fatalStatus();
const std::string& fatalMessage();

}  // namespace vp
