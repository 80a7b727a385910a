#include "game/screens/OneSkillCon.h"

#include "game/data/Language.h"

#include "engine/core/Time.h"
#include "engine/ui/Prefab.h"
#include "game/data/Fun.h"
#include "game/screens/UIMain.h"
#include "game/shell/NetLiving.h"

namespace {
using eng::ui::partOf;
using eng::ui::objOf;
}  // namespace

void OneSkillCon::bind() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    button = eng::Ref<eng::ui::Button>(root->getComponent<eng::ui::Button>());
    background = eng::Ref<eng::ui::Image>(root->getComponent<eng::ui::Image>());
    icon = partOf<eng::ui::Image>(root, "icon");
    skillFill = partOf<eng::ui::Image>(root, "skillFill");
    tCdText = partOf<eng::ui::Text>(root, "tCdText");
    oListBody = objOf(root, "oListBody");
    priceText = partOf<eng::ui::Text>(root, "priceText");
    lockImage = partOf<eng::ui::Image>(root, "lock");
    tCsNum = partOf<eng::ui::Text>(root, "tCsNum");
    hongdian = objOf(root, "hongdian");
    partsys = objOf(root, "partsys");
    if (button) button->addListener([this] { OnUserSkill(); });
}

void OneSkillCon::playReady(bool on) {
    eng::GameObject* p = partsys.get();
    if (!p) return;
    if (auto* ps = p->getComponent<eng::ParticleSystem>()) {
        if (on) {
            p->setActive(true);
            ps->Play();
        } else {
            ps->Stop();
        }
        return;
    }
    // Restart the flash from the beginning on every play.
    p->setActive(false);
    if (on) p->setActive(true);
}

void OneSkillCon::OnShowData(NetLiving* player, const storeXML& row, int type) {
    (void)type;
    hero = player;
    storexml = row;
    bind();
    if (tCdText) tCdText->setText("");
    if (skillFill) skillFill->fillAmount = 0.0f;
    bEffect = false;
    fStartTime = 0.0;
    playReady(false);
    if (background) background->color = Fun::StrToColor(row.sIconColor, 255.0f);
    if (icon) icon->setSprite("images/comm/store/" + row.sIcon);
    if (button) button->setInteractable(true);
    if (lockImage) lockImage->gameObject()->setActive(false);
    if (oListBody) oListBody->setActive(true);
    if (priceText) priceText->setText(std::to_string(row.nPrice));
    OnUpdateData();
}

void OneSkillCon::OnUpdateData() {
    bind();
    if (hero) nNowNum = hero->skillCount(storexml.id);
    // The charges left; with none, the price of one more in diamonds.
    if (tCsNum) tCsNum->setText(nNowNum > 0 ? std::to_string(nNowNum) : std::string());
    if (oListBody) oListBody->setActive(nNowNum <= 0);
}

void OneSkillCon::OnPlayEffect() {
    bind();
    playReady(true);
    if (hongdian) hongdian->setActive(true);
}

void OneSkillCon::OnUserSkill() {
    UIMain* ui = UIMain::inst;
    // Taps count while the menu slides in (its buttons look ready for a second at a level's
    // start); only a menu leaving at the level's end ignores them.
    if (ui && ui->skillMeunStat == 0) return;
    bind();
    if (hongdian) hongdian->setActive(false);
    if (!hero) return;
    // With no charge left a use buys one: the player says yes to the price first, the level
    // standing still meanwhile.
    const int price = hero->skillUsePrice(storexml.id);
    if (price > 0 && hero->canSubDiamond(price) && ui) {
        eng::Ref<OneSkillCon> self(this);
        ui->askInLevel(Language::GetLang(2605), Language::GetLang(2608, {price, 1, storexml.name}),
                       Language::GetLang(2606), [self] {
                           if (OneSkillCon* s = self.get()) s->useSkill();
                       }, Language::GetLang(2607));
        return;
    }
    useSkill();
}

void OneSkillCon::useSkill() {
    if (!hero) return;
    // The player refuses a bomb or freeze with no enemy left (with the message), spends a
    // charge (buying one at the shown price when none is left) and marks the skill as
    // introduced.
    if (!hero->OnUseSkill(storexml.id)) {
        OnUpdateData();
        return;
    }
    if (button) button->setInteractable(false);
    fStartTime = eng::Time::now;
    bEffect = true;
    OnUpdateData();
}

void OneSkillCon::update() {
    if (!bEffect) return;
    const double spent = eng::Time::now - fStartTime;
    const int cd = storexml.nSkillCd;
    float fill = cd > 0 ? 1.0f - static_cast<float>(spent / cd) : 0.0f;
    if (tCdText) tCdText->setText(std::to_string(cd - static_cast<int>(spent)));
    if (fill <= 0.0f) {
        bEffect = false;
        fStartTime = 0.0;
        if (button) button->setInteractable(true);
        if (tCdText) tCdText->setText("");
        playReady(true);
        fill = 0.0f;
    }
    if (skillFill) skillFill->fillAmount = fill;
}
