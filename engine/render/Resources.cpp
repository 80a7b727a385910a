/*
 * Turns resource paths into engine objects, one loadKind specialisation per kind, and keeps the
 * table that shares them. Load asks the table first; on a miss a loader finds its file through
 * resolve, builds the object and hands it back to be stored. Sprites are passed on to the UI's own
 * loader. A null result is not stored, so the next request for that path tries again.
 */
#include "engine/render/Resources.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/render/Animator.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#if __has_include("engine/ui/Sprites.h")
#include "engine/ui/Sprites.h"
#define VP_HAVE_UI_SPRITES 1
#endif

namespace fs = std::filesystem;

namespace eng::Resources {

namespace {
// The type is part of the key, so a texture and a sprite can share one path. Being a local static,
// the map is built on first use, even from another file's static initialiser.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> c;
    return c;
}

// Compares whole path parts, so "a/../b" is refused and "a..b" is allowed. The colon test also
// stops drive letters such as "C:".
bool unsafe(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return true;
    for (const auto& part : fs::path(path))
        if (part == "..") return true;
    return false;
}

void missing(const std::string& kind, const std::string& path) {
    Log::warning("resource not found: " + kind + " " + path);
}
}  // namespace

// Extensions are appended, not swapped: "box.v2" with ".png" looks for "box.v2.png". The first
// match wins. A refused path logs an error here, and the file loaders then log it as missing too.
std::string resolve(const std::string& path, std::initializer_list<const char*> extensions) {
    if (unsafe(path)) {
        Log::error("resource path refused: " + path);
        return "";
    }
    const fs::path base = fs::path(Paths::resourcesFolder()) / path;
    // With an error code the file tests return false on a disk error instead of throwing.
    std::error_code ec;
    for (const char* ext : extensions) {
        fs::path p = base;
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    if (fs::is_regular_file(base, ec)) return base.string();
    return "";
}

std::shared_ptr<void> cached(std::type_index kind, const std::string& path) {
    auto it = cache().find({kind, path});
    return it == cache().end() ? nullptr : it->second;
}

void store(std::type_index kind, const std::string& path, std::shared_ptr<void> value) {
    cache()[{kind, path}] = std::move(value);
}

// Only the table's references go: objects held elsewhere stay alive, and a later Load goes back to
// the loaders.
void clearCache() { cache().clear(); }

template <>
std::shared_ptr<Texture> loadKind<Texture>(const std::string& path) {
    const std::string file = resolve(path, {".png"});
    Image img;
    if (file.empty() || !loadPng(file, img)) {
        missing("texture", path);
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = fs::path(path).stem().string();
    t->setImage(std::move(img));
    return t;
}

#ifdef VP_HAVE_UI_SPRITES
// Sprites (with their nine-slice borders and built-in shapes) are the UI's; one cache for both.
template <>
std::shared_ptr<ui::Sprite> loadKind<ui::Sprite>(const std::string& path) {
    return ui::loadSprite(path);
}
#endif

template <>
std::shared_ptr<AudioClip> loadKind<AudioClip>(const std::string& path) {
    // A clip ships as its WAV or, where the download must stay small (the browser), as the
    // recipe it is made from, rendered here.
    const std::string file = resolve(path, {".wav", ".sfx"});
    std::string bytes, why;
    if (file.empty() || !readWholeFile(file, bytes)) {
        missing("audio clip", path);
        return nullptr;
    }
    // resolve tries .wav first, so a recipe is used only where no WAV of that name exists.
    if (fs::path(file).extension() == ".sfx") {
        sfx::Recipe recipe;
        if (!sfx::parseRecipe(bytes, recipe, why)) {
            Log::warning("audio clip recipe unreadable: " + path + " (" + why + ")");
            return nullptr;
        }
        // Rendered a few milliseconds a frame from the next frame on (a source that plays it
        // sooner waits for it, or finishes it).
        static const bool pumping = [] {
            // The static initialiser runs once, so the hook is added with the first recipe clip
            // and not again for each one.
            Engine::addFrameStartHook([] { AudioClip::renderSome(std::chrono::microseconds(4000)); });
            return true;
        }();
        (void)pumping;
        auto clip = AudioClip::fromRecipe(std::move(recipe));
        clip->name = fs::path(path).stem().string();
        return clip;
    }
    // Checked and measured now, read again when it first plays.
    auto clip = AudioClip::fromWav(bytes, &why, true);
    if (!clip) {
        Log::warning("audio clip unreadable: " + path + " (" + why + ")");
        return nullptr;
    }
    clip->file = file;
    clip->name = fs::path(path).stem().string();
    return clip;
}

// {"shader": "voxel", "colors": {"_Color": [1,1,1,1]}, "floats": {"_Clip": 0},
//  "textures": {"_MainTex": "images/comm/x"}, "renderQueue": 2000}
template <>
std::shared_ptr<Material> loadKind<Material>(const std::string& path) {
    const std::string file = resolve(path, {".mat.json", ".json"});
    std::string bytes;
    if (file.empty() || !readWholeFile(file, bytes)) {
        missing("material", path);
        return nullptr;
    }
    // Parsing without exceptions gives a discarded value on bad syntax, which is not an object
    // either, so the one check below covers both cases.
    auto j = nlohmann::json::parse(bytes, nullptr, false);
    if (!j.is_object()) {
        Log::warning("material unreadable: " + path);
        return nullptr;
    }
    auto m = std::make_shared<Material>(j.value("shader", std::string("voxel")));
    m->name = fs::path(path).stem().string();
    m->renderQueue = j.value("renderQueue", 2000);
    // Three numbers are enough: [1, 0.5, 0] gets alpha 1. An entry of another form is skipped
    // without a log line, and the material still loads.
    if (auto c = j.find("colors"); c != j.end() && c->is_object())
        for (auto& [k, v] : c->items())
            if (v.is_array() && v.size() >= 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
                m->setColor(k, {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                                v.size() > 3 && v[3].is_number() ? v[3].get<float>() : 1.0f});
    if (auto f = j.find("floats"); f != j.end() && f->is_object())
        for (auto& [k, v] : f->items())
            if (v.is_number()) m->setFloat(k, v.get<float>());
    // Going through Load shares each texture with other users of its path. One that fails to load
    // leaves its slot unset instead of failing the material.
    if (auto t = j.find("textures"); t != j.end() && t->is_object())
        for (auto& [k, v] : t->items())
            if (v.is_string())
                if (auto tex = Load<Texture>(v.get<std::string>())) m->setTexture(k, tex);
    return m;
}

template <>
std::shared_ptr<AnimatorController> loadKind<AnimatorController>(const std::string& path) {
    // The longer suffix is tried first, so "box.anim.json" wins over a plain "box.json".
    const std::string file = resolve(path, {".anim.json", ".json"});
    std::string bytes, why;
    if (file.empty() || !readWholeFile(file, bytes)) {
        missing("animation", path);
        return nullptr;
    }
    auto c = AnimatorController::fromJson(bytes, &why);
    if (!c) {
        Log::warning("animation unreadable: " + path + " (" + why + ")");
        return nullptr;
    }
    c->name = fs::path(path).stem().string();
    return c;
}

}  // namespace eng::Resources
