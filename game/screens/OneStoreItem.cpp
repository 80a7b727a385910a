/*
 * Runs one store row from display to payment. OnSetData binds the parts once, keeps a copy of the
 * table row and fills the texts. The chosen quantity has no field of its own: it lives in
 * tNumText, read by quantity() and written by writeQuantity(), which keeps the total price in
 * step. OnBuyItem hands quantity, price and id to the yes/no pop-up, and the pop-up gives them
 * back to OnBuyOk, which takes the diamonds and then grants the item.
 */
#include "game/screens/OneStoreItem.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Prefab.h"
#include "game/data/Counter.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/screens/ButtonEvent.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIStore.h"
#include "game/screens/UIYesNo.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/NetLiving.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;

// The + and - buttons repeat while held: press and release drive their ButtonEvent.
eng::Ref<ButtonEvent> holdButton(eng::GameObject* root, const char* name, int type, OneStoreItem* row) {
    // Type 1 marks the + button and 0 the - button. A part absent from the prefab gives an empty
    // Ref, so callers test AddButEvent before using it.
    eng::GameObject* go = eng::ui::findPart(root, name);
    if (!go) return {};
    auto* ev = go->getComponent<ButtonEvent>();
    if (!ev) ev = go->addComponent<ButtonEvent>();
    ev->m_nType = type;
    ev->onestore = eng::Ref<OneStoreItem>(row);
    eng::Ref<ButtonEvent> ref(ev);
    auto* l = eng::ui::EventTriggerListener::Get(go);
    // The handlers hold a Ref rather than the raw pointer, so an event that comes after the
    // component is gone does nothing.
    l->onDown = [ref](eng::GameObject*) {
        if (ref) ref->LongPress(true);
    };
    l->onUp = [ref](eng::GameObject*) {
        if (ref) ref->LongPress(false);
    };
    // Sliding off the button ends the hold as a release would. IsStart keeps a pointer that merely
    // passes over from ending a hold that never began.
    l->onExit = [ref](eng::GameObject*) {
        if (ref && ref->IsStart) ref->LongPress(false);
    };
    return ref;
}
}  // namespace

void OneStoreItem::bind() {
    // Rows are refilled through OnSetData, and a second binding would add the buy listeners again.
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    oBody = objOf(root, "oBody");
    oLuckObj = objOf(root, "oLuckObj");
    bgimg = partOf<eng::ui::Image>(root, "bgimg");
    djbg = partOf<eng::ui::Image>(root, "djbg");
    djicon = partOf<eng::ui::Image>(root, "djicon");
    djname = partOf<eng::ui::Text>(root, "djname");
    djDesc = partOf<eng::ui::Text>(root, "djDesc");
    tNumText = partOf<eng::ui::Text>(root, "tNumText");
    tZsNum = partOf<eng::ui::Text>(root, "tZsNum");
    tGmNum = partOf<eng::ui::Text>(root, "tGmNum");
    tNowNum = partOf<eng::ui::Text>(root, "tNowNum");
    tLuckText = partOf<eng::ui::Text>(root, "tLuckText");
    tJqTxt = partOf<eng::ui::Text>(root, "tJqTxt");
    tBuyText = partOf<eng::ui::Text>(root, "tBuyText");
    bBuyBut = partOf<eng::ui::Button>(root, "bBuyBut");
    bOneItem = eng::Ref<eng::ui::Button>(root->getComponent<eng::ui::Button>());
    AddButEvent = holdButton(root, "bAdd", 1, this);
    SubButEvent = holdButton(root, "bSub", 0, this);
    if (bBuyBut) bBuyBut->addListener([this] { OnBuyItem(); });
    if (bOneItem) bOneItem->addListener([this] { OnBuyItem(); });
}

void OneStoreItem::OnSetData(NetLiving* player, const storeXML* row, UIStore* store) {
    bind();
    hero = player;
    mUiStore = eng::Ref<UIStore>(store);
    // Set before writeQuantity() and canBuy() run, since both read it. Left empty for a slot
    // without a row, it makes the +, - and buy handlers return at once.
    xStoreXml.reset();
    if (row) xStoreXml = *row;
    if (!row) {
        if (oBody) oBody->setActive(false);
        if (tJqTxt) {
            tJqTxt->gameObject()->setActive(true);
            tJqTxt->setText(Language::GetLang(2614));
        }
        if (bgimg) bgimg->setSprite("images/comm/store/jqbg");
        if (bBuyBut) bBuyBut->setInteractable(false);
        return;
    }
    if (oBody) oBody->setActive(true);
    if (tJqTxt) tJqTxt->gameObject()->setActive(false);
    if (bgimg) bgimg->setSprite("images/comm/xiaodiban");
    if (djbg) djbg->color = Fun::StrToColor(row->sIconColor, 1.0f);
    if (djname) djname->setText(row->name);
    if (djDesc) djDesc->setText(row->desc);
    if (djicon) djicon->setSprite("images/comm/store/" + row->sIcon);
    if (tBuyText) tBuyText->setText(Language::GetLang(2605));
    // Also clears a quantity left from the row shown before.
    writeQuantity(1);
    if (tNowNum) tNowNum->setText(std::to_string(player ? player->skillCount(row->id) : 0));
    // A locked skill offers no quantity to pick.
    const bool open = canBuy();
    for (const char* part : {"bAdd", "bSub", "numBg"})
        if (eng::GameObject* b = eng::ui::findPart(gameObject(), part)) b->setActive(open);
    if (open) {
        if (bBuyBut) bBuyBut->setInteractable(true);
        if (tLuckText) tLuckText->setText("");
        if (tGmNum) tGmNum->setText(Language::GetLang(2604));
        if (oLuckObj) oLuckObj->setActive(true);
    } else {
        if (oLuckObj) oLuckObj->setActive(false);
        if (tLuckText) tLuckText->setText(Language::GetLang(2610, {row->nUnlocklv}));
        if (bBuyBut) bBuyBut->setInteractable(false);
    }
}

bool OneStoreItem::canBuy() const { return xStoreXml && hero && hero->canBuySkill(*xStoreXml); }

int OneStoreItem::quantity() const {
    // atoi gives 0 for text without a leading number, so blank or odd text counts as 1, as does a
    // missing text part.
    const int q = tNumText ? std::atoi(tNumText->text().c_str()) : 1;
    return q > 0 ? q : 1;
}

void OneStoreItem::writeQuantity(int q) {
    if (tNumText) tNumText->setText(std::to_string(q));
    // At price 30 a quantity of 3 shows 90.
    if (tZsNum && xStoreXml) tZsNum->setText(std::to_string(q * xStoreXml->nPrice));
}

void OneStoreItem::OnAddItem() {
    if (!xStoreXml || !hero) return;
    int q = quantity() + 1;
    const int price = xStoreXml->nPrice;
    // The most the diamonds cover: 100 diamonds at price 30 give 3, so a step from 3 to 4 falls
    // back to 3 with the message. A price of 0 would divide by zero, so such a row gets no limit.
    const int m = price > 0 ? hero->userData.diamond / price : q;
    if (m < q) {
        q = m;
        // Ends the hold, or the repeats would go on raising the same message.
        if (AddButEvent) AddButEvent->stop();
        Fun::Msg(Language::GetLang(2611));
    }
    // With 20 diamonds at price 30 the limit is 0, yet the row still shows 1.
    if (q <= 0) q = 1;
    writeQuantity(q);
}

bool OneStoreItem::canAddOne() const {
    if (!xStoreXml || !hero) return false;
    const int price = xStoreXml->nPrice;
    // Asks about the quantity after a tap: at 2 and price 30 it checks for 90 diamonds, not 60.
    return price <= 0 || hero->canSubDiamond(Counter::mul(quantity() + 1, price));
}

void OneStoreItem::update() {
    // + greys out where one more would pass the diamonds; a tap on it still says why.
    eng::GameObject* plus = AddButEvent ? AddButEvent->gameObject() : nullptr;
    auto* img = plus ? plus->getComponent<eng::ui::Image>() : nullptr;
    // A locked row has its + hidden, so there is nothing to tint.
    if (!img || !plus->activeInHierarchy()) return;
    const float a = canAddOne() ? 1.0f : 0.35f;
    if (img->color.a != a) img->color.a = a;
}

void OneStoreItem::OnSubItem() {
    if (!xStoreXml) return;
    writeQuantity(std::max(quantity() - 1, 1));
}

void OneStoreItem::OnBuyItem() {
    // The whole row is a button too and is not disabled with bBuyBut, so a tap on a locked row is
    // stopped here.
    if (!xStoreXml || !bBuyBut || !bBuyBut->interactable()) return;
    UIYesNo* yn = UIMain::inst ? UIMain::inst->uiYesno.get() : nullptr;
    if (!yn) return;
    CAnalytics::analyticFristAction(hero.get(), "FirstStoreBuy");
    const int q = quantity(), price = xStoreXml->nPrice;
    eng::Ref<OneStoreItem> self(this);
    if (hero && !hero->canSubDiamond(Counter::mul(q, price))) {
        // Nothing to confirm: say so, and offer the store's free-diamond video while one is left.
        UIStore* store = mUiStore.get();
        // This one flag picks the message, both button labels and what OK does, so that they
        // agree. Without a video the second label is empty and OK just closes the matter.
        const bool video = store && hero->userData.nLookVideo > 0;
        eng::Ref<UIStore> storeRef(store);
        yn->OnShowMsg(Language::GetLang(2605), Language::GetLang(video ? 1519 : 2611),
                      Language::GetLang(video ? 1521 : 2606),
                      [storeRef, video](const std::any&) {
                          if (UIStore* s = storeRef.get(); s && video) s->onLookVideo();
                          return std::string();
                      },
                      video ? Language::GetLang(2607) : std::string(), nullptr);
        return;
    }
    // The numbers travel with the question, so the purchase is the one the player read even if the
    // row's quantity or data change while the pop-up is open.
    yn->OnShowMsg(Language::GetLang(2605), Language::GetLang(2608, {q * price, q, xStoreXml->name}),
                  Language::GetLang(2606),
                  [self](const std::any& p) { return self ? self->OnBuyOk(p) : std::string(); },
                  Language::GetLang(2607), nullptr, std::vector<int>{q, price, xStoreXml->id});
}

std::string OneStoreItem::OnBuyOk(const std::any& param) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing.
    const auto* v = std::any_cast<std::vector<int>>(&param);
    if (!v || v->size() < 3) return "-1";
    const int q = (*v)[0], price = (*v)[1], id = (*v)[2];
    // The payment comes last in the test, so nothing is taken without a hero or a positive
    // quantity. Its result is checked again because the diamonds may have changed since OnBuyItem
    // looked.
    if (!hero || q <= 0 || !hero->subDiamond(Counter::mul(q, price), "store_buy")) return Language::GetLang(2611);
    hero->getitem(id, q, "store", 0);
    // Read after getitem, so that the count includes what was just bought.
    if (tNowNum) tNowNum->setText(std::to_string(hero->skillCount(id)));
    if (UIStore* s = mUiStore.get()) s->OnSetBuyStat(1);
    writeQuantity(1);
    if (hero->InGameing && UIMain::inst) UIMain::inst->OnShowSkillData(0);
    return "";
}
