#include "engine/platform/TextInput.h"

#include <mutex>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL.h>
#endif

namespace eng::TextInput {
namespace {

std::mutex g_lock;
std::vector<Edit> g_edits;
bool g_active = false;

}  // namespace

void begin(const std::string& text, glm::vec4 area, int maxChars) {
    g_active = true;
#ifdef __EMSCRIPTEN__
    // The page's field (loader.js): focused from the tap's frame, placed over the game's field
    // so a second tap on it brings the keyboard back where a browser wants the tap itself.
    EM_ASM({
        if (window.voxpaintText) window.voxpaintText.begin(UTF8ToString($0), $1, $2, $3, $4, $5);
    }, text.c_str(), area.x, area.y, area.z, area.w, maxChars);
#else
    (void)text;
    (void)maxChars;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        int w = 0, h = 0;
        if (SDL_Window* win = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(win, &w, &h);
        SDL_Rect r{int(area.x * w), int(area.y * h), int((area.z - area.x) * w), int((area.w - area.y) * h)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    }
#endif
}

void sync(const std::string& text) {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (window.voxpaintText) window.voxpaintText.sync(UTF8ToString($0));
    }, text.c_str());
#else
    (void)text;
#endif
}

void end() {
    if (!g_active) return;
    g_active = false;
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (window.voxpaintText) window.voxpaintText.end();
    });
#else
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
#endif
    std::lock_guard<std::mutex> l(g_lock);
    g_edits.clear();
}

bool active() { return g_active; }

void push(Edit e) {
    std::lock_guard<std::mutex> l(g_lock);
    if (g_active) g_edits.push_back(std::move(e));
}

std::vector<Edit> take() {
    std::lock_guard<std::mutex> l(g_lock);
    std::vector<Edit> out;
    out.swap(g_edits);
    return out;
}

}  // namespace eng::TextInput
