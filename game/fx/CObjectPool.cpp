/*
 * Keeps returned instances in a queue and filters out dead ones when they are read, so the queue's
 * length can exceed the number of usable objects.
 */
#include "game/fx/CObjectPool.h"

eng::GameObject* CObjectPool::takeFirst() {
    while (!transFormFree.empty()) {
        eng::GameObject* go = transFormFree.front().get();
        transFormFree.pop_front();
        // Dead entries are dropped on the way: from gone, dying, live, three pops yield the third.
        if (go && !go->pendingDestroy()) return go;
    }
    return nullptr;
}

bool CObjectPool::contains(const eng::GameObject* go) const {
    for (auto& r : transFormFree)
        if (r.get() == go) return true;
    return false;
}

int CObjectPool::freeCount() const {
    int n = 0;
    for (auto& r : transFormFree)
        if (r.get() && !r->pendingDestroy()) ++n;
    return n;
}
