#pragma once
// Screens and templates as data: JSON files under "<resources>/prefabs/" describing trees of
// named parts with their layout and components. Loading one builds the objects; code then looks
// its parts up by name. Game components register a factory so prefabs can carry them too.
//
//   { "name": "UIYesNo", "anchor": "stretch", "active": false,
//     "components": { "Image": { "sprite": "builtin/round", "color": "#000000A0" } },
//     "children": [ { "name": "bOkBut", "pos": [230, -300], "size": [360, 130], ... } ] }
//
// Node keys: name, active, anchor (a preset: center, stretch, top, bottom, left, right,
// topleft, topright, bottomleft, bottomright, topstretch, bottomstretch, leftstretch,
// rightstretch, hstretch, vstretch), anchorMin, anchorMax, pivot, pos (anchored position),
// size (size delta: the size on unstretched axes), scale, rot (z degrees), layer, components,
// children, prefab (another prefab built in place; its root takes this node's keys).
//
// Components and their settings (all optional; colours "#RRGGBB[AA]" or [r, g, b, a]):
//   Canvas { sortingOrder, overrideSorting, referenceHeight }   CanvasGroup { alpha,
//   interactable, blocksRaycasts }   RectMask {}   Image { sprite, color, type (simple, sliced,
//   filled), fillMethod (radial, horizontal, vertical), fillAmount, fillOrigin, clockwise,
//   preserveAspect, alphaHit, border [l, b, r, t], grey, nativeSize, raycastTarget }
//   RawImage { texture, color, placeholder }   Text { text, fontSize, color, align (center,
//   left, right, upperleft, upper, upperright, lowerleft, lower, lowerright), wrap, richText,
//   lineSpacing, outline (true or a colour), outlineWidth, raycastTarget }   Button {
//   interactable, pressedScale, pressedTint }   Toggle { isOn, group, graphic, interactable }
//   ToggleGroup { allowSwitchOff }   ScrollRect { content, viewport, horizontal, vertical,
//   movement (elastic, clamped, unrestricted), inertia, elasticity, decelerationRate }
//   ListView { template, spacing, padding, direction (vertical, horizontal) }
//   InputField { characterLimit, fontSize, color, align } (makes its label and caret)
//   EventTriggerListener {}; game components add their own (UIYesNo, msgBoxEffect, UIDepth ...).
// References (content, group, graphic ...) are part names or paths, looked up from the part,
// then from the prefab root.
//
// Owns building trees from files; it must not hold game logic (game components register
// factories).
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace eng::ui {

using Json = nlohmann::ordered_json;

// What a component factory gets: the node's root (for references by path) and a way to resolve
// references once the whole tree exists.
struct PrefabContext {
    GameObject* root = nullptr;
    std::vector<std::function<void()>> deferred;
    // A part below the prefab root by name or path; logs when missing.
    GameObject* find(const std::string& path) const;
    // Included prefabs left out of this build (see Prefab::instantiateLeavingOut).
    const std::vector<std::string>* leaveOut = nullptr;
    std::vector<struct LeftOutPart>* leftOut = nullptr;
};

// An included prefab left out of a build: an empty, inactive stand-in holds its place among
// its siblings until it is built.
struct LeftOutPart {
    std::string prefab;
    Ref<GameObject> standIn;
    std::shared_ptr<const Json> node;  // the included prefab with the including node's settings
};

using ComponentFactory = std::function<void(GameObject* go, const Json& settings, PrefabContext& ctx)>;

namespace Prefab {
void registerComponent(const std::string& type, ComponentFactory f);
// Builds "<resources>/prefabs/<name>.json" under `parent`; none (and a log line) when missing
// or malformed.
GameObject* instantiate(const std::string& name, Transform* parent = nullptr);
// As instantiate, but the parts that include one of the prefabs `leaveOut` are not built
// (screens built when first opened); `leftOut` gets one entry each, in build order.
GameObject* instantiateLeavingOut(const std::string& name, Transform* parent, const std::vector<std::string>& leaveOut,
                                  std::vector<LeftOutPart>& leftOut);
// Builds a left-out part in its stand-in's place (same parent and order) and removes the stand-in;
// none when the stand-in is gone.
GameObject* buildLeftOut(const LeftOutPart& part);
// Builds a tree from a JSON node (tests and tools).
GameObject* build(const Json& node, Transform* parent = nullptr);
// A new copy of a part that was built from a prefab, under `parent` (its own parent when none).
// The copy is built from the part's description, so it starts in the prefab's state.
GameObject* clone(GameObject* original, Transform* parent = nullptr);
void clearCache();
}  // namespace Prefab

// Finds a part below `root` by name (depth-first, inactive parts included) or by path "a/b/c".
GameObject* findPart(GameObject* root, const std::string& nameOrPath);

// The component T of a part below `root`, as a weak handle; empty when the part or the
// component is missing. Screens bind their parts with it once, when first opened.
template <class T>
Ref<T> partOf(GameObject* root, const std::string& nameOrPath) {
    GameObject* g = findPart(root, nameOrPath);
    return Ref<T>(g ? g->getComponent<T>() : nullptr);
}
inline Ref<GameObject> objOf(GameObject* root, const std::string& nameOrPath) {
    return Ref<GameObject>(findPart(root, nameOrPath));
}

// Parses "#RRGGBB" / "#RRGGBBAA" or [r, g, b, a] (0..1).
glm::vec4 parseColorValue(const Json& v, glm::vec4 def = glm::vec4(1.0f));

}  // namespace eng::ui
