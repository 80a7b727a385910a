#include "game/screens/msgBoxEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Prefab.h"
#include "game/fx/CEffectPools.h"
#include "game/fx/TemplateList.h"
#include "game/screens/UIMain.h"

namespace {
// The engine's standard gravity; the rise speeds up with it.
constexpr float kGravity = 9.81f;

glm::vec3 blend(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void msgBoxEffect::awake() { bind(); }

void msgBoxEffect::bind() {
    if (!desc)
        if (eng::GameObject* g = eng::ui::findPart(gameObject(), "desc")) desc = eng::Ref<eng::ui::Text>(g->getComponent<eng::ui::Text>());
    if (!canvasg) {
        auto* g = gameObject()->getComponent<eng::ui::CanvasGroup>();
        if (!g) g = gameObject()->addComponent<eng::ui::CanvasGroup>();
        canvasg = eng::Ref<eng::ui::CanvasGroup>(g);
    }
}

void msgBoxEffect::fitBackground() {
    // The rounded plate behind the text follows the text's width.
    eng::GameObject* plate = eng::ui::findPart(gameObject(), "plate");
    if (!plate || !desc) return;
    auto* rt = eng::ui::RectTransform::of(plate);
    auto* trt = eng::ui::RectTransform::of(desc->gameObject());
    if (!rt || !trt) return;
    glm::vec2 need = desc->preferredSize(trt->rect().size().x);
    rt->setSize({std::max(need.x + 120.0f, 300.0f), std::max(need.y + 50.0f, 110.0f)});
}

void msgBoxEffect::msg(const std::string& text) {
    bind();
    stat = 0;
    if (desc) desc->setText(text);
    fitBackground();
    transform().localPosition = glm::vec3(0.0f, 300.0f, 0.0f);
    alphanow = 1.5f;  // above 1: fully opaque for a while before the fade shows
    if (canvasg) canvasg->alpha = std::min(alphanow, 1.0f);
    transform().localScale = unitScale;
    bigtime = eng::Time::now + biglongtime;
    smalltime = eng::Time::now + biglongtime + smalllongtime;
}

void msgBoxEffect::update() {
    if (stat == 2) return;
    double now = eng::Time::now;
    if (stat == 0) {
        stat = 1;
        waittime = now + stoptime;
        gtime = now;
    }
    if (now < bigtime)
        transform().localScale = blend(unitScale, tragetScale, float((biglongtime - (bigtime - now)) / biglongtime));
    else
        transform().localScale = blend(tragetScale, unitScale, float((smalllongtime - (smalltime - now)) / smalllongtime));
    if (now < waittime) return;

    float g = kGravity * float(now - gtime);
    alphanow = alphanow + (0.0f - alphanow) * std::clamp(alphaspd * g, 0.0f, 1.0f);
    if (canvasg) canvasg->alpha = std::clamp(alphanow, 0.0f, 1.0f);
    transform().localPosition = blend(transform().localPosition, to, movespd * g);
    if (glm::distance(transform().localPosition, to) < 1.0f) {
        stat = 2;
        if (CEffectPools::Instance) CEffectPools::Instance->PutInPools(ResGID, gameObject());
        else eng::GameObject::destroy(gameObject());
    }
}

void msgBoxEffect::Show(const std::string& text) {
    TemplateList* list = TemplateList::inst;
    std::shared_ptr<GameTemplate> tpl = list ? list->tishi : nullptr;
    if (!tpl || !CEffectPools::Instance) {
        eng::Log::warning("Msg without the message template: " + text);
        return;
    }
    eng::GameObject* go = CEffectPools::Instance->CreateObject(*tpl);
    if (!go) return;
    // Messages float in the middle of the HUD. While the HUD is hidden (the lobby, the store) they
    // go on the topmost canvas instead, or they would never be seen.
    eng::GameObject* parent = UIMain::inst ? UIMain::inst->uiGameingCenter.get() : nullptr;
    if (!parent) parent = eng::GameObject::find("uiGameingCenter");
    if (parent && !parent->activeInHierarchy()) parent = nullptr;
    if (!parent) {
        eng::ui::Canvas* top = nullptr;
        for (eng::ui::Canvas* c : eng::ui::Canvas::roots())
            if (c->gameObject()->activeInHierarchy() && (!top || c->sortingOrder >= top->sortingOrder)) top = c;
        if (top) parent = top->gameObject();
    }
    if (parent) go->transform.setParent(&parent->transform, false);
    go->transform.localPosition = glm::vec3(0.0f);
    go->transform.localRotation = glm::quat(1, 0, 0, 0);
    go->transform.setAsLastSibling();
    auto* m = go->getComponent<msgBoxEffect>();
    if (!m) {
        eng::Log::error("the message template has no msgBoxEffect");
        return;
    }
    m->ResGID = tpl->GID;
    m->msg(text);
}

void msgBoxEffect::RegisterTemplate() {
    TemplateList::Register("tishi", [] { return eng::ui::Prefab::instantiate("tishi"); });
}

void msgBoxEffect::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("msgBoxEffect", [](eng::GameObject* go, const eng::ui::Json& s, eng::ui::PrefabContext&) {
        auto* m = go->addComponent<msgBoxEffect>();
        m->stoptime = s.value("stoptime", m->stoptime);
    });
}
