/*
 * Turns the trees of UI objects into one flat list of quads to draw and one list of hit targets,
 * both ordered back to front. Canvases register in awake; Layout::build walks down from each
 * enabled root, gathers output in buckets, sorts them by sorting order and joins them.
 * Layout::raycast reads the hit list from its end, so the part drawn last is tested first. The
 * last pixel size and the hit list are shared file state, and a raycast that is not fresh sees the
 * UI as the last build left it. The matrix helpers at the end work up from a single part instead
 * and need no earlier build.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/input/GestureInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

namespace {

// A function-local static is constructed on first use, so the list exists whichever canvas asks
// first.
std::vector<Ref<Canvas>>& registry() {
    static std::vector<Ref<Canvas>> r;
    return r;
}

// Stays at zero until a build receives a positive size; until then pixelSize falls back to the
// screen.
glm::ivec2 gPixel{0, 0};
std::vector<HitEntry> gHits;

// Output is held per sorting order because a nested canvas found deep in the walk may have to end
// up below quads that were already made.
struct Bucket {
    int order = 0;
    std::vector<UiQuad> quads;
    std::vector<HitEntry> hits;
};

// Passed by value down the walk, so what a group or mask changes reaches its descendants but not
// its siblings.
struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    glm::vec4 clip{0.0f};
    float ppu = 1.0f;
};

struct Walker {
    std::vector<Bucket> buckets;
    bool wantQuads = true;

    // The bucket is passed as an index because a nested canvas can grow the vector and move its
    // elements. An inactive object ends the walk for its whole subtree.
    void walk(GameObject* go, glm::mat4 m, const Rect& parentRect, WalkState st, size_t bucket, bool isRoot) {
        if (!go->activeSelf() || go->pendingDestroy()) return;
        RectTransform* rt = nullptr;
        CanvasGroup* group = nullptr;
        bool mask = false;
        Canvas* canvas = nullptr;
        Graphic* graphics[4];
        int nGraphics = 0;
        // Components are collected before any is applied, so their order on the object does not
        // matter, except that graphics draw in that order. At most four enabled graphics per
        // object are kept; further ones are neither drawn nor hit.
        for (auto& c : go->components()) {
            auto* u = dynamic_cast<UiComponent*>(c.get());
            if (!u) continue;
            switch (u->uiKind()) {
                case UiComponent::Kind::Rect: rt = static_cast<RectTransform*>(u); break;
                case UiComponent::Kind::Canvas: canvas = static_cast<Canvas*>(u); break;
                case UiComponent::Kind::Group:
                    if (u->enabled()) group = static_cast<CanvasGroup*>(u);
                    break;
                case UiComponent::Kind::Mask: mask = mask || u->enabled(); break;
                case UiComponent::Kind::Graphic:
                    if (u->enabled() && nGraphics < 4) graphics[nGraphics++] = static_cast<Graphic*>(u);
                    break;
                default: break;
            }
        }
        // The new bucket is sorted against those of all canvases, not just its parent's. A nested
        // canvas that is disabled or does not override sorting leaves its subtree in the current
        // bucket.
        if (canvas && !isRoot && canvas->overrideSorting && canvas->enabled()) {
            buckets.push_back(Bucket{canvas->sortingOrder, {}, {}});
            bucket = buckets.size() - 1;
        }
        Rect r = parentRect;
        // The root's own transform is left out, since screenMatrix already places its rectangle on
        // the screen.
        if (isRoot) {
            if (rt) r = rt->rect();
        } else {
            if (rt) {
                // Must run before localMatrix is read below, or the matrix would hold the position
                // from an earlier layout.
                rt->syncLocalPositionIn(parentRect);
                r = rt->rectIn(parentRect);
            }
            m = m * go->transform.localMatrix();
        }
        if (group) {
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Once an outer group stops
            // blocking raycasts, an inner one cannot turn it back on.
            st.alpha *= group->alpha;
            st.blocks = st.blocks && group->blocksRaycasts;
        }
        if (mask) {
            // The clip is the axis-aligned pixel box around the four transformed corners, so a
            // rotated mask clips to its bounding box. All corners are needed because the y flip
            // and rotation change which one is smallest.
            glm::vec2 lo(1e30f), hi(-1e30f);
            const glm::vec2 cs[4] = {r.min, r.max, {r.min.x, r.max.y}, {r.max.x, r.min.y}};
            for (auto& c : cs) {
                glm::vec2 p(m * glm::vec4(c, 0, 1));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            glm::vec4 box(lo, hi);
            // Nested masks intersect: box (10,20)-(110,120) within clip (50,0)-(200,100) gives
            // (50,20)-(110,100). Masks that do not overlap give a maximum at or below the minimum,
            // which no pixel passes in raycast.
            if (st.clipped)
                box = glm::vec4(glm::max(glm::vec2(box), glm::vec2(st.clip)),
                                glm::min(glm::vec2(box.z, box.w), glm::vec2(st.clip.z, st.clip.w)));
            st.clipped = true;
            st.clip = box;
        }
        if (nGraphics) {
            DrawContext ctx;
            // This pointer is good only until the next bucket is added, so it is taken after the
            // push above and used before the children are walked.
            ctx.out = &buckets[bucket].quads;
            ctx.toPixels = m;
            ctx.alpha = st.alpha;
            ctx.clipped = st.clipped;
            ctx.clip = st.clip;
            ctx.pixelsPerUnit = st.ppu;
            for (int i = 0; i < nGraphics; ++i) {
                Graphic* g = graphics[i];
                if (wantQuads) g->populate(ctx, r);
                // Hits do not depend on what populate drew, so a fully transparent graphic can
                // still take touches.
                if (g->raycastTarget && st.blocks)
                    buckets[bucket].hits.push_back(HitEntry{Ref<Graphic>(g), m, r, st.clipped, st.clip});
            }
        }
        for (auto& ch : go->children()) walk(ch.get(), m, r, st, bucket, false);
    }
};

// Canvas units -> pixels for a root canvas rect: y flips, origin at the top-left.
glm::mat4 screenMatrix(const Rect& r, float scale) {
    glm::mat4 m(1.0f);
    m[0][0] = scale;
    m[1][1] = -scale;
    m[3][0] = -r.min.x * scale;
    m[3][1] = r.max.y * scale;
    return m;
}

}  // namespace

void Canvas::awake() {
    registry().push_back(Ref<Canvas>(this));
    input::ensureTouchRouter();
}

// Also sweeps out entries that have become null.
void Canvas::onDestroy() {
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Ref<Canvas>& c) { return !c || c.get() == this; }), r.end());
}

bool Canvas::isRootCanvas() const { return rootOf(gameObject()) == this; }

// The search goes on to the top instead of stopping at the first match, so the outermost canvas
// wins. The object itself counts, and go must not be null.
Canvas* Canvas::rootOf(const GameObject* go) {
    Canvas* found = nullptr;
    for (const Transform* t = &go->transform; t; t = t->parent())
        if (auto* c = t->gameObject()->getComponent<Canvas>()) found = c;
    return found;
}

std::vector<Canvas*> Canvas::roots() {
    std::vector<Canvas*> out;
    for (auto& c : registry())
        if (c && c->isRootCanvas()) out.push_back(c.get());
    return out;
}

// Returns pixels per canvas unit: 2400 pixels over a reference height of 1920 gives 1.25. With no
// height yet it returns 1, which keeps canvasSize from dividing by zero.
float Canvas::scaleFactor() const {
    glm::ivec2 px = Layout::pixelSize();
    return px.y > 0 ? float(px.y) / referenceHeight : 1.0f;
}

glm::vec2 Canvas::canvasSize() const {
    glm::ivec2 px = Layout::pixelSize();
    float s = scaleFactor();
    return glm::vec2(float(px.x) / s, referenceHeight);
}

namespace Layout {

glm::ivec2 pixelSize() {
    if (gPixel.x > 0 && gPixel.y > 0) return gPixel;
    return glm::ivec2(Screen::width, Screen::height);
}

void build(UiDrawList* out, int w, int h) {
    // A size of zero keeps the previous one, which is how raycast lays out again without knowing
    // the window size.
    if (w > 0 && h > 0) gPixel = glm::ivec2(w, h);
    Walker wk;
    wk.wantQuads = out != nullptr;
    std::vector<Canvas*> roots = Canvas::roots();
    for (Canvas* c : roots) {
        GameObject* go = c->gameObject();
        if (!go->activeInHierarchy() || !c->enabled()) continue;
        wk.buckets.push_back(Bucket{c->sortingOrder, {}, {}});
        auto* rt = RectTransform::of(go);
        Rect r = rt ? rt->rect() : Rect{-c->canvasSize() * 0.5f, c->canvasSize() * 0.5f};
        WalkState st;
        st.ppu = c->scaleFactor();
        wk.walk(go, screenMatrix(r, st.ppu), r, st, wk.buckets.size() - 1, true);
    }
    // The sort must be stable: buckets of equal order keep their creation order, so later canvases
    // stay on top.
    std::stable_sort(wk.buckets.begin(), wk.buckets.end(),
                     [](const Bucket& a, const Bucket& b) { return a.order < b.order; });
    gHits.clear();
    if (out) {
        out->pixelWidth = pixelSize().x;
        out->pixelHeight = pixelSize().y;
        out->quads.clear();
    }
    for (auto& b : wk.buckets) {
        if (out) out->quads.insert(out->quads.end(), b.quads.begin(), b.quads.end());
        gHits.insert(gHits.end(), b.hits.begin(), b.hits.end());
    }
}

const std::vector<HitEntry>& hits() { return gHits; }

Graphic* raycast(glm::vec2 px, bool fresh) {
    if (fresh) build(nullptr, 0, 0);
    // Entries may be older than the scene when the list was not rebuilt, so each graphic is
    // checked again for being alive and enabled.
    for (auto it = gHits.rbegin(); it != gHits.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !g->isActiveAndEnabled()) continue;
        // The clip includes its left and top edges and excludes the right and bottom ones, so
        // touching masks do not both claim a pixel.
        if (it->clipped && (px.x < it->clip.x || px.y < it->clip.y || px.x >= it->clip.z || px.y >= it->clip.w))
            continue;
        glm::mat4 inv = glm::inverse(it->toPixels);
        glm::vec2 local(inv * glm::vec4(px, 0.0f, 1.0f));
        // When hitLocal refuses the point, the search continues with what lies beneath.
        if (it->rect.contains(local) && g->hitLocal(local, it->rect)) return g;
    }
    return nullptr;
}

glm::mat4 toPixels(GameObject* go) {
    std::vector<GameObject*> chain;
    Canvas* root = Canvas::rootOf(go);
    if (!root) return glm::mat4(1.0f);
    // Collected from the part upwards and multiplied in reverse, so each parent's matrix applies
    // before its child's. The root is left out because screenMatrix covers it.
    for (GameObject* g = go; g && g != root->gameObject(); g = g->transform.parent() ? g->transform.parent()->gameObject() : nullptr)
        chain.push_back(g);
    auto* rrt = RectTransform::of(root->gameObject());
    Rect r = rrt ? rrt->rect() : Rect{-root->canvasSize() * 0.5f, root->canvasSize() * 0.5f};
    glm::mat4 m = screenMatrix(r, root->scaleFactor());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (auto* rt = RectTransform::of(*it)) rt->syncLocalPosition();
        m = m * (*it)->transform.localMatrix();
    }
    return m;
}

// Without a RectTransform the part's local origin is used. On false, px is left as it was.
bool centreOf(GameObject* go, glm::vec2& px) {
    if (!go || !Canvas::rootOf(go)) return false;
    glm::vec2 c(0.0f);
    if (auto* rt = RectTransform::of(go)) c = rt->rect().center();
    px = glm::vec2(toPixels(go) * glm::vec4(c, 0.0f, 1.0f));
    return true;
}

bool pixelToLocal(GameObject* go, glm::vec2 px, glm::vec2& local) {
    glm::mat4 m = toPixels(go);
    // A part scaled to zero on an axis has no inverse; local is then left unchanged.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    local = glm::vec2(glm::inverse(m) * glm::vec4(px, 0.0f, 1.0f));
    return true;
}

}  // namespace Layout

void buildUiDrawList(UiDrawList& out, int pixelWidth, int pixelHeight) { Layout::build(&out, pixelWidth, pixelHeight); }

}  // namespace eng::ui
