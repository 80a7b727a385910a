// A skill added to the store table needs no code of the store, the HUD or the player's rules:
// a fifth row is listed, sold, offered and used as the four are.
#include "game/screens/OneStoreItem.h"
#include "game/screens/UIStore.h"
#include "engine/ui/RectTransform.h"
#include "tests/unit/game/screens/ScreensFixture.h"

using screenstest::ScreensTest;

TEST_F(ScreensTest, AFifthSkillOfTheTableIsListedSoldOfferedAndUsed) {
    storeXML shield;
    shield.id = 5;
    shield.name = "Shield";
    shield.sIcon = "icon";
    shield.sIconColor = "4FC3F7";
    shield.nSkillCd = 10;
    shield.nPrice = 90;
    shield.nUnlocklv = 4;
    root->stroeXMLDict.add(5, shield);
    hero.userData.nowLv = 6;
    hero.userData.mission = 6;
    hero.userData.szLuckSkillList = std::vector<int>{5};
    hero.userData.diamond = 500;

    UIStore* store = ui->uiStore.get();
    ASSERT_TRUE(store);
    store->OnShowStore(&hero, -1);
    const std::vector<OneStoreItem*> rows = store->rows();
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_TRUE(rows[4]->xStoreXml);
    EXPECT_EQ(rows[4]->xStoreXml->id, 5);
    EXPECT_TRUE(rows[4]->canBuy());
    EXPECT_FALSE(rows[1]->canBuy());  // rapid fire: not earned
    // The list reaches down to the fifth row, below the four the screen was drawn for.
    auto* list = eng::ui::RectTransform::of(store->oList.get());
    auto* fifth = eng::ui::RectTransform::of(rows[4]->gameObject());
    ASSERT_TRUE(list && fifth);
    EXPECT_GE(list->size().y, -fifth->anchoredPosition().y + 260.0f);
    EXPECT_EQ(rows[4]->OnBuyOk(std::vector<int>{2, 90, 5}), "");
    EXPECT_EQ(hero.skillCount(5), 2);
    EXPECT_EQ(hero.userData.diamond, 320);

    ui->OnShowSkillData(1);
    eng::GameObject* button = ui->GetOneSkillTransform(5);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(hero.OnUseSkill(5));
    EXPECT_EQ(hero.skillCount(5), 1);
}

TEST_F(ScreensTest, TheStoreKeepsASlotForABasicSkillTheTableLacks) {
    root->stroeXMLDict.erase(3);
    UIStore* store = ui->uiStore.get();
    ASSERT_TRUE(store);
    store->OnShowStore(&hero, -1);
    const std::vector<OneStoreItem*> rows = store->rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[2]->xStoreXml);
    EXPECT_EQ(rows[2]->gameObject()->name, "3");
    EXPECT_EQ(NetLiving::skillIds(hero.tbl()), (std::vector<int>{1, 2, 4}));
}
