#include "game/shell/CLogo.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/LaunchScreen.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Graphic.h"
#include "game/fx/Accessibility.h"
#include "game/data/Language.h"
#include "game/data/Languages.h"
#include "game/data/globalData.h"

// --lang first, then the player's choice in the settings, then the device's language.
std::string CLogo::chooseLanguage() {
    if (!eng::systemLanguageOverridden()) {
        const std::string chosen = eng::Prefs::getString(kLangPref);
        if (isGameLanguage(chosen)) return chosen;
    }
    return globalData::langForSystem(eng::systemLanguage());
}

void CLogo::awake() {
    globalData::lang = chooseLanguage();
    Accessibility::apply();
    logoPath = Language::LangImagePath("logo");
    startSequence(begin());
}

void CLogo::start() {
    // The scene wires the picture after creation, so it is filled on the first frame.
    if (logoPicture)
        if (auto* img = logoPicture->getComponent<eng::ui::Image>()) img->setSprite(logoPath);
}

eng::Seq CLogo::begin() {
    // The logo's half second counts the time the host has already shown it (the page's
    // loading screen shows it over the download), so a slow download is not followed by more.
    // It is drawn once whatever the count: the main scene's build holds up the frame it is in.
    const double until = eng::Time::now + std::max(0.0, 0.5 - eng::LaunchScreen::logoSeconds());
    co_await eng::NextFrame();
    co_await eng::WaitSeconds(std::max(0.0, until - eng::Time::now));
    eng::SceneManager::loadScene("main");
}
