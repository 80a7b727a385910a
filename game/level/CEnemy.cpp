// The enemy rings' turning, slots and the in-world skill effects (see CEnemy.h). The level's clock
// and score are MVVoxModel's.
#include "game/level/CEnemy.h"

#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/Language.h"
#include "game/fx/Accessibility.h"
#include "game/fx/EffectAutoDestroy.h"
#include "game/fx/TemplateList.h"
#include "game/level/CEnemyObject.h"
#include "game/level/Cbullet.h"
#include "game/shell/LevelPool.h"
#include "game/level/MVVoxModel.h"
#include "game/shell/GameEvents.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/data/globalData.h"
#include "game/shell/GameLayers.h"

namespace {

std::mt19937& rng() { return CEnemy::Rng(); }

// C++ keeps the sign of the dividend in %, so the remainder is shifted up by MaxWall and reduced
// again. With MaxWall = N, slot -1 becomes N - 1 and slot N becomes 0, which lets a group's
// margins run across the seam of the ring.
int wrapSlot(int s) { return ((s % globalData::MaxWall) + globalData::MaxWall) % globalData::MaxWall; }

// Takes a pointer to a TemplateList member, so the check for a missing list sits in one place. The
// result is null when there is no list or that template is unset.
std::shared_ptr<GameTemplate> tpl(std::shared_ptr<GameTemplate> TemplateList::*f) {
    return TemplateList::inst ? TemplateList::inst->*f : nullptr;
}

// `shown` switches the whole slot, collider included, while `render` switches just the mesh, so a
// slot can be hit without being seen. An index outside the ring is ignored, and a negative `layer`
// keeps the current one.
void setSlot(CEnemyObject* obj, int s, bool shown, bool render, int layer) {
    if (s < 0 || s >= static_cast<int>(obj->walls.size())) return;
    eng::GameObject* w = obj->walls[s].get();
    if (!w) return;
    w->setActive(shown);
    if (s < static_cast<int>(obj->wallsRender.size()))
        if (auto* r = obj->wallsRender[s].get()) r->setEnabled(render);
    if (layer >= 0) CEnemyObject::setLayer(w, layer);
}

}  // namespace

std::mt19937& CEnemy::Rng() {
    // The fixed seed makes every run draw the same sequence unless a caller reseeds the returned
    // engine.
    static std::mt19937 r(20240611u);
    return r;
}

// i % 2 alternates between the two ice templates, giving 20 of each when both are set. Without a
// TemplateList it does nothing.
void CEnemy::HotPrepare() {
    TemplateList* tl = TemplateList::inst;
    if (!tl) return;
    std::vector<std::pair<int, eng::GameObject*>> made;
    for (int i = 0; i < 40; ++i) {
        const auto& t = tl->freeze[i % 2];
        if (!t) continue;
        eng::GameObject* go = t->Instantiate(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        if (!go) continue;
        if (eng::Transform* c = LevelPool::effectContainer()) go->transform.setParent(c, false);
        go->setActive(false);
        made.emplace_back(t->GID, go);
    }
    // The template's GID is the key under which the pool files the object; initNpc keeps the same
    // id per slot for the later return.
    for (auto& [gid, go] : made) LevelPool::give(gid, go);
}

// Blanks a ring: its slots are hidden, renderers are switched back on for those that served as
// unseen margins, and ice goes back to the pool. Resetting each ice reference makes a second call
// on the same ring harmless, which InitEnemy relies on when old and new rings are the same object.
void CEnemy::clearWalls(CEnemyObject* obj) {
    if (!obj) return;
    for (size_t s = 0; s < obj->walls.size(); ++s) {
        setSlot(obj, static_cast<int>(s), false, true, -1);
        if (s < obj->icesAnimator.size()) {
            if (eng::Animator* ice = obj->icesAnimator[s].get()) {
                const int gid = s < obj->icesAnimatorGID.size() ? obj->icesAnimatorGID[s] : 0;
                LevelPool::give(gid, ice->gameObject());
            }
            obj->icesAnimator[s].reset();
        }
    }
}

// Starts a level's rings from the given enemy row. An unknown row is no error: both rings get
// empty lists, so no wall is shown and haveEnemy is 0.
void CEnemy::InitEnemy(NetLiving* player, int enemyId, MVVoxModel* model, CEnemyObject* ring1, CEnemyObject* ring2) {
    hero = player;
    idx = enemyId;
    vox = model;
    stopRun = false;
    freezeStat = 0;
    xml = nullptr;
    if (gameRoot::inst) {
        xml = gameRoot::inst->enemyXMLDict.tryGet(enemyId);
    }
    if (!xml) eng::Log::warning("[CEnemy] no enemy row " + std::to_string(enemyId) + ", the level has no enemies");

    // The old rings can be reached only through the current e1 and e2, so they are cleared before
    // those are replaced below.
    if (e1) clearWalls(e1->enemyObject.get());
    if (e2) clearWalls(e2->enemyObject.get());
    clearWalls(ring1);
    clearWalls(ring2);

    static const std::vector<enemyXML::Group> noGroups;
    static const std::vector<float> noList;
    e1 = std::make_unique<EnemyData>();
    e2 = std::make_unique<EnemyData>();
    e1->way = 1;
    e2->way = 2;
    initNpc(*e1, ring1, xml ? xml->n1List : noGroups, xml ? xml->speed1List : noList, xml ? xml->dis1List : noList);
    initNpc(*e2, ring2, xml ? xml->n2List : noGroups, xml ? xml->speed2List : noList, xml ? xml->dis2List : noList);

    // Counts groups, not slots: three groups on one ring and two on the other give 5, however wide
    // they are.
    haveEnemy = static_cast<int>(e1->nList.size() + e2->nList.size());
    // A bomb left from the previous level would otherwise go off in updateBombs and blow up
    // whichever new group covers its old slot number.
    removeBombs();
    inited = true;
}

// Loads one ring's lists, then dresses its slots: walls with hidden ice for each group and unseen
// bonus slots beside it. A null `obj` still gets its data and motion, just nothing to show. A ring
// without groups stays blank and its motion is not begun.
void CEnemy::initNpc(EnemyData& e, CEnemyObject* obj, const std::vector<enemyXML::Group>& groups,
                     const std::vector<float>& speeds, const std::vector<float>& positions) {
    e.enemyObject = obj;
    std::string fault;
    if (!e.setLists(groups, speeds, positions, &fault))
        eng::Log::warning("[CEnemy] enemy row " + std::to_string(idx) + " ring " + std::to_string(e.way) + ": " + fault);
    if (obj) {
        obj->transform().localRotation = glm::quat(1, 0, 0, 0);
        // Puts every slot back on the NPC layer, since the last level may have left some as bonus
        // margins, where a wall would count as a bonus instead of stopping a shot.
        for (size_t s = 0; s < obj->walls.size(); ++s) setSlot(obj, static_cast<int>(s), false, true, GameLayer::NPC);
        // Both ice arrays are brought to the length of `walls`, so the loop below can write them
        // by slot index.
        obj->icesAnimator.resize(obj->walls.size());
        obj->icesAnimatorGID.resize(obj->walls.size(), 0);
    }
    if (e.nList.empty()) return;
    if (obj) {
        TemplateList* tl = TemplateList::inst;
        for (const auto& g : e.nList) {
            // A group is a half-open range: {4, 8} fills slots 4, 5, 6 and 7.
            for (int s = g[0]; s < g[1]; ++s) {
                setSlot(obj, s, true, true, -1);
                if (!tl) continue;
                const auto& t = tl->freeze[rng()() % 2];
                eng::GameObject* wall = obj->walls[s].get();
                // The ice hangs under its wall slot, so it turns with the ring. It stays inactive
                // until freeze() switches it on.
                eng::GameObject* ice = LevelPool::take(t, wall ? &wall->transform : nullptr);
                if (!ice) continue;
                ice->transform.localPosition = glm::vec3(0.0f);
                ice->transform.localRotation = glm::quat(1, 0, 0, 0);
                ice->transform.localScale = glm::vec3(1.0f);
                ice->setActive(false);
                obj->icesAnimator[s] = ice->getComponent<eng::Animator>();
                obj->icesAnimatorGID[s] = t->GID;
            }
            // Three slots on each side are active but not drawn, on the BonusPoint layer, where a
            // shot's sweep finds them as a near miss. For the group {4, 8} these are 8, 9, 10 and
            // 3, 2, 1; a group starting at 0 wraps to the last three slots.
            for (int k = 0; k < 3; ++k) {
                setSlot(obj, wrapSlot(g[1] + k), true, false, GameLayer::BonusPoint);
                setSlot(obj, wrapSlot(g[0] - 1 - k), true, false, GameLayer::BonusPoint);
            }
        }
        obj->gameObject()->setActive(true);
    }
    e.beginMotion(eng::Time::now);
}

// Hands the shells back in whatever stage they are, without setting off the bombs still in flight.
void CEnemy::removeBombs() {
    for (auto& b : skillBoomsList)
        if (b.obj) LevelPool::give(b.GID, b.obj.get());
    skillBoomsList.clear();
}

// Returns the borrowed effects and walls and ends any skill in progress. The EnemyData objects
// themselves stay until the next InitEnemy.
void CEnemy::ClearAll() {
    removeBombs();
    for (EnemyData* e : {e1.get(), e2.get()})
        if (e) clearWalls(e->enemyObject.get());
    for (auto& fx : wallBoomEffectList)
        if (eng::GameObject* go = fx.get())
            if (auto* a = go->getComponent<EffectAutoDestroy>()) a->DoItNow();
    wallBoomEffectList.clear();
    if (timeEffectObj) {
        LevelPool::give(timeEffectGID, timeEffectObj.get());
        timeEffectObj.reset();
    }
    // Dropping to 0 in the middle of the add-time sequence forfeits the extra time, because
    // updateAddTime credits it only when its last stage ends.
    timeStat = 0;
    freezeStat = 0;
}

// Stage 1 holds the rings through ringsHeld from the next check on, and updateFreeze takes the
// stages from there. The ice was placed by initNpc, so nothing is created here.
void CEnemy::freeze() {
    freezeStat = 1;
    freezeBegintime = eng::Time::now;
    for (EnemyData* e : {e1.get(), e2.get()}) {
        CEnemyObject* obj = e ? e->enemyObject.get() : nullptr;
        if (!obj) continue;
        for (size_t s = 0; s < obj->walls.size(); ++s) {
            eng::GameObject* w = obj->walls[s].get();
            eng::MeshRenderer* r = s < obj->wallsRender.size() ? obj->wallsRender[s].get() : nullptr;
            eng::Animator* ice = s < obj->icesAnimator.size() ? obj->icesAnimator[s].get() : nullptr;
            // Bonus margins are active with their renderer off, so both tests are needed to pick
            // out the walls that are really standing.
            if (!w || !w->activeSelf() || !r || !r->enabled() || !ice) continue;
            // Switching off first means that ice still showing from an earlier freeze is activated
            // anew.
            ice->gameObject()->setActive(false);
            ice->gameObject()->setActive(true);
            ice->SetInteger("freeze", 0);
        }
    }
}

// Turns any slot of a group into that group's middle slot, where a bomb should land. It returns
// -1, with `group` also -1, for a slot outside all groups and for a group that is blown up (1) or
// already has a bomb on its way (2).
int CEnemy::FindWall(int way, int indexNpc, int& group) const {
    group = -1;
    const EnemyData* e = ring(way);
    if (!e) return -1;
    const int g = e->groupOfSlot(indexNpc);
    if (g < 0 || e->dead[g] != 0) return -1;
    group = g;
    return EnemyData::middleSlot(e->nList[g]);
}

// Picks a random starting group and walks on from there, wrapping once, so each group is looked at
// no more than once and the search ends even when all are dead. With four groups and a start of 2
// the order is 2, 3, 0, 1.
int CEnemy::RandomWall(const EnemyData* e, int& group) const {
    group = -1;
    if (!e || e->nList.empty()) return -1;
    const int n = static_cast<int>(e->nList.size());
    const int start = static_cast<int>(rng()() % static_cast<unsigned>(n));
    for (int i = 0; i < n; ++i) {
        const int g = (start + i) % n;
        if (e->dead[g] == 0) {
            group = g;
            return EnemyData::middleSlot(e->nList[g]);
        }
    }
    return -1;
}

namespace {
// A HUD part's place on the screen brought into the world, 4 units in front of the main camera.
bool hudPoint(eng::GameObject* part, glm::vec3& world) {
    // A missing camera, part or screen position gives false and leaves `world` untouched, so the
    // caller can fall back to a fixed place.
    eng::Camera* cam = eng::Camera::main();
    glm::vec2 px;
    if (!cam || !part || !eng::ui::Layout::centreOf(part, px)) return false;
    world = cam->ScreenToWorldPoint(glm::vec3(px, 4.0f));
    return true;
}
}  // namespace

// Tries the HUD button, then a viewport position, then the world origin when there is no camera.
// In the fallback the id is clamped to 1..4 and spaced by 0.2 of the screen width: skill 3 gives
// 0.2 + 0.2 * 2 = 0.6.
glm::vec3 CEnemy::skillButtonPoint(int skillId) const {
    glm::vec3 p;
    if (HudAnchors::skillButton && hudPoint(HudAnchors::skillButton(skillId), p)) return p;
    // Without the HUD: where its skill bar runs, along the bottom of the screen.
    const float x = 0.2f + 0.2f * static_cast<float>(std::clamp(skillId, 1, 4) - 1);
    if (eng::Camera* cam = eng::Camera::main()) return cam->ViewportToWorldPoint(glm::vec3(x, 0.1f, 4.0f));
    return glm::vec3(0.0f);
}

// Falls back like skillButtonPoint: the HUD's time text, else a point at the middle near the top
// of the view, else a fixed world point.
glm::vec3 CEnemy::timeTextPoint() const {
    glm::vec3 p;
    if (HudAnchors::timeText && hudPoint(HudAnchors::timeText(), p)) return p;
    if (eng::Camera* cam = eng::Camera::main()) return cam->ViewportToWorldPoint(glm::vec3(0.5f, 0.92f, 4.0f));
    return glm::vec3(0.0f, 5.0f, 0.0f);
}

void CEnemy::showAddTimeText(bool on) { GameEvents::addTimeShown.emit(on); }

// Chooses a target group, reserves it and launches a bomb that updateBombs then flies and sets
// off. False means no target was found, and nothing has been changed in that case.
bool CEnemy::skillBoomBegin() {
    MVVoxModel* m = vox.get();
    const glm::vec3 from = skillButtonPoint(SkillItem::Bomb);
    int way = 0, slot = -1, group = -1;
    eng::GameObject* launcher = m && m->launcher ? m->launcher.get() : nullptr;
    eng::RaycastHit hit;
    bool aimed = false;
    if (launcher) {
        const glm::vec3 origin = launcher->transform.position();
        // The cast reaches only as far as the model's own position, so walls on the far side of
        // the platform are not aimed at.
        const float dist = glm::length(m->transform().position() - origin);
        aimed = eng::Physics::SphereCast(origin, 0.5f, launcher->transform.forward(), hit, dist,
                                         1u << GameLayer::NPC);
    }
    if (aimed) {
        // The collider sits on a child of the slot, and the slot is a child of the ring, hence the
        // two steps up from the hit.
        eng::Transform* slotT = hit.transform() ? hit.transform()->parent() : nullptr;
        eng::Transform* ringT = slotT ? slotT->parent() : nullptr;
        CEnemyObject* obj = ringT ? ringT->gameObject()->getComponent<CEnemyObject>() : nullptr;
        if (obj) {
            way = obj->way;
            slot = FindWall(way, obj->slotIndexOf(slotT->gameObject()), group);
        }
        // A wall in front whose group is already marked makes the call fail; it does not turn to a
        // random target.
        if (slot < 0) {
            eng::Log::info("这里不会出现，一般不会没有墙，如果出要查问题。");
            return false;
        }
    } else {
        // Ring 2 is tried only when ring 1 has no live group left.
        slot = RandomWall(e1.get(), group);
        way = 1;
        if (slot < 0) {
            slot = RandomWall(e2.get(), group);
            way = 2;
        }
        if (slot < 0) {
            eng::Log::info("没有可以炸毁的");
            return false;
        }
    }
    EnemyData* e = ring(way);
    // 2 marks the group as taken while its walls still stand, so FindWall and RandomWall pass over
    // it for the next bomb. deadEnemy turns it into 1 at the blast.
    e->dead[group] = 2;
    SkillBoom b;
    b.GID = TemplateList::inst && TemplateList::inst->skillBoomPerfab ? TemplateList::inst->skillBoomPerfab->GID : 0;
    // The pool may yield no object. The bomb is queued all the same, and its timer still blows up
    // the walls, just without a visible shell.
    b.obj = LevelPool::take(tpl(&TemplateList::skillBoomPerfab), LevelPool::effectContainer());
    if (b.obj) {
        b.obj->transform.setPosition(from);
        b.obj->transform.localScale = boomScaleBegin;
    }
    b.fromPos = from;
    b.stat = 1;
    b.createTime = eng::Time::now;
    b.way = way;
    b.npcIndex = slot;
    if (CEnemyObject* obj = e->enemyObject.get())
        if (slot < static_cast<int>(obj->walls.size())) b.toTarget = obj->walls[slot];
    skillBoomsList.push_back(b);
    // The group leaves the count at launch, not at the blast, and deadEnemy does not subtract it
    // again.
    haveEnemy -= 1;
    return true;
}

// Starts stage 1 of the sequence run by updateAddTime. The flying effect is decoration: without
// its template the stages still pass and the time is still credited.
void CEnemy::AddTimeEffectBegin() {
    timeStat = 1;
    timeCreateTime = eng::Time::now;
    timeBeginPos = skillButtonPoint(SkillItem::AddTime);
    const glm::vec3 end = timeTextPoint();
    glm::vec3 right(1, 0, 0);
    if (eng::Camera* cam = eng::Camera::main()) right = cam->transform().right();
    // Stops slightly to the left of the time text as the camera sees it, whatever way the camera
    // faces.
    timeEndPos = end - right * 0.05f;
    if (TemplateList::inst && TemplateList::inst->skillTimeFlyPerfab) {
        timeEffectGID = TemplateList::inst->skillTimeFlyPerfab->GID;
        eng::GameObject* fx = LevelPool::take(TemplateList::inst->skillTimeFlyPerfab, LevelPool::effectContainer());
        if (fx) {
            fx->transform.setPosition(timeBeginPos);
            LevelPool::autoReturn(fx, timeEffectGID, 1.0f, false);
        }
        timeEffectObj = fx;
    }
}

// Blows up one whole group, found by slot number when indexBomb is -1 and by tag otherwise. The
// group is marked dead before the ring object is checked, so the data holds even with nothing to
// show.
void CEnemy::deadEnemy(int way, int indexBomb, int indexNpc) {
    EnemyData* e = ring(way);
    if (!e) return;
    const int g = indexBomb == -1 ? e->groupOfSlot(indexNpc) : e->groupOfTag(indexBomb);
    if (g < 0) return;
    e->dead[g] = 1;
    CEnemyObject* obj = e->enemyObject.get();
    if (!obj) return;
    const auto& grp = e->nList[g];
    // tpl returns by value; binding the result to a const reference keeps it alive to the end of
    // the method.
    const auto& boomTpl = tpl(&TemplateList::skillBoomByWallPerfab);
    for (int s = grp[0]; s < grp[1]; ++s) {
        eng::GameObject* w = s < static_cast<int>(obj->walls.size()) ? obj->walls[s].get() : nullptr;
        if (!w) continue;
        w->setActive(false);
        // The blast hangs beside the slot under the ring, with the slot's local pose. Under the
        // slot itself it would be hidden along with the wall, yet here it still turns with the
        // ring.
        if (eng::GameObject* fx = LevelPool::take(boomTpl, w->transform.parent())) {
            fx->transform.localPosition = w->transform.localPosition;
            fx->transform.localRotation = w->transform.localRotation;
            LevelPool::autoReturn(fx, boomTpl->GID, 3.0f, false);
            wallBoomEffectList.emplace_back(fx);
        }
    }
    // The margins go with the walls, or shots through the new gap would still earn a near-miss
    // bonus.
    for (int k = 0; k < 3; ++k) {
        setSlot(obj, wrapSlot(grp[1] + k), false, false, -1);
        setSlot(obj, wrapSlot(grp[0] - 1 - k), false, false, -1);
    }
}

// Flashes every wall of the hit group, not just the one struck. It changes no state of the group.
void CEnemy::showWhite(int way, int indexBomb, int indexNpc) {
    EnemyData* e = ring(way);
    if (!e) return;
    const int g = e->groupOfSlot(indexNpc);
    CEnemyObject* obj = e->enemyObject.get();
    if (g < 0 || !obj) return;
    // Reduced motion: a faint tint in place of the white flash and its sparks.
    std::shared_ptr<GameTemplate> t;
    if (Accessibility::reduceMotion() && TemplateList::inst) t = TemplateList::inst->get("targetBoomCalm");
    // This also covers reduced motion when the calm template is missing.
    if (!t) t = tpl(&TemplateList::targetBoom);
    if (!t) return;
    for (int s = e->nList[g][0]; s < e->nList[g][1]; ++s) {
        eng::GameObject* w = s < static_cast<int>(obj->walls.size()) ? obj->walls[s].get() : nullptr;
        if (!w) continue;
        if (eng::GameObject* fx = LevelPool::take(t, &w->transform)) {
            fx->transform.localPosition = glm::vec3(0.0f);
            fx->transform.localRotation = glm::quat(1, 0, 0, 0);
            LevelPool::autoReturn(fx, t->GID, 3.0f, true);
        }
    }
}

// Runs the freeze through its stages, all timed from freezeBegintime: ice holds until 5.0 s (1),
// cracks until 5.8 s (2), then lies broken until 7.1 s (-1) before it is hidden (0). The negative
// stage matters: ringsHeld tests for values above 0, so the rings turn again while the pieces are
// still showing.
void CEnemy::updateFreeze(double now) {
    auto eachIce = [&](auto&& f) {
        for (EnemyData* e : {e1.get(), e2.get()}) {
            CEnemyObject* obj = e ? e->enemyObject.get() : nullptr;
            if (!obj) continue;
            for (size_t s = 0; s < obj->walls.size() && s < obj->icesAnimator.size(); ++s) {
                eng::GameObject* w = obj->walls[s].get();
                eng::Animator* ice = obj->icesAnimator[s].get();
                if (w && w->activeSelf() && ice) f(ice);
            }
        }
    };
    if (freezeStat == 1 && now - freezeBegintime > kFreezeTime) {
        freezeStat = 2;
        eachIce([](eng::Animator* ice) {
            if (ice->gameObject()->activeSelf()) ice->SetInteger("freeze", 1);
        });
        if (MVVoxModel* m = vox.get()) m->playSound("wallcrash", 0.0f);
    } else if (freezeStat == 2 && now - freezeBegintime > kIceBreakTime) {
        freezeStat = -1;
        // Adds the time the ring stood still, a little over 5.8 s, to its freezetime. This happens
        // before updateRings in the same update, so run() already sees it on its first turn after
        // the hold.
        for (EnemyData* e : {e1.get(), e2.get()})
            if (e) e->freezetime += now - freezeBegintime;
    } else if (freezeStat == -1 && now - freezeBegintime > kIceRemoveTime) {
        freezeStat = 0;
        eachIce([](eng::Animator* ice) { ice->gameObject()->setActive(false); });
    }
}

// Three stages: the flight, a 0.2 s pause, then 1 s of the HUD text. The flight follows 5 * t * t,
// so at 0.3 s it is 45% along, and it passes the 0.99 mark at about 0.45 s.
void CEnemy::updateAddTime(double now) {
    if (timeStat == 1) {
        const double t = now - timeCreateTime;
        const float f = static_cast<float>(std::min(1.0, kTimeFlyFactor * t * t));
        if (eng::GameObject* fx = timeEffectObj.get()) fx->transform.setPosition(glm::mix(timeBeginPos, timeEndPos, f));
        if (f >= 0.99f) {
            timeStat = 2;
            timeNextTime = now + kTimePause;
        }
    } else if (timeStat == 2 && now > timeNextTime) {
        timeStat = 3;
        timeNextTime = now + kTimeShow;
        showAddTimeText(true);
    } else if (timeStat == 3 && now > timeNextTime) {
        timeStat = 0;
        // Credited only now, as the text goes away, so the clock gains its time about 1.65 s after
        // the skill was used.
        if (MVVoxModel* m = vox.get()) m->haveTimeAdd += globalData::SkillAddTime;
        showAddTimeText(false);
    }
}

// Moves each bomb through flight (1), landed (2), exploded (3) and removed (4). The flight factor
// is 10 * (since / 2)^2, or 2.5 * since^2: 0.9 at 0.6 s and 1 at about 0.63 s.
void CEnemy::updateBombs(double now) {
    for (auto it = skillBoomsList.begin(); it != skillBoomsList.end();) {
        SkillBoom& b = *it;
        const double since = now - b.createTime;
        eng::GameObject* go = b.obj.get();
        if (b.stat == 1) {
            const double h = since * 0.5;
            const float f = static_cast<float>(kBoomFlyFactor * h * h);
            eng::GameObject* target = b.toTarget.get();
            // Read anew on each update because the target slot turns with its ring. If the slot is
            // gone, the bomb just rises above its starting point.
            const glm::vec3 to = (target ? target->transform.position() : b.fromPos) + boomHeight;
            if (go) {
                go->transform.setPosition(glm::mix(b.fromPos, to, std::min(f, 1.0f)));
                go->transform.localScale = glm::mix(boomScaleBegin, boomScaleEnd, std::min(f, 1.0f));
            }
            if (f >= 1.0f) {
                if (go && target) {
                    go->transform.setParent(&target->transform, false);
                    go->transform.localPosition = boomHeight;
                    go->transform.localScale = boomScaleEnd;
                }
                b.stat = 2;
            }
        }
        // A plain `if`, not an `else`: landing at about 0.63 s is already past kBoomExplode, so a
        // bomb that has just landed goes off in the same pass.
        if (b.stat == 2 && since > kBoomExplode) {
            // The bomb is spent: the walls' blast is what shows now. Its shell stays hidden in the
            // effect container until it goes back to the pool, or it hangs where the wall was.
            if (go) {
                go->transform.setParent(LevelPool::effectContainer(), true);
                go->setActive(false);
            }
            // -1 makes deadEnemy look the group up by slot number.
            deadEnemy(b.way, -1, b.npcIndex);
            b.stat = 3;
        } else if (b.stat == 3 && since > kBoomRemove) {
            b.stat = 4;
            if (go) LevelPool::give(b.GID, go);
            // erase leaves `b` dangling and returns the next bomb, so `continue` must skip the
            // increment or that bomb would miss its turn.
            it = skillBoomsList.erase(it);
            continue;
        }
        ++it;
    }
}

// stopRun is set when a normal shot hits a wall and is cleared by InitEnemy, so the rings stay
// still for the rest of that attempt.
bool CEnemy::ringsHeld() const {
    if (stopRun || freezeStat > 0) return true;
    MVVoxModel* m = vox.get();
    return m && (m->timeout || m->returnMain);
}

void CEnemy::updateRings(double now) {
    if (ringsHeld()) return;
    // Tells Cbullet::sweep that colliders are about to move, so a later sweep in the same frame
    // syncs the physics again.
    Cbullet::wallsMoved += 1;
    for (EnemyData* e : {e1.get(), e2.get()}) {
        if (!e || e->nList.empty()) continue;
        const float yaw = e->run(now);
        if (CEnemyObject* obj = e->enemyObject.get()) obj->transform().setLocalEulerAngles(glm::vec3(0, yaw, 0));
    }
}

// The order counts: updateFreeze may release the rings and correct their time, and updateRings
// must come after it. A stopped level clock pauses all four steps.
void CEnemy::update() {
    if (!inited) return;
    if (MVVoxModel* m = vox.get())
        if (m->timebestoped) return;
    const double now = eng::Time::now;
    updateFreeze(now);
    updateAddTime(now);
    updateBombs(now);
    updateRings(now);
}
