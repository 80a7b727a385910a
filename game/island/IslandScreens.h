#pragma once
// The island's screens in the HUD: the island screen with its panels, the income button with its
// model list, and the four island pop-ups, built from their prefabs under the hub.
#include "engine/core/Object.h"

void registerIslandScreenPrefabs();
void buildIslandScreens(eng::GameObject* hub);
