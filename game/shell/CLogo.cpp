#include "game/shell/CLogo.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/LaunchScreen.h"
#include "engine/render/Resources.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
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
    // In the browser a language's pictures and font come in a package of their own, fetched
    // while the logo shows.
    if (globalData::lang != "en") eng::requestDataPackage("lang-" + globalData::lang);
    Accessibility::apply();
    logoPath = Language::LangImagePath("logo");
    startSequence(begin());
}

void CLogo::start() {
    // The scene wires the picture after creation, so it is filled on the first frame.
    if (logoPicture)
        if (auto* img = logoPicture->getComponent<eng::ui::Image>()) img->setSprite(logoPath);
}

bool CLogo::languageFilesArrived() {
    return globalData::lang == "en" ||
           !eng::Resources::resolve("images/lang/" + globalData::lang + "/logo", {".png"}).empty();
}

eng::Seq CLogo::begin() {
    // The logo's half second counts the time the host has already shown it (the page's
    // loading screen shows it over the download), so a slow download is not followed by more.
    // It is drawn once whatever the count: the main scene's build holds up the frame it is in.
    const double until = eng::Time::now + std::max(0.0, 0.5 - eng::LaunchScreen::logoSeconds());
    co_await eng::NextFrame();
    co_await eng::WaitSeconds(std::max(0.0, until - eng::Time::now));
    // At once on the desktop; a package that does not come leaves the English pictures and the
    // Latin font (every language's name is in it).
    const double giveUp = eng::Time::now + kLanguageWait;
    while (!languageFilesArrived() && eng::Time::now < giveUp) co_await eng::NextFrame{};
    if (!languageFilesArrived()) eng::Log::warning("the pictures and font of " + globalData::lang + " did not arrive");
    // The language's own cut of the font (ui.ttf for the Latin and Cyrillic ones), and the
    // Japanese line breaks that keep katakana words and kanji compounds whole.
    eng::ui::Text::useFont("ui-" + globalData::lang + ".ttf");
    eng::ui::Text::keepIdeographRuns = globalData::lang == "ja";
    if (const std::string own = Language::LangImagePath("logo"); own != logoPath && logoPicture) {
        logoPath = own;
        if (auto* img = logoPicture->getComponent<eng::ui::Image>()) img->setSprite(logoPath);
    }
    eng::SceneManager::loadScene("main");
}
