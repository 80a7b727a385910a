/*
 * Queues messages under a mutex and hands them out in posting order. A handler may post again
 * while a batch is being delivered; that message waits for the next deliver call.
 */
#include "engine/core/Messages.h"

#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace eng::Messages {
namespace {
struct Msg {
    std::string object, method, text;
};
std::mutex g_mutex;  // host SDK threads may post
std::deque<Msg> g_queue;
}  // namespace

void post(const std::string& objectName, const std::string& method, const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back({objectName, method, text});
}

size_t pending() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_queue.size();
}

void deliver() {
    std::deque<Msg> batch;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Swapping keeps the lock short and lets handlers call post without deadlocking on this
        // non-recursive mutex.
        batch.swap(g_queue);
    }
    for (auto& m : batch) {
        GameObject* go = GameObject::find(m.object);
        if (!go) {
            Log::warning("message for missing object " + m.object + "." + m.method);
            continue;
        }
        // Weak handles, because a handler may add or remove components while the loop runs.
        std::vector<Ref<Component>> targets;
        for (auto& c : go->components()) targets.emplace_back(c.get());
        for (auto& r : targets)
            if (Component* c = r.get()) c->onMessage(m.method, m.text);
    }
}

}  // namespace eng::Messages
