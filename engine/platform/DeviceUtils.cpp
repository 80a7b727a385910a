/*
 * Rumbles one device that is looked up on the first desktop call and then kept for the rest of the
 * run; the browser build bypasses it. The cached handles have no lock, so calls must not overlap.
 */
#include "engine/platform/DeviceUtils.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace eng::DeviceUtils {
namespace {
bool g_tried = false;
SDL_Haptic* g_haptic = nullptr;
SDL_GameController* g_pad = nullptr;

void open() {
    // Set before the search, so a machine without a device is searched once, not at every call.
    g_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !g_haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) g_haptic = h;
        else if (h) SDL_HapticClose(h);
    }
    // Controllers are tried only when no haptic device was found.
    for (int i = 0; i < SDL_NumJoysticks() && !g_haptic && !g_pad; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (pad && SDL_GameControllerHasRumble(pad) == SDL_TRUE) g_pad = pad;
        else if (pad) SDL_GameControllerClose(pad);
    }
}
}  // namespace

bool vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
    // The phone's browser vibrates through navigator.vibrate (desktop browsers have none).
    if (milliseconds <= 0) return true;
    return emscripten_vibrate(milliseconds) == EMSCRIPTEN_RESULT_SUCCESS;
#endif
    if (!g_tried) open();
    // A length of zero or less starts nothing and just tells whether a device was found.
    if (milliseconds <= 0) return g_haptic || g_pad;
    if (g_haptic) return SDL_HapticRumblePlay(g_haptic, 0.75f, static_cast<Uint32>(milliseconds)) == 0;
    // 0xC000 of 0xFFFF is about 0.75, the same strength as the haptic branch.
    if (g_pad) return SDL_GameControllerRumble(g_pad, 0xC000, 0xC000, static_cast<Uint32>(milliseconds)) == 0;
    return false;
}

}  // namespace eng::DeviceUtils
