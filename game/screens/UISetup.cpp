/*
 * Runs the settings pop-up, from finding its parts to applying and storing the choices. create
 * binds parts and listeners once; InitUIMenu then attaches the player, fills in captions and
 * switches, and pops the screen in. The sound, vibration, quality and frame-rate handlers write to
 * hero->userData, redraw through ShowSwitches, which reads those same fields, and finish with
 * saved(). The accessibility switches keep their state in Accessibility instead. Picking another
 * language stores it and loads the logo scene, which starts the game over.
 */
#include "game/screens/UISetup.h"

#include <cmath>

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
#include "game/shell/CAnalytics.h"
#include "game/shell/CLogo.h"
#include "game/data/Languages.h"
#include "game/shell/NetLiving.h"
#include "game/data/globalData.h"
#include "game/shell/gameRoot.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;
// Takes a component but switches the whole game object it sits on; an empty Ref is passed over.
template <class T>
void showPart(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject()->setActive(on);
}
}  // namespace

// Reached both from the prefab's deferred step and from InitUIMenu. Without the bound_ guard a
// second run would add each listener again, and one press of the frame-rate button would then flip
// the meter twice.
void UISetup::create() {
    if (bound_) return;
    bound_ = true;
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
    // A button that was not found leaves an empty Ref and simply gets no listener.
    auto wire = [](const eng::Ref<eng::ui::Button>& b, std::function<void()> f) {
        if (b) b->addListener(std::move(f));
    };
    // In each pair the Close button turns the setting off, so it is the one on show while the
    // setting is 1; the Open button is its counterpart.
    wire(btnSoundClose, [this] { SetSound(0); });
    wire(btnSoundOpen, [this] { SetSound(1); });
    wire(btnVibrateClose, [this] { SetVibrate(0); });
    wire(btnVibrateOpen, [this] { SetVibrate(1); });
    wire(btnQualityClose, [this] { SetQuality(0); });
    wire(btnQualityOpen, [this] { SetQuality(1); });
    wire(btnFPS, [this] { onFps(); });
    wire(btnClose, [this] { onClose(); });
    wire(btnLang, [this] { onLanguage(); });
    langList = objOf(root, "langList");
    langBody = objOf(root, "langBody");
    langListView = partOf<eng::ui::ListView>(root, "langScroll");
    btnLangListClose = partOf<eng::ui::Button>(root, "btnLangListClose");
    txtLangListTitle = partOf<eng::ui::Text>(root, "txtLangListTitle");
    wire(btnLangListClose, [this] { closeLanguageList(); });
    wire(btnLargeText, [this] { onLargeText(); });
    wire(btnMotion, [this] { onMotion(); });
    wire(btnWalls, [this] { onWalls(); });
    SetCaptions();
}

// Called on binding, on each opening and when the text size is switched, because the fitted sizes
// depend on both the language and the text scale.
void UISetup::SetCaptions() {
    // Captions are one line beside their switch; a long word in some languages shrinks to fit.
    auto caption = [](const eng::Ref<eng::ui::Text>& t, int id, int maxSize) {
        if (!t) return;
        t->setText(Language::GetLang(id));
        t->wrap = false;
        // The lower limit is three fifths of the wanted size in whole numbers: the title asks for
        // 66 and may go down to 39.
        if (auto* rt = eng::ui::RectTransform::of(t->gameObject())) t->fitFontSize(rt->size().x, maxSize, maxSize * 3 / 5);
    };
    caption(txtTitle, 1109, 66);
    // The row captions share one size, Larger text included: the largest at which the longest
    // still fits its box, so no label stands smaller than its neighbours or runs up to its switch.
    const std::pair<eng::ui::Text*, int> rows[] = {{txtSound.get(), 1110},     {txtVibrate.get(), 1111}, {txtQuality.get(), 1127},
                                                   {txtFps.get(), 1130},       {txtLang.get(), 1131},    {txtLargeText.get(), 1132},
                                                   {txtWalls.get(), 1133},     {txtMotion.get(), 1134}};
    int size = 50;
    for (const auto& [t, id] : rows) {
        if (!t) continue;
        t->setText(Language::GetLang(id));
        t->wrap = false;
        // With its own shrinking left on, a text could still end up smaller than the shared size.
        t->shrinkToFit = false;
        auto* rt = eng::ui::RectTransform::of(t->gameObject());
        if (!rt) continue;
        // size carries over from row to row and only goes down, so it ends at what the tightest
        // row needs: if one row fits at 44 and a later one at 38, all get 38. It stops at 30 even
        // if a caption is still too wide. The measuring is done at the scaled size, since that is
        // the size the text is drawn at.
        while (size > 30 && t->preferredSizeAt(int(std::lround(float(size) * eng::ui::Text::sizeScale)), 0.0f).x > rt->size().x)
            --size;
    }
    // This needs a second pass, because the shared size is known only once the last row has been
    // measured.
    for (const auto& [t, id] : rows)
        if (t) t->fontSize = size;
    if (txtLangName) {
        for (const GameLanguage& l : gameLanguages())
            if (globalData::lang == l.code) txtLangName->setText(std::string(l.name) + " \u203A");
        // The language name is fitted apart from the row captions, to 24 less than its box's width
        // and between sizes 44 and 26.
        if (auto* rt = eng::ui::RectTransform::of(txtLangName->gameObject()))
            txtLangName->fitFontSize(rt->size().x - 24.0f, 44, 26);
    }
}

// Opens the pop-up for this player. hero must be set before ShowSwitches, which does nothing
// without one.
void UISetup::InitUIMenu(NetLiving* player) {
    create();
    hero = player;
    // A language list left showing from before is hidden, so the settings come up without it.
    if (eng::GameObject* l = langList.get()) l->setActive(false);
    SetCaptions();
    ShowSwitches();
    // Set before the pop starts and cleared by the callback below. While it is not 0, onClose and
    // onLanguage ignore presses. The callback goes through a Ref and checks it, as the screen may
    // be gone by then.
    nOpenStat = 1;
    eng::Ref<UISetup> self(this);
    ScreenPop::open(gameObject(), oBody.get(), true, [self] {
        if (UISetup* s = self.get()) s->nOpenStat = 0;
    });
}

// Redraws the switches from the stored state, so handlers must change that state first. Only the
// value 1 counts as on for the player's settings; anything else shows as off.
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

// The player's field is written first, because ShowSwitches reads it back to pick the button and
// the speaker picture. The sound manager is optional: without one the choice is still kept and
// saved.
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

// The meter itself is flipped and the player's field is copied from it, so the switch agrees with
// what is on screen even if the two differed before. With no meter nothing changes.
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
    // The captions are fitted again because their room was worked out at the old text scale.
    SetCaptions();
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

// Ignored while the settings are still popping in.
void UISetup::onLanguage() {
    if (nOpenStat != 0 || !langList) return;
    if (txtLangListTitle) txtLangListTitle->setText(Language::GetLang(1131));
    const int count = static_cast<int>(gameLanguages().size());
    ScreenPop::open(langList.get(), langBody.get());
    if (eng::ui::ListView* list = langListView.get()) {
        // The rows are set up on the first opening only; later openings refresh the ones shown, so
        // the mark for the current language is up to date.
        if (list->itemCount() == 0) list->init(count, [this](eng::ui::ListView& l, int i) { return languageRow(l, i); });
        else list->refreshAllShown();
        // The current language in view when the list is longer than its box.
        for (int i = 0; i < count; ++i)
            if (globalData::lang == gameLanguages()[size_t(i)].code && i >= 7) list->moveToIndex(i - 3);
    }
}

// A row of the list: the language's own name; the current one stands out with a dot.
eng::GameObject* UISetup::languageRow(eng::ui::ListView& list, int index) {
    const std::vector<GameLanguage>& all = gameLanguages();
    // An index outside the language table gets no row.
    if (index < 0 || size_t(index) >= all.size()) return nullptr;
    eng::GameObject* row = list.newItem("langRow");
    if (!row) return nullptr;
    const GameLanguage& l = all[size_t(index)];
    const bool current = globalData::lang == l.code;
    row->name = std::string("lang_") + l.code;
    if (auto* img = row->getComponent<eng::ui::Image>()) img->color = current ? glm::vec4(0.29f, 0.56f, 0.88f, 1.0f) : glm::vec4(0.933f, 0.949f, 0.973f, 1.0f);
    if (eng::GameObject* mark = eng::ui::findPart(row, "langMark")) mark->setActive(current);
    if (auto* t = partOf<eng::ui::Text>(row, "txtLangRow").get()) {
        t->setText(l.name);
        t->color = current ? glm::vec4(1.0f) : glm::vec4(0.169f, 0.204f, 0.271f, 1.0f);
    }
    if (auto* b = row->getComponent<eng::ui::Button>()) {
        // A row object that is used again would otherwise keep the listener of the language it
        // showed before, and one press would choose both.
        b->removeAllListeners();
        // The listener holds its own copy of the code, so it does not depend on the row or on this
        // call's locals.
        const std::string code = l.code;
        b->addListener([this, code] { chooseLanguage(code); });
    }
    return row;
}

bool UISetup::languageListShown() const { return langList && langList->activeSelf(); }

void UISetup::closeLanguageList() {
    if (languageListShown()) ScreenPop::popOut(langList.get(), langBody.get());
}

// Codes that are not among the game's languages are ignored, and the current language only closes
// the list, which spares the player a restart.
void UISetup::chooseLanguage(const std::string& code) {
    if (!isGameLanguage(code)) return;
    if (code == globalData::lang) {
        closeLanguageList();
        return;
    }
    // The preference and the save must both be written before loadScene, since the restarted game
    // reads its language and progress from them.
    eng::Prefs::setString(CLogo::kLangPref, code);
    // The player's pick outlives a --lang of this run.
    eng::setSystemLanguageOverride("");
    if (gameRoot::inst) gameRoot::inst->saveData();
    eng::Log::info("language: " + code);
    // The texts and the tables' names are read at start-up: the game starts over in the new
    // language from its save, as it would on the next launch.
    eng::SceneManager::loadScene("logo");
}

// A setting is the player's choice until changed again, so it goes to disk at once.
void UISetup::saved() {
    // Only the game root's own player is written; for any other hero the change stays in memory.
    if (gameRoot::inst && gameRoot::inst->HeroPlayer.get() == hero) gameRoot::inst->saveData();
}

void UISetup::onClose() {
    // A press during the opening pop is dropped, so closing does not start while the screen is
    // still coming in.
    if (nOpenStat != 0) return;
    ScreenPop::popOut(gameObject(), oBody.get());
    CAnalytics::analyticFristAction(hero.get(), "FirstSettingClose");
}

void UISetup::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UISetup", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext& ctx) {
        eng::Ref<UISetup> s(go->addComponent<UISetup>());
        // create looks its parts up by name under the root, so it is queued for later rather than
        // run while the component is only being added. The Ref is checked in case the object is
        // gone by then.
        ctx.deferred.push_back([s] {
            if (s) s->create();
        });
    });
}
