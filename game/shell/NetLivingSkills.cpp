// The four skills a level can use: bomb, rapid shoot, freeze and add time.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/level/CEnemy.h"
#include "game/level/MVVoxModel.h"
#include "game/shell/GameEvents.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
MVVoxModel* levelController() { return gameRoot::inst ? gameRoot::inst->voxModel.get() : nullptr; }
CEnemy* levelEnemy() {
    MVVoxModel* vox = levelController();
    return vox ? vox->enemy.get() : nullptr;
}
}  // namespace

bool NetLiving::OnUseSkill(int nSkillId) {
    if (!SkillItem::isSkill(nSkillId)) return false;
    CEnemy* enemy = levelEnemy();
    if ((nSkillId == SkillItem::Bomb || nSkillId == SkillItem::Freeze) && enemy && enemy->haveEnemy <= 0) {
        Fun::Msg(Language::GetLang(2612));
        return false;
    }
    // Using a skill is free; it only marks the skill as introduced.
    userData.szOpenSkillGuide[nSkillId] = 3;
    // A second rapid fire inside the first one changes nothing.
    const bool takesEffect = !(nSkillId == SkillItem::RapidShoot && skillShooted);
    switch (nSkillId) {
        case SkillItem::Bomb: skillBoom(); break;
        case SkillItem::RapidShoot: skillShoot(); break;
        case SkillItem::Freeze: skillFreeze(); break;
        case SkillItem::AddTime: skillAddTime(); break;
    }
    if (takesEffect) GameEvents::skillUsed.emit(nSkillId);
    return true;
}

void NetLiving::skillBoom() {
    playSound("bombfly");
    if (CEnemy* enemy = levelEnemy()) enemy->skillBoomBegin();
}

void NetLiving::skillShoot() {
    if (skillShooted) return;
    skillShooted = true;
    if (MVVoxModel* vox = levelController()) vox->SetAnimator("charging", AnimatorParam::Integer, 1);
    // Automatic fire starts once the shake's wind-up is over.
    const double now = eng::Time::now;
    skillShootBeginTime = now + 2.0;
    skillShootEndTime = now + globalData::SkillShootTime + 2.0;
}

void NetLiving::skillFreeze() {
    if (CEnemy* enemy = levelEnemy()) enemy->freeze();
    playSound("wallbuild");
}

void NetLiving::skillAddTime() {
    if (CEnemy* enemy = levelEnemy()) enemy->AddTimeEffectBegin();
}
