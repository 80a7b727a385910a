#pragma once
// The window seam: an SDL2 window with a GL context, its events turned into engine input,
// focus and pause notifications, and full-screen switching. In the browser the window is the
// page's canvas (SDL's emscripten driver) and the page's visibility is focus and pause
// (web/Page.h); a phone backend would replace this file and nothing above it.
// Owns SDL's window, context and events; it must not draw (the renderer does) or run the frame
// loop.
#include <functional>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowConfig {
    std::string title = "VoxPaint";
    int width = 540;  // window points; portrait by default
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool hidden = false;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open(const WindowConfig& cfg, std::string* error = nullptr);
    void close();
    void hide();
    bool isOpen() const { return window_ != nullptr; }

    // Handles pending events: input, resize, F11, focus and minimise. False once the user
    // asked to quit.
    bool pollEvents();
    void swap();
    void toggleFullScreen();

    int windowWidth() const;
    int windowHeight() const;
    int drawableWidth() const;
    int drawableHeight() const;
    // Drawable pixels per window point (2 on a retina display).
    float pixelScale() const;
    bool vsync() const { return vsync_; }

    std::function<void(bool focused)> onFocus;
    std::function<void(bool paused)> onPause;  // minimised / restored
    std::function<void(const std::string& path)> onDropFile;  // a file dropped on the window

private:
    void updateScreen();
    void loseFocus();
    void setMinimised(bool minimised);
#ifdef __EMSCRIPTEN__
    void pageHidden(bool hidden);
#endif

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool minimised_ = false;
    bool focused_ = true;
};

// A key pressed and let go ("escape", or "back" for the phone's back key) as the keyboard sends
// it: through the window's events when a window is open, else straight to the input (headless).
// False for a name it does not know.
bool pressKey(const std::string& name);

}  // namespace eng
