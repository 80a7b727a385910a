#pragma once
// How a screen or pop-up of the hub is reached: through its slot on the hub
// (`UIMain::inst->uiStore`), never through a static of the screen or a search by name.
// Screens may be built on first use: a slot given a builder makes its screen the first time it
// is asked for. So ask the slot each time (it answers none where the scene has no such screen),
// and keep a Ref, never the pointer, past the frame. Code that only touches a screen already
// open (refresh it, close it) asks `ifBuilt()`, which never builds one.
#include <functional>
#include <utility>

#include "engine/core/Object.h"

template <class T>
class ScreenSlot {
public:
    ScreenSlot& operator=(const eng::Ref<T>& screen) {
        ref_ = screen;
        return *this;
    }
    // Makes the screen on the first ask (once); a screen already set wins.
    void buildWith(std::function<T*()> build) { build_ = std::move(build); }

    T* get() const {
        if (!ref_ && build_) {
            auto build = std::move(build_);
            build_ = nullptr;
            ref_ = eng::Ref<T>(build());
        }
        return ref_.get();
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator eng::Ref<T>() const { return eng::Ref<T>(get()); }
    // The screen if it exists now, without building it.
    T* ifBuilt() const { return ref_.get(); }

private:
    mutable eng::Ref<T> ref_;
    mutable std::function<T*()> build_;
};
