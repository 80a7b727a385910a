#include "game/screens/msgBoxEffect.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/CEffectPools.h"
#include "game/fx/TemplateList.h"
#include "game/screens/UIMain.h"

namespace {
// The engine's standard gravity; the rise speeds up with it.
constexpr float kGravity = 9.81f;

glm::vec3 blend(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

std::vector<eng::Ref<msgBoxEffect>>& shownList() {
    static std::vector<eng::Ref<msgBoxEffect>> v;
    return v;
}
std::deque<eng::Ref<msgBoxEffect>>& waitingList() {
    static std::deque<eng::Ref<msgBoxEffect>> v;
    return v;
}
void forget(msgBoxEffect* m) {
    auto& s = shownList();
    s.erase(std::remove_if(s.begin(), s.end(), [&](auto& r) { return !r || r.get() == m; }), s.end());
    auto& w = waitingList();
    w.erase(std::remove_if(w.begin(), w.end(), [&](auto& r) { return !r || r.get() == m; }), w.end());
}
long long g_layoutFrame = -1;

// Away from the HUD messages float under a screen's title, clear of the lobby's level title
// and of the launcher below it.
eng::GameObject* messageAnchor(eng::GameObject* canvas) {
    if (eng::Transform* t = canvas->transform.find("MessageAnchor")) return t->gameObject();
    eng::GameObject* a = eng::GameObject::create("MessageAnchor", &canvas->transform);
    auto* rt = a->addComponent<eng::ui::RectTransform>();
    rt->setSize({0.0f, 0.0f});
    rt->setAnchoredPosition({0.0f, -140.0f});
    return a;
}

// Pixel rows that the shown controls of a screen span (as far as a list's mask lets them show):
// what a message must keep off.
// `column` is the message's own width across the screen; `strict` counts words and cards too,
// else only buttons.
void controlSpan(eng::GameObject* go, const glm::vec2& screen, glm::vec2 clip, glm::vec2 column, bool strict, float& top,
                 float& bottom) {
    for (auto& ch : go->children()) {
        eng::GameObject* g = ch.get();
        if (!g->activeSelf() || g->pendingDestroy() || g->name == "MessageAnchor") continue;
        glm::vec2 inner = clip;
        if (auto* rt = eng::ui::RectTransform::of(g)) {
            auto* text = g->getComponent<eng::ui::Text>();
            auto* img = g->getComponent<eng::ui::Image>();
            const bool control = g->getComponent<eng::ui::Button>() ||
                                 (strict && ((text && !text->text().empty()) ||
                                             (img && img->enabled() && img->raycastTarget && img->color.a >= 0.1f)));
            const eng::ui::Rect r = rt->rect();
            const glm::mat4 m = eng::ui::Layout::toPixels(g);
            const glm::vec2 a(m * glm::vec4(r.min.x, r.max.y, 0, 1)), b(m * glm::vec4(r.max.x, r.min.y, 0, 1));
            const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
            const float y0 = std::max(std::min(a.y, b.y), clip.x), y1 = std::min(std::max(a.y, b.y), clip.y);
            const bool whole = x0 <= 1.0f && x1 >= screen.x - 1.0f && y0 <= 1.0f && y1 >= screen.y - 1.0f;
            // A modal screen's full-screen mask hides (and blocks) whatever was drawn before it.
            if (whole && img && img->raycastTarget && img->color.a >= 0.5f) {
                top = screen.y;
                bottom = 0.0f;
            }
            if (control && !whole && y1 > y0 && x1 > column.x && x0 < column.y) {
                top = std::min(top, y0);
                bottom = std::max(bottom, y1);
            }
            if (g->getComponent<eng::ui::RectMask>()) inner = {std::max(clip.x, y0), std::min(clip.y, y1)};
        }
        controlSpan(g, screen, inner, column, strict, top, bottom);
    }
}

// Off the HUD a message stands in the free band under the screen's controls (or over them),
// where it hides no button; with no such band it keeps the anchor's middle spot.
void placeAnchor(eng::GameObject* canvas, eng::GameObject* anchor, glm::vec2 plate) {
    auto* rt = eng::ui::RectTransform::of(anchor);
    if (!rt) return;
    rt->setAnchoredPosition({0.0f, -140.0f});
    const glm::vec2 screen(eng::ui::Layout::pixelSize());
    const glm::mat4 m = eng::ui::Layout::toPixels(canvas);
    const glm::vec2 px = plate * glm::vec2(std::abs(m[0][0]), std::abs(m[1][1]));
    const glm::vec2 column(screen.x * 0.5f - px.x * 0.5f, screen.x * 0.5f + px.x * 0.5f);
    const float need = px.y + 12.0f;
    // The usual spot, between a screen's title and the launcher, when it hides nothing there.
    glm::vec2 spot;
    if (eng::ui::Layout::centreOf(anchor, spot)) {
        spot.y += (eng::ui::Layout::toPixels(anchor) * glm::vec4(0.0f, msgBoxEffect::kStart, 0, 1)).y -
                  (eng::ui::Layout::toPixels(anchor) * glm::vec4(0.0f, 0.0f, 0, 1)).y;
        float top = screen.y, bottom = 0.0f;
        controlSpan(canvas, screen, {spot.y - need * 0.5f, spot.y + need * 0.5f}, column, true, top, bottom);
        if (bottom <= top) return;
    }
    float y = -1.0f;
    // Clear of every word and card if there is room, else at least of every button.
    for (bool strict : {true, false}) {
        float top = screen.y, bottom = 0.0f;
        controlSpan(canvas, screen, {0.0f, screen.y}, column, strict, top, bottom);
        if (screen.y - bottom >= need) y = (bottom + screen.y) * 0.5f;
        else if (top >= need) y = top * 0.5f;
        if (y >= 0.0f) break;
    }
    glm::vec2 local;
    if (y < 0.0f || !eng::ui::Layout::pixelToLocal(canvas, {screen.x * 0.5f, y}, local)) return;
    rt->setAnchoredPosition({0.0f, local.y - msgBoxEffect::kStart});
}
}  // namespace

int msgBoxEffect::shownCount() {
    forget(nullptr);
    return int(shownList().size());
}
int msgBoxEffect::waitingCount() {
    forget(nullptr);
    return int(waitingList().size());
}

void msgBoxEffect::onDestroy() { forget(this); }

void msgBoxEffect::awake() { bind(); }

void msgBoxEffect::bind() {
    // Fills only what is still empty, so a message reused from the pool keeps its references.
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
    if (descWidth <= 0.0f) descWidth = trt->size().x;
    glm::vec2 need = desc->preferredSize(descWidth);
    const glm::vec2 plateSize{std::min(std::max(need.x + 80.0f, 300.0f), descWidth + 20.0f), std::max(need.y + 36.0f, 100.0f)};
    rt->setSize(plateSize);
    // The text's box hugs its letters too: a wide empty box would reach past a narrow screen's edge.
    trt->setSize({std::min(descWidth, plateSize.x - 20.0f), trt->size().y});
}

void msgBoxEffect::msg(const std::string& text) {
    bind();
    stat = 0;
    if (desc) desc->setText(text);
    fitBackground();
    forget(this);
    forget(nullptr);
    int sameParent = 0;
    for (auto& r : shownList())
        if (r->transform().parent() == transform().parent()) ++sameParent;
    if (sameParent >= maxShown()) {
        // No room: wait hidden until the oldest one has gone. A queue that arrives faster than
        // it drains (a bonus on every shot) keeps only the newest few: older ones are stale,
        // and an unbounded queue grows with every level played.
        auto& w = waitingList();
        int waiting = 0;
        for (auto& r : w)
            if (r && r->transform().parent() == transform().parent()) ++waiting;
        for (auto it = w.begin(); waiting >= kMaxWaiting && it != w.end();) {
            msgBoxEffect* old = it->get();
            if (!old || old->transform().parent() != transform().parent()) {
                ++it;
                continue;
            }
            it = w.erase(it);
            --waiting;
            old->stat = 2;
            if (CEffectPools::Instance) CEffectPools::Instance->PutInPools(old->ResGID, old->gameObject());
            else eng::GameObject::destroy(old->gameObject());
        }
        w.emplace_back(this);
        gameObject()->setActive(false);
        return;
    }
    showNow();
}

void msgBoxEffect::showNow() {
    shownList().emplace_back(this);
    shownAt = eng::Time::now;
    lift = 0.0f;
    pathPos = glm::vec3(0.0f, kStart, 0.0f);
    transform().localPosition = pathPos;
    alphanow = 1.5f;  // above 1: fully opaque for a while before the fade shows
    if (canvasg) canvasg->alpha = std::min(alphanow, 1.0f);
    transform().localScale = unitScale;
    bigtime = eng::Time::now + biglongtime;
    smalltime = eng::Time::now + biglongtime + smalllongtime;
}

void msgBoxEffect::update() {
    if (stat == 2) return;
    double now = eng::Time::now;
    // The hold starts with the first update, not when the text was set, so time spent in the queue
    // does not shorten it.
    if (stat == 0) {
        stat = 1;
        waittime = now + stoptime;
        gtime = now;
    }
    // Grows to tragetScale until bigtime, then shrinks back. After smalltime the fraction exceeds
    // 1 and blend clamps it, so the scale rests at unitScale without a further test.
    if (now < bigtime)
        transform().localScale = blend(unitScale, tragetScale, float((biglongtime - (bigtime - now)) / biglongtime));
    else
        transform().localScale = blend(tragetScale, unitScale, float((smalllongtime - (smalltime - now)) / smalllongtime));
    // Others are waiting for room: the oldest on screen moves on once it has been read.
    if (!waitingList().empty() && !shownList().empty() && shownList().front().get() == this)
        waittime = std::min(waittime, shownAt + 0.5);
    if (now < waittime) return;

    // Measured from the first update rather than from the end of the hold: after a hold of 1
    // second, g already starts at about 9.81.
    float g = kGravity * float(now - gtime);
    // Takes away a share of what is left on each frame. At a share of 0.1, alphanow goes 1.5,
    // 1.35, 1.22, 1.09, 0.98, so the fade becomes visible only on the fourth step.
    alphanow = alphanow + (0.0f - alphanow) * std::clamp(alphaspd * g, 0.0f, 1.0f);
    if (canvasg) canvasg->alpha = std::clamp(alphanow, 0.0f, 1.0f);
    // The path is kept apart from the lift; easing the final position instead would feed the
    // stacking offset back into the rise.
    pathPos = blend(pathPos, to, movespd * g);
    transform().localPosition = pathPos + glm::vec3(0.0f, lift, 0.0f);
    // The easing may only creep towards its target, so within one unit counts as arrived.
    if (glm::distance(pathPos, to) < 1.0f) finish();
}

// Leaves the list before the next message enters it, so the number on screen stays within the
// limit. Each departure lets in at most one.
void msgBoxEffect::finish() {
    stat = 2;
    forget(this);
    if (CEffectPools::Instance) CEffectPools::Instance->PutInPools(ResGID, gameObject());
    else eng::GameObject::destroy(gameObject());
    // Room for the first one waiting under the same parent.
    auto& w = waitingList();
    for (auto it = w.begin(); it != w.end(); ++it)
        if (*it && (*it)->transform().parent() == transform().parent()) {
            // The pointer is taken before the erase, which invalidates the iterator; for the same
            // reason the loop has to stop after this entry.
            msgBoxEffect* next = it->get();
            w.erase(it);
            next->gameObject()->setActive(true);
            next->showNow();
            break;
        }
}

// Each message gets this call, but the first one in a frame does the layout for all and the rest
// return.
void msgBoxEffect::lateUpdate() {
    if (g_layoutFrame == eng::Time::frameCount) return;
    g_layoutFrame = eng::Time::frameCount;
    layoutStack();
}

// Newest at the bottom; each older message sits at least its half height, the gap and the
// half height of the one below above that one, whatever their pops and rises.
void msgBoxEffect::layoutStack() {
    forget(nullptr);
    auto& s = shownList();
    std::vector<const eng::Transform*> parents;
    for (auto& r : s)
        if (std::find(parents.begin(), parents.end(), r->transform().parent()) == parents.end())
            parents.push_back(r->transform().parent());
    for (const eng::Transform* parent : parents) {
        // Far below any screen position, so the newest message gets no lift.
        float prevTop = -1e30f;
        for (size_t j = s.size(); j-- > 0;) {
            msgBoxEffect* o = s[j].get();
            if (o->transform().parent() != parent) continue;
            auto* rt = eng::ui::RectTransform::of(o->gameObject());
            const float h = (rt ? rt->rect().size().y : 130.0f) * o->transform().localScale.y;
            // With two messages 100 high, the newer at 300, prevTop is 350. An older one also at
            // 300 is lifted by 100 + kGap; one that has risen to 450 needs no lift while kGap is
            // at most 50. The height includes the current scale, so a popping message pushes its
            // neighbours.
            o->lift = std::max(0.0f, prevTop + kGap + h * 0.5f - o->pathPos.y);
            o->transform().localPosition = o->pathPos + glm::vec3(0.0f, o->lift, 0.0f);
            prevTop = o->pathPos.y + o->lift + h * 0.5f;
        }
    }
}

int msgBoxEffect::maxShown() const {
    const eng::Transform* p = transform().parent();
    return p && p->gameObject()->name == "MessageAnchor" ? 1 : kMaxShown;
}

void msgBoxEffect::ClearUnder(eng::GameObject* parent) {
    forget(nullptr);
    std::vector<eng::Ref<msgBoxEffect>> gone;
    for (auto& r : shownList()) gone.push_back(r);
    for (auto& r : waitingList()) gone.push_back(r);
    for (auto& r : gone) {
        msgBoxEffect* m = r.get();
        if (!m || !parent || m->transform().parent() != &parent->transform) continue;
        forget(m);
        m->stat = 2;
        if (CEffectPools::Instance) CEffectPools::Instance->PutInPools(m->ResGID, m->gameObject());
        else eng::GameObject::destroy(m->gameObject());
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
        if (top) parent = messageAnchor(top->gameObject());
    }
    // The same text again while it shows: that message starts over instead of a second copy.
    forget(nullptr);
    for (auto& r : shownList())
        if (r && r->transform().parent() == (parent ? &parent->transform : nullptr) && r->desc && r->desc->text() == text) {
            msgBoxEffect* same = r.get();
            if (CEffectPools::Instance) CEffectPools::Instance->PutInPools(tpl->GID, go);
            else eng::GameObject::destroy(go);
            forget(same);
            same->stat = 0;
            same->showNow();
            return;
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
    const bool anchored = parent && parent->name == "MessageAnchor";
    // Off the HUD the message fades where it stands rather than rising over the screen's controls.
    m->to = glm::vec3(0.0f, kStart + (anchored ? 30.0f : 200.0f), 0.0f);
    m->msg(text);
    if (anchored) {
        auto* prt = eng::ui::RectTransform::of(eng::ui::findPart(go, "plate"));
        placeAnchor(parent->transform.parent()->gameObject(), parent, prt ? prt->size() : glm::vec2(300.0f, 100.0f));
    }
}

void msgBoxEffect::RegisterTemplate() {
    TemplateList::Register("tishi", [] { return eng::ui::Prefab::instantiate("tishi"); });
}

void msgBoxEffect::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("msgBoxEffect", [](eng::GameObject* go, const eng::ui::Json& s, eng::ui::PrefabContext&) {
        auto* m = go->addComponent<msgBoxEffect>();
        // The prefab may set its own hold time; without the key the component's default stays.
        m->stoptime = s.value("stoptime", m->stoptime);
    });
}
