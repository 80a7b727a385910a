// The skills a level can use (bomb, rapid shoot, freeze and add time) and the rules of which
// the HUD offers and the store sells.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/ConfigTables.h"
#include "game/data/Counter.h"
#include "game/data/Fun.h"
#include "game/data/globalData.h"
#include "game/data/Language.h"
#include "game/shell/GameEvents.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/LevelSkills.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
void act(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

std::vector<int> NetLiving::skillIds(const ConfigTables* tables) {
    std::vector<int> ids;
    if (tables)
        for (const auto& [id, row] : tables->stroeXMLDict) ids.push_back(id);
    return ids;
}

std::vector<int> NetLiving::storeSlotIds(const ConfigTables* tables) {
    std::vector<int> ids = skillIds(tables);
    for (int id : {SkillItem::Bomb, SkillItem::RapidShoot, SkillItem::Freeze, SkillItem::AddTime})
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool NetLiving::isSkillId(int id) const {
    if (SkillItem::isSkill(id)) return true;
    const ConfigTables* t = tbl();
    return t && t->stroeXMLDict.contains(id);
}

bool NetLiving::skillOffered(const storeXML& row) const {
    const int M = userData.mission, N = userData.nowLv;
    if (M >= row.nUnlocklv && (M <= globalData::hideGameLevel || N - 1 >= row.nUnlocklv)) return true;
    const auto& earned = userData.szLuckSkillList;
    return std::find(earned.begin(), earned.end(), row.id) != earned.end();
}

bool NetLiving::canBuySkill(const storeXML& row) const {
    const auto& earned = userData.szLuckSkillList;
    const bool has = std::find(earned.begin(), earned.end(), row.id) != earned.end();
    return has && userData.nowLv >= row.nUnlocklv;
}

bool NetLiving::OnUseSkill(int nSkillId) {
    if (!isSkillId(nSkillId)) return false;
    const bool noEnemyLeft = LevelSkills::noEnemyLeft && LevelSkills::noEnemyLeft();
    if ((nSkillId == SkillItem::Bomb || nSkillId == SkillItem::Freeze) && noEnemyLeft) {
        Fun::Msg(Language::GetLang(2612));
        return false;
    }
    // A use spends one of the charges the store, chests and the sign-in give (the skill's
    // introduction hands out the first three); with none left one is bought at the store's
    // price, which the button shows.
    if (skillCount(nSkillId) <= 0) {
        const ConfigTables* t = tbl();
        const storeXML* row = t ? t->stroeXMLDict.tryGet(nSkillId) : nullptr;
        if (!row || !subDiamond(row->nPrice, "skill_level")) {
            Fun::Msg(Language::GetLang(2611));
            return false;
        }
        getitem(nSkillId, 1, "skill_level", 1);
    }
    userData.szOpenSkillGuide[nSkillId] = 3;
    // A second rapid fire inside the first one changes nothing and costs nothing.
    const bool takesEffect = !(nSkillId == SkillItem::RapidShoot && skillShooted);
    if (takesEffect) Counter::addTo(userData.szSkillData[nSkillId], -1);
    switch (nSkillId) {
        case SkillItem::Bomb: skillBoom(); break;
        case SkillItem::RapidShoot: skillShoot(); break;
        case SkillItem::Freeze: skillFreeze(); break;
        case SkillItem::AddTime: skillAddTime(); break;
    }
    if (takesEffect) GameEvents::skillUsed.emit(nSkillId);
    return true;
}

int NetLiving::skillUsePrice(int nSkillId) const {
    if (skillCount(nSkillId) > 0) return 0;
    const ConfigTables* t = tbl();
    const storeXML* row = t ? t->stroeXMLDict.tryGet(nSkillId) : nullptr;
    return row ? std::max(row->nPrice, 0) : 0;
}

void NetLiving::skillBoom() {
    playSound("bombfly");
    act(LevelSkills::bomb);
}

void NetLiving::skillShoot() {
    if (skillShooted) return;
    skillShooted = true;
    act(LevelSkills::charge);
    // Automatic fire starts once the shake's wind-up is over.
    const double now = eng::Time::now;
    skillShootBeginTime = now + 2.0;
    skillShootEndTime = now + globalData::SkillShootTime + 2.0;
}

void NetLiving::skillFreeze() {
    act(LevelSkills::freeze);
    playSound("wallbuild");
}

void NetLiving::skillAddTime() {
    act(LevelSkills::addTime);
}
