#pragma once
// The screens' part of the main scene: the hub UIMain with the lobby, the HUD, the tool bar,
// the result screen and the shared pop-ups, built from the "UIMain" prefab under the UI canvas.
#include "engine/core/Object.h"

// Registers the prefab components of the screens (safe to call more than once).
void registerScreenPrefabs();
// Builds UIMain under `canvasRoot` and binds it to the scene (the game camera and its shake).
// Call after the level scene exists.
eng::GameObject* buildScreens(eng::GameObject* canvasRoot);
