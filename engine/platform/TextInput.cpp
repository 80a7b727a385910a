/*
 * Collects keyboard edits in one queue. Once begin has opened the platform's keyboard, push
 * accepts edits from the window's events or the page, and take hands the whole batch over, leaving
 * the queue empty. The type function imitates a keyboard where there is a window, so its edits
 * reach the queue only after the window has polled its events. What has not been taken when end
 * runs is dropped.
 */
#include "engine/platform/TextInput.h"

#include <algorithm>
#include <cstring>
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
        // The fractions become window units: in a 1000 by 500 window, (0.25, 0.5, 0.75, 0.75)
        // gives x 250, y 250, width 500 and height 125. Without a current window the rectangle is
        // all zeros.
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
    // Edits still waiting were meant for the field that is closing and must not show up in the
    // next one.
    std::lock_guard<std::mutex> l(g_lock);
    g_edits.clear();
}

bool active() { return g_active; }

void push(Edit e) {
    std::lock_guard<std::mutex> l(g_lock);
    // With no field open the edit is dropped, so a late event leaves nothing behind.
    if (g_active) g_edits.push_back(std::move(e));
}

void type(const Edit& e) {
#ifndef __EMSCRIPTEN__
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentWindow()) {
        SDL_Event ev{};
        if (e.kind == EditKind::Insert) {
            // One event a character, as a keyboard or an IME's commit sends them.
            for (size_t i = 0; i < e.text.size();) {
                // Counts the lead byte and the UTF-8 continuation bytes after it, so a character
                // is not split: "é" is two bytes and goes out as one event.
                size_t n = 1;
                while (i + n < e.text.size() && (static_cast<unsigned char>(e.text[i + n]) & 0xC0) == 0x80) ++n;
                ev = {};
                ev.type = SDL_TEXTINPUT;
                // One byte is left for the terminating zero, which the cleared event already
                // holds.
                const size_t len = std::min(n, sizeof ev.text.text - 1);
                std::memcpy(ev.text.text, e.text.data() + i, len);
                SDL_PushEvent(&ev);
                i += n;
            }
            return;
        }
        const SDL_Keycode key = e.kind == EditKind::Backspace ? SDLK_BACKSPACE
                                : e.kind == EditKind::Confirm ? SDLK_RETURN
                                : e.kind == EditKind::Cancel  ? SDLK_ESCAPE
                                                              : SDLK_UNKNOWN;
        if (key != SDLK_UNKNOWN) {
            for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
                ev = {};
                ev.type = type;
                ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                ev.key.keysym.sym = key;
                SDL_PushEvent(&ev);
            }
            return;
        }
    }
#endif
    // Replace and Blur have no key to stand for them, so they come here even with a window.
    push(e);
}

std::vector<Edit> take() {
    std::lock_guard<std::mutex> l(g_lock);
    std::vector<Edit> out;
    out.swap(g_edits);
    return out;
}

}  // namespace eng::TextInput

#ifdef __EMSCRIPTEN__
// The page's input (loader.js): 0 its value changed, 1 Enter, 2 Escape, 3 it lost the focus.
extern "C" EMSCRIPTEN_KEEPALIVE void vp_text_input(const char* value, int action) {
    using eng::TextInput::EditKind;
    const std::string v = value ? value : "";
    // Enter sends the whole value ahead of the confirm, so the field has the final text when it
    // confirms.
    if (action == 0 || action == 1) eng::TextInput::push({EditKind::Replace, v});
    if (action == 1) eng::TextInput::push({EditKind::Confirm, {}});
    if (action == 2) eng::TextInput::push({EditKind::Cancel, {}});
    if (action == 3) eng::TextInput::push({EditKind::Blur, {}});
}
#endif
