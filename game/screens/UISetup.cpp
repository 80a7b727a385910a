#include "game/screens/UISetup.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/FpsMeter.h"
#include "engine/ui/Prefab.h"
#include "game/data/Language.h"
#include "game/fx/Accessibility.h"
#include "game/fx/CSoundManager.h"
#include "game/screens/ScreenPop.h"
#include "game/services/CAnalytics.h"
#include "game/shell/CLogo.h"
#include "game/shell/Languages.h"
#include "game/shell/NetLiving.h"
#include "game/shell/globalData.h"
#include "game/shell/gameRoot.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;
template <class T>
void showPart(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject()->setActive(on);
}
}  // namespace

void UISetup::awake() { inst = this; }

void UISetup::onDestroy() {
    if (inst == this) inst = nullptr;
}

void UISetup::create() {
    if (created_) return;
    created_ = true;
    inst = this;
    eng::GameObject* root = gameObject();
    oBody = objOf(root, "body");
    btnSoundClose = partOf<eng::ui::Button>(root, "btnSoundClose");
    btnSoundOpen = partOf<eng::ui::Button>(root, "btnSoundOpen");
    btnVibrateClose = partOf<eng::ui::Button>(root, "btnVibrateClose");
    btnVibrateOpen = partOf<eng::ui::Button>(root, "btnVibrateOpen");
    btnQualityClose = partOf<eng::ui::Button>(root, "btnQualityClose");
    btnQualityOpen = partOf<eng::ui::Button>(root, "btnQualityOpen");
    btnFPS = partOf<eng::ui::Button>(root, "btnFPS");
    btnClose = partOf<eng::ui::Button>(root, "btnSetupClose");
    btnLang = partOf<eng::ui::Button>(root, "btnLang");
    btnLargeText = partOf<eng::ui::Button>(root, "btnLargeText");
    btnMotion = partOf<eng::ui::Button>(root, "btnMotion");
    btnWalls = partOf<eng::ui::Button>(root, "btnWalls");
    wallsOn = objOf(root, "wallsOn");
    wallsOff = objOf(root, "wallsOff");
    largeTextOn = objOf(root, "largeTextOn");
    largeTextOff = objOf(root, "largeTextOff");
    motionOn = objOf(root, "motionOn");
    motionOff = objOf(root, "motionOff");
    fpsOn = objOf(root, "fpsOn");
    fpsOff = objOf(root, "fpsOff");
    txtTitle = partOf<eng::ui::Text>(root, "txtSetupTitle");
    txtSound = partOf<eng::ui::Text>(root, "txtSound");
    txtVibrate = partOf<eng::ui::Text>(root, "txtVibrate");
    txtQuality = partOf<eng::ui::Text>(root, "txtQuality");
    txtFps = partOf<eng::ui::Text>(root, "txtFps");
    txtLang = partOf<eng::ui::Text>(root, "txtLang");
    txtLangName = partOf<eng::ui::Text>(root, "txtLangName");
    txtLargeText = partOf<eng::ui::Text>(root, "txtLargeText");
    txtMotion = partOf<eng::ui::Text>(root, "txtMotion");
    txtWalls = partOf<eng::ui::Text>(root, "txtWalls");
    auto wire = [](const eng::Ref<eng::ui::Button>& b, std::function<void()> f) {
        if (b) b->addListener(std::move(f));
    };
    wire(btnSoundClose, [this] { SetSound(0); });
    wire(btnSoundOpen, [this] { SetSound(1); });
    wire(btnVibrateClose, [this] { SetVibrate(0); });
    wire(btnVibrateOpen, [this] { SetVibrate(1); });
    wire(btnQualityClose, [this] { SetQuality(0); });
    wire(btnQualityOpen, [this] { SetQuality(1); });
    wire(btnFPS, [this] { onFps(); });
    wire(btnClose, [this] { onClose(); });
    wire(btnLang, [this] { onLanguage(); });
    wire(btnLargeText, [this] { onLargeText(); });
    wire(btnMotion, [this] { onMotion(); });
    wire(btnWalls, [this] { onWalls(); });
    SetCaptions();
}

void UISetup::SetCaptions() {
    // Captions are one line beside their switch; a long word in some languages shrinks to fit.
    auto caption = [](const eng::Ref<eng::ui::Text>& t, int id, int maxSize) {
        if (!t) return;
        t->setText(Language::GetLang(id));
        t->wrap = false;
        if (auto* rt = eng::ui::RectTransform::of(t->gameObject())) t->fitFontSize(rt->size().x, maxSize, maxSize * 3 / 5);
    };
    caption(txtTitle, 1109, 66);
    caption(txtSound, 1110, 50);
    caption(txtVibrate, 1111, 50);
    caption(txtQuality, 1127, 50);
    caption(txtFps, 1130, 50);
    caption(txtLang, 1131, 50);
    caption(txtLargeText, 1132, 50);
    caption(txtWalls, 1133, 50);
    caption(txtMotion, 1134, 50);
    if (txtLangName) {
        for (const GameLanguage& l : gameLanguages())
            if (globalData::lang == l.code) txtLangName->setText(std::string(l.name) + " \u203A");
        if (auto* rt = eng::ui::RectTransform::of(txtLangName->gameObject()))
            txtLangName->fitFontSize(rt->size().x - 24.0f, 44, 26);
    }
}

void UISetup::InitUIMenu(NetLiving* player) {
    create();
    hero = player;
    SetCaptions();
    ShowSwitches();
    ScreenPop::open(gameObject(), oBody.get());
    vStartScale = glm::vec3(0.0f);
    vEndScale = glm::vec3(1.0f);
    dur = 0.0f;
    nOpenStat = 1;
}

void UISetup::ShowSwitches() {
    if (!hero) return;
    const UserData& ud = hero->userData;
    showPart(btnSoundClose, ud.setupSound == 1);
    showPart(btnSoundOpen, ud.setupSound != 1);
    // The speaker beside the switch goes quiet with it.
    if (eng::Ref<eng::ui::Image> icon = eng::ui::partOf<eng::ui::Image>(gameObject(), "txtSoundIcon"))
        icon->setSprite(ud.setupSound == 1 ? "images/comm/setup/sound" : "images/comm/setup/sound_off");
    if (eng::Ref<eng::ui::Image> icon = eng::ui::partOf<eng::ui::Image>(gameObject(), "txtVibrateIcon"))
        icon->setSprite(ud.setupVibrate == 1 ? "images/comm/setup/vibrate" : "images/comm/setup/vibrate_off");
    if (eng::Ref<eng::ui::Image> icon = eng::ui::partOf<eng::ui::Image>(gameObject(), "txtQualityIcon"))
        icon->setSprite(ud.setupQuality == 1 ? "images/comm/setup/quality" : "images/comm/setup/quality_off");
    showPart(btnVibrateClose, ud.setupVibrate == 1);
    showPart(btnVibrateOpen, ud.setupVibrate != 1);
    showPart(btnQualityClose, ud.setupQuality == 1);
    showPart(btnQualityOpen, ud.setupQuality != 1);
    if (fpsOn) fpsOn->setActive(ud.fpsShow == 1);
    if (fpsOff) fpsOff->setActive(ud.fpsShow != 1);
    if (largeTextOn) largeTextOn->setActive(Accessibility::largeText());
    if (largeTextOff) largeTextOff->setActive(!Accessibility::largeText());
    if (wallsOn) wallsOn->setActive(Accessibility::wallPatterns());
    if (wallsOff) wallsOff->setActive(!Accessibility::wallPatterns());
    if (motionOn) motionOn->setActive(Accessibility::reduceMotion());
    if (motionOff) motionOff->setActive(!Accessibility::reduceMotion());
}

void UISetup::SetSound(int on) {
    if (!hero) return;
    hero->userData.setupSound = on;
    if (CSoundManager* s = CSoundManager::Instance) {
        if (on == 1) s->openVol();
        else s->closeVol();
    }
    CAnalytics::WriteSingleAttrib("sysset1", on == 1);
    ShowSwitches();
    CAnalytics::analyticFristAction(hero.get(), "FirstSettingSound");
    saved();
}

void UISetup::SetVibrate(int on) {
    if (!hero) return;
    hero->userData.setupVibrate = on;
    CAnalytics::WriteSingleAttrib("sysset2", on == 1);
    ShowSwitches();
    CAnalytics::analyticFristAction(hero.get(), "FirstSettingVibration");
    saved();
}

void UISetup::SetQuality(int on) {
    if (!hero) return;
    hero->userData.setupQuality = on;
    ShowSwitches();
    CAnalytics::WriteSingleAttrib("sysset3", on == 1);
    hero->userData.setQuality(on);
    saved();
}

void UISetup::onFps() {
    if (!hero || !gameRoot::inst) return;
    eng::FpsMeter* meter = gameRoot::inst->fps.get();
    if (!meter) return;
    meter->show = !meter->show;
    hero->userData.fpsShow = meter->show ? 1 : 0;
    ShowSwitches();
    saved();
}

// Both take effect at once: every text redraws at its new size on the next frame.
void UISetup::onLargeText() {
    Accessibility::setLargeText(!Accessibility::largeText());
    ShowSwitches();
}

void UISetup::onMotion() {
    Accessibility::setReduceMotion(!Accessibility::reduceMotion());
    ShowSwitches();
}

void UISetup::onWalls() {
    Accessibility::setWallPatterns(!Accessibility::wallPatterns());
    ShowSwitches();
}

void UISetup::onLanguage() {
    if (nOpenStat != 0) return;
    const std::vector<GameLanguage>& all = gameLanguages();
    size_t next = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (globalData::lang == all[i].code) next = (i + 1) % all.size();
    eng::Prefs::setString(CLogo::kLangPref, all[next].code);
    // The player's pick outlives a --lang of this run.
    eng::setSystemLanguageOverride("");
    if (gameRoot::inst) gameRoot::inst->saveData();
    eng::Log::info(std::string("language: ") + all[next].code);
    // The texts and the tables' names are read at start-up: the game starts over in the new
    // language from its save, as it would on the next launch.
    eng::SceneManager::loadScene("logo");
}

// A setting is the player's choice until changed again, so it goes to disk at once.
void UISetup::saved() {
    if (gameRoot::inst && gameRoot::inst->HeroPlayer.get() == hero) gameRoot::inst->saveData();
}

void UISetup::onClose() {
    if (nOpenStat != 0) return;
    ScreenPop::popOut(gameObject(), oBody.get());
    CAnalytics::analyticFristAction(hero.get(), "FirstSettingClose");
}

void UISetup::update() {
    if (nOpenStat == 0) return;
    dur += eng::Time::deltaTime;
    if (dur >= movetime) {
        nOpenStat = 0;
        dur = 0.0f;
    }
}

void UISetup::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UISetup", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext& ctx) {
        eng::Ref<UISetup> s(go->addComponent<UISetup>());
        ctx.deferred.push_back([s] {
            if (s) s->create();
        });
    });
}
