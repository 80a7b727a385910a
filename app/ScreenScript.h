#pragma once
// Script commands that drive the screen: drag and pinch (points in window pixels), quality,
// load-render-test and screenshot. They work in the window and headless (where a screenshot is
// drawn off-screen). Owns only the commands' rows of the script table; the input, the renderer and the
// shots are the engine's and Screenshots'.

namespace vp {
void registerScreenScriptCommands();
}  // namespace vp
