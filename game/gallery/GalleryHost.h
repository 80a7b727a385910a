#pragma once
// What the gallery asks of the main screen. The main screen stands above the gallery and fills
// these in when it is made; an empty hook means there is none, and the gallery does without.
#include <functional>
#include <string>

struct GalleryHost {
    // The gallery opens over the lobby, or closes back to it.
    static inline std::function<void()> opened, closed;
    // The lobby's parts go: a level starts from the gallery.
    static inline std::function<void()> closeMain;
    // The camera turns to the shown model (true) or back to the lobby (false).
    static inline std::function<void(bool model)> camera;
    // A question with a yes button (and a no button unless `no` is empty); false without a dialog.
    static inline std::function<bool(const std::string& title, const std::string& text, const std::string& yes,
                                     std::function<void()> onYes, const std::string& no)>
        ask;
};
