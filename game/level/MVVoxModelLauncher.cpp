// The launcher model: its animation parameters, showing it, the skins put in its place, and the
// AR display that scales the level's world.
#include "game/level/MVVoxModel.h"

#include "engine/core/Log.h"
#include "game/fx/GameTemplate.h"
#include "game/fx/TemplateList.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

// Requests are dropped silently when there is no animator, its object is inactive or the type is
// not Integer. Show the launcher before setting a parameter, as VisableShooter() does.
void MVVoxModel::SetAnimator(const std::string& name, AnimatorParam type, int value) {
    eng::Animator* a = shooterAnimator.get();
    if (a && a->gameObject()->activeInHierarchy() && type == AnimatorParam::Integer) a->SetInteger(name, value);
}

void MVVoxModel::VisableShooter(bool show) {
    if (shooterandroad) shooterandroad->setActive(show);
    if (show) SetAnimator("idle", AnimatorParam::Integer, 1);
}

// Searches the skin table by file name, not by id. A name without a row, the default launcher's
// included, gets scale 1.
float MVVoxModel::GetShooterScale(const std::string& name) {
    if (!gameRoot::inst) return 1.0f;
    for (const auto& [id, row] : gameRoot::inst->skinXMLDict)
        if (row.voxname == name) return row.fscale;
    return 1.0f;
}

ShooterKind MVVoxModel::shooterKind() const {
    if (beVoxelShooter == kNoShooter) return ShooterKind::None;
    if (beVoxelShooter == kDefaultShooter) return ShooterKind::Default;
    return ShooterKind::Skin;
}

// Puts another launcher in place. Going from one skin to another keeps the object and loads a new
// file into it; a change between default and skin replaces the object. Asking for the default
// while it is in place just sets the idle animation.
void MVVoxModel::changeShooter(const std::string& name, float scale) {
    TemplateList* tl = TemplateList::inst;
    eng::GameObject* holder = shooterandroad.get();
    auto replace = [&](const std::shared_ptr<GameTemplate>& t) -> eng::GameObject* {
        // The old launcher goes before the new one is tried, so a missing holder or template
        // leaves none in place and shooterAnimator null.
        if (shooterAnimator) eng::GameObject::destroy(shooterAnimator->gameObject());
        shooterAnimator.reset();
        if (!holder || !t) return nullptr;
        eng::GameObject* go = t->Instantiate(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        if (!go) return nullptr;
        go->transform.setParent(&holder->transform, false);
        go->transform.localPosition = glm::vec3(0.0f);
        go->transform.localRotation = glm::quat(1, 0, 0, 0);
        go->transform.localScale = glm::vec3(1.0f);
        shooterAnimator = go->getComponentInChildren<eng::Animator>(true);
        return go;
    };
    if (name == kDefaultShooter) {
        if (shooterKind() != ShooterKind::Default) {
            replace(tl ? tl->shooterDefaultPerfab : nullptr);
            beVoxelShooter = kDefaultShooter;
            if (holder) holder->transform.localScale = glm::vec3(1.0f);
        }
    } else {
        eng::GameObject* model = nullptr;
        // The kind is derived from beVoxelShooter, so it has to be read before the new name is
        // stored below.
        if (shooterKind() != ShooterKind::Skin) model = replace(tl ? tl->shooterVoxelPerfab : nullptr);
        else if (shooterAnimator) model = shooterAnimator->gameObject();
        beVoxelShooter = name;
        if (holder) holder->transform.localScale = glm::vec3(scale);
        if (model)
            if (auto* show = model->getComponentInChildren<MVVoxModel>(true)) show->LoadVOXFile(name, false);
    }
    SetAnimator("idle", AnimatorParam::Integer, 1);
}

void MVVoxModel::arPlay() {
    // While the player places the model nothing fires, so the level's clock waits too.
    if (!arPuting && !timebestoped) stopTime();
    arPuting = true;
    if (hero) hero->isAR = true;
    if (gameTfm && hero) gameTfm->transform.localScale = glm::vec3(hero->userData.arScale);
    if (gameCamera) gameCamera->gameObject()->setActive(false);
}

// Does nothing unless a placement is under way, which lets arEnd() call it without checking.
// Lowering arPuting opens checkInput() again, and continueTime() shifts the clock by the time
// spent placing.
void MVVoxModel::arPut() {
    if (!arPuting) return;
    arPuting = false;
    continueTime();
}

// Undoes arPlay(): ends a pending placement, switches the game camera back on and returns the
// world to scale 1.
void MVVoxModel::arEnd() {
    arPut();  // a return before put must not leave the level deaf to the finger
    if (hero) hero->isAR = false;
    if (gameCamera) gameCamera->gameObject()->setActive(true);
    if (gameTfm) gameTfm->transform.localScale = glm::vec3(1.0f);
}

void MVVoxModel::arPlayBegin() { eng::Log::info("arPlayBegin ."); }
