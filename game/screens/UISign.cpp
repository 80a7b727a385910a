/*
 * Runs the sign-in screen: a seven-day row of rewards that grows with each finished week, plus a
 * separate diamond bonus for watching an ad. InitSign checks for a new day, then draws both halves
 * from the player's counters and the reward table. onGet and onSignAd each mark their half as
 * taken for the current login day, grant the reward and save. CycleOf turns the total of days
 * taken into a week and a position, and keeps the amounts shown equal to the amounts granted.
 */
#include "game/screens/UISign.h"

#include <algorithm>

#include "engine/ui/Prefab.h"
#include "game/data/ConfigTables.h"
#include "game/data/Counter.h"
#include "game/data/Language.h"
#include "game/screens/AddItemEffectCon.h"
#include "game/screens/ScreenPop.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIIconAD.h"
#include "game/screens/UISignOne.h"
#include "game/data/AnddroidParm.h"
#include "game/data/RemoteConfig.h"
#include "game/services/RewardVideo.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/data/globalData.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;
template <class T>
void showPart(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject()->setActive(on);
}
void show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* go = g.get()) go->setActive(on);
}
// Entry 0 is the ad bonus and entries 1 to 7 are the days of the week. Without an AnddroidParm
// instance the built-in default is parsed instead.
std::vector<AnddroidParm::SignEntry> signTable() {
    if (AnddroidParm::inst) return AnddroidParm::inst->GetSignData();
    std::vector<AnddroidParm::SignEntry> list;
    AnddroidParm::parseSign(RemoteConfig::defaultSign, &list);
    return list;
}
}  // namespace

// Today's sign-in is left out before dividing, so a week just completed stays on show until the
// next day. With 7 taken, the last one today, k is 6: week 1 with 7 days marked. The next day k is
// 7: week 2 with none marked. The max keeps a zero or negative count from giving a negative week.
UISign::Cycle UISign::CycleOf(int taken, bool takenToday) {
    const int t = takenToday ? 1 : 0;
    const int k = std::max(0, taken - t);
    return {k, k / 7 + 1, k % 7 + t};
}

// The guard keeps a second call, from InitSign after the deferred one, from adding the button
// listeners twice.
void UISign::create() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    body = objOf(root, "body");
    txtTitle = partOf<eng::ui::Text>(root, "txtSignTitle");
    txtGet = partOf<eng::ui::Text>(root, "txtGet");
    txtGeted1 = partOf<eng::ui::Text>(root, "txtGeted1");
    txtGeted2 = partOf<eng::ui::Text>(root, "txtGeted2");
    btnAdText = partOf<eng::ui::Text>(root, "btnAdText");
    btnGet = partOf<eng::ui::Button>(root, "btnGet");
    btnAd = partOf<eng::ui::Button>(root, "btnSignAd");
    btnClose = partOf<eng::ui::Button>(root, "btnSignClose");
    getTransfrom1 = objOf(root, "getTransfrom1");
    getTransfrom2 = objOf(root, "getTransfrom2");
    for (int i = 0; i < 7; ++i) {
        signDays[static_cast<size_t>(i)] = partOf<UISignOne>(root, "signDay" + std::to_string(i));
        if (UISignOne* one = signDays[static_cast<size_t>(i)].get()) one->bind();
    }
    if (btnGet) btnGet->addListener([this] { onGet(); });
    if (btnAd) btnAd->addListener([this] { onAd(); });
    if (btnClose) btnClose->addListener([this] { onClose(); });
    SetCaptions();
}

void UISign::SetCaptions() {
    if (txtTitle) txtTitle->setText(Language::GetLang(1300));
    if (txtGet) txtGet->setText(Language::GetLang(1303));
    if (txtGeted1) txtGeted1->setText(Language::GetLang(1302));
    if (txtGeted2) txtGeted2->setText(Language::GetLang(1302));
}

// logindaysign holds the value logindaycount had when the reward was last taken. At 4 against 5
// the day is open; taking it stores 5, and it stays closed until the login count rises. The ad
// bonus has a counter of its own, so either can be taken without the other.
bool UISign::dayOpen() const { return hero && hero->userData.logindaysign < hero->userData.logindaycount; }
bool UISign::adOpen() const { return hero && hero->userData.logindaysignad < hero->userData.logindaycount; }

void UISign::showDay(bool open) {
    showPart(txtGeted1, !open);
    show(getTransfrom1, open);
    if (btnGet) btnGet->setInteractable(open);
}

void UISign::showAd(bool open) {
    showPart(txtGeted2, !open);
    show(getTransfrom2, open);
    // Where the button carries a UIIconAD, that component is given the state instead of the
    // button.
    if (UIIconAD* icon = btnAd ? btnAd->gameObject()->getComponent<UIIconAD>() : nullptr) icon->SetInteractable(open);
    else if (btnAd) btnAd->setInteractable(open);
}

void UISign::InitSign(NetLiving* player) {
    create();
    hero = player;
    if (!hero) return;
    SetCaptions();
    const auto table = signTable();
    // The new-day check comes before any counter is read, so whatever it changes is already in
    // what is drawn below.
    if (gameRoot::inst && gameRoot::inst->HeroPlayer.get() == hero)
        gameRoot::inst->checkNewDay();
    else
        hero->userCom.checkPassDay();
    const bool open = dayOpen();
    showDay(open);
    showAd(adOpen());
    const Cycle c = CycleOf(hero->userData.logindaysigncount, !open);
    if (btnAdText && !table.empty()) btnAdText->setText("+" + std::to_string(Counter::mul(table[0].second, c.m)));
    // Today's day is the next one to take, or the one just taken.
    const int today = open ? c.marked : c.marked - 1;
    // Table entry i belongs to cell i - 1, because entry 0 is the ad bonus. The loop stops at the
    // shorter of the two.
    for (size_t i = 1; i < table.size() && i <= signDays.size(); ++i)
        if (UISignOne* cell = signDays[i - 1].get()) {
            cell->Set(static_cast<int>(i), table[i].first, Counter::mul(table[i].second, c.m), static_cast<int>(i - 1) < c.marked);
            cell->SetToday(static_cast<int>(i - 1) == today);
        }
    ScreenPop::open(gameObject(), body.get());
}

void UISign::onGet() {
    if (!hero || !dayOpen()) return;
    const auto table = signTable();
    // The day index below runs from 1 to 7, so a shorter table grants nothing and leaves the day
    // open.
    if (table.size() < 8) return;
    UserData& ud = hero->userData;
    const int c = std::max(0, ud.logindaysigncount);  // a damaged count must not index before the table
    // Marked as taken before anything is granted, so a repeated call finds the day closed.
    ud.logindaysign = ud.logindaycount;
    const auto [kind, amount] = table[static_cast<size_t>(c % 7 + 1)];
    if (UISignOne* cell = signDays[static_cast<size_t>(c % 7)].get(); cell && cell->buyTransform)
        cell->buyTransform->setActive(true);
    // c is the count before today's is added. With 9 taken this gives the third day at twice its
    // amount, the same as InitSign showed.
    const int m = c / 7 + 1;
    const int n = Counter::mul(m, amount);
    switch (kind) {
        case SignRewardKind::Diamond:
            hero->addDiamond(n, "sign", 0);
            break;
        case SignRewardKind::SkillBomb:
        case SignRewardKind::SkillRapidShoot:
        case SignRewardKind::SkillFreeze:
            hero->getitem(kind, n, "sign", 0);
            break;
        case SignRewardKind::SkillSet: {
            // One pop-up with all three, rather than three that replace each other.
            std::vector<AddItemEffectCon::Entry> items;
            const ConfigTables* t = hero->tbl();
            for (int id : {SkillItem::Bomb, SkillItem::RapidShoot, SkillItem::Freeze}) {
                hero->getitem(id, n, "sign", 1);
                // Each item is granted whether or not its table row is found; the row is only
                // needed for its place in the pop-up.
                if (const storeXML* row = t ? t->stroeXMLDict.tryGet(id) : nullptr) items.push_back(NetLiving::skillItem(*row, n));
            }
            if (UIMain* ui = UIMain::inst)
                if (AddItemEffectCon* con = ui->uiItemEffectCon.get(); con && !items.empty()) con->OnStartEffect(items, 0, true);
            break;
        }
        default:
            break;
    }
    // Added last, since the day and the multiplier above are worked out from the old count.
    Counter::addTo(ud.logindaysigncount, 1);
    showDay(false);
    if (gameRoot::inst && gameRoot::inst->HeroPlayer.get() == hero) gameRoot::inst->saveData();
}

void UISign::onAd() {
    if (!adOpen()) return;
    RequestRewardVideo(RewardType::SignBonus, [this](int result) { onSignAd(result); });
}

void UISign::onSignAd(int result) {
    // The answer arrives later, so the player and the bonus are checked again; a result of 0 or
    // less grants nothing.
    if (result <= 0 || !hero || !adOpen()) return;
    const auto table = signTable();
    // Checked before the bonus is marked as taken, so an empty table does not use it up.
    if (table.empty()) return;
    UserData& ud = hero->userData;
    ud.logindaysignad = ud.logindaycount;
    // Passing whether today is taken makes the order of the two rewards irrelevant: with 6 taken
    // and today open, or 7 taken including today, k is 6 and the multiplier 1.
    const Cycle c = CycleOf(ud.logindaysigncount, !dayOpen());
    hero->addDiamond(Counter::mul(table[0].second, c.m), "sign_ad", 0);
    showAd(false);
    if (gameRoot::inst && gameRoot::inst->HeroPlayer.get() == hero) gameRoot::inst->saveData();
}

void UISign::onClose() {
    ScreenPop::popOut(gameObject(), body.get());
}

void UISign::RegisterPrefab() {
    UISignOne::RegisterPrefab();
    eng::ui::Prefab::registerComponent("UISign", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext& ctx) {
        eng::Ref<UISign> s(go->addComponent<UISign>());
        // Queued because create looks up the day cells and buttons by name under the root.
        ctx.deferred.push_back([s] {
            if (s) s->create();
        });
    });
}
