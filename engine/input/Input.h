#pragma once
// Raw pointers, touches and keys as the game reads them each frame. Positions are in drawable
// pixels with the origin at the top left, y down (the space of Camera screen points and the UI).
// Backends (the SDL window, scripts) feed events at any time; they become this frame's state
// when the frame starts, one phase change per finger per frame, so a quick tap is still seen
// as a press on one frame and a release on the next.
// Owns the per-frame input state; it must not know where events come from (SDL's events stay
// in platform/Window).
#include <vector>

#include <glm/glm.hpp>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    glm::vec2 startPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Escape, LeftArrow, RightArrow, UpArrow, DownArrow, Space, Return, F11, Count };

class Input {
public:
    // This frame's touches (fingers, the mouse as finger 0, desktop gesture stand-ins).
    static int touchCount();
    static Touch GetTouch(int i);
    static const std::vector<Touch>& touches();

    // Mouse buttons: 0 left (or any finger), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static glm::vec2 mouseDelta();  // relative motion this frame (locked pointer too)
    static glm::vec2 mouseScrollDelta();

    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    // The platform back action (Escape on desktop) was pressed this frame.
    static bool backPressed() { return GetKeyDown(KeyCode::Escape); }

    // Free-look cameras hide and lock the pointer; the window applies it.
    static inline bool cursorLocked = false;

    // --- Feeding (backends and scripts); any time, applied at the next frame start. ---
    static void fingerDown(int fingerId, glm::vec2 pos);
    static void fingerMove(int fingerId, glm::vec2 pos);
    static void fingerUp(int fingerId, glm::vec2 pos);
    static void fingerCancel(int fingerId);
    static void mouseButton(int button, bool down, glm::vec2 pos);
    static void mouseMove(glm::vec2 pos, glm::vec2 rel);
    static void wheel(glm::vec2 delta);
    static void key(KeyCode k, bool down);
    // Lifts every finger and key (focus lost).
    static void releaseAll();

    // Builds this frame's state; the engine calls it at every frame start once installed
    // (feeding installs it).
    static void beginFrame();
    static void install();
    static void reset();
};

}  // namespace eng
