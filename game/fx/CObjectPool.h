#pragma once
// The free instances of one template, first in, first out.
#include <deque>

#include "engine/core/Object.h"

class CObjectPool {
public:
    int GID = 0;
    // Weak: an instance destroyed with its parent simply drops out of the list.
    std::deque<eng::Ref<eng::GameObject>> transFormFree;

    eng::GameObject* takeFirst();
    bool contains(const eng::GameObject* go) const;
    int freeCount() const;
};
