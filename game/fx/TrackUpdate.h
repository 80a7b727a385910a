#pragma once
// Asks the analytics bridge for the install's attribution track name every 10 s; once there is
// one it is stored (record and analytics attribute "trackName") and the poller removes itself.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

class TrackUpdate : public eng::Component {
public:
    float interval = 10.0f;
    // Wired by the analytics bridge: the track name, or "" while unknown.
    static inline std::function<std::string()> askTrackName;
    // Wired by the start-up code: store it in the record's trackName and write the attribute.
    static inline std::function<void(const std::string&)> storeTrackName;

    void start() override;

private:
    eng::Seq poll();
};
