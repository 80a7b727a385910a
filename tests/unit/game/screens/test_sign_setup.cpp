// The daily sign-in (the seven-day cycle and its multiplier, the video bonus, the red dot) and
// the settings pop-up.
#include <functional>

#include "engine/render/Screen.h"
#include "engine/ui/Sprites.h"
#include "game/screens/UIBox.h"
#include "game/screens/UIFree.h"
#include "game/screens/UISetup.h"
#include "game/screens/UISign.h"
#include "game/screens/UISignOne.h"
#include "game/screens/OneSkinCon.h"
#include "game/screens/UIScrollViewTest.h"
#include "game/screens/UISkinCon.h"
#include "tests/unit/game/screens/ScreensFixture.h"

using screenstest::ScreensTest;

TEST(SignCycle, MultiplierAndMarksOverTheSevenDayWrap) {
    struct Case {
        int taken;
        bool today;
        int k, m, marked;
    };
    const Case cases[] = {
        {0, false, 0, 1, 0},  {1, true, 0, 1, 1},   {1, false, 1, 1, 1}, {6, false, 6, 1, 6},
        {7, true, 6, 1, 7},   // the 7th taken today: still the first cycle, all seven marked
        {7, false, 7, 2, 0},  // the next day: cycle 2, nothing marked
        {8, true, 7, 2, 1},   {14, true, 13, 2, 7}, {14, false, 14, 3, 0}, {0, true, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const UISign::Cycle got = UISign::CycleOf(c.taken, c.today);
        EXPECT_EQ(got.k, c.k) << c.taken << c.today;
        EXPECT_EQ(got.m, c.m) << c.taken << c.today;
        EXPECT_EQ(got.marked, c.marked) << c.taken << c.today;
    }
}

namespace {
struct SignTest : ScreensTest {
    UISign* sign = nullptr;
    DateTime day0 = DateTime::FromCivil(2026, 3, 2, 12);
    void SetUp() override {
        ScreensTest::SetUp();
        sign = ui->uiSign.get();
        ASSERT_TRUE(sign);
        root->langXML[1301] = "Day {0}";
        for (int id = 1; id <= 3; ++id) root->stroeXMLDict.tryGet(id)->sIcon = "icon";
        Fun::SetClockOverride(day0);
        hero.userData.lastDay = 0;
        hero.userData.logindaycount = 0;
        hero.userCom.checkPassDay();
    }
    void TearDown() override {
        Fun::SetClockOverride(std::nullopt);
        ScreensTest::TearDown();
    }
    void onDay(int d) { Fun::SetClockOverride(day0.AddSeconds(86400.0 * d)); }
    std::string amount(int cell) { return sign->signDays[static_cast<size_t>(cell)]->itemDesc->text(); }
    bool taken(int cell) { return sign->signDays[static_cast<size_t>(cell)]->buyTransform->activeSelf(); }
};
}  // namespace

TEST_F(SignTest, DayEightPaysDayOneDoubledAndTheBonusDoublesTheNextDay) {
    // Default table: bonus 100; days 50 diamonds, 1 bomb, 1 rapid, 1 freeze, 100, 1 of each, 200.
    hero.userData.diamond = 0;
    int expect = 0;
    const int dayDiamonds[] = {50, 0, 0, 0, 100, 0, 200};
    for (int d = 0; d < 7; ++d) {
        onDay(d);
        sign->InitSign(&hero);
        EXPECT_EQ(hero.userData.logindaycount, d + 1);
        EXPECT_EQ(sign->btnAdText->text(), "+100");
        click("btnGet");
        click("btnSignAd");
        expect += dayDiamonds[d] + 100;
        EXPECT_EQ(hero.userData.diamond, expect) << d;
        // A second take on the same day does nothing.
        click("btnGet");
        sign->onSignAd(1);
        EXPECT_EQ(hero.userData.diamond, expect) << d;
        sign->onClose();
    }
    EXPECT_EQ(hero.skillCount(1), 2);  // day 2 and day 6
    EXPECT_EQ(hero.skillCount(2), 2);
    EXPECT_EQ(hero.skillCount(3), 2);
    // Opened again on day 7: first cycle, all seven marked.
    sign->InitSign(&hero);
    EXPECT_EQ(hero.userData.logindaycount, 7);
    for (int c = 0; c < 7; ++c) EXPECT_TRUE(taken(c)) << c;
    EXPECT_EQ(amount(0), "x50");
    sign->onClose();

    onDay(7);
    sign->InitSign(&hero);
    EXPECT_EQ(amount(0), "x100");
    EXPECT_EQ(amount(6), "x400");
    EXPECT_EQ(sign->btnAdText->text(), "+200");
    for (int c = 0; c < 7; ++c) EXPECT_FALSE(taken(c)) << c;
    click("btnGet");
    EXPECT_TRUE(taken(0));
    EXPECT_EQ(hero.userData.diamond, expect + 100);
    sign->onSignAd(1);
    EXPECT_EQ(hero.userData.diamond, expect + 300);
    EXPECT_EQ(hero.userData.logindaysigncount, 8);
}

// The lobby's dot is on while today's reward waits, from the first frame (a new player has one),
// off at once when it is claimed (the video bonus left does not keep it), on again the next day.
TEST_F(SignTest, SameDayReopenAndTheRedDot) {
    ui->newIconSign->setActive(false);
    runFor(0.05);
    EXPECT_TRUE(ui->newIconSign->activeSelf());  // a new player's first reward
    sign->InitSign(&hero);
    sign->InitSign(&hero);
    EXPECT_EQ(hero.userData.logindaycount, 1);
    sign->onClose();
    runFor(0.05);
    EXPECT_TRUE(ui->newIconSign->activeSelf());  // not claimed yet
    sign->InitSign(&hero);
    click("btnGet");
    runFor(0.05);
    EXPECT_FALSE(ui->newIconSign->activeSelf());  // claimed: gone while the pop-up is still open
    EXPECT_TRUE(sign->adOpen());
    sign->onSignAd(0);  // a failed video pays nothing
    EXPECT_TRUE(sign->adOpen());
    click("btnSignAd");
    sign->onClose();
    runFor(0.05);
    EXPECT_FALSE(ui->newIconSign->activeSelf());
    onDay(1);
    hero.userCom.checkPassDay();  // midnight's new-day check
    runFor(0.05);
    EXPECT_TRUE(ui->newIconSign->activeSelf());
}

TEST_F(SignTest, ThreeSkillDayPaysEachSkill) {
    hero.userData.logindaysigncount = 5;  // day 6 is "9,1"
    sign->InitSign(&hero);
    EXPECT_EQ(amount(5), "x1");
    click("btnGet");
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(hero.skillCount(id), 1) << id;
    EXPECT_EQ(hero.skillCount(4), 0);
}

namespace {
struct SetupTest : ScreensTest {
    UISetup* setup = nullptr;
    void SetUp() override {
        ScreensTest::SetUp();
        // The row icons, so a switched row's picture can be told by its name.
        std::filesystem::create_directories(resDir + "/images/comm/setup");
        for (const char* n : {"sound", "sound_off", "vibrate", "vibrate_off", "quality", "quality_off"}) {
            eng::Image img;
            img.width = img.height = 2;
            img.rgba.assign(16, 255);
            eng::savePng(resDir + "/images/comm/setup/" + n + ".png", img);
        }
        eng::ui::clearSpriteCache();  // the screens looked for them before they were there
        setup = ui->uiSetup.get();
        ASSERT_TRUE(setup);
    }
};
}  // namespace

TEST_F(SetupTest, SwitchesShowOneButtonOfEachPairAndCloseWaitsForThePop) {
    hero.userData.setupSound = 1;
    hero.userData.setupVibrate = 1;
    hero.userData.setQuality(1);
    setup->InitUIMenu(&hero);
    EXPECT_TRUE(shown("btnSoundClose"));
    EXPECT_FALSE(shown("btnSoundOpen"));
    EXPECT_TRUE(shown("btnQualityClose"));
    click("btnSetupClose");  // still popping in
    EXPECT_TRUE(shown("uiSetup"));
    runFor(0.25);

    // Each row's icon shows the switch's state too.
    struct Case {
        const char* press;
        const char* thenShown;
        int UserData::*field;
        int value;
        const char* icon;
        const char* sprite;
    };
    const Case cases[] = {
        {"btnSoundClose", "btnSoundOpen", &UserData::setupSound, 0, "txtSoundIcon", "images/comm/setup/sound_off"},
        {"btnSoundOpen", "btnSoundClose", &UserData::setupSound, 1, "txtSoundIcon", "images/comm/setup/sound"},
        {"btnVibrateClose", "btnVibrateOpen", &UserData::setupVibrate, 0, "txtVibrateIcon", "images/comm/setup/vibrate_off"},
        {"btnQualityClose", "btnQualityOpen", &UserData::setupQuality, 0, "txtQualityIcon", "images/comm/setup/quality_off"},
    };
    for (const Case& c : cases) {
        click(c.press);
        EXPECT_EQ(hero.userData.*c.field, c.value) << c.press;
        EXPECT_TRUE(shown(c.thenShown)) << c.press;
        EXPECT_FALSE(shown(c.press)) << c.press;
        auto* icon = part(c.icon) ? part(c.icon)->getComponent<eng::ui::Image>() : nullptr;
        ASSERT_TRUE(icon) << c.icon;
        EXPECT_EQ(icon->sprite ? icon->sprite->name : "", c.sprite) << c.press;
    }
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 0);
    click("btnQualityOpen");
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
    click("btnSetupClose");
    EXPECT_TRUE(shown("uiSetup")) << "it pops out over 0.2 s";
    runFor(0.25);
    EXPECT_FALSE(shown("uiSetup"));
}

// Skins, sign-in, settings, free diamonds and chests shrink away over 0.2 s before they hide.
TEST_F(ScreensTest, ScreensPopOutOverAFifthOfASecond) {
    hero.userData.keynum = 3;
    struct Case {
        const char* name;
        std::function<void()> open, close;
    };
    const Case cases[] = {
        {"uiskincon", [&] { ui->uiskincon->OnShowSkin(&hero); }, [&] { ui->uiskincon->onClose(); }},
        {"uiSign", [&] { ui->uiSign->InitSign(&hero); }, [&] { ui->uiSign->onClose(); }},
        {"uiSetup", [&] { ui->uiSetup->InitUIMenu(&hero); }, [&] { ui->uiSetup->onClose(); }},
        {"uiFree", [&] { ui->uiFree->InitFree(&hero); }, [&] { ui->uiFree->onClose(); }},
        {"uiBox", [&] { ui->uiBox->InitBox(&hero); }, [&] { ui->uiBox->onClose(nullptr); }},
    };
    for (const Case& c : cases) {
        c.open();
        runFor(0.3);
        eng::GameObject* screen = eng::ui::findPart(ui->gameObject(), c.name);
        ASSERT_TRUE(screen && screen->activeSelf()) << c.name;
        eng::GameObject* body = eng::ui::findPart(screen, "body");
        ASSERT_TRUE(body) << c.name;
        c.close();
        runFor(0.1);
        EXPECT_TRUE(screen->activeSelf()) << c.name;
        EXPECT_LT(body->transform.localScale.x, 0.9f) << c.name;
        runFor(0.15);
        EXPECT_FALSE(screen->activeSelf()) << c.name;
        EXPECT_EQ(body->transform.localScale, glm::vec3(1.0f)) << c.name;
    }
}

// Wider than 0.6 of its height, the skin screen shrinks its preview and lifts the rows under
// it, so the list and the free-diamond bar clear the bottom edge; a 3:4 tablet puts the preview
// beside the list instead, at full size; a phone keeps the design.
TEST_F(ScreensTest, TheSkinScreenMakesRoomOnWideScreens) {
    auto show = [&](int w, int h) {
        const int ow = eng::Screen::width, oh = eng::Screen::height;
        eng::Screen::width = w;
        eng::Screen::height = h;
        ui->uiskincon->OnShowSkin(&hero);
        eng::Screen::width = ow;
        eng::Screen::height = oh;
    };
    auto part = [&](const char* n) { return eng::ui::findPart(ui->uiskincon->gameObject(), n); };
    auto at = [&](const char* n) { return eng::ui::RectTransform::of(part(n))->anchoredPosition(); };
    show(600, 960);
    EXPECT_FLOAT_EQ(part("previewBg")->transform.localScale.x, 0.8f);
    EXPECT_GT(at("mianfeizsBut").y, -850.0f);
    EXPECT_GT(at("uiScrollView").y, -450.0f);
    // The preview's top stays under the title.
    EXPECT_FLOAT_EQ(at("previewBg").y + 0.8f * 310.0f, 470.0f + 310.0f);
}

TEST_F(ScreensTest, OnATabletTheSkinPreviewStandsBesideTheList) {
    eng::Screen::width = 768;
    eng::Screen::height = 1024;
    ui->uiskincon->OnShowSkin(&hero);
    eng::Screen::width = 1080;
    eng::Screen::height = 1920;
    auto part = [&](const char* n) { return eng::ui::RectTransform::of(eng::ui::findPart(ui->uiskincon->gameObject(), n)); };
    const float canvasHalf = 0.5f * 1920.0f * 768.0f / 1024.0f;
    auto* preview = part("previewBg");
    auto* list = part("uiScrollView");
    const float previewRight = preview->anchoredPosition().x + 0.5f * preview->size().x * preview->transform().localScale.x;
    const float listLeft = list->anchoredPosition().x - 0.5f * list->size().x;
    EXPECT_GE(preview->transform().localScale.x, 1.0f);
    EXPECT_LT(previewRight, listLeft);
    EXPECT_LE(list->anchoredPosition().x + 0.5f * list->size().x, canvasHalf);
    EXPECT_GE(preview->anchoredPosition().x - 0.5f * preview->size().x * preview->transform().localScale.x, -canvasHalf);
}

// Turning to another page of skins previews a skin of that page, not the one of the page left.
TEST_F(ScreensTest, ASkinPageTurnedToPreviewsOneOfItsSkins) {
    root->skinXMLDict.clear();
    for (int id = 0; id < 9; ++id) {
        skinXML s;
        s.id = id;
        s.voxname = id == 0 ? "0" : "skin" + std::to_string(id);
        s.lucktype = id == 0 ? 0 : 1;
        s.lucknum = 100;
        s.fscale = 1.0f;
        root->skinXMLDict.add(id, s);
    }
    hero.userData.useVoxModel = "0";
    UISkinCon* skins = ui->uiskincon.get();
    skins->OnShowSkin(&hero);
    ASSERT_EQ(skins->cells().size(), 9u);
    ASSERT_TRUE(skins->nowSelectSkin);
    EXPECT_EQ(skins->nowSelectSkin->skinxml->id / 6, 0);
    skins->uiScrollView->ToRight();
    ASSERT_TRUE(skins->nowSelectSkin);
    EXPECT_EQ(skins->nowSelectSkin->skinxml->id / 6, 1);
    skins->uiScrollView->ToLeft();
    EXPECT_EQ(skins->nowSelectSkin->skinxml->id / 6, 0);
}
