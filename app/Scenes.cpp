#include "app/Scenes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/FpsMeter.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/island/IslandScene.h"
#include "app/ScreensScene.h"
#include "game/level/LevelScene.h"

#include "game/data/UserData.h"
#include "game/fx/CSoundManager.h"
#include "game/level/CEnemy.h"
#include "game/level/PlayerModels.h"
#include "game/services/AdsManager.h"
#include "game/services/CMorvel.h"
#include "game/shell/CLogo.h"
#include "game/shell/gameRoot.h"

namespace vp {

void buildLogoScene(eng::Scene&) {
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<eng::Camera>()->backgroundColor = glm::vec4(0.99f, 0.96f, 0.88f, 1.0f);
    eng::GameObject* canvas = eng::GameObject::create("logoCanvas");
    canvas->addComponent<eng::ui::Canvas>();
    canvas->addComponent<eng::ui::RectTransform>();
    eng::GameObject* picture = eng::GameObject::create("logoPicture", &canvas->transform);
    picture->addComponent<eng::ui::RectTransform>()->setSize({900, 900});
    picture->addComponent<eng::ui::Image>()->preserveAspect = true;

    // CLogo comes last because it is handed the picture object made above.
    eng::GameObject* logo = eng::GameObject::create("Logo");
    logo->addComponent<CLogo>()->logoPicture = picture;
}

void buildMainScene(eng::Scene&) {
    // Anchors first: the game root looks them up when it wakes.
    eng::GameObject* game = createGameAnchors();
    buildLevelScene(game);
    eng::GameObject* uiCamera = eng::GameObject::create("UICamera");
    eng::GameObject::create("Camera", &uiCamera->transform);

    // The UI canvas with every screen; the screens bind the level's camera, so it comes after it.
    eng::GameObject* canvas = eng::GameObject::create("uiCanvas");
    canvas->addComponent<eng::ui::Canvas>();
    canvas->addComponent<eng::ui::RectTransform>();
    buildScreens(canvas);
    eng::GameObject* island = buildIslandScene();

    // Mixers first: every sound created later is routed through them.
    eng::GameObject* sound = eng::GameObject::create("SoundManager");
    sound->addComponent<CSoundManager>();
    eng::GameObject* musicObj = eng::GameObject::create("Music");
    auto* music = musicObj->addComponent<eng::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    music->clip = eng::Resources::Load<eng::AudioClip>("Audio/music");
    CSoundManager::Instance->SetSceneMusicMixer(music);

    // The ad bridge and facade come before the game root, which listens to the bridge.
    eng::GameObject* ads = eng::GameObject::create(AdsManager::receiverName);
    ads->addComponent<AdsManager>();
    eng::GameObject::create("CMorvel")->addComponent<CMorvel>();

    // The root's start steps that belong to the layers above it.
    gameRoot::wiring.playerModels = [](gameRoot& r, UserData& record) { PlayerModels::load(r, record); };
    gameRoot::wiring.prepareLevel = [] { CEnemy::HotPrepare(); };

    eng::GameObject* root = eng::GameObject::create("gameRoot");
    root->addComponent<eng::FpsMeter>();
    auto* gr = root->addComponent<gameRoot>();
    gr->music = music;
    attachIslandScene(gr, island);
    music->Play();
}

void registerScenes() {
    eng::SceneManager::registerScene("logo", buildLogoScene);
    eng::SceneManager::registerScene("main", buildMainScene);
}

}  // namespace vp
