#include "game/shell/CLogo.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SystemLanguage.h"
#include "game/data/Language.h"
#include "game/shell/globalData.h"

void CLogo::awake() {
    globalData::lang = globalData::langForSystem(eng::systemLanguage());
    logoPath = Language::LangImagePath("logo");
    startSequence(begin());
}

eng::Seq CLogo::begin() {
    co_await eng::WaitSeconds(0.5);
    eng::SceneManager::loadScene("main");
}
