// Prefab files to object trees: parsing, the built-in components' settings, references and cloning
// (see Prefab.h). Game components come in through their factories only.
#include "engine/ui/Prefab.h"

#include <algorithm>

#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace eng::ui {

namespace {

// Remembers which description a part was built from, so it can be cloned.
class PrefabSource : public Component {
public:
    // Keeps the parsed description alive, because node points into it. Without this, clearing the
    // cache or dropping a merged copy would leave node dangling.
    std::shared_ptr<const Json> doc;
    const Json* node = nullptr;
};

std::map<std::string, ComponentFactory>& factories();

// Holds parsed files by prefab name. Only successful parses are stored, so a missing or malformed
// file is tried again, and logged again, on the next request.
std::map<std::string, std::shared_ptr<const Json>>& docCache() {
    static std::map<std::string, std::shared_ptr<const Json>> c;
    return c;
}

std::shared_ptr<const Json> loadDoc(const std::string& name) {
    auto& c = docCache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    // The name becomes part of a file path, so only names relative to the prefabs folder are
    // accepted. The empty test must stay first, since front() on an empty string is undefined.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Log::error("UI: refused prefab name \"" + name + "\"");
        return nullptr;
    }
    std::string bytes;
    std::string file = Paths::resourcesFolder() + "/prefabs/" + name + ".json";
    if (!readWholeFile(file, bytes)) {
        Log::error("UI: missing prefab \"" + name + "\"");
        return nullptr;
    }
    try {
        auto doc = std::make_shared<const Json>(Json::parse(bytes));
        c[name] = doc;
        return doc;
    } catch (const std::exception& e) {
        Log::error("UI: malformed prefab \"" + name + "\": " + e.what());
        return nullptr;
    }
}

// A single number fills both axes, so 10 reads as (10, 10). Anything else that isn't a pair of
// numbers, including the null passed for a missing key, gives the default.
glm::vec2 vec2Of(const Json& v, glm::vec2 def) {
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number()) return {v[0].get<float>(), v[1].get<float>()};
    if (v.is_number()) return glm::vec2(v.get<float>());
    return def;
}

// Equal corners pin the part to a point and differing ones stretch it along that axis, with y = 1
// at the top. An unknown name returns false and leaves mn and mx untouched.
bool presetAnchors(const std::string& p, glm::vec2& mn, glm::vec2& mx) {
    static const std::map<std::string, std::pair<glm::vec2, glm::vec2>> presets = {
        {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}}, {"stretch", {{0, 0}, {1, 1}}},
        {"top", {{0.5f, 1}, {0.5f, 1}}}, {"bottom", {{0.5f, 0}, {0.5f, 0}}},
        {"left", {{0, 0.5f}, {0, 0.5f}}}, {"right", {{1, 0.5f}, {1, 0.5f}}},
        {"topleft", {{0, 1}, {0, 1}}}, {"topright", {{1, 1}, {1, 1}}},
        {"bottomleft", {{0, 0}, {0, 0}}}, {"bottomright", {{1, 0}, {1, 0}}},
        {"topstretch", {{0, 1}, {1, 1}}}, {"bottomstretch", {{0, 0}, {1, 0}}},
        {"leftstretch", {{0, 0}, {0, 1}}}, {"rightstretch", {{1, 0}, {1, 1}}},
        {"hstretch", {{0, 0.5f}, {1, 0.5f}}}, {"vstretch", {{0.5f, 0}, {0.5f, 1}}}};
    auto it = presets.find(p);
    if (it == presets.end()) return false;
    mn = it->second.first;
    mx = it->second.second;
    return true;
}

// Names without a row mean the middle one, so "left" is MiddleLeft. Unknown names fall back to the
// centre.
TextAnchor anchorOf(const std::string& s) {
    static const std::map<std::string, TextAnchor> m = {
        {"upperleft", TextAnchor::UpperLeft}, {"upper", TextAnchor::UpperCenter}, {"uppercenter", TextAnchor::UpperCenter},
        {"upperright", TextAnchor::UpperRight}, {"left", TextAnchor::MiddleLeft}, {"middleleft", TextAnchor::MiddleLeft},
        {"center", TextAnchor::MiddleCenter}, {"middle", TextAnchor::MiddleCenter}, {"right", TextAnchor::MiddleRight},
        {"middleright", TextAnchor::MiddleRight}, {"lowerleft", TextAnchor::LowerLeft}, {"lower", TextAnchor::LowerCenter},
        {"lowercenter", TextAnchor::LowerCenter}, {"lowerright", TextAnchor::LowerRight}};
    auto it = m.find(s);
    return it == m.end() ? TextAnchor::MiddleCenter : it->second;
}

// A missing, null or wrongly typed setting gives the default, so one bad value doesn't stop a
// build. The type is taken from the default: pass 0.0f rather than 0 where fractions matter, or
// 12.7 is read as 12.
template <class T>
T val(const Json& j, const char* k, T def) {
    auto it = j.find(k);
    if (it == j.end() || it->is_null()) return def;
    try {
        return it->template get<T>();
    } catch (...) {
        return def;
    }
}

// Resolves a reference: relative to the part first, then from the prefab root.
GameObject* resolve(GameObject* from, const std::string& path, PrefabContext& ctx) {
    // The nearest match wins, so a reference inside a repeated part finds its own child before a
    // part of the same name elsewhere in the prefab.
    if (GameObject* g = findPart(from, path)) return g;
    if (ctx.root)
        if (GameObject* g = findPart(ctx.root, path)) return g;
    // A copy of a part may refer to something outside it (a row's toggle group).
    GameObject* top = from;
    while (top->transform.parent() && top->transform.parent()->parent()) top = top->transform.parent()->gameObject();
    // The climb stops at the ancestor whose parent is the outermost object, so the search covers
    // that whole branch but not its neighbours.
    if (GameObject* g = findPart(top, path)) return g;
    // The same root was searched above without success, so this call yields null and serves to log
    // the warning.
    return ctx.find(path);
}

// Settings that are absent keep the values the component was constructed with.
void applyGraphic(Graphic* g, const Json& s) {
    g->color = parseColorValue(s.value("color", Json()), g->color);
    g->raycastTarget = val(s, "raycastTarget", g->raycastTarget);
}

void registerBuiltins(std::map<std::string, ComponentFactory>& f) {
    f["Canvas"] = [](GameObject* go, const Json& s, PrefabContext&) {
        auto* c = go->addComponent<Canvas>();
        c->sortingOrder = val(s, "sortingOrder", 0);
        c->overrideSorting = val(s, "overrideSorting", false);
        c->referenceHeight = val(s, "referenceHeight", 1920.0f);
    };
    f["CanvasGroup"] = [](GameObject* go, const Json& s, PrefabContext&) {
        auto* g = go->addComponent<CanvasGroup>();
        g->alpha = val(s, "alpha", 1.0f);
        g->interactable = val(s, "interactable", true);
        g->blocksRaycasts = val(s, "blocksRaycasts", true);
    };
    f["RectMask"] = [](GameObject* go, const Json&, PrefabContext&) { go->addComponent<RectMask>(); };
    f["Image"] = [](GameObject* go, const Json& s, PrefabContext&) {
        auto* img = go->addComponent<Image>();
        applyGraphic(img, s);
        std::string sp = val<std::string>(s, "sprite", "");
        if (s.contains("border")) {
            const Json& b = s["border"];
            // One number sets all four sides; an array must have exactly four entries, in the
            // order left, bottom, right, top. Any other shape gives no border.
            glm::vec4 v = b.is_number() ? glm::vec4(b.get<float>())
                          : (b.is_array() && b.size() == 4) ? glm::vec4(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>())
                                                             : glm::vec4(0);
            // The border is set on the picture's name, not on this part, and before the load
            // below, whose result decides the default type.
            if (!sp.empty()) setSpriteBorder(sp, v);
        }
        if (!sp.empty()) {
            img->setSprite(loadSprite(sp));
            // The part stays and draws nothing: setSprite() with no sprite marks the image empty.
            if (!img->sprite) Log::warning("UI: part \"" + go->name + "\" has no picture \"" + sp + "\"");
        }
        // A picture with borders is sliced unless the prefab says otherwise. Unrecognised type
        // names give a simple image.
        std::string type = val<std::string>(s, "type", img->sprite && img->sprite->border != glm::vec4(0) ? "sliced" : "simple");
        img->type = type == "sliced" ? Image::Type::Sliced : type == "filled" ? Image::Type::Filled : Image::Type::Simple;
        std::string fm = val<std::string>(s, "fillMethod", "radial");
        img->fillMethod = fm == "horizontal" ? Image::FillMethod::Horizontal
                          : fm == "vertical" ? Image::FillMethod::Vertical
                                             : Image::FillMethod::Radial360;
        img->fillAmount = val(s, "fillAmount", 1.0f);
        // Origin numbers mean different sides for each method: 2 starts a radial fill at the top,
        // while 0 starts a horizontal one at the left and a vertical one at the bottom.
        img->fillOrigin = val(s, "fillOrigin", fm == "radial" ? 2 : 0);
        img->fillClockwise = val(s, "clockwise", true);
        img->preserveAspect = val(s, "preserveAspect", false);
        img->alphaHitTestMinimumThreshold = val(s, "alphaHit", 0.0f);
        if (val(s, "grey", false)) img->material = greyMaterial();
        // Must come after the sprite is set, since the size is taken from it. It replaces the
        // "size" that buildNode() applied before running the components.
        if (val(s, "nativeSize", false)) img->setNativeSize();
    };
    f["RawImage"] = [](GameObject* go, const Json& s, PrefabContext&) {
        auto* r = go->addComponent<RawImage>();
        applyGraphic(r, s);
        std::string tex = val<std::string>(s, "texture", "");
        if (!tex.empty()) {
            auto sp = loadSprite(tex);
            // Only the texture is taken from the sprite; the uv range stays the component's own,
            // which covers the full texture by default.
            if (sp) r->texture = sp->texture;
            else Log::warning("UI: part \"" + go->name + "\" has no picture \"" + tex + "\"");
        } else if (val(s, "placeholder", true)) {
            r->texture = makePlaceholderTexture();
        }
    };
    f["Text"] = [](GameObject* go, const Json& s, PrefabContext&) {
        auto* t = go->addComponent<Text>();
        applyGraphic(t, s);
        t->setText(val<std::string>(s, "text", ""));
        t->fontSize = val(s, "fontSize", 40);
        t->alignment = anchorOf(val<std::string>(s, "align", "center"));
        t->richText = val(s, "richText", true);
        t->wrap = val(s, "wrap", true);
        t->shrinkToFit = val(s, "shrinkToFit", false);
        t->lineSpacing = val(s, "lineSpacing", 1.0f);
        if (s.contains("outline")) {
            const Json& o = s["outline"];
            // The setting is either a switch or a colour: false turns the outline off, true turns
            // it on in the default colour, and a colour value turns it on in that colour.
            t->outline = !(o.is_boolean() && !o.get<bool>());
            if (!o.is_boolean()) t->outlineColor = parseColorValue(o, t->outlineColor);
        }
        t->outlineWidth = val(s, "outlineWidth", t->outlineWidth);
    };
    // Shared by Button and Toggle. Both capture it by value because their factories outlive this
    // function.
    auto selectable = [](Selectable* b, const Json& s) {
        b->setInteractable(val(s, "interactable", true));
        b->pressedScale = val(s, "pressedScale", b->pressedScale);
        if (s.contains("pressedTint")) b->pressedTint = parseColorValue(s["pressedTint"], b->pressedTint);
    };
    f["Button"] = [selectable](GameObject* go, const Json& s, PrefabContext&) { selectable(go->addComponent<Button>(), s); };
    f["Toggle"] = [selectable](GameObject* go, const Json& s, PrefabContext& ctx) {
        auto* t = go->addComponent<Toggle>();
        selectable(t, s);
        // Overrides what selectable() has just set: a toggle keeps its size while pressed unless
        // the prefab gives a scale, whereas a button keeps the component's default.
        t->pressedScale = val(s, "pressedScale", 1.0f);
        t->setIsOnWithoutNotify(val(s, "isOn", false));
        std::string graphic = val<std::string>(s, "graphic", ""), group = val<std::string>(s, "group", "");
        Ref<Toggle> ref(t);
        // The graphic or group may be a part that isn't built yet, so the lookup waits until the
        // tree is complete. The lambda holds ctx by reference and must therefore run before
        // buildTop() returns, which owns that ctx.
        ctx.deferred.push_back([ref, go, graphic, group, &ctx] {
            Toggle* tg = ref.get();
            if (!tg) return;
            if (!graphic.empty())
                if (GameObject* g = resolve(go, graphic, ctx)) tg->graphic = Ref<Graphic>(g->getComponent<Graphic>());
            if (!group.empty())
                if (GameObject* g = resolve(go, group, ctx)) tg->setGroup(g->getComponent<ToggleGroup>());
            // Runs after the graphic is known, so that the tick mark's visibility matches the
            // starting state.
            if (Graphic* g = tg->graphic.get()) g->gameObject()->setActive(tg->isOn());
        });
    };
    f["ToggleGroup"] = [](GameObject* go, const Json& s, PrefabContext&) {
        go->addComponent<ToggleGroup>()->allowSwitchOff = val(s, "allowSwitchOff", false);
    };
    f["ScrollRect"] = [](GameObject* go, const Json& s, PrefabContext& ctx) {
        auto* sr = go->addComponent<ScrollRect>();
        sr->horizontal = val(s, "horizontal", false);
        sr->vertical = val(s, "vertical", true);
        std::string mv = val<std::string>(s, "movement", "elastic");
        // Any name other than "clamped" and "unrestricted" gives elastic movement.
        sr->movementType = mv == "clamped" ? ScrollRect::Movement::Clamped
                           : mv == "unrestricted" ? ScrollRect::Movement::Unrestricted
                                                  : ScrollRect::Movement::Elastic;
        sr->inertia = val(s, "inertia", true);
        sr->elasticity = val(s, "elasticity", sr->elasticity);
        sr->decelerationRate = val(s, "decelerationRate", sr->decelerationRate);
        std::string content = val<std::string>(s, "content", ""), viewport = val<std::string>(s, "viewport", "");
        Ref<ScrollRect> ref(sr);
        // Deferred for the same reason as a toggle's references, as content and viewport are
        // usually children. A path that isn't found logs a warning and leaves that field as it
        // was.
        ctx.deferred.push_back([ref, go, content, viewport, &ctx] {
            if (!ref) return;
            if (!content.empty())
                if (GameObject* g = resolve(go, content, ctx)) ref->content = Ref<RectTransform>(RectTransform::of(g));
            if (!viewport.empty())
                if (GameObject* g = resolve(go, viewport, ctx)) ref->viewport = Ref<RectTransform>(RectTransform::of(g));
        });
    };
    f["ListView"] = [](GameObject* go, const Json& s, PrefabContext&) {
        auto* lv = go->addComponent<ListView>();
        lv->spacing = val(s, "spacing", 0.0f);
        lv->padding = val(s, "padding", 0.0f);
        lv->templateName = val<std::string>(s, "template", "");
        lv->direction = val<std::string>(s, "direction", "vertical") == "horizontal" ? ListView::Direction::LeftToRight
                                                                                  : ListView::Direction::TopToBottom;
    };
    // Its label is made by the field; these settings style it as a Text's would.
    f["InputField"] = [](GameObject* go, const Json& s, PrefabContext&) {
        auto* in = go->addComponent<InputField>();
        in->characterLimit = val(s, "characterLimit", 0);
        // The label is the one that InputField::awake() finds or makes. If there is none at this
        // point, the style settings are passed over.
        if (Text* t = in->textComponent.get()) {
            t->fontSize = val(s, "fontSize", t->fontSize);
            t->alignment = anchorOf(val<std::string>(s, "align", "center"));
            t->color = parseColorValue(s.value("color", Json()), t->color);
            // awake() gives a caret it makes the label's colour of that moment, so a new text
            // colour has to be copied again.
            if (Graphic* c = in->caret.get()) c->color = t->color;
        }
    };
    f["EventTriggerListener"] = [](GameObject* go, const Json&, PrefabContext&) { EventTriggerListener::Get(go); };
}

// Filled with the built-in types on first use, so registerComponent() can be called at any point,
// even during static initialisation, and still find them in place.
std::map<std::string, ComponentFactory>& factories() {
    static std::map<std::string, ComponentFactory> f = [] {
        std::map<std::string, ComponentFactory> m;
        registerBuiltins(m);
        return m;
    }();
    return f;
}

// Builds one part and, by recursion, everything below it. The node must live inside doc, because
// the part remembers its address for cloning. With top set, the part is returned inactive and
// buildTop() activates it once references are resolved.
GameObject* buildNode(const Json& node, Transform* parent, std::shared_ptr<const Json> doc, PrefabContext& ctx,
                      bool top) {
    if (!node.is_object()) {
        Log::error("UI: prefab node is not an object");
        return nullptr;
    }
    if (node.contains("prefab") && node["prefab"].is_string()) {
        const std::string name = node["prefab"].get<std::string>();
        auto inc = loadDoc(name);
        if (!inc) return nullptr;
        // Works on a copy because the cached description is shared. Keys beside "prefab" replace
        // the included file's keys whole: giving "pos" moves the part, but giving "components"
        // discards all the included components.
        auto merged = std::make_shared<Json>(*inc);
        for (auto& [k, v] : node.items())
            if (k != "prefab") (*merged)[k] = v;
        if (!top && ctx.leaveOut && ctx.leftOut &&
            std::find(ctx.leaveOut->begin(), ctx.leaveOut->end(), name) != ctx.leaveOut->end()) {
            GameObject* standIn = GameObject::create(name + " (not built yet)", parent);
            standIn->setActive(false);
            ctx.leftOut->push_back({name, Ref<GameObject>(standIn), merged});
            return standIn;
        }
        // The copy is passed both as node and as owner, so it outlives this call. If the included
        // file names a prefab of its own, that key is still in the copy and the next call unwraps
        // it.
        return buildNode(*merged, parent, merged, ctx, top);
    }
    GameObject* go = GameObject::create(val<std::string>(node, "name", "part"), parent);
    // Kept inactive while components and children are added, so the part doesn't go live half set
    // up.
    go->setActive(false);
    // The first part built becomes the root, which gives factories a root to search from before
    // buildTop() sets it.
    if (!ctx.root) ctx.root = go;
    go->layer = val(node, "layer", go->layer);

    auto* rt = go->addComponent<RectTransform>();
    glm::vec2 mn = rt->anchorMin, mx = rt->anchorMax;
    if (node.contains("anchor") && node["anchor"].is_string() && !presetAnchors(node["anchor"].get<std::string>(), mn, mx))
        Log::warning("UI: unknown anchor preset on \"" + go->name + "\"");
    // Explicit corners are read after the preset and override it, one corner at a time if only one
    // is given.
    if (node.contains("anchorMin")) mn = vec2Of(node["anchorMin"], mn);
    if (node.contains("anchorMax")) mx = vec2Of(node["anchorMax"], mx);
    rt->anchorMin = mn;
    rt->anchorMax = mx;
    rt->pivot = vec2Of(node.value("pivot", Json()), rt->pivot);
    // For stretched anchors the size is added to the anchored span, so the default of 0 fills it
    // exactly and -40 leaves the part 40 narrower. One differing axis is enough: "hstretch"
    // without a size has a height of 0.
    bool stretched = mn != mx;
    rt->sizeDelta = vec2Of(node.value("size", Json()), stretched ? glm::vec2(0.0f) : rt->sizeDelta);
    rt->setAnchoredPosition(vec2Of(node.value("pos", Json()), glm::vec2(0.0f)));
    if (node.contains("scale")) {
        // One number scales all three axes; an array of two leaves z at 1.
        const Json& s = node["scale"];
        if (s.is_number()) go->transform.localScale = glm::vec3(s.get<float>());
        else if (s.is_array() && s.size() >= 2)
            go->transform.localScale = glm::vec3(s[0].get<float>(), s[1].get<float>(), s.size() > 2 ? s[2].get<float>() : 1.0f);
    }
    if (node.contains("rot")) go->transform.setLocalEulerAngles(glm::vec3(0, 0, val(node, "rot", 0.0f)));

    if (auto it = node.find("components"); it != node.end() && it->is_object()) {
        for (auto& [type, settings] : it->items()) {
            auto f = factories().find(type);
            if (f == factories().end()) {
                // An unknown type costs only that component; the rest of the part is still built.
                Log::warning("UI: unknown component \"" + type + "\" on \"" + go->name + "\"");
                continue;
            }
            // A value that isn't an object, such as true or null, counts as empty settings, so
            // "Button": true works. The settings passed are a temporary copy, so deferred work
            // must capture its own values, not a reference to them.
            f->second(go, settings.is_object() ? settings : Json::object(), ctx);
        }
    }
    // Children come after the part's own components. A child that fails to build is skipped, and
    // its siblings still follow.
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& ch : *it) buildNode(ch, &go->transform, doc, ctx, false);

    auto* src = go->addComponent<PrefabSource>();
    src->doc = doc;
    // An address inside doc, valid only because src->doc holds the same tree. A node from any
    // other tree would dangle.
    src->node = &node;
    // Children take their own state here while the top is still inactive, so the whole tree goes
    // live together when buildTop() activates it.
    if (!top) go->setActive(val(node, "active", true));
    return go;
}

// Takes the context by value, so each build has its own root and its own list of deferred work.
GameObject* buildTop(const Json& node, Transform* parent, std::shared_ptr<const Json> doc,
                     PrefabContext ctx = PrefabContext()) {
    GameObject* go = buildNode(node, parent, doc, ctx, true);
    if (!go) return nullptr;
    ctx.root = go;
    // Runs once every part exists and before activation, so components go live with their
    // references set. Deferred work must not add to the list while this loop walks it.
    for (auto& f : ctx.deferred) f();
    go->setActive(node.value("active", true));
    return go;
}

}  // namespace

// Unlike findPart(), logs a warning when nothing matches; the result is null in that case, and
// also when there is no root yet.
GameObject* PrefabContext::find(const std::string& path) const {
    GameObject* g = root ? findPart(root, path) : nullptr;
    if (!g) Log::warning("UI: prefab part \"" + path + "\" not found");
    return g;
}

// A path with a slash is followed step by step, while a bare name is searched for through the
// whole tree. Null or empty input gives null without a warning.
GameObject* findPart(GameObject* root, const std::string& path) {
    if (!root || path.empty()) return nullptr;
    if (path.find('/') != std::string::npos) {
        if (Transform* t = root->transform.find(path)) return t->gameObject();
        // The path may start with the root's own name.
        size_t slash = path.find('/');
        // From a root called Panel, "Panel/Title" is retried as "Title". The comparison covers the
        // whole first step, so "Pan/Title" doesn't match.
        if (path.compare(0, slash, root->name) == 0)
            if (Transform* t = root->transform.find(path.substr(slash + 1))) return t->gameObject();
        return nullptr;
    }
    // Depth first, with the root itself included. Where names repeat, a match deep inside the
    // first child wins over the second child itself.
    if (root->name == path) return root;
    for (auto& ch : root->children())
        if (GameObject* g = findPart(ch.get(), path)) return g;
    return nullptr;
}

// Arrays are taken as they are, with alpha 1 if only three numbers are given. Strings must be #
// and 6 or 8 hex digits: "#FF8000" gives 255, 128, 0, 255 and so about (1, 0.5, 0, 1). Other forms
// return the default.
glm::vec4 parseColorValue(const Json& v, glm::vec4 def) {
    if (v.is_array() && v.size() >= 3) {
        glm::vec4 c(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f);
        return c;
    }
    if (!v.is_string()) return def;
    std::string s = v.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return def;
    if (s[0] != '#') return def;
    // Alpha starts at 255 so that the six-digit form is opaque.
    unsigned vals[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        try {
            vals[i] = unsigned(std::stoul(s.substr(1 + i * 2, 2), nullptr, 16));
        } catch (...) {
            return def;
        }
    }
    return glm::vec4(vals[0], vals[1], vals[2], vals[3]) / 255.0f;
}

namespace Prefab {

// Registering a name again replaces the earlier factory, built-in ones included. Parts already
// built are not affected.
void registerComponent(const std::string& type, ComponentFactory f) { factories()[type] = std::move(f); }

GameObject* instantiate(const std::string& name, Transform* parent) {
    auto doc = loadDoc(name);
    if (!doc) return nullptr;
    return buildTop(*doc, parent, doc);
}

// New entries are appended to leftOut, which is not cleared first. Both vectors are used by
// address during the build, so they must stay in place until this returns.
GameObject* instantiateLeavingOut(const std::string& name, Transform* parent, const std::vector<std::string>& leaveOut,
                                  std::vector<LeftOutPart>& leftOut) {
    auto doc = loadDoc(name);
    if (!doc) return nullptr;
    PrefabContext ctx;
    ctx.leaveOut = &leaveOut;
    ctx.leftOut = &leftOut;
    return buildTop(*doc, parent, doc, std::move(ctx));
}

GameObject* buildLeftOut(const LeftOutPart& part) {
    GameObject* standIn = part.standIn.get();
    if (!standIn || !part.node) return nullptr;
    Transform* parent = standIn->transform.parent();
    const int at = standIn->transform.siblingIndex();
    // This is a build of its own, so references look inside the new part first and then reach the
    // surrounding tree through the climb in resolve().
    GameObject* go = buildTop(*part.node, parent, part.node);
    if (go) go->transform.setSiblingIndex(at);
    GameObject::destroyImmediate(standIn);
    return go;
}

GameObject* build(const Json& node, Transform* parent) {
    // Copies the description because the built parts keep pointers into it for cloning, and the
    // caller's value may not last as long.
    auto doc = std::make_shared<const Json>(node);
    return buildTop(*doc, parent, doc);
}

// Builds again from the stored description instead of copying the live object, so changes made
// since then, such as a new text or active state, are not carried over. Without a parent, the copy
// becomes a sibling of the original.
GameObject* clone(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    auto* src = original->getComponent<PrefabSource>();
    if (!src || !src->node) {
        Log::error("UI: \"" + original->name + "\" was not built from a prefab and cannot be copied");
        return nullptr;
    }
    if (!parent) parent = original->transform.parent();
    GameObject* go = buildTop(*src->node, parent, src->doc);
    return go;
}

// Parts already built keep their descriptions through shared ownership and can still be cloned;
// later requests read the files again.
void clearCache() { docCache().clear(); }

}  // namespace Prefab

}  // namespace eng::ui
