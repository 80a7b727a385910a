#pragma once
// The island view of the main scene: its templates (island, ground node, lock, model holder,
// producing effect, diamond marker), the controller with its camera rig and gestures, lights,
// the sea with its two water planes, and clouds. Built once, hidden until the island opens.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

// Render layer of everything the island draws; its camera sees only this layer.
constexpr int kIslandRenderLayer = 12;

void registerIslandTemplates();
// Builds the island view under the scene root; returns its root (the controller's object).
eng::GameObject* buildIslandScene();
// Puts `go` and everything below it on the island's render layer.
void setIslandRenderLayer(eng::GameObject* go);

// The sea's colour at a point (world units from the island's centre): light shallows along the
// shore, deepening outward in soft bands.
glm::vec4 seaColour(float x, float z);

class gameRoot;
// Hands the game root its island controller and water planes, and the water its quality.
void attachIslandScene(gameRoot* root, eng::GameObject* islandRoot);
