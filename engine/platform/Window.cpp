/*
 * Opens an SDL window with a GL context and turns SDL's events into calls on Input, Pointer and
 * TextInput and into the focus, pause and file-drop callbacks. A successful open comes first;
 * after it, pollEvents drains the event queue and swap shows the drawn frame. Mouse positions are
 * scaled from window units to drawable pixels, the unit Screen's size is kept in. The focus and
 * minimised flags remember the last state, so a change reported twice reaches its callback once.
 * While a text field is active, key presses become edits instead of game input.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/DriverHeap.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/platform/TextInput.h"
#include "engine/render/Screen.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/Storage.h"
#include "engine/platform/web/Page.h"
#endif

namespace eng {

namespace {
// The phone's back key counts as Escape, so game code handles one key for both. Keys without a
// case become None.
KeyCode mapKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_F11: return KeyCode::F11;
    default: return KeyCode::None;
    }
}

// Wheel steps become pinches of this much per notch.
constexpr float kWheelPinch = 1.1f;
}  // namespace

Window::~Window() { close(); }

// On failure this returns false and, when the caller passed an error string, fills it with SDL's
// message.
bool Window::open(const WindowConfig& cfg, std::string* error) {
    // An IME draws what is being composed and its candidates itself; the game's text fields get
    // the committed text.
    SDL_SetHint(SDL_HINT_IME_INTERNAL_EDITING, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // Touches stay touches and the mouse stays the mouse; we map each ourselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads the GL attributes when it creates the window and context, so they must be set
    // before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn into the renderer's own targets and copied in: the window needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    int width = cfg.width, height = cfg.height;
#ifdef __EMSCRIPTEN__
    // WebGL 2 is GLES 3.0; the canvas is as large as the page lays it out, in device pixels.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    int cssW = 0, cssH = 0;
    web::canvasCssSize(cssW, cssH);
    // A page that has not laid the canvas out yet reports no size; the configured one is then
    // kept.
    if (cssW > 0 && cssH > 0) width = cssW, height = cssH;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (cfg.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (cfg.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.hidden) flags |= SDL_WINDOW_HIDDEN;
    driverHeap::Scope driver;  // the window's GL context loads and sets up the driver
    window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // A window that could not be made also leaves the context null, so both failures lead to the
    // second attempt. The window is made anew, not just the context, because its pixel format was
    // chosen under the old attributes.
    if (!context_) {
        // No desktop core profile: try GLES 3.0 (phones, some embedded drivers).
        if (window_) SDL_DestroyWindow(window_);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
    }
    if (!context_) {
        // The message is read before close, whose own SDL calls could replace it.
        if (error) *error = SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Records whether vsync is really on: SDL returns 0 only when the driver took the swap
    // interval.
    vsync_ = cfg.vsync && SDL_GL_SetSwapInterval(1) == 0;
    updateScreen();
#ifndef __EMSCRIPTEN__
    SDL_StopTextInput();  // on while a field has the focus only, so an IME does not catch game keys
#endif
#ifdef __EMSCRIPTEN__
    // The callback holds this pointer, so the Window must stay alive and in place for as long as
    // the page can call it.
    web::watchPage([this](bool hidden) { pageHidden(hidden); });
    web::holdLateData();
#endif
    return true;
}

// The context goes before the window it was made for. Clearing both pointers lets the destructor
// run after an explicit close or a failed open without freeing anything twice.
void Window::close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void Window::hide() {
    if (window_) SDL_HideWindow(window_);
}

int Window::windowWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w;
}
int Window::windowHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h;
}
int Window::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}
int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}
// Drawable pixels per window unit: a window 800 wide with a 1600 pixel drawable gives 2. Without a
// window, or at zero width, it is 1.
float Window::pixelScale() const {
    const int w = windowWidth();
    return w > 0 ? static_cast<float>(drawableWidth()) / w : 1.0f;
}

void Window::updateScreen() {
    // At least 1 each way, so code that divides by the screen size does not meet a zero when there
    // is no window.
    Screen::width = std::max(1, drawableWidth());
    Screen::height = std::max(1, drawableHeight());
    Screen::dpiScale = pixelScale();
#ifdef __EMSCRIPTEN__
    Screen::fullScreen = web::isFullScreen();
#else
    // SDL's desktop full-screen flag includes the bit of plain full screen, so this test is true
    // for either kind.
    Screen::fullScreen = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
#endif
}

// Once the focus is gone, key and button releases may go to another window, so everything held is
// released here and a pan is ended. The callback comes last and finds the input already let go.
// The flag makes a second report, such as a hidden page that also lost the focus, do nothing.
void Window::loseFocus() {
    if (!focused_) return;
    focused_ = false;
    Input::releaseAll();
    Pointer::panEnd(glm::vec2(0.0f));
    if (onFocus) onFocus(false);
}

// One restore can arrive as both a restored and a shown event; the comparison lets only the first
// reach the callback.
void Window::setMinimised(bool minimised) {
    if (minimised == minimised_) return;
    minimised_ = minimised;
    if (onPause) onPause(minimised);
}

#ifdef __EMSCRIPTEN__
// A hidden page is a phone app sent to the background: focus lost, then paused, and the save
// that focus loss makes goes to the page's store before the tab may be gone.
void Window::pageHidden(bool hidden) {
    if (hidden) {
        loseFocus();
        setMinimised(true);
        Storage::flush();
        return;
    }
    setMinimised(false);
    // A page can be visible again while the focus is elsewhere; the focus is then left to the
    // window's own focus event.
    if (!focused_ && web::pageHasFocus()) {
        focused_ = true;
        if (onFocus) onFocus(true);
    }
}
#endif

void Window::toggleFullScreen() {
    if (!window_) return;
#ifdef __EMSCRIPTEN__
    return;  // the page's (see web/Page.h)
#endif
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateScreen();
}

void Window::swap() {
    driverHeap::Scope driver;
    if (window_) SDL_GL_SwapWindow(window_);
}

bool Window::pollEvents() {
    // A quit does not cut the loop short: the events queued behind it are still handled before
    // false is returned.
    bool keepGoing = true;
    const float s = pixelScale();
    // Applied at every poll, so the game only has to set the flag to lock or free the cursor.
    SDL_SetRelativeMouseMode(Input::cursorLocked ? SDL_TRUE : SDL_FALSE);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: keepGoing = false; break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                // SDL hands the string over to the receiver, so it is copied and then freed before
                // the callback runs.
                const std::string path = e.drop.file;
                SDL_free(e.drop.file);
                if (onDropFile) onDropFile(path);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: updateScreen(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: loseFocus(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (!focused_) {
                    focused_ = true;
                    if (onFocus) onFocus(true);
                }
                break;
            case SDL_WINDOWEVENT_MINIMIZED: setMinimised(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: setMinimised(false); break;
            default: break;
            }
            break;
        case SDL_TEXTINPUT:
            if (TextInput::active()) TextInput::push({TextInput::EditKind::Insert, e.text.text});
            break;
        case SDL_KEYDOWN:
            // Tested ahead of the text field, so F11 works while someone is typing. Repeats are
            // skipped, or holding the key would flip the mode back and forth.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullScreen();
            // A field with the keyboard takes the keys: Escape cancels it rather than going back.
            if (TextInput::active()) {
                const SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_BACKSPACE) TextInput::push({TextInput::EditKind::Backspace, {}});
                else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && !e.key.repeat) TextInput::push({TextInput::EditKind::Confirm, {}});
                else if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !e.key.repeat) TextInput::push({TextInput::EditKind::Cancel, {}});
                break;
            }
            if (!e.key.repeat) Input::key(mapKey(e.key.keysym.sym), true);
            break;
        // Releases go to Input even while a field is active, so a key held down when the field
        // opened does not stay pressed.
        case SDL_KEYUP: Input::key(mapKey(e.key.keysym.sym), false); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events below; a mouse event SDL derived from one would
            // count the same press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 p(e.button.x * s, e.button.y * s);
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::mouseButton(b, down, p);
            // The left button is one finger; a right drag is a two-finger pan.
            if (b == 0) down ? Input::fingerDown(0, p) : Input::fingerUp(0, p);
            if (b == 1) down ? Pointer::panBegin(p) : Pointer::panEnd(p);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 p(e.motion.x * s, e.motion.y * s);
            Input::mouseMove(p, glm::vec2(e.motion.xrel, e.motion.yrel) * s);
            if (e.motion.state & SDL_BUTTON_LMASK) Input::fingerMove(0, p);
            if (e.motion.state & SDL_BUTTON_RMASK) Pointer::panMove(p);
            break;
        }
        case SDL_MOUSEWHEEL: {
            Input::wheel(glm::vec2(e.wheel.x, e.wheel.y));
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // Scrolling down uses the reciprocal of scrolling up, so one step up and one down
            // multiply to 1 and restore the zoom. The pointer position is in window units and
            // needs the same scaling as the mouse events.
            if (e.wheel.y != 0)
                Pointer::pinch(glm::vec2(mx, my) * s, e.wheel.y > 0 ? kWheelPinch : 1.0f / kWheelPinch, 0.05f);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Device fingers get ids clear of the mouse finger 0.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId % 997);
            // SDL gives touch positions as fractions of the window, so they are multiplied by the
            // drawable size and not by the pixel scale: 0.5 across a 1920 pixel screen is 960.
            const glm::vec2 p(e.tfinger.x * Screen::width, e.tfinger.y * Screen::height);
            if (e.type == SDL_FINGERDOWN) Input::fingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) Input::fingerMove(id, p);
            else Input::fingerUp(id, p);
            break;
        }
        default: break;
        }
    }
    return keepGoing;
}

// Presses and releases a key by name, and returns false for a name other than "escape" or "back".
// With a window the events are queued, so they take effect at the next pollEvents, where an active
// text field gets them as a cancel. Without one, Input receives both calls before this returns.
bool pressKey(const std::string& name) {
    const SDL_Keycode key = name == "escape" ? SDLK_ESCAPE : name == "back" ? SDLK_AC_BACK : SDLK_UNKNOWN;
    if (key == SDLK_UNKNOWN) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentWindow()) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event ev{};
            ev.type = type;
            ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            ev.key.keysym.sym = key;
            SDL_PushEvent(&ev);
        }
    } else {
        Input::key(mapKey(key), true);
        Input::key(mapKey(key), false);
    }
    return true;
}

}  // namespace eng
