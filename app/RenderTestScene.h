#pragma once
// The renderer's test scene ("rendertest"). Owns only that scene's content; it must not touch
// the game's scenes or their state.

namespace vp {

// A main camera, two directional lights and a lit voxel model of `cubesPerSide`^2 x 3 unit
// cubes (red, green and blue columns left to right, 24 vertices per cube, all in one mesh),
// UI-free. Window tests, render tests and benchmarks draw it; `load-render-test` in a script
// switches to it.
void buildRenderTestScene(int cubesPerSide = 1);
// Registers it with the scene manager as "rendertest".
void registerRenderTestScene();

}  // namespace vp
