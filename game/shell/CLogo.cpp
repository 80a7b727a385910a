#include "game/shell/CLogo.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Graphic.h"
#include "game/data/Language.h"
#include "game/shell/globalData.h"

void CLogo::awake() {
    globalData::lang = globalData::langForSystem(eng::systemLanguage());
    logoPath = Language::LangImagePath("logo");
    startSequence(begin());
}

void CLogo::start() {
    // The scene wires the picture after creation, so it is filled on the first frame.
    if (logoPicture)
        if (auto* img = logoPicture->getComponent<eng::ui::Image>()) img->setSprite(logoPath);
}

eng::Seq CLogo::begin() {
    co_await eng::WaitSeconds(0.5);
    eng::SceneManager::loadScene("main");
}
