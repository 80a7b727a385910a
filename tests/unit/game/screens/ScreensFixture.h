/*
 * Sets up the game's screens for tests that drive them by part name. SetUp first points the
 * resources folder at a private copy of the prefabs, then fills the text and store tables, and
 * last builds the screens and hands them the hero. Much of what it changes is shared by the whole
 * process, so TearDown puts back the folder and clears the message handler, tweens, pointer state
 * and prefab cache. A fixture built on this one calls this SetUp before its own additions and this
 * TearDown after its own clean-up.
 */
#pragma once
// The screens over the level scene of the level tests: the UIMain prefab under a canvas, handed
// the fixture's player, with the texts the screens show and small grade pictures. Store rows:
// bomb (1) from mission 3, rapid fire (2) from 5, freeze (3) from 8, add time (4) from 12.
#include <filesystem>

#include "app/UiScript.h"
#include "engine/platform/Paths.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Prefab.h"
#include "game/data/Fun.h"
#include "app/ScreensScene.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UITools.h"
#include "tests/unit/game/level/LevelFixture.h"

namespace screenstest {

struct ScreensTest : leveltest::LevelTest {
    UIMain* ui = nullptr;
    UIMenu* menu = nullptr;
    std::string oldRes, resDir;
    std::vector<std::string> messages;

    void SetUp() override {
        LevelTest::SetUp();
        eng::Screen::width = 1080;
        eng::Screen::height = 1920;
        // Kept before the folder is switched, so that TearDown can put it back for later tests.
        oldRes = eng::Paths::resourcesFolder();
        resDir = dataDir + "/res";
        namespace fs = std::filesystem;
        fs::create_directories(resDir + "/images/comm");
        fs::copy(std::string(VP_SOURCE_DIR) + "/assets/prefabs", resDir + "/prefabs", fs::copy_options::recursive);
        for (const char* g : {"s", "a", "b", "c", "d"}) {
            // A 2 x 2 picture of four bytes per pixel needs 16 bytes; all at 255 it is opaque
            // white.
            eng::Image img;
            img.width = img.height = 2;
            img.rgba.assign(16, 255);
            eng::savePng(resDir + "/images/comm/" + g + ".png", img);
        }
        eng::Paths::setResourcesFolder(resDir);
        // Prefabs cached under the previous resources folder must not be reused, so the cache is
        // emptied after the switch and before anything is built.
        eng::ui::Prefab::clearCache();
        vp::installUi();
        vp::registerUiScriptCommands();
        // Messages are collected instead of displayed. The handler holds this fixture, which is
        // why TearDown has to drop it.
        Fun::msgHandler = [this](const std::string& t) { messages.push_back(t); };

        for (auto [id, text] : std::initializer_list<std::pair<int, const char*>>{
                 {1103, "{0}"}, {1104, "Level {0}"}, {1105, "{0}% built"}, {1106, "Best: {0}"}, {1112, "Tap to start"},
                 {1114, "Level {0}"}, {1115, "Hold to paint"}, {1117, "Score: {0}"}, {1118, "Time: {0}"},
                 {2502, "Cubes: {0}"}, {2611, "Not enough diamonds"}, {2612, "No enemies left!"}, {2616, "Grade"}})
            root->langXML[id] = text;
        int unlock[] = {3, 5, 8, 12};
        // Prices come out as 50, 60, 70 and 80 for ids 1 to 4; ids start at 1, hence the shift
        // into the unlock list.
        for (int id = 1; id <= 4; ++id) {
            storeXML s;
            s.id = id;
            s.sIcon = "icon";
            s.sIconColor = "FF6B5B";
            s.nSkillCd = 10;
            s.nPrice = 40 + 10 * id;
            s.nUnlocklv = unlock[id - 1];
            root->stroeXMLDict.add(id, s);
        }

        eng::GameObject* canvas = eng::GameObject::create("uiCanvas");
        canvas->addComponent<eng::ui::Canvas>();
        canvas->addComponent<eng::ui::RectTransform>();
        eng::GameObject* go = buildScreens(canvas);
        ui = go ? go->getComponent<UIMain>() : nullptr;
        ASSERT_TRUE(ui);
        menu = ui->uiMenu.get();
        ASSERT_TRUE(menu);
        hero.userData.nowLv = 1;
        ui->InitUIMain(&hero);
        eng::ui::Layout::build(nullptr, 1080, 1920);
    }
    void TearDown() override {
        Fun::msgHandler = nullptr;
        // Running tweens and pointer state can still refer to this test's objects, so they are
        // cleared before the base fixture takes the scene down.
        eng::tween::Tweens::killAll();
        eng::ui::EventSystem::reset();
        LevelTest::TearDown();
        eng::Paths::setResourcesFolder(oldRes);
        eng::ui::Prefab::clearCache();
    }
    // Tests pass either a bare name such as btnNext or a path such as uiBox/body/btnAd, the latter
    // to pick one of several parts with the same name.
    eng::GameObject* part(const char* name) { return eng::ui::findPart(ui->gameObject(), name); }
    // Hidden parents count too: a part that is itself active gives false under an inactive screen.
    // A missing part also gives false.
    bool shown(const char* name) {
        eng::GameObject* g = part(name);
        return g && g->activeInHierarchy();
    }
    eng::ui::Text* text(const char* name) {
        eng::GameObject* g = part(name);
        return g ? g->getComponent<eng::ui::Text>() : nullptr;
    }
    // Sends a press and a release from the same pointer id to the part. A missing or hidden part
    // is a fatal failure here, which ends this helper but not the test that called it.
    void click(const char* name) {
        eng::GameObject* g = part(name);
        ASSERT_TRUE(g) << name;
        ASSERT_TRUE(g->activeInHierarchy()) << name;
        eng::ui::EventSystem::pointerOn(g, 9, eng::ui::PointerPhase::Down);
        eng::ui::EventSystem::pointerOn(g, 9, eng::ui::PointerPhase::Up);
    }
    // A level row of the given perfect score, being played as mission `mission`.
    void playing(int lv, int mission, int maxScore = 1000) {
        levelXML l = row(lv, "box", 1);
        l.nMaxSorce = maxScore;
        root->levelXMLDict.add(lv, l);
        hero.userData.lv = lv;
        hero.userData.mission = mission;
        hero.mLv = 1;
    }
};

}  // namespace screenstest
