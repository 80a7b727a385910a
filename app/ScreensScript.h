#pragma once
namespace vp {
// Script actions for the screens (waiting for a part to show or hide) and the "hud" dump
// section with the HUD's and the result screen's state.
void registerScreensScriptCommands();
}  // namespace vp
