#pragma once
// The settings pop-up: sound, vibration and high quality, each a pair of buttons of which the
// one matching the setting is shown, and the frame-rate counter. Every switch is saved at once.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;

class UISetup : public eng::Component {
public:
    eng::Ref<NetLiving> hero;
    eng::Ref<eng::ui::Button> btnSoundClose, btnSoundOpen, btnVibrateClose, btnVibrateOpen, btnQualityClose,
        btnQualityOpen, btnFPS, btnClose, btnLang, btnLargeText, btnMotion, btnWalls;
    eng::Ref<eng::GameObject> fpsOn, fpsOff, largeTextOn, largeTextOff, motionOn, motionOff, wallsOn, wallsOff;
    eng::Ref<eng::ui::Text> txtTitle, txtSound, txtVibrate, txtQuality, txtFps, txtLang, txtLangName, txtLargeText, txtMotion, txtWalls;

    // Pop state: 0 still, 1 popping in, 2 popping out.
    int nOpenStat = 0;
    eng::Ref<eng::GameObject> oBody;
    eng::Ref<eng::GameObject> langList, langBody;
    eng::Ref<eng::ui::ListView> langListView;
    eng::Ref<eng::ui::Button> btnLangListClose;
    eng::Ref<eng::ui::Text> txtLangListTitle;

    void create();
    void SetCaptions();
    void InitUIMenu(NetLiving* player);
    void ShowSwitches();
    void SetSound(int on);
    void SetVibrate(int on);
    void SetQuality(int on);
    void onFps();
    // The language row: opens the list of the game's languages, each in its own words.
    void onLanguage();
    // A language from the list; the game comes back in it at once (the current one only closes
    // the list).
    void chooseLanguage(const std::string& code);
    void closeLanguageList();
    bool languageListShown() const;
    void onLargeText();
    void onMotion();
    void onWalls();
    void onClose();

    static void RegisterPrefab();

private:
    void saved();
    eng::GameObject* languageRow(eng::ui::ListView& list, int index);
    bool bound_ = false;
};
