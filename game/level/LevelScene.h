#pragma once
// The level's part of the main scene: the level controller and enemy driver, the launcher on
// its lift column with the camera behind it, lights, the aiming line, the model-cleared and
// victory effects, and the templates of platforms, bullets, walls' ice, bombs and effects.
#include "engine/core/Object.h"

namespace eng {
class Scene;
}

// Ring radii and wall slot spacing of the platforms (walls stand between launcher and model).
struct LevelLayout {
    static constexpr float ring1Radius = 7.5f;
    static constexpr float ring2Radius = 12.0f;
    static constexpr float wallHeight = 1.3f;
    static constexpr float wallThickness = 0.45f;
    static constexpr float launcherDistance = 20.0f;
    static constexpr float platformRadius = 6.4f;  // the widest model turns inside it
    static constexpr float groundHeight = -0.8f;
};

// The colours the scene is drawn in (0..255, as the models' palettes), picked against every
// colour the shipped models use, lit and shaded: the ground stays at least 17 apart from each
// (CIE Lab distance), the platform 26, and neither is a green like the models' leaves.
struct ScenePalette {
    static constexpr unsigned char ground[3] = {160, 172, 232};
    static constexpr unsigned char groundAlt[3] = {178, 186, 242};
    static constexpr unsigned char platform[3] = {118, 70, 112};
    static constexpr unsigned char skyZenith[3] = {120, 150, 236};
    static constexpr unsigned char skyHorizon[3] = {206, 214, 250};
    // The two rings of walls, and the dark outline and battlements of the wall-pattern setting.
    static constexpr unsigned char ring1[3] = {237, 69, 54};
    static constexpr unsigned char ring2[3] = {140, 61, 219};
    static constexpr unsigned char wallMark[3] = {26, 26, 46};
};

// Registers the level's templates with the template list (and fills a list that already exists).
void registerLevelTemplates();
// Builds everything under the main scene's "game" object (which must hold ShootRoot/Shooter
// and GroundRoot).
void buildLevelScene(eng::GameObject* game);

// The main scene's anchors the game root looks up: "game" with "ShootRoot/Shooter" and
// "GroundRoot". Returns "game".
eng::GameObject* createGameAnchors();
