// The store, the skin screen, the free-diamond pop-up and the daily video refill they share.
#include "game/screens/ButtonEvent.h"
#include "game/screens/OneSkinCon.h"
#include "game/screens/OneStoreItem.h"
#include "game/screens/UIFree.h"
#include "game/screens/UIIconAD.h"
#include "game/screens/UIScrollViewTest.h"
#include "game/screens/UISkinCon.h"
#include "game/screens/UIStore.h"
#include "game/screens/UIYesNo.h"
#include "game/data/RemoteConfig.h"
#include "tests/unit/game/screens/ScreensFixture.h"

using screenstest::ScreensTest;

namespace {

// The store and skin screens with a flat price of 100 for each skill and the clock held at noon on
// 10 March 2026. The flat price keeps the sums simple: 250 diamonds buy two of anything.
struct EconomyTest : ScreensTest {
    UIStore* store = nullptr;
    void SetUp() override {
        ScreensTest::SetUp();
        for (auto [id, text] : std::initializer_list<std::pair<int, const char*>>{
                 {2604, "Price"}, {2605, "Buy"}, {2606, "OK"}, {2607, "Cancel"}, {2608, "Spend {0} on {1} x {2}?"},
                 {2610, "Unlocks at level {0}"}, {2611, "Not enough diamonds"}, {2614, "Coming soon"},
                 {2803, "bonus {0} {1}/{2}"}, {2804, "In use"}, {2806, "level {0} {1}/{2}"},
                 {2807, "days {0} {1}/{2}"}, {2808, "chest"}})
            root->langXML[id] = text;
        const char* names[] = {"Bomb", "Rapid Fire", "Freeze", "Extra Time"};
        // Store ids run from 1 to 4, so the name is at id - 1. This replaces the rising prices of
        // the base fixture.
        for (auto& [id, row] : root->stroeXMLDict) {
            row.nPrice = 100;
            row.name = names[id - 1];
        }
        store = ui->uiStore.get();
        ASSERT_TRUE(store);
        // Daily refills compare calendar days, so a real clock would make the results depend on
        // when the tests run.
        Fun::SetClockOverride(DateTime::FromCivil(2026, 3, 10, 12, 0, 0));
    }
    void TearDown() override {
        // The override outlives the fixture unless it is removed here.
        Fun::SetClockOverride(std::nullopt);
        ScreensTest::TearDown();
    }
    // Finds a row by store id, not by its place on the screen; gives null when no row shows that
    // id.
    OneStoreItem* row(int id) {
        for (OneStoreItem* r : store->rows())
            if (r->xStoreXml && r->xStoreXml->id == id) return r;
        return nullptr;
    }
    // Takes the button itself rather than a name, since the store has several rows with buttons of
    // their own.
    void press(eng::ui::Button* b) {
        ASSERT_TRUE(b && b->gameObject()->activeInHierarchy());
        eng::ui::EventSystem::pointerOn(b->gameObject(), 9, eng::ui::PointerPhase::Down);
        eng::ui::EventSystem::pointerOn(b->gameObject(), 9, eng::ui::PointerPhase::Up);
    }
    // Opens the store at level 3 with the bomb as the one skill earned, and returns the bomb's
    // row. Tests call it again to start over: the chooser is expected back at 1 after each
    // opening.
    OneStoreItem* openStoreWithBomb(int diamonds) {
        hero.userData.diamond = diamonds;
        hero.userData.nowLv = 3;
        hero.userData.szLuckSkillList = std::vector<int>{1};
        store->OnShowStore(&hero, -1);
        return row(1);
    }
};

// The type selects the kind of lock and num is its number: a price for type 1, a level for type 2,
// login days for type 4.
skinXML skin(int id, int type, int num, const std::string& vox) {
    skinXML s;
    s.id = id;
    s.name = "skin" + std::to_string(id);
    s.voxname = vox;
    s.lucktype = type;
    s.lucknum = num;
    s.fscale = 1.0f;
    return s;
}

}  // namespace

TEST_F(EconomyTest, FreeVideosRefillOnTheFirstCheckOfANewCalendarDay) {
    struct Case {
        DateTime last;
        int left;
        int after;
    };
    // One minute past midnight, so a stamp from 23:59 is two minutes old and yet belongs to the
    // day before. That shows the rule goes by the date and not by 24 hours passed.
    const DateTime now = DateTime::FromCivil(2026, 3, 10, 0, 1, 0);
    const Case cases[] = {
        {DateTime::MinValue(), 0, globalData::m_nDayLookVideo},
        {DateTime::FromCivil(2026, 3, 9, 23, 59, 0), 2, globalData::m_nDayLookVideo},
        {DateTime::FromCivil(2026, 3, 10, 0, 0, 0), 2, 2},
        {DateTime::FromCivil(2026, 3, 10, 23, 0, 0), 0, 0},
        // A refill on a clock that ran ahead: a day ahead stays closed, a year ahead comes
        // down to today (closed) so that tomorrow refills.
        {DateTime::FromCivil(2026, 3, 11, 9, 0, 0), 0, 0},
        {DateTime::FromCivil(2027, 3, 10, 0, 0, 0), 0, 0},
    };
    for (const Case& c : cases) {
        UserData ud;
        ud.nLastUserTime = c.last;
        ud.nLookVideo = c.left;
        const bool refilled = UIStore::RefillLookVideo(ud, now);
        EXPECT_EQ(ud.nLookVideo, c.after) << c.last.Format();
        EXPECT_EQ(refilled, c.after != c.left || c.last == DateTime::MinValue()) << c.last.Format();
        // The new stamp is what keeps a second check on the same day from refilling again.
        if (refilled) { EXPECT_EQ(ud.nLastUserTime, now); }
    }
    UserData ahead;
    ahead.nLastUserTime = DateTime::FromCivil(2027, 3, 10, 0, 0, 0);
    EXPECT_FALSE(UIStore::RefillLookVideo(ahead, now));
    // This passes because the refused check above pulled the stamp back from 2027 to today. Had it
    // stayed a year ahead, the next day would still lie before it and no refill would come.
    EXPECT_TRUE(UIStore::RefillLookVideo(ahead, now.AddSeconds(86400)));
    // The lobby's red dot refreshes through the same rule.
    hero.userData.nLookVideo = 0;
    // The clock is held at 10 March, so a stamp from the 9th is due for a refill.
    hero.userData.nLastUserTime = DateTime::FromCivil(2026, 3, 9, 8, 0, 0);
    ui->OnCheckStoreHongDian();
    EXPECT_EQ(hero.userData.nLookVideo, globalData::m_nDayLookVideo);
    EXPECT_TRUE(shown("storehong"));
}

TEST_F(EconomyTest, QuantityChooserStopsAtWhatTheDiamondsBuy) {
    struct Case {
        int diamonds;
        std::vector<int> steps;  // +1 / -1
        const char* quantity;
        const char* price;
        size_t messages;
    };
    // With 250 diamonds the first + reaches 2 for 200, and the second is refused with a message
    // because 3 would cost 300. With 50 the chooser still starts at 1 and shows 100, though not
    // even one can be paid. Going below 1 is refused without a message.
    const Case cases[] = {
        {250, {+1}, "2", "200", 0},
        {250, {+1, +1}, "2", "200", 1},
        {50, {+1}, "1", "100", 1},
        {1000, {+1, +1, -1}, "2", "200", 0},
        {1000, {-1, -1}, "1", "100", 0},
    };
    for (const Case& c : cases) {
        OneStoreItem* r = openStoreWithBomb(c.diamonds);
        ASSERT_TRUE(r);
        // Drops what earlier cases and the opening left, so that the steps below account for the
        // whole count.
        messages.clear();
        for (int s : c.steps) s > 0 ? r->OnAddItem() : r->OnSubItem();
        EXPECT_EQ(r->tNumText->text(), c.quantity) << c.diamonds;
        EXPECT_EQ(r->tZsNum->text(), c.price) << c.diamonds;
        EXPECT_EQ(messages.size(), c.messages) << c.diamonds;
        if (!messages.empty()) { EXPECT_EQ(messages.back(), "Not enough diamonds"); }
    }
}

TEST_F(EconomyTest, HeldButtonStepsOnTheNextFrameThenEveryTenthOfASecond) {
    struct Case {
        double fps;
        int frames;  // frames held
        int steps;
    };
    // The first step comes on frame 1, the next ones 0.1 s apart. At 60 fps that is 6 frames, so 7
    // frames give 2 steps, 30 give 1 + 29 / 6 = 5 and 61 give 11. At 30 fps the gap is 3 frames,
    // so 30 frames give 1 + 29 / 3 = 10. At 10 fps each frame is a step.
    const Case cases[] = {{60, 1, 1}, {60, 6, 1}, {60, 7, 2}, {60, 30, 5}, {60, 61, 11}, {30, 4, 2}, {30, 30, 10}, {10, 5, 5}};
    for (const Case& c : cases) {
        OneStoreItem* r = openStoreWithBomb(1000000);
        ASSERT_TRUE(r && r->AddButEvent);
        r->AddButEvent->LongPress(true);
        // Frames are stepped by hand so that the number held is exact.
        for (int i = 0; i < c.frames; ++i) {
            eng::Engine::frame(static_cast<float>(1.0 / c.fps));
            eng::Engine::endFrame();
        }
        r->AddButEvent->LongPress(false);
        // The chooser starts at 1, so the quantity is one more than the steps taken.
        EXPECT_EQ(r->quantity(), 1 + c.steps) << c.fps << " fps, " << c.frames << " frames";
        runFor(0.5);  // released: no more steps
        EXPECT_EQ(r->quantity(), 1 + c.steps);
    }
    // A tap shorter than a frame counts once; the - side never goes below 1.
    OneStoreItem* r = openStoreWithBomb(1000000);
    // Press and release come with no frame between them, yet the step must not be lost: 1 becomes
    // 2.
    r->AddButEvent->LongPress(true);
    r->AddButEvent->LongPress(false);
    EXPECT_EQ(r->quantity(), 2);
    // A full second is time for far more than the one step down from 2, so the rest must be held
    // at 1.
    r->SubButEvent->LongPress(true);
    runFor(1.0);
    r->SubButEvent->LongPress(false);
    EXPECT_EQ(r->quantity(), 1);
    // Running out of diamonds stops the + repeat.
    r = openStoreWithBomb(300);
    // 300 diamonds allow 1, 2, 3; the step to 4 is refused, and the refusal ends the repeat
    // although the button has not been released.
    r->AddButEvent->LongPress(true);
    runFor(1.0);
    EXPECT_FALSE(r->AddButEvent->IsStart);
    EXPECT_EQ(r->quantity(), 3);
    // At the limit + shows greyed; one less and it is bright again.
    auto* plus = r->AddButEvent->gameObject()->getComponent<eng::ui::Image>();
    ASSERT_TRUE(plus);
    // Gives the button a few frames to take on its new colour before it is read.
    runFor(0.05);
    EXPECT_FALSE(r->canAddOne());
    EXPECT_LT(plus->color.a, 1.0f);
    // Back at 2, a third one for 300 in all is affordable again.
    r->OnSubItem();
    runFor(0.05);
    EXPECT_TRUE(r->canAddOne());
    EXPECT_FLOAT_EQ(plus->color.a, 1.0f);
}

TEST_F(EconomyTest, BuyingSpendsThroughTheYesNoPopUpOrWarnsInIt) {
    OneStoreItem* r = openStoreWithBomb(250);
    ASSERT_TRUE(r);
    UIYesNo* yn = ui->uiYesno.get();
    r->OnAddItem();
    // Two bombs at 100 each: the question must name the total of 200, and the diamonds go when OK
    // is pressed.
    press(r->bBuyBut.get());
    ASSERT_TRUE(yn->gameObject()->activeSelf());
    EXPECT_EQ(yn->tText->text(), "Spend 200 on 2 x Bomb?");
    click("bOkBut");
    EXPECT_FALSE(yn->gameObject()->activeSelf());
    EXPECT_EQ(hero.userData.diamond, 50);
    EXPECT_EQ(hero.skillCount(1), 2);
    EXPECT_EQ(r->tNowNum->text(), "2");
    // The chooser returns to 1 after a purchase, while the owned count shows the 2 just bought.
    EXPECT_EQ(r->tNumText->text(), "1");
    EXPECT_EQ(store->nIsBuyItem, 1);
    // Not enough left: no purchase question, the pop-up says so; nothing is spent.
    hero.userData.nLookVideo = 0;
    // The 50 diamonds left cannot pay for one bomb at 100, so the pop-up carries a warning with OK
    // alone and its other button is hidden.
    press(r->bOneItem.get());
    ASSERT_TRUE(yn->gameObject()->activeSelf());
    EXPECT_EQ(yn->tText->text(), "Not enough diamonds");
    EXPECT_FALSE(yn->bNoBut->gameObject()->activeSelf());
    click("bOkBut");
    EXPECT_FALSE(yn->gameObject()->activeSelf());
    EXPECT_EQ(hero.userData.diamond, 50);
    EXPECT_EQ(hero.skillCount(1), 2);
    // Diamonds gone by the time OK is pressed: the pop-up shows the warning, nothing is spent.
    EXPECT_EQ(r->OnBuyOk(std::vector<int>{1, 100, 1}), "Not enough diamonds");
    EXPECT_EQ(hero.userData.diamond, 50);
    // An argument that holds no purchase gives "-1" and must not spend anything.
    EXPECT_EQ(r->OnBuyOk(std::any()), "-1");
    // A skill not earned yet shows its unlock level and does not open the pop-up.
    yn->onClose();
    OneStoreItem* freeze = row(3);
    EXPECT_EQ(freeze->tLuckText->text(), "Unlocks at level 8");
    EXPECT_FALSE(freeze->oLuckObj->activeSelf());
    freeze->OnBuyItem();
    // The pop-up was closed just before, so finding it inactive shows that the locked row did not
    // open it.
    EXPECT_FALSE(yn->gameObject()->activeSelf());
}

TEST_F(EconomyTest, StorePopsInAndOutAndCountsTheVisit) {
    struct Case {
        bool buy;
        int score;
    };
    for (const Case& c : {Case{false, 2}, Case{true, 5}}) {
        OneStoreItem* r = openStoreWithBomb(500);
        // The hero carries over from one round to the next, so the score is measured as a
        // difference.
        const int before = hero.userData.nUseSorce;
        eng::GameObject* body = store->oBody.get();
        EXPECT_EQ(body->transform.localScale, glm::vec3(0.0f));
        // Halfway through the pop the body is between sizes; the bounds are loose because the
        // exact value depends on the easing.
        runFor(0.1);
        EXPECT_GT(body->transform.localScale.x, 0.2f);
        EXPECT_LT(body->transform.localScale.x, 0.8f);
        store->onClose();  // ignored while popping
        runFor(0.15);
        // State 0 at full size means the early close had no effect. The same call is accepted
        // below and moves the state to 2 while the store pops out.
        EXPECT_EQ(store->nOpenStat, 0);
        EXPECT_EQ(body->transform.localScale, glm::vec3(1.0f));
        // Buys through the OK handler, without the pop-up, while the store is still open. A visit
        // with a purchase adds 5 to the score, one without adds 2.
        if (c.buy) r->OnBuyOk(std::vector<int>{1, 100, 1});
        store->onClose();
        EXPECT_EQ(store->nOpenStat, 2);
        runFor(0.25);
        EXPECT_FALSE(store->isShown());
        EXPECT_EQ(hero.userData.nUseSorce - before, c.score);
    }
}

TEST_F(EconomyTest, SkinLockTextsAndButtonsFollowTheLockType) {
    root->skinXMLDict.clear();
    root->skinXMLDict.add(0, skin(0, 0, 0, "0"));
    root->skinXMLDict.add(1, skin(1, 1, 300, "duck"));
    root->skinXMLDict.add(2, skin(2, 2, 30, "robot"));
    root->skinXMLDict.add(3, skin(3, 3, 5, "bonus"));
    root->skinXMLDict.add(4, skin(4, 4, 7, "panda"));
    root->skinXMLDict.add(5, skin(5, 5, 1, "pirate"));
    // Type 9 stands for a lock type the screen does not know: it is expected to show no text and
    // no buttons.
    root->skinXMLDict.add(6, skin(6, 9, 1, "odd"));
    hero.userData.nowLv = 12;
    hero.userData.logindaycount = 3;
    hero.userData.useVoxModel = "0";
    // Skin 2 is owned although level 12 is short of its 30, so it must offer use instead of the
    // level text. Skin 0 is owned and, through useVoxModel, also the one in use.
    hero.userData.szLuckSkin = std::vector<int>{0, 2};
    struct Case {
        int id;
        int diamonds;
        const char* text;
        bool use, buy, buyUsable;
    };
    // Skin 1 costs 300: with 299 diamonds the buy button is shown but cannot be pressed, with 300
    // it can. Skin 4 shows 3/7 from the three login days set above.
    const Case cases[] = {
        {0, 0, "In use", false, false, false},   {1, 299, "", false, true, false},
        {1, 300, "", false, true, true},         {2, 0, "", true, false, false},
        {3, 0, "bonus 5 0/5", false, false, false}, {4, 0, "days 7 3/7", false, false, false},
        {5, 0, "chest", false, false, false},    {6, 0, "", false, false, false},
    };
    UISkinCon* s = ui->uiskincon.get();
    ASSERT_TRUE(s);
    s->OnShowSkin(&hero);
    for (const Case& c : cases) {
        hero.userData.diamond = c.diamonds;
        OneSkinCon* cell = nullptr;
        for (OneSkinCon* x : s->cells())
            if (x->skinxml->id == c.id) cell = x;
        ASSERT_TRUE(cell) << c.id;
        // Selecting again after the diamonds change is what brings the texts and buttons up to
        // date.
        s->SetSelectSkin(cell, *cell->skinxml);
        EXPECT_EQ(s->tLuckDesc->text(), c.text) << c.id;
        EXPECT_EQ(s->bUseBut->gameObject()->activeSelf(), c.use) << c.id;
        EXPECT_EQ(s->bBuyBut->gameObject()->activeSelf(), c.buy) << c.id;
        // Whether the button can be pressed matters just where it is shown, so hidden ones are not
        // checked.
        if (c.buy) { EXPECT_EQ(s->bBuyBut->interactable(), c.buyUsable) << c.id; }
    }
    // A level skin not won yet counts the levels passed, one fewer than the level to play.
    hero.userData.szLuckSkin = std::vector<int>{0};
    for (auto [nowLv, text] : std::initializer_list<std::pair<int, const char*>>{
             {1, "level 30 0/30"}, {4, "level 30 3/30"}, {12, "level 30 11/30"}, {30, "level 30 29/30"}}) {
        hero.userData.nowLv = nowLv;
        // Cells follow the order of the skin table, so cell 2 is skin 2, the level skin, now that
        // it is no longer in the owned list.
        s->SetSelectSkin(s->cells()[2], *s->cells()[2]->skinxml);
        EXPECT_EQ(s->tLuckDesc->text(), text) << nowLv;
    }
    // Locked pictures are grey; the free and owned ones are not.
    s->OnShowSkin(&hero);
    // The material is what greys a picture; without one it keeps its colours. Skin 0 is free, skin
    // 1 has not been bought.
    EXPECT_FALSE(s->cells()[0]->rawimg->material);
    EXPECT_TRUE(s->cells()[1]->rawimg->material);
}

TEST_F(EconomyTest, SkinGridPagesOfSixAndTheSelectionClearsNewMarks) {
    root->skinXMLDict.clear();
    // With skin 13 added below there are 14 skins, which fill pages of 6, 6 and 2.
    for (int id = 0; id < 13; ++id) root->skinXMLDict.add(id, skin(id, id == 0 ? 0 : 5, 1, "s" + std::to_string(id)));
    root->skinXMLDict.add(13, skin(13, 5, 1, "s13"));
    hero.userData.useVoxModel = "s13";
    // The new mark is on the very skin in use, so opening the screen selects it without a tap. The
    // mark must survive that and go when the cell is tapped.
    hero.userData.szSkinHongDian = std::vector<int>{13};
    hero.userData.szLuckSkin = std::vector<int>{0, 13};
    ui->OnCheckSkinHong();
    UISkinCon* s = ui->uiskincon.get();
    s->OnShowSkin(&hero);
    auto cells = s->cells();
    ASSERT_EQ(cells.size(), 14u);
    OneSkinCon* last = cells[13];
    // Index 13 is on page 13 / 6 = 2 at place 13 % 6 = 1, both counted from 0, and the page
    // objects are named by their number.
    EXPECT_EQ(last->transform().parent()->gameObject()->name, "2");
    EXPECT_EQ(last->transform().parent()->gameObject()->children()[1].get(), last->gameObject());
    EXPECT_EQ(s->uiScrollView->pageCount, 3);
    // The skin in use is selected and its page eased to.
    EXPECT_EQ(s->nowSelectSkin.get(), last);
    EXPECT_EQ(s->uiScrollView->currentPage, 2);
    EXPECT_TRUE(last->newskin->activeSelf());
    EXPECT_TRUE(shown("skinhong"));
    // One tap clears the mark in three places: on the cell, in the saved record and as the dot in
    // the lobby.
    last->OnSelectItem();
    EXPECT_FALSE(last->newskin->activeSelf());
    EXPECT_TRUE(hero.userData.szSkinHongDian.empty());
    EXPECT_FALSE(shown("skinhong"));
}

TEST_F(EconomyTest, PagerEndsADragOnTheNearestPageInItsDirection) {
    struct Case {
        std::vector<float> pages;
        float pos;
        int page;
    };
    // 0.2 + 1/3 is about 0.53 and goes to the page at 0.5. Exactly halfway, at 0.25 and 0.75, the
    // lower page wins. Positions dragged past either end go to the first or last page, and a
    // single page is the answer for any position.
    const Case cases[] = {{{0, 0.5f, 1}, 0.2f + 1.0f / 3, 1}, {{0, 0.5f, 1}, 0.25f, 0}, {{0, 0.5f, 1}, 0.75f, 1},
                          {{0, 0.5f, 1}, -0.3f, 0},           {{0, 0.5f, 1}, 1.4f, 2},  {{0}, 0.7f, 0}};
    for (const Case& c : cases) EXPECT_EQ(UIScrollViewTest::NearestPage(c.pages, c.pos), c.page) << c.pos;
}

TEST_F(EconomyTest, FreeDiamondsPayWhatTheScreenShowsWhileVideosAreLeft) {
    // The amounts below follow from this 100: the free screen and the skin screen pay double, 200,
    // and the store row pays it once.
    RemoteConfig::lvupRewardNum(100);
    UIFree* f = ui->uiFree.get();
    ASSERT_TRUE(f);
    hero.userData.diamond = 0;
    hero.userData.nLookVideo = 2;
    // Stamped as refilled today, so that a daily check leaves the count at 2.
    hero.userData.nLastUserTime = Fun::Now();
    f->InitFree(&hero);
    EXPECT_EQ(f->txtDiamond->text(), "x200");
    EXPECT_TRUE(f->imgNum->activeSelf());
    EXPECT_EQ(f->txtNum->text(), "2");
    // Of the three results just 1 pays and uses up a video; 0 and -1 change neither the diamonds
    // nor the count.
    f->OnLookVideoBack(1);
    f->OnLookVideoBack(0);
    f->OnLookVideoBack(-1);
    EXPECT_EQ(hero.userData.diamond, 200);
    EXPECT_EQ(hero.userData.nLookVideo, 1);
    f->OnLookVideoBack(1);
    EXPECT_EQ(hero.userData.diamond, 400);
    EXPECT_EQ(hero.userData.nLookVideo, 0);
    // None left: badge and lobby dot hidden, the button plainly disabled, a click asks for nothing.
    EXPECT_FALSE(f->imgNum->activeSelf());
    EXPECT_FALSE(shown("newFree"));
    UIIconAD* ad = f->btnAdIcon.get();
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->mustInteractable);
    EXPECT_FALSE(ad->btnAd->interactable());
    EXPECT_FALSE(ad->childTrm->activeSelf());
    EXPECT_TRUE(ad->rawAD->enabled());
    f->onAd();
    EXPECT_EQ(hero.userData.diamond, 400);
    // The skin screen's free button pays the same, and its diamond count follows.
    hero.userData.nLookVideo = 1;
    UISkinCon* s = ui->uiskincon.get();
    s->OnShowSkin(&hero);
    EXPECT_EQ(s->tZsNum->text(), "x200");
    // Uses the one video left, 400 + 200 = 600. The second call further down finds none and must
    // leave the 600 alone.
    s->onFree();
    EXPECT_EQ(hero.userData.diamond, 600);
    EXPECT_EQ(s->tDiamondNum->text(), "600");
    EXPECT_EQ(s->tHdNum->text(), "0");
    EXPECT_FALSE(s->freeHong->activeSelf());
    s->onFree();
    EXPECT_EQ(hero.userData.diamond, 600);
    // The store's row pays the remote reward once, as it says.
    hero.userData.nLookVideo = 1;
    store->OnShowStore(&hero, -1);
    EXPECT_EQ(store->tZsNum->text(), "x100");
    // The 0 pays nothing, the first 1 uses the last video for 100, and the second 1 finds none
    // left: 600 becomes 700, not 800.
    store->OnLookVideoBack(0);
    store->OnLookVideoBack(1);
    store->OnLookVideoBack(1);
    EXPECT_EQ(hero.userData.diamond, 700);
    EXPECT_EQ(store->tCsNum->text(), "0");
}
