#pragma once
// Every live object of a class, for the memory report: the class derives from Tracked<T> and
// forEach visits them. Cheap enough for objects made a few hundred times a second (texts).
#include <mutex>
#include <unordered_set>

namespace eng {

template <class T>
class Tracked {
public:
    template <class F>
    static void forEach(F&& f) {
        std::lock_guard<std::mutex> lock(reg().mutex);
        for (const Tracked* p : reg().live) f(*static_cast<const T*>(p));
    }

protected:
    Tracked() { add(); }
    Tracked(const Tracked&) { add(); }
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() {
        std::lock_guard<std::mutex> lock(reg().mutex);
        reg().live.erase(this);
    }

private:
    struct Registry {
        std::mutex mutex;
        std::unordered_set<const Tracked*> live;
    };
    // Never destroyed: objects that outlive static destruction still find it.
    static Registry& reg() {
        static Registry* r = new Registry;
        return *r;
    }
    void add() {
        std::lock_guard<std::mutex> lock(reg().mutex);
        reg().live.insert(this);
    }
};

}  // namespace eng
