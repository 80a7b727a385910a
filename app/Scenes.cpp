#include "app/Scenes.h"

#include "app/LevelScript.h"
#include "game/level/LevelScene.h"

#include "game/shell/CLogo.h"
#include "game/shell/gameRoot.h"

namespace vp {

void buildLogoScene(eng::Scene&) {
    eng::GameObject* logo = eng::GameObject::create("Logo");
    logo->addComponent<CLogo>();
}

void buildMainScene(eng::Scene&) {
    // Anchors first: the game root looks them up when it wakes.
    eng::GameObject* game = eng::GameObject::create("game");
    eng::GameObject* shootRoot = eng::GameObject::create("ShootRoot", &game->transform);
    eng::GameObject::create("Shooter", &shootRoot->transform);
    eng::GameObject::create("GroundRoot", &game->transform);
    buildLevelScene(game);
    eng::GameObject* uiCamera = eng::GameObject::create("UICamera");
    eng::GameObject::create("Camera", &uiCamera->transform);

    eng::GameObject* root = eng::GameObject::create("gameRoot");
    root->addComponent<gameRoot>();
}

void registerScenes() {
    eng::SceneManager::registerScene("logo", buildLogoScene);
    eng::SceneManager::registerScene("main", buildMainScene);
    registerLevelScriptCommands();
}

}  // namespace vp
