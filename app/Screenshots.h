#pragma once
// Screenshots for scripts: in a window the next frame drawn is saved; headless, the current
// state is drawn once into an off-screen context. Owns the pending request and the off-screen
// renderer; it must not drive the game (the script waits for the shot, not this file).
#include <string>

namespace eng {
class RenderBackend;
}

namespace vp::shots {

// The window's renderer draws the shots while it is set; none: headless.
void setWindowRenderer(eng::RenderBackend* renderer);
bool inWindow();
eng::RenderBackend* windowRenderer();

// Headless: draws the current state at the screen size and saves it as a PNG.
bool drawOffscreen(const std::string& file, std::string& error);

// Window: asks for the next frame drawn to be saved to `file`.
void request(const std::string& file);
bool pending();
// The window calls this after drawing a frame and before presenting it; it saves the frame
// when a shot is pending (failures go to the log).
void frameDrawn(eng::RenderBackend& renderer);

}  // namespace vp::shots
