// The chest screen: the draw and giving order of a set, and a set played through its screen.
#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "game/island/UIIslandShow.h"
#include "game/screens/UIBox.h"
#include "game/screens/UIBoxOne.h"
#include "tests/unit/game/screens/ScreensFixture.h"

using screenstest::ScreensTest;

namespace {

boxXML boxRow(int id, int type, int rewardtype, int rewardid, int data, int rand) {
    boxXML b;
    b.id = id;
    b.type = type;
    b.rewardtype = rewardtype;
    b.rewardid = rewardid;
    b.data = data;
    b.rand = rand;
    b.pic = "p" + std::to_string(id);
    return b;
}

// Ordinary ids 0..n-1 of weight `w(i)`, grand prizes 100.. (island models 30.., weight 10).
ConfigTables tables(int ordinary, int grand, int (*w)(int) = [](int) { return 10; }) {
    ConfigTables t;
    for (int i = 0; i < ordinary; ++i) {
        t.boxXMLDict.add(i, boxRow(i, 1, 0, 0, 10 + i, w(i)));
        t.box1List.push_back(i);
    }
    for (int i = 0; i < grand; ++i) {
        t.boxXMLDict.add(100 + i, boxRow(100 + i, 2, 3, 30 + i, 1, 10));
        t.box2List.push_back(100 + i);
    }
    return t;
}

std::multiset<int> asSet(const std::vector<int>& v) { return {v.begin(), v.end()}; }

}  // namespace

TEST(BoxDraw, FirstThreeGivenAreTheHeadSlotsInWeightedOrder) {
    const ConfigTables t = tables(11, 9);
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        const UIBox::Draw d = UIBox::Draw(UIBox::DrawSet(t, {}, rng));
        ASSERT_EQ(d.slots.size(), 9u);
        ASSERT_EQ(d.order.size(), 9u);
        EXPECT_EQ(asSet(d.order), asSet(d.slots)) << seed;
        EXPECT_EQ(asSet({d.order.begin(), d.order.begin() + 3}), asSet({d.slots.begin(), d.slots.begin() + 3})) << seed;
        EXPECT_EQ(d.slots[3], d.high);
        EXPECT_GE(d.high, 100);
        EXPECT_EQ(std::count(d.order.begin(), d.order.begin() + 3, d.high), 0) << seed;
        // Eight different ordinary prizes.
        std::set<int> ord;
        for (int i = 0; i < 9; ++i)
            if (i != 3) ord.insert(d.slots[static_cast<size_t>(i)]);
        EXPECT_EQ(ord.size(), 8u);
    }
}

TEST(BoxDraw, WeightedOrderWalksTheRunningSums) {
    // Candidates in slot order: three head ones (weights 10, 30, 60), then 20 and 80. Each draw
    // picks the first candidate whose running weight sum exceeds it, from the head while any of
    // it is left (bound H), then from all that is left (bound W).
    using C = UIBox::Candidate;
    const std::vector<C> cand = {{1, 10, true}, {2, 30, true}, {3, 60, true}, {4, 20, false}, {5, 80, false}};
    struct Case {
        std::vector<int> draws;
        std::vector<int> bounds;  // what each draw was asked for
        std::vector<int> order;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, {100, 90, 60, 100, 80}, {1, 2, 3, 4, 5}},
        {{99, 39, 9, 99, 0}, {100, 40, 10, 100, 20}, {3, 2, 1, 5, 4}},
        {{10, 50, 0, 19, 0}, {100, 70, 10, 100, 80}, {2, 3, 1, 4, 5}},
        {{9, 89, 29, 20, 19}, {100, 90, 30, 100, 20}, {1, 3, 2, 5, 4}},
    };
    for (const Case& c : cases) {
        size_t i = 0;
        std::vector<int> bounds;
        const std::vector<int> order = UIBox::WeightedOrder(cand, [&](int bound) {
            bounds.push_back(bound);
            return c.draws[i++];
        });
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(bounds, c.bounds);
    }
}

TEST(BoxDraw, FixedSeedGivesAFixedSet) {
    // The same seed draws the same set: a scripted run can rely on its order.
    const ConfigTables t = tables(11, 9);
    for (unsigned seed : {3u, 7u, 42u}) {
        std::mt19937 a(seed), b(seed);
        const UIBox::Draw x = UIBox::DrawSet(t, {}, a), y = UIBox::DrawSet(t, {}, b);
        EXPECT_EQ(x.slots, y.slots);
        EXPECT_EQ(x.order, y.order);
    }
}

TEST(BoxDraw, HeavierPrizesComeFirstMoreOften) {
    // Head slots hold one heavy (weight 90) and two light (5) prizes in some order: the heavy one
    // is given first about 90 % of the time; later, the grand prize (10) among light ordinary
    // ones (5) is given earlier than them.
    struct Case {
        int heavyWeight;
        double lo, hi;
    };
    const Case cases[] = {{90, 0.85, 0.95}, {5, 0.25, 0.42}, {1000, 0.98, 1.0}};
    for (const Case& c : cases) {
        static int heavy;
        heavy = c.heavyWeight;
        // Three ordinary rows only in the head draw: a pool of exactly eight rows.
        const ConfigTables t = tables(8, 1, [](int i) { return i == 0 ? heavy : 5; });
        int heavyFirst = 0, heavyInHead = 0;
        for (unsigned seed = 1; seed <= 3000; ++seed) {
            std::mt19937 rng(seed);
            const UIBox::Draw d = UIBox::DrawSet(t, {}, rng);
            if (std::find(d.slots.begin(), d.slots.begin() + 3, 0) == d.slots.begin() + 3) continue;
            ++heavyInHead;
            if (d.order[0] == 0) ++heavyFirst;
        }
        const double share = static_cast<double>(heavyFirst) / heavyInHead;
        EXPECT_GE(share, c.lo) << c.heavyWeight;
        EXPECT_LE(share, c.hi) << c.heavyWeight;
    }
}

TEST(BoxDraw, OpenPointsOfThePools) {
    struct Case {
        const char* what;
        int ordinary, grand;
        std::vector<int> won;
        int expectHigh;  // -1: any grand prize
        bool shortPool;
        size_t rewards;
    };
    const Case cases[] = {
        {"every grand prize won: the high slot holds one more ordinary prize", 11, 2, {100, 101}, 0, false, 9},
        {"a saved id no longer in the table is skipped (and logged)", 11, 2, {100, 555}, 101, false, 9},
        {"an ordinary pool under eight rows repeats prizes to fill the set", 5, 1, {}, 100, true, 9},
        {"no ordinary rows at all: only the grand prize", 0, 1, {}, 100, true, 1},
    };
    for (const Case& c : cases) {
        eng::Log::clear();
        const ConfigTables t = tables(c.ordinary, c.grand);
        std::mt19937 rng(5);
        const UIBox::Draw d = UIBox::DrawSet(t, c.won, rng);
        if (c.expectHigh >= 0) {
            EXPECT_EQ(d.high, c.expectHigh) << c.what;
        }
        EXPECT_EQ(d.shortPool, c.shortPool) << c.what;
        EXPECT_EQ(d.order.size(), c.rewards) << c.what;
        EXPECT_EQ(eng::Log::contains("宝箱物品配表不足"), c.shortPool) << c.what;
        if (std::count(c.won.begin(), c.won.end(), 555)) { EXPECT_TRUE(eng::Log::contains("错误的宝箱索引:555")); }
        for (int won : c.won) EXPECT_EQ(std::count(d.order.begin(), d.order.end(), won), 0) << c.what;
        if (c.expectHigh == 0) {
            EXPECT_LT(d.slots[3], 100) << c.what;
            EXPECT_EQ(std::set<int>(d.order.begin(), d.order.end()).size(), 9u) << c.what;
        }
    }
}

TEST(BoxDraw, RowsOfWeightZeroAreNeverDrawn) {
    const ConfigTables t = tables(12, 3, [](int i) { return i % 3 == 0 ? 0 : 10; });
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::mt19937 rng(seed);
        const UIBox::Draw d = UIBox::DrawSet(t, {}, rng);
        EXPECT_EQ(d.order.size(), 9u);
        for (int id : d.order) EXPECT_TRUE(id >= 100 || id % 3 != 0) << id;
    }
}

namespace {
struct BoxTest : ScreensTest {
    UIBox* box = nullptr;
    void SetUp() override {
        ScreensTest::SetUp();
        box = ui->uiBox.get();
        ASSERT_TRUE(box);
        // Ordinary: diamonds (0, 1), bomb charges (2, 3), freeze (4) and more diamonds; grand:
        // a chest skin (100) and an island model (101).
        const int kinds[][4] = {{0, 0, 50, 10}, {0, 0, 20, 10}, {1, 1, 2, 10}, {1, 1, 1, 10}, {1, 3, 1, 10},
                                {0, 0, 30, 10}, {0, 0, 40, 10}, {0, 0, 60, 10}, {0, 0, 70, 10}};
        for (int i = 0; i < 9; ++i) {
            root->boxXMLDict.add(i, boxRow(i, 1, kinds[i][0], kinds[i][1], kinds[i][2], kinds[i][3]));
            root->box1List.push_back(i);
        }
        root->boxXMLDict.add(100, boxRow(100, 2, 2, 7, 1, 10));
        root->boxXMLDict.add(101, boxRow(101, 2, 3, 34, 1, 10));
        root->box2List = {100, 101};
        skinXML s;
        s.id = 12;
        s.name = "Crystal";
        s.voxname = "skin_crystal";
        s.lucktype = 5;
        s.lucknum = 7;
        root->skinXMLDict.add(12, s);
        root->szBoxSkinLuckDict.add(7, 12);
    }
    UIBoxOne* chest(int i) { return box->boxList[static_cast<size_t>(i)].get(); }
    void open(int i) { click(("one_" + std::to_string(i)).c_str()); }
};
}  // namespace

TEST_F(BoxTest, TwoKeysOpenNothing) {
    hero.userData.keynum = 2;
    box->InitBox(&hero);
    EXPECT_FALSE(shown("uiBox"));
}

TEST_F(BoxTest, ASetPaysEveryRewardTypeInTheDrawnOrder) {
    hero.userData.keynum = 3;
    hero.userData.diamond = 0;
    UIBox::Rng().seed(11);
    box->InitBox(&hero);
    ASSERT_TRUE(shown("uiBox"));
    ASSERT_EQ(box->boxList.size(), 9u);
    const std::vector<int> order = box->rBoxItem;
    const int high = box->rollHightItem;
    EXPECT_TRUE(shown("zuigao"));
    EXPECT_EQ(box->keysShown(), 3);
    int bought = 0;
    for (int i = 0; i < 9; ++i) {
        if (hero.userData.keynum == 0) {
            // The key offers; a purchase needs 100 diamonds.
            EXPECT_TRUE(shown("uiBox/body/btnAd"));
            EXPECT_TRUE(shown("uiBox/body/btnBuy"));
            if (bought++ == 0) {
                const int had = hero.userData.diamond;
                hero.userData.diamond = 99;
                click("uiBox/body/btnBuy");
                EXPECT_EQ(hero.userData.keynum, 0);
                hero.userData.diamond = had + 100;
                root->langXML[2606] = "OK";
                click("uiBox/body/btnBuy");
                // Asked first: nothing spent until OK.
                ASSERT_TRUE(shown("uiYesno"));
                EXPECT_EQ(hero.userData.diamond, had + 100);
                EXPECT_EQ(hero.userData.keynum, 0);
                click("bOkBut");
                EXPECT_EQ(hero.userData.diamond, had);
            } else {
                click("uiBox/body/btnAd");
            }
            EXPECT_EQ(hero.userData.keynum, 3);
            EXPECT_FALSE(shown("uiBox/body/btnAd"));
            EXPECT_TRUE(shown("txtReadme"));
        }
        open(i);
        EXPECT_TRUE(chest(i)->opening);
        EXPECT_EQ(chest(i)->id, order[static_cast<size_t>(i)]);
        open(i);  // a chest that is opening takes no second key
        EXPECT_EQ(hero.userData.keynum, 2 - i % 3);
        runFor(0.7);
        EXPECT_TRUE(chest(i)->opened);
        EXPECT_FALSE(chest(i)->imgBox->activeSelf());
        EXPECT_EQ(box->keysShown(), hero.userData.keynum);
    }
    EXPECT_TRUE(box->rBoxItem.empty());
    EXPECT_TRUE(shown("btnNext"));
    EXPECT_FALSE(shown("uiBox/body/btnAd"));
    // Every reward in the record: 8 ordinary ones and the grand prize.
    int diamonds = 0, bombs = 0, freezes = 0;
    for (int id : order) {
        const boxXML& r = *root->boxXMLDict.tryGet(id);
        if (r.rewardtype == 0) diamonds += r.data;
        if (r.rewardtype == 1 && r.rewardid == 1) bombs += r.data;
        if (r.rewardtype == 1 && r.rewardid == 3) freezes += r.data;
    }
    EXPECT_EQ(hero.userData.diamond, diamonds);
    EXPECT_EQ(hero.skillCount(1), bombs);
    EXPECT_EQ(hero.skillCount(3), freezes);
    EXPECT_EQ(hero.userData.keysHight, std::vector<int>{high});
    if (high == 100) {
        EXPECT_EQ(hero.userData.szLuckSkin, std::vector<int>{12});
    } else {
        EXPECT_EQ(hero.userData.islandGetModel, std::vector<int>{34});
        // The island reward pop-up (UIMain.showGuide) has presented it and cleared the mark.
        EXPECT_EQ(hero.islandPassShowIdx, 0);
    }
    const int score = hero.userData.nUseSorce;
    click("btnNext");
    EXPECT_TRUE(box->boxList.empty());
    runFor(0.25);  // it pops out
    EXPECT_FALSE(shown("uiBox"));
    EXPECT_EQ(hero.userData.nUseSorce, score + 10);
    frame();

    // The next set: the grand prize already won is not offered again.
    hero.userData.keynum = 3;
    box->InitBox(&hero);
    EXPECT_EQ(box->rollHightItem, high == 100 ? 101 : 100);
    EXPECT_EQ(std::count(box->rBoxItem.begin(), box->rBoxItem.end(), high), 0);
}

TEST_F(BoxTest, NoThanksComesTwoSecondsAfterTheLastKeyWhileRewardsRemain) {
    hero.userData.keynum = 3;
    box->InitBox(&hero);
    for (int i = 0; i < 3; ++i) open(i);
    open(5);  // no key left
    EXPECT_FALSE(chest(5)->opening);
    ASSERT_GT(runUntil([&] { return shown("uiBox/body/btnAd"); }, 2.0), 0.0);
    EXPECT_FALSE(shown("btnNo"));
    runFor(1.9);
    EXPECT_FALSE(shown("btnNo"));
    runFor(0.15);
    EXPECT_TRUE(shown("btnNo"));
    const int score = hero.userData.nUseSorce;
    click("btnNo");
    runFor(0.25);  // it pops out
    EXPECT_FALSE(shown("uiBox"));
    EXPECT_EQ(hero.userData.nUseSorce, score + 10);
    EXPECT_EQ(hero.userData.keynum, 0);
    frame();  // the closed set's chests go

    // Keys taken within the two seconds: no no-thanks.
    hero.userData.keynum = 3;
    box->InitBox(&hero);
    for (int i = 0; i < 3; ++i) open(i);
    ASSERT_GT(runUntil([&] { return shown("uiBox/body/btnAd"); }, 2.0), 0.0);
    click("uiBox/body/btnAd");
    runFor(2.5);
    EXPECT_FALSE(shown("btnNo"));
}

TEST_F(BoxTest, LeftOverKeysStillEndTheSet) {
    // A table without ordinary prizes gives a set of one reward: two keys are left after it.
    root->box1List.clear();
    hero.userData.keynum = 3;
    box->InitBox(&hero);
    ASSERT_EQ(box->rBoxItem.size(), 1u);
    open(4);
    runFor(0.7);
    EXPECT_EQ(hero.userData.keynum, 2);
    EXPECT_TRUE(shown("btnNext"));
    EXPECT_FALSE(shown("txtReadme"));
    open(5);  // nothing left to give
    EXPECT_EQ(hero.userData.keynum, 2);
}

TEST_F(BoxTest, ResultScreenNextOpensTheChestsWithThreeKeys) {
    playing(1, 1);
    hero.userData.keynum = 3;
    menu->InitUIMenu(LevelEndReason::Won, 1, 0);
    // The result screen pops in from nothing.
    EXPECT_EQ(menu->transform().localScale, glm::vec3(0.0f));
    runFor(0.3);
    EXPECT_EQ(menu->transform().localScale, glm::vec3(1.0f));
    EXPECT_TRUE(shown("btnBox"));
    click("btnBox");
    EXPECT_TRUE(shown("uiBox"));
    EXPECT_FALSE(shown("uiMenu"));
    // Opening the three chests frees the keys: key score counts again.
    for (int i = 0; i < 3; ++i) open(i);
    EXPECT_EQ(hero.userData.keynum, 0);
    hero.AddNowScore(1);
    EXPECT_EQ(hero.userCom.nowkeyscore, 1);
}

TEST_F(BoxTest, ClosingWhileTheIslandModelsChestOpensIsNoRefusal) {
    islandXML isle;
    isle.id = 34;
    isle.name = "Golden Statue";
    isle.model = "island_golden_statue";
    root->islandXMLDict.add(34, isle);
    hero.userData.keysHight = {100};
    hero.userData.keynum = 3;
    box->InitBox(&hero);
    ASSERT_EQ(box->rollHightItem, 101);
    for (int i = 0; i < 8; ++i) {
        if (hero.userData.keynum == 0) {
            ASSERT_GT(runUntil([&] { return shown("uiBox/body/btnAd"); }, 2.0), 0.0);
            click("uiBox/body/btnAd");
        }
        open(i);
        runFor(0.7);
    }
    open(8);  // the grand prize, still opening
    ASSERT_TRUE(chest(8)->opening);
    const int score = hero.userData.nUseSorce;
    box->onClose(box->gameObject());
    EXPECT_EQ(hero.userData.nUseSorce, score) << "no nothx for a set that won the island model";
    EXPECT_TRUE(shown("uiIslandshow"));
    // The chest screen pops out over 0.2 s.
    EXPECT_TRUE(shown("uiBox"));
    runFor(0.25);
    EXPECT_FALSE(shown("uiBox"));
}

TEST_F(BoxTest, AnIslandModelWonIsPresentedWhenTheSetEnds) {
    islandXML isle;
    isle.id = 34;
    isle.name = "Golden Statue";
    isle.model = "island_golden_statue";
    isle.diamond = 5;
    root->islandXMLDict.add(34, isle);
    hero.userData.keysHight = {100};  // the skin is won: the island model is the grand prize
    hero.userData.keynum = 3;
    box->InitBox(&hero);
    ASSERT_EQ(box->rollHightItem, 101);
    for (int i = 0; i < 9; ++i) {
        if (hero.userData.keynum == 0) {
            ASSERT_GT(runUntil([&] { return shown("uiBox/body/btnAd"); }, 2.0), 0.0);
            click("uiBox/body/btnAd");
        }
        open(i);
        if (i < 8) { EXPECT_FALSE(shown("uiIslandshow")) << i; }
    }
    runFor(0.7);
    EXPECT_EQ(hero.userData.islandGetModel, std::vector<int>{34});
    EXPECT_TRUE(shown("uiIslandshow"));
    EXPECT_TRUE(shown("uiBox"));
    EXPECT_EQ(hero.islandPassShowIdx, 0);
    // Its OK goes to the island and takes the chest screen away.
    eng::ui::findPart(ui->gameObject(), "uiIslandshow")->getComponent<UIIslandShow>()->onOk();
    runFor(0.25);
    EXPECT_FALSE(shown("uiBox"));
    EXPECT_FALSE(shown("uiIslandshow"));
}

// Uses of a skill the levels do not offer yet are kept, and the chest says when they will be of
// use; a skill already unlocked needs no word.
TEST_F(BoxTest, ASkillPrizeStillLockedSaysWhenItUnlocks) {
    // The fixture's bomb unlocks at level 3, its freeze at 8.
    root->stroeXMLDict.tryGet(1)->name = "Bomb";
    root->stroeXMLDict.tryGet(3)->name = "Freeze";
    root->langXML[3132] = "{0} unlocks at level {1}. Your uses are saved.";
    hero.userData.nowLv = 4;
    hero.userData.keynum = 3;
    box->InitBox(&hero);
    box->rBoxItem = {4, 2, 0, 1, 3, 5, 6, 7, 8};  // freeze, bomb, diamonds first
    for (int i = 0; i < 3; ++i) {
        open(i);
        runFor(0.7);
    }
    EXPECT_EQ(hero.skillCount(3), 1);
    EXPECT_EQ(hero.skillCount(1), 2);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Freeze unlocks at level 8. Your uses are saved."), 1);
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](const std::string& m) { return m.find("Bomb") != std::string::npos; }), 0);
}
