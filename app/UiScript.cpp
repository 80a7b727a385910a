// The UI's script commands, pop-ups and dump section (see UiScript.h). It drives the UI only
// through the real pointer path; it must not set a screen's fields behind its back.
#include "app/UiScript.h"

#include <map>

#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Resources.h"
#include "engine/render/Screen.h"
#include "game/fx/CEffectPools.h"
#include "game/fx/TemplateList.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/Window.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Text.h"
#include "game/data/Fun.h"
#include "game/screens/AddItemEffectCon.h"
#include "game/screens/UIDepth.h"
#include "game/screens/UIGameObjList.h"
#include "game/screens/UIYesNo.h"
#include "game/screens/msgBoxEffect.h"

namespace vp {

namespace {

constexpr int kNamedFingerBase = 2000;  // clear of device fingers and the point-form fingers

void collect(eng::GameObject* go, const std::string& name, std::vector<eng::GameObject*>& out) {
    if (go->name == name) out.push_back(go);
    for (auto& ch : go->children()) collect(ch.get(), name, out);
}

}  // namespace

// A UI part by name or path in any canvas; an error naming it when it is missing or hidden.
eng::GameObject* findShownPart(const std::string& nameOrPath, std::string& error) {
    std::vector<eng::GameObject*> found;
    for (eng::ui::Canvas* c : eng::ui::Canvas::roots()) {
        eng::GameObject* root = c->gameObject();
        if (nameOrPath.find('/') != std::string::npos) {
            if (eng::GameObject* g = eng::ui::findPart(root, nameOrPath)) found.push_back(g);
        } else {
            collect(root, nameOrPath, found);
        }
    }
    for (eng::GameObject* g : found)
        if (g->activeInHierarchy() && !g->pendingDestroy()) return g;
    error = found.empty() ? "no UI part \"" + nameOrPath + "\"" : "UI part \"" + nameOrPath + "\" is hidden";
    return nullptr;
}

namespace {

std::map<std::string, int>& pressed() {
    static std::map<std::string, int> m;
    return m;
}

enum class Act { Tap, Press, Release };

// Input applies the last queued event on the frame after the queue empties; the UI sees it
// during that frame, so the next line waits for two frames past an idle pointer.
void waitPointerIdle() {
    ScriptRunner::waitUntil(
        [idleAt = -1LL]() mutable {
            if (eng::Pointer::busy()) return false;
            if (idleAt < 0) idleAt = eng::Time::frameCount;
            return eng::Time::frameCount >= idleAt + 2;
        },
        60.0, "pointer gesture");
}

bool pointerCommand(Act act, const ScriptArgs& a, std::string& err) {
    if (a.isPoint(0)) {
        // Script points are window pixels; input works in drawable pixels.
        glm::vec2 p = a.point(0) * eng::Screen::dpiScale;
        if (act == Act::Tap) eng::Pointer::tap(p);
        else if (act == Act::Press) eng::Pointer::press(p);
        else eng::Pointer::release(p);
        waitPointerIdle();
        return true;
    }
    const std::string& name = a.text(0);
    if (act == Act::Release) {
        auto it = pressed().find(name);
        if (it == pressed().end()) {
            err = "UI part \"" + name + "\" was not pressed";
            return false;
        }
        int finger = it->second;
        pressed().erase(it);
        // The finger lifts even if the part was hidden meanwhile.
        std::string why;
        eng::GameObject* go = findShownPart(name, why);
        if (go) eng::ui::EventSystem::pointerOn(go, finger, eng::ui::PointerPhase::Up);
        else eng::ui::EventSystem::pointer({finger, eng::ui::PointerPhase::Cancel, {0, 0}});
        return true;
    }
    if (act == Act::Press && pressed().count(name)) {
        // A second finger on the same part would leave the first one down for good.
        err = "UI part \"" + name + "\" is already pressed; release it first";
        return false;
    }
    eng::GameObject* go = findShownPart(name, err);
    if (!go) return false;
    eng::ui::Layout::build(nullptr, 0, 0);
    ScriptRunner::waitFrames(1);  // let the game react before the next line
    if (act == Act::Tap) {
        eng::ui::EventSystem::pointerOn(go, kNamedFingerBase, eng::ui::PointerPhase::Down);
        eng::ui::EventSystem::pointerOn(go, kNamedFingerBase, eng::ui::PointerPhase::Up);
        return true;
    }
    // A finger of its own for every press: counting the held ones would reuse a held finger
    // after an earlier one lifts.
    static int nextFinger = kNamedFingerBase + 1;
    const int finger = nextFinger++;
    if (nextFinger >= kNamedFingerBase + 1000) nextFinger = kNamedFingerBase + 1;
    pressed()[name] = finger;
    eng::ui::EventSystem::pointerOn(go, finger, eng::ui::PointerPhase::Down);
    return true;
}

// Shown parts below `go` by name; shown texts with their part's name and path below the screen.
void listParts(eng::GameObject* go, const std::string& path, nlohmann::ordered_json& parts, nlohmann::ordered_json& texts) {
    for (auto& ch : go->children()) {
        if (!ch->activeSelf() || ch->pendingDestroy()) continue;
        std::string p = path.empty() ? ch->name : path + "/" + ch->name;
        parts.push_back(ch->name);
        if (auto* t = ch->getComponent<eng::ui::Text>(); t && t->enabled() && !t->text().empty())
            texts.push_back({{"part", ch->name}, {"path", p}, {"text", t->plainText()}});
        if (auto* f = ch->getComponent<eng::ui::InputField>())
            texts.push_back({{"part", ch->name}, {"path", p}, {"text", f->text()}, {"field", true}, {"focused", f->isFocused()}});
        listParts(ch.get(), p, parts, texts);
    }
}

// A part with a controller of the game's own (a screen component, not a UI widget).
bool hasController(const eng::GameObject* go) {
    for (auto& c : go->components())
        if (!dynamic_cast<eng::ui::UiComponent*>(c.get()) && !dynamic_cast<eng::ui::EventTriggerListener*>(c.get()))
            return true;
    return false;
}

// A hub holds screens: it draws nothing itself and some of its shown children have controllers.
bool isHub(const eng::GameObject* go) {
    if (go->getComponent<eng::ui::Graphic>()) return false;
    for (auto& ch : go->children())
        if (ch->activeSelf() && hasController(ch.get())) return true;
    return false;
}

nlohmann::ordered_json screenEntry(eng::GameObject* go, const std::string& canvas, const std::string& hub) {
    nlohmann::ordered_json s;
    s["name"] = go->name;
    s["canvas"] = canvas;
    if (!hub.empty()) s["hub"] = hub;
    nlohmann::ordered_json parts = nlohmann::ordered_json::array(), texts = nlohmann::ordered_json::array();
    if (auto* t = go->getComponent<eng::ui::Text>(); t && !t->text().empty())
        texts.push_back({{"part", go->name}, {"path", ""}, {"text", t->plainText()}});
    listParts(go, "", parts, texts);
    s["parts"] = parts;
    s["texts"] = texts;
    return s;
}

// Shown screens: the shown children of every shown canvas (of a hub such as the screen
// controller, its shown children), in drawing order.
nlohmann::ordered_json dumpScreens() {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    auto roots = eng::ui::Canvas::roots();
    std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (eng::ui::Canvas* c : roots) {
        eng::GameObject* root = c->gameObject();
        if (!root->activeInHierarchy()) continue;
        for (auto& ch : root->children()) {
            if (!ch->activeSelf() || ch->pendingDestroy()) continue;
            if (!isHub(ch.get())) {
                out.push_back(screenEntry(ch.get(), root->name, ""));
                continue;
            }
            for (auto& sc : ch->children())
                if (sc->activeSelf() && !sc->pendingDestroy()) out.push_back(screenEntry(sc.get(), root->name, ch->name));
        }
    }
    return out;
}

// A shared pop-up by its scene name: the screens' copy when there is one, else built from its
// prefab on the topmost canvas (a canvas of its own when the scene has none).
eng::GameObject* popup(const std::string& name) {
    eng::ui::Canvas* top = nullptr;
    for (eng::ui::Canvas* c : eng::ui::Canvas::roots()) {
        if (eng::GameObject* g = eng::ui::findPart(c->gameObject(), name)) return g;
        if (c->gameObject()->activeInHierarchy() && (!top || c->sortingOrder >= top->sortingOrder)) top = c;
    }
    if (!top) {
        eng::GameObject* go = eng::GameObject::create("[uiCanvas]");
        top = go->addComponent<eng::ui::Canvas>();
        go->addComponent<eng::ui::RectTransform>();
    }
    return eng::ui::Prefab::instantiate(name, &top->gameObject()->transform);
}

}  // namespace

void registerUiScriptCommands() {
    using A = ScriptArg;
    ScriptRunner::add({"tap", {A::target()}, "touch a UI part by name or path, or a window point",
                       [](ScriptArgs& a, std::string& e) { return pointerCommand(Act::Tap, a, e); }});
    ScriptRunner::add({"press", {A::target()}, "put a finger down on a UI part or a window point",
                       [](ScriptArgs& a, std::string& e) { return pointerCommand(Act::Press, a, e); }});
    ScriptRunner::add({"release", {A::target()}, "lift the finger that press put down",
                       [](ScriptArgs& a, std::string& e) { return pointerCommand(Act::Release, a, e); }});
    // Through the real hit test, so whatever covers the part (a tutorial mask) gets the tap.
    ScriptRunner::add({"tap-over", {A::text("NAME")}, "a finger tap at the centre of a shown UI part",
                       [](ScriptArgs& a, std::string& err) {
                           eng::GameObject* go = findShownPart(a.text(0), err);
                           glm::vec2 px;
                           if (!go || !eng::ui::Layout::centreOf(go, px)) {
                               if (err.empty()) err = "UI part \"" + a.text(0) + "\" is not on screen";
                               return false;
                           }
                           eng::Pointer::tap(px);
                           waitPointerIdle();
                           return true;
                       }});
    // The keyboard of the field with the focus (a tap-over on the field gives it), as the
    // window's text input or the page's input would type.
    auto keyboard = [](eng::TextInput::Edit e, std::string& err) {
        if (!eng::ui::InputField::focused() || !eng::TextInput::active()) {
            err = "no text field has the focus";
            return false;
        }
        eng::TextInput::type(e);
        ScriptRunner::waitFrames(2);  // a window hears its events at the next frame's start
        return true;
    };
    ScriptRunner::add({"type-text", {A::text("TEXT")}, "type text (any script, as an IME commits it) into the focused field",
                       [keyboard](ScriptArgs& a, std::string& err) {
                           return keyboard({eng::TextInput::EditKind::Insert, a.text(0)}, err);
                       }});
    ScriptRunner::add({"type-key", {A::word({"backspace", "enter", "escape"})}, "a key on the focused field's keyboard",
                       [keyboard](ScriptArgs& a, std::string& err) {
                           using K = eng::TextInput::EditKind;
                           const std::string& k = a.text(0);
                           return keyboard({k == "backspace" ? K::Backspace : k == "enter" ? K::Confirm : K::Cancel, {}}, err);
                       }});
    // The device's keys outside a text field: Escape on a keyboard, the phone's back key.
    ScriptRunner::add({"key", {A::word({"escape", "back"})}, "press and let go a key of the device (escape, the phone's back key)",
                       [](ScriptArgs& a, std::string&) {
                           eng::pressKey(a.text(0));
                           ScriptRunner::waitFrames(2);  // heard at the next frame's start, acted on in its update
                           return true;
                       }});
    // Set-up for tests: the shared pop-ups with literal texts.
    ScriptRunner::add({"yesno", {A::text("TITLE"), A::text("MESSAGE"), A::text("OK"), A::text("NO").orElse()},
                       "show the yes/no pop-up; OK closes it", [](ScriptArgs& a, std::string& err) {
                           eng::GameObject* go = popup("uiYesno");
                           UIYesNo* yn = go ? go->getComponent<UIYesNo>() : nullptr;
                           if (!yn) {
                               err = "no yes/no pop-up";
                               return false;
                           }
                           yn->OnShowMsg(a.text(0), a.text(1), a.text(2), [](const std::any&) { return std::string(); },
                                         a.has(3) ? a.text(3) : "", nullptr);
                           return true;
                       }});
    ScriptRunner::add({"msg", {A::text("TEXT")}, "show the message pop-up", [](ScriptArgs& a, std::string&) {
                           if (!TemplateList::inst || !CEffectPools::Instance) {
                               // The effect pool and templates normally come with the game root.
                               eng::GameObject* go = eng::GameObject::create("[uiServices]");
                               if (!CEffectPools::Instance) go->addComponent<CEffectPools>();
                               if (!TemplateList::inst) go->addComponent<TemplateList>();
                           }
                           Fun::Msg(a.text(0));
                           return true;
                       }});
    ScriptRunner::add({"itemgain", {A::integer("KIND"), A::text("NAME"), A::text("COUNT"), A::rest("NAME COUNT ...", 2).orElse()},
                       "show the item-gain pop-up", [](ScriptArgs& a, std::string& err) {
                           eng::GameObject* go = popup("uiItemEffectCon");
                           AddItemEffectCon* con = go ? go->getComponent<AddItemEffectCon>() : nullptr;
                           if (!con) {
                               err = "no item-gain pop-up";
                               return false;
                           }
                           std::vector<AddItemEffectCon::Entry> entries{{a.text(1), a.text(2)}};
                           const auto& more = a.rest(3);
                           for (size_t i = 0; i + 1 < more.size(); i += 2) entries.emplace_back(more[i], more[i + 1]);
                           con->OnStartEffect(entries, a.integer(0), true);
                           return true;
                       }});
    ScriptRunner::registerDumpSection("screens", dumpScreens);
}

void installUi() {
    UIYesNo::RegisterPrefab();
    msgBoxEffect::RegisterPrefab();
    AddItemEffectCon::RegisterPrefab();
    UIDepth::RegisterPrefab();
    UIGameObjList::RegisterPrefab();
    msgBoxEffect::RegisterTemplate();
    // The screens load their grey material by this name.
    eng::Resources::Add<eng::Material>("Material/uiCray", eng::ui::greyMaterial());
    Fun::msgHandler = [](const std::string& text) { msgBoxEffect::Show(text); };
}

}  // namespace vp
