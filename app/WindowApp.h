#pragma once
#include "app/Options.h"

namespace vp {
// The game in a window; returns the process exit status.
int runWindowed(const Options& opt);

// Script commands that drive the screen: drag and pinch (points in window pixels) and
// screenshot. They work in the window and headless (where a screenshot is drawn off-screen).
void registerScreenScriptCommands();

// The renderer's test scene ("rendertest"): a main camera, two directional lights and a lit
// voxel model of `cubesPerSide`^2 x 3 unit cubes (red, green and blue columns left to right,
// 24 vertices per cube, all in one mesh), UI-free. Window tests, render tests and benchmarks
// draw it; `load-render-test` in a script switches to it.
void buildRenderTestScene(int cubesPerSide = 1);
}  // namespace vp
