#pragma once
// A typed event with any number of listeners, called in the order they connected. A listener
// connected with an owner is dropped once that owner is destroyed, so components need not
// disconnect in their teardown. Main thread only, like the rest of the scene.
// Owns the listener lists only; what is raised and when is the raiser's.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    int connect(Handler f) { return add(std::weak_ptr<char>(), false, std::move(f)); }
    int connect(const Object* owner, Handler f) {
        return owner ? add(owner->token(), true, std::move(f)) : connect(std::move(f));
    }
    void disconnect(int id) {
        for (auto& s : slots_)
            if (s.id == id) s.fn = nullptr;
    }
    void clear() {
        for (auto& s : slots_) s.fn = nullptr;
    }

    // Listeners connected while it runs hear the next emit; disconnected ones are not called.
    void emit(Args... args) {
        const size_t n = slots_.size();
        ++emitting_;
        for (size_t i = 0; i < n; ++i) {
            if (!live(slots_[i])) continue;
            Handler f = slots_[i].fn;  // a copy: the listener may connect or disconnect
            f(args...);
        }
        // Dead slots go only once no emit is walking the list.
        if (--emitting_ == 0) std::erase_if(slots_, [](const Slot& s) { return !live(s); });
    }

    size_t listeners() const {
        size_t n = 0;
        for (const auto& s : slots_) n += live(s) ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        int id;
        std::weak_ptr<char> owner;
        bool owned;
        Handler fn;
    };
    static bool live(const Slot& s) { return s.fn && !(s.owned && s.owner.expired()); }
    int add(std::weak_ptr<char> owner, bool owned, Handler f) {
        slots_.push_back({++lastId_, std::move(owner), owned, std::move(f)});
        return lastId_;
    }

    std::vector<Slot> slots_;
    int lastId_ = 0;
    int emitting_ = 0;
};

}  // namespace eng
