#pragma once
// Resources by path under the resources folder, as the game names them ("images/comm/btn",
// "Audio/build"): the extension is optional. A missing or unreadable resource yields null and
// one logged warning; loaded resources are cached by path and shared.
//
//   auto sprite = eng::Resources::Load<eng::ui::Sprite>("images/comm/logo"); // .png
//   auto clip   = eng::Resources::Load<eng::AudioClip>("Audio/build");     // .wav
//   auto mat    = eng::Resources::Load<eng::Material>("materials/grey");   // .mat.json
//   auto anim   = eng::Resources::Load<eng::AnimatorController>("anim/box"); // .anim.json
//
// Other modules add kinds by specialising `Resources::loadKind<T>` (prefabs live with the UI).
//
// Owns loading by path and the cache; it must not decode pictures itself (render/ImageIO does).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace eng {

class Texture;
namespace ui {
struct Sprite;
}
class AudioClip;
class Material;
class AnimatorController;

namespace Resources {

// The file for `path` with one of `extensions` (tried in order, then as given), or "" when the
// path is unsafe (absolute, "..") or nothing exists.
std::string resolve(const std::string& path, std::initializer_list<const char*> extensions);

template <class T>
std::shared_ptr<T> loadKind(const std::string& path);  // uncached; specialised per kind

std::shared_ptr<void> cached(std::type_index kind, const std::string& path);
void store(std::type_index kind, const std::string& path, std::shared_ptr<void> value);
// Registers an in-memory resource (generated assets, tests); it wins over files.
template <class T>
void Add(const std::string& path, std::shared_ptr<T> value) {
    store(typeid(T), path, std::move(value));
}
void clearCache();

template <class T>
std::shared_ptr<T> Load(const std::string& path) {
    if (auto hit = cached(typeid(T), path)) return std::static_pointer_cast<T>(hit);
    std::shared_ptr<T> v = loadKind<T>(path);
    if (v) store(typeid(T), path, v);
    return v;
}

template <> std::shared_ptr<Texture> loadKind<Texture>(const std::string& path);
template <> std::shared_ptr<ui::Sprite> loadKind<ui::Sprite>(const std::string& path);
template <> std::shared_ptr<AudioClip> loadKind<AudioClip>(const std::string& path);
template <> std::shared_ptr<Material> loadKind<Material>(const std::string& path);
template <> std::shared_ptr<AnimatorController> loadKind<AnimatorController>(const std::string& path);

}  // namespace Resources
}  // namespace eng
