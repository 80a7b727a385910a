#pragma once
// The logo scene: chooses the language, shows the logo, then loads the main scene.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

class CLogo : public eng::Component {
public:
    // Resource path of the logo picture shown, and the picture it goes into (set in the scene).
    std::string logoPath;
    eng::Ref<eng::GameObject> logoPicture;

    // The preference that keeps the language picked in the settings.
    static constexpr const char* kLangPref = "lang";
    static std::string chooseLanguage();

    void awake() override;
    void start() override;

    // Seconds the logo waits for the language's pictures and font in the browser.
    static constexpr double kLanguageWait = 15.0;

private:
    static bool languageFilesArrived();
    eng::Seq begin();
};
