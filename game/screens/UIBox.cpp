// The chest screen (see UIBox.h). The prize order is drawn when a set opens; it must not redraw it
// while chests are opened.
#include "game/screens/UIBox.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Sprites.h"
#include "game/data/ConfigTables.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/screens/ScreenPop.h"
#include "game/screens/UIBoxOne.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIYesNo.h"
#include "game/shell/CAnalytics.h"
#include "game/services/RewardVideo.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/services/CaptureStillImage.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;

// Switches the whole object that carries the component, and does nothing for a part the prefab
// does not have.
template <class T>
void showPart(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject()->setActive(on);
}
void show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* go = g.get()) go->setActive(on);
}
void placeAt(const eng::Ref<eng::ui::Button>& b, glm::vec2 p) {
    if (b)
        if (auto* rt = eng::ui::RectTransform::of(b->gameObject())) rt->setAnchoredPosition(p);
}
bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
// An id without a table row and a negative rand both count as weight 0, so drawable leaves them
// out.
int weightOf(const ConfigTables& t, int id) {
    const boxXML* r = t.boxXMLDict.tryGet(id);
    return r ? std::max(0, r->rand) : 0;
}
// A pool's drawable ids: rows of weight 0 are switched off and never put in a set.
std::vector<int> drawable(const ConfigTables& t, const std::vector<int>& pool) {
    std::vector<int> out;
    for (int id : pool)
        if (weightOf(t, id) > 0) out.push_back(id);
    return out;
}
// Takes an id with equal chances and removes it, so the same pool entry cannot come twice. The
// pool must not be empty: size() - 1 would wrap around to a huge bound.
int takeUniform(std::vector<int>& pool, std::mt19937& rng) {
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    const size_t i = pick(rng);
    const int id = pool[i];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    return id;
}
}  // namespace

// One generator, seeded on first use, serves every set, so sets opened one after another continue
// the same random sequence.
std::mt19937& UIBox::Rng() {
    static std::mt19937 r{std::random_device{}()};
    return r;
}

// Puts nine prizes together and then fixes the order in which they come out. Which ids get in is
// decided with equal chances; the weights only count for the order. Slot 3 is the high slot, and
// slots 0 to 2 form the head that WeightedOrder draws first, so the grand prize cannot come out
// with the first three chests.
UIBox::Draw UIBox::DrawSet(const ConfigTables& t, const std::vector<int>& keysHight, std::mt19937& rng) {
    Draw d;
    const std::vector<int> ordinaryAll = drawable(t, t.box1List);
    std::vector<int> ordinary = ordinaryAll;
    std::vector<int> high = drawable(t, t.box2List);
    // Grand prizes already won leave the pool. An id that is in box2List but has weight 0 is
    // passed over quietly; the warning is for ids the list does not know.
    for (int won : keysHight) {
        if (won == 0) continue;
        auto it = std::find(high.begin(), high.end(), won);
        if (it != high.end()) high.erase(it);
        else if (!has(t.box2List, won)) eng::Log::warning("错误的宝箱索引:" + std::to_string(won));
    }
    // Draws one ordinary id; a pool too small for a set starts over on the whole pool, so the
    // set still has nine chests (some rewards twice) rather than empty ones.
    auto drawOrdinary = [&]() -> int {
        // With five ordinary ids and a grand prize, eight ordinary draws are needed: the sixth
        // finds the pool empty and refills it, so three ids come twice. shortPool keeps the error
        // to one log entry per set.
        if (ordinary.empty()) {
            if (!d.shortPool) eng::Log::error("宝箱物品配表不足");
            d.shortPool = true;
            ordinary = ordinaryAll;
        }
        // -1 means there is no ordinary id at all. Such a slot is kept in slots but gets no
        // candidate, so order is then shorter than nine.
        return ordinary.empty() ? -1 : takeUniform(ordinary, rng);
    };

    std::vector<Candidate> cand;
    for (int i = 0; i < 9; ++i) {
        int id;
        if (i == 3) {
            // Once every grand prize has been won the high slot holds one more ordinary prize.
            d.high = high.empty() ? 0 : takeUniform(high, rng);
            id = d.high > 0 ? d.high : drawOrdinary();
        } else {
            id = drawOrdinary();
        }
        d.slots.push_back(id);
        if (id >= 0) cand.push_back({id, weightOf(t, id), i < 3});
    }
    d.order = WeightedOrder(std::move(cand), [&rng](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng); });
    return d;
}

// Draws without putting back, each candidate with a chance in proportion to its weight. W and H
// are the weights still left in total and in the head. For head weights 10, 30 and 60 the bound is
// 100; a pick of 35 passes the sum 10 and stops at 40, so the second one comes out and H drops to
// 70. The draw function must return a value from 0 to bound - 1.
std::vector<int> UIBox::WeightedOrder(std::vector<Candidate> cand, const std::function<int(int)>& draw) {
    int W = 0, H = 0, headLeft = 0;
    for (const Candidate& c : cand) {
        W += c.weight;
        if (c.head) {
            H += c.weight;
            ++headLeft;
        }
    }
    // The head (slots 0-2) is drawn from first, among itself; then everything left.
    std::vector<int> order;
    while (!cand.empty()) {
        // A pick below H lands in the head because DrawSet puts the head candidates at the front
        // and erasing keeps the order. Candidates passed in another order would break this.
        const int bound = headLeft > 0 ? H : W;
        const int pick = bound > 0 ? draw(bound) : 0;
        size_t k = 0;
        int sum = 0;
        for (; k < cand.size(); ++k) {
            sum += cand[k].weight;
            if (sum > pick) break;
        }
        // When the remaining weights are all 0, no sum gets above the pick. Taking the first one
        // keeps the loop shrinking to its end.
        if (k >= cand.size()) k = 0;
        order.push_back(cand[k].id);
        W -= cand[k].weight;
        if (cand[k].head) {
            H -= cand[k].weight;
            --headLeft;
        }
        cand.erase(cand.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return order;
}

void UIBox::create() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    body = objOf(root, "body");
    image3d = objOf(root, "image3d");
    boxOneDefault = objOf(root, "boxOneDefault");
    zuigao = objOf(root, "zuigao");
    flyDiamonds = objOf(root, "flyDiamonds");
    diamondIcon = objOf(root, "boxDiamondIcon");
    txtTitle = partOf<eng::ui::Text>(root, "txtBoxTitle");
    txtZuigao = partOf<eng::ui::Text>(root, "txtZuigao");
    txtZuigaoName = partOf<eng::ui::Text>(root, "txtZuigaoName");
    txtReadme = partOf<eng::ui::Text>(root, "txtReadme");
    txtDiamond = partOf<eng::ui::Text>(root, "txtBoxDiamond");
    txtAd = partOf<eng::ui::Text>(root, "txtBoxAd");
    txtBuy = partOf<eng::ui::Text>(root, "txtBoxBuy");
    txtBuyKeys = partOf<eng::ui::Text>(root, "txtBoxBuyKeys");
    txtNo = partOf<eng::ui::Text>(root, "txtBoxNo");
    txtNext = partOf<eng::ui::Text>(root, "txtBoxNext");
    imgZuigao = partOf<eng::ui::RawImage>(root, "imgZuigao");
    for (int i = 0; i < 3; ++i) keys[static_cast<size_t>(i)] = objOf(root, "boxKey" + std::to_string(i));
    btnAd = partOf<eng::ui::Button>(root, "btnAd");
    btnBuy = partOf<eng::ui::Button>(root, "btnBuy");
    btnNo = partOf<eng::ui::Button>(root, "btnNo");
    btnNext = partOf<eng::ui::Button>(root, "btnNext");
    if (btnAd) btnAd->addListener([this] { onAd(); });
    if (btnBuy) btnBuy->addListener([this] { onBuy(); });
    if (btnNo) btnNo->addListener([this] { onClose(btnNo ? btnNo->gameObject() : nullptr); });
    if (btnNext) btnNext->addListener([this] { onClose(btnNext ? btnNext->gameObject() : nullptr); });
    if (imgZuigao) imgZuigao->texture = eng::ui::makePlaceholderTexture();
    SetCaptions();
}

void UIBox::SetCaptions() {
    if (txtTitle) txtTitle->setText(Language::GetLang(1701));
    if (txtZuigao) txtZuigao->setText(Language::GetLang(1702));
    if (txtReadme) txtReadme->setText(Language::GetLang(1706));
    if (txtAd) txtAd->setText(Language::GetLang(1703, {3}));
    if (txtBuy) txtBuy->setText(std::to_string(diamondbuy));
    // The price buys the three keys of a new round, as the key beside it says.
    if (txtBuyKeys) txtBuyKeys->setText("x3");
    if (txtNo) txtNo->setText(Language::GetLang(1704));
    if (txtNext) txtNext->setText(Language::GetLang(1101));
}

bool UIBox::isShown() const { return gameObject()->activeSelf(); }

void UIBox::InitBox(NetLiving* player) {
    create();
    hero = player;
    if (!hero || hero->userData.keynum < 3) return;
    const ConfigTables* t = hero->tbl();
    if (!t) return;
    showPart(btnNext, false);
    isoverGetisland = 0;
    CAnalytics::analyticIntoBox(hero->userData.mission);
    placeAt(btnAd, leftpos);
    placeAt(btnBuy, rightpos);
    SetCaptions();
    ScreenPop::open(gameObject(), body.get());
    showPart(btnAd, false);
    showPart(btnBuy, false);
    showPart(btnNo, false);
    showPart(txtReadme, true);
    refreshDiamond();
    // The backdrop is a square as wide as the screen, whatever its shape.
    const float side = eng::ui::parentRectOf(gameObject()).size().x;
    if (eng::GameObject* bg = image3d.get())
        if (auto* rt = eng::ui::RectTransform::of(bg))
            if (side > 0.0f) rt->setSize({side, side});
    if (side >= kTabletWidth) tabletLayout();

    rBoxItem.clear();
    rollHightItem = -1;
    showKeys(3);
    for (auto& b : boxList)
        if (UIBoxOne* one = b.get()) eng::GameObject::destroy(one->gameObject());
    boxList.clear();
    const Draw d = DrawSet(*t, hero->userData.keysHight, Rng());
    eng::GameObject* tpl = boxOneDefault.get();
    for (int i = 0; i < 9 && tpl; ++i) {
        eng::GameObject* go = eng::ui::Prefab::clone(tpl, tpl->transform.parent());
        if (!go) continue;
        go->name = "one_" + std::to_string(i);
        go->setActive(true);
        // Three rows of three.
        if (auto* rt = eng::ui::RectTransform::of(go))
            rt->setAnchoredPosition({static_cast<float>(i % 3 - 1) * 250.0f, static_cast<float>(1 - i / 3) * 250.0f});
        UIBoxOne* one = go->getComponent<UIBoxOne>();
        if (!one) continue;
        one->Init(hero.get(), this);
        boxList.emplace_back(one);
    }
    rollHightItem = d.high;
    rBoxItem = d.order;
    // The grand prize preview, or nothing once every grand prize has been won.
    const boxXML* top = rollHightItem > 0 ? t->boxXMLDict.tryGet(rollHightItem) : nullptr;
    show(zuigao, top != nullptr);
    if (txtZuigaoName) txtZuigaoName->setText(top ? top->name : std::string());
    if (top) startSequence(LoadPicture(imgZuigao, *top));
}

// A tablet's canvas has room beside the chests: the grand prize stands at their left and the
// chests grow into the width, where a phone's column left wide empty sides.
void UIBox::tabletLayout() {
    constexpr float kGridX = 230.0f, kGridY = 100.0f, kGridScale = 1.2f;
    auto place = [](const eng::Ref<eng::GameObject>& g, glm::vec2 pos) {
        if (auto* rt = g ? eng::ui::RectTransform::of(g.get()) : nullptr) rt->setAnchoredPosition(pos);
    };
    eng::GameObject* grid = boxOneDefault ? boxOneDefault->transform.parent()->gameObject() : nullptr;
    if (grid) {
        grid->transform.localScale = glm::vec3(kGridScale);
        if (auto* rt = eng::ui::RectTransform::of(grid)) rt->setAnchoredPosition({kGridX, kGridY});
    }
    place(image3d, {kGridX, kGridY});
    place(zuigao, {-470.0f, kGridY});
    // The buttons grow with the chests.
    constexpr float kButtons = 1.15f;
    for (const eng::Ref<eng::ui::Button>& b : {btnAd, btnBuy, btnNo, btnNext})
        if (b) b->gameObject()->transform.localScale = glm::vec3(kButtons);
    leftpos = {-215.0f * kButtons, leftpos.y};
    rightpos = {215.0f * kButtons, rightpos.y};
    placeAt(btnAd, leftpos);
    placeAt(btnBuy, rightpos);
}

eng::Seq UIBox::LoadPicture(eng::Ref<eng::ui::RawImage> img, boxXML row) {
    const char* folder = row.rewardtype == BoxRewardType::IslandModel ? "/pic/" : "/boxpic/";
    const std::string url = eng::Paths::dataUrl() + folder + row.pic + ".png";
    if (eng::ui::RawImage* raw = img.get()) raw->texture = eng::ui::makePlaceholderTexture();
    eng::FetchResult r;
    co_await CaptureStillImage::LoadPicture(url, CaptureStillImage::ShownSize(img.get()), r);
    eng::ui::RawImage* raw = img.get();
    if (!raw) co_return;
    if (!r.ok) {
        eng::Log::warning(r.error + "," + url);
        co_return;
    }
    if (raw->texture && !eng::ui::loadImageInto(*raw->texture, r.bytes)) eng::Log::warning("bad picture," + url);
}

std::string UIBox::PrizeIcon(const ConfigTables& t, const boxXML& row) {
    switch (row.rewardtype) {
        case BoxRewardType::Diamond: return "images/comm/sign/get_zuanshi";
        case BoxRewardType::Skill: {
            const storeXML* item = t.stroeXMLDict.tryGet(row.rewardid);
            return item && !item->sIcon.empty() ? "images/comm/store/" + item->sIcon : std::string();
        }
        default: return "";
    }
}

std::string UIBox::PrizeCaption(const boxXML& row) {
    if (row.rewardtype == BoxRewardType::Diamond || row.rewardtype == BoxRewardType::Skill)
        return "x" + std::to_string(row.data);
    return row.name;
}

void UIBox::GetOne(UIBoxOne* one) {
    if (!one || !hero || rBoxItem.empty() || hero->userData.keynum <= 0) return;
    if (!one->openBox(rBoxItem.front())) return;
    // The key and its prize go into the record in one step; the lid, the picture and the
    // effects follow. A save during the opening (or a kill after it) holds both or neither.
    hero->userData.keynum -= 1;
    rBoxItem.erase(rBoxItem.begin());
    one->paidSkin = PayPrize(one->id);
    gameRoot::playUiSound("uiopen");
}

int UIBox::PayPrize(int id) {
    const ConfigTables* t = hero ? hero->tbl() : nullptr;
    const boxXML* row = t ? t->boxXMLDict.tryGet(id) : nullptr;
    if (!row) return 0;
    UserData& ud = hero->userData;
    if (row->type != 1 && row->id > 0 && !has(ud.keysHight, row->id)) ud.keysHight.push_back(row->id);
    switch (row->rewardtype) {
        case BoxRewardType::Diamond:
            hero->addDiamond(row->data, "box", 1);
            break;
        case BoxRewardType::Skill:
            hero->getitem(row->rewardid, row->data, "box", 1);
            break;
        case BoxRewardType::LuckSkin: {
            const int skin = hero->LuckSkinFor(LuckSkinKind::BoxGet, row->rewardid);
            const bool fresh = skin > 0 && !has(ud.szLuckSkin, skin);
            if (skin > 0) hero->OnLuckSkin(skin, false);
            return fresh ? skin : 0;
        }
        case BoxRewardType::IslandModel:
            hero->GetIslandModel(row->rewardid);
            isoverGetisland = row->rewardid;
            break;
        default:
            break;
    }
    return 0;
}

void UIBox::GetOne2(UIBoxOne* one) {
    if (!one || !hero) return;
    const ConfigTables* t = hero->tbl();
    const boxXML* row = t ? t->boxXMLDict.tryGet(one->id) : nullptr;
    UserData& ud = hero->userData;
    showKeys(ud.keynum);
    if (row) {
        switch (row->rewardtype) {
            case BoxRewardType::Diamond:
                refreshDiamond();
                flyDiamondsFrom(one->gameObject());
                break;
            case BoxRewardType::LuckSkin:
                if (one->paidSkin > 0) hero->ShowSkinGain(one->paidSkin);
                break;
            case BoxRewardType::Skill:
                // Uses of a skill the levels do not offer yet: say when they will be of use.
                if (const storeXML* skill = t->stroeXMLDict.tryGet(row->rewardid); skill && ud.nowLv < skill->nUnlocklv)
                    Fun::Msg(Language::GetLang(3132, {skill->name, skill->nUnlocklv}));
                break;
            default:
                break;
        }
    }
    // A skin shows its own pop-up with its sound.
    if (row && row->rewardtype != BoxRewardType::LuckSkin) gameRoot::playUiSound("getitem");
    show(one->imgBox, false);
    // The last reward ends the set even with keys left over from a batch of three (they stay
    // in the record); otherwise the screen would have no way out.
    if (ud.keynum > 0 && !rBoxItem.empty()) return;
    for (auto& b : boxList)
        if (UIBoxOne* o = b.get(); o && o->opening && rBoxItem.empty()) return;  // the last one ends it
    showPart(txtReadme, false);
    if (!rBoxItem.empty()) {
        showPart(btnAd, true);
        showPart(btnBuy, true);
        startSequence(noThanksLater());
        return;
    }
    showPart(btnAd, false);
    showPart(btnBuy, false);
    showPart(btnNo, false);
    showPart(btnNext, true);
    if (isoverGetisland > 0) {
        hero->islandPassShowIdx = isoverGetisland;
        isoverGetisland = 0;
        if (UIMain* ui = UIMain::inst) ui->showGuide(0);
    }
}

eng::Seq UIBox::noThanksLater() {
    co_await eng::WaitSeconds(2.0);
    // Keys may have been bought during the two seconds, so the state is checked again before the
    // button appears.
    if (hero && !rBoxItem.empty() && hero->userData.keynum <= 0) showPart(btnNo, true);
}

void UIBox::onBuy() {
    if (!hero) return;
    if (!hero->canSubDiamond(diamondbuy)) {
        Fun::Msg(Language::GetLang(2611));
        return;
    }
    UIYesNo* yn = UIMain::inst ? UIMain::inst->uiYesno.get() : nullptr;
    if (!yn) return;
    // As in the store, the diamonds go only on the player's yes; keys and diamonds change together.
    eng::Ref<UIBox> self(this);
    yn->OnShowMsg(Language::GetLang(2605), Language::GetLang(1707, {diamondbuy, kKeysGiven}), Language::GetLang(2606),
                  [self](const std::any&) {
                      UIBox* b = self.get();
                      if (!b || !b->hero) return std::string();
                      if (!b->hero->subDiamond(b->diamondbuy, "box")) return Language::GetLang(2611);
                      b->refreshDiamond();
                      b->giveKeys();
                      return std::string();
                  },
                  Language::GetLang(2607), nullptr);
}

void UIBox::onAd() {
    if (!RewardVideoReady()) return;
    RequestRewardVideo(RewardType::BoxKey, [this](int result) { onGetKeyAd(result); });
}

void UIBox::onGetKeyAd(int result) {
    // A result of 0 or less gives no keys and leaves the offer as it is.
    if (result > 0) giveKeys();
}

void UIBox::giveKeys() {
    if (!hero) return;
    hero->userData.keynum = kKeysGiven;
    showKeys(kKeysGiven);
    showPart(btnAd, false);
    showPart(btnNo, false);
    showPart(btnBuy, false);
    showPart(txtReadme, true);
}

void UIBox::onClose(eng::GameObject* pressed) {
    stopAllSequences();
    // An island model won in this set (even by a chest still opening, whose show presents it
    // below) is no refusal of the set.
    const bool wonIsland = isoverGetisland > 0;
    // A chest still opening has paid already; it ends its show before the set goes.
    for (auto& b : boxList)
        if (UIBoxOne* one = b.get(); one && one->opening) {
            one->stopAllSequences();
            one->opening = false;
            one->opened = true;
            GetOne2(one);
        }
    for (auto& b : boxList)
        if (UIBoxOne* one = b.get()) eng::GameObject::destroy(one->gameObject());
    boxList.clear();
    if (hero) {
        if (isoverGetisland > 0) {
            hero->islandPassShowIdx = isoverGetisland;
            isoverGetisland = 0;
        } else if (pressed && !wonIsland) {
            hero->OnAddUserActionSorce(10, "nothx", 21);
        }
        // A model won here, or the one the level's progress earned before the set.
        if (UIMain* ui = UIMain::inst) ui->showGuideWhenFree();
        CAnalytics::analyticBoxNoThx(hero->userData.mission);
    }
    ScreenPop::popOut(gameObject(), body.get());
    // The set's rewards are in the record now; a kill before the next save must not lose them.
    if (gameRoot::inst && gameRoot::inst->HeroPlayer.get() == hero) gameRoot::inst->saveData();
}

// With n at 2, keys 0 and 1 show and key 2 is hidden; a count above three shows the same as three.
void UIBox::showKeys(int n) {
    for (int i = 0; i < 3; ++i) show(keys[static_cast<size_t>(i)], i < n);
}

int UIBox::keysShown() const {
    int n = 0;
    for (const auto& k : keys)
        if (k && k->activeSelf()) ++n;
    return n;
}

void UIBox::refreshDiamond() {
    if (txtDiamond && hero) txtDiamond->setText(std::to_string(hero->userData.diamond));
}

// A handful of diamonds fly from the chest to the counter.
void UIBox::flyDiamondsFrom(eng::GameObject* from) {
    // The layer's children are reused for each flight, so nothing is created here. Without the
    // layer, the chest or the counter icon the flight is skipped; the diamonds have been added
    // before.
    eng::GameObject* layer = flyDiamonds.get();
    eng::GameObject* to = diamondIcon.get();
    if (!layer || !from || !to) return;
    const glm::vec3 start = from->transform.position(), end = to->transform.position();
    int i = 0;
    for (auto& ch : layer->children()) {
        eng::GameObject* d = ch.get();
        // A picture may still be flying for an earlier chest. Its old tween would pull it away
        // from the new start and hide it too soon.
        eng::tween::Tweens::killTweensOf(d);
        // The start points form a grid 40 units apart: picture 0 is at (-40, -40) and picture 4
        // right on the chest. Picture 4 leaves after 0.2 s and arrives at 0.7 s.
        const glm::vec3 jitter(static_cast<float>((i % 3) - 1) * 40.0f, static_cast<float>((i / 3) - 1) * 40.0f, 0.0f);
        d->transform.setPosition(start + jitter);
        d->transform.localScale = glm::vec3(1.0f);
        d->setActive(true);
        eng::Ref<eng::GameObject> ref(d);
        eng::tween::Tweens::move(d, end, 0.5f)
            ->setDelay(0.05f * static_cast<float>(i))
            .setEase(eng::tween::Ease::InSine)
            .onComplete([ref] {
                if (eng::GameObject* g = ref.get()) g->setActive(false);
            });
        ++i;
    }
}

void UIBox::RegisterPrefab() {
    UIBoxOne::RegisterPrefab();
    eng::ui::Prefab::registerComponent("UIBox", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext& ctx) {
        eng::Ref<UIBox> b(go->addComponent<UIBox>());
        // create finds its parts by name under the root, so it is put in the deferred list instead
        // of running while the component is being added. The reference covers an object destroyed
        // before then.
        ctx.deferred.push_back([b] {
            if (b) b->create();
        });
    });
}
