/*
 * Polls in a sequence that waits before it asks, so the first question comes one interval after
 * start; an empty name or an unset hook leads to another wait.
 */
#include "game/fx/TrackUpdate.h"

void TrackUpdate::start() { startSequence(poll()); }

eng::Seq TrackUpdate::poll() {
    while (true) {
        co_await eng::WaitSeconds(interval);
        const std::string name = askTrackName ? askTrackName() : std::string();
        if (name.empty()) continue;
        if (storeTrackName) storeTrackName(name);
        eng::GameObject::destroy(this);
        co_return;
    }
}
