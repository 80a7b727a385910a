#include "app/autoplay/Sight.h"

#include <cmath>

namespace vp::autoplay {

float angleDelta(float to, float from) {
    float d = std::fmod(to - from, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Memory::Memory(double reactionSeconds, unsigned seed) : reaction_(reactionSeconds), rng_(seed) {}

void Memory::see(const Sight& s) {
    seen_.push_back(s);
    // Keep what a judgement can still reach back to.
    while (seen_.size() > 2 && seen_.front().t < s.t - reaction_ - kLook - 1.0) seen_.pop_front();
}

void Memory::forget() { seen_.clear(); }

const Sight* Memory::at(double t) const {
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
        if (it->t <= t + 1e-9) return &*it;
    return nullptr;
}

const Sight* Memory::perceived(double now) const { return at(now - reaction_); }

float Memory::judgedSpeed(int ring, double now) {
    const Sight* p = perceived(now);
    const Sight* q = p ? at(p->t - kLook) : nullptr;
    if (!p || !q || p == q || p->t - q->t < 1e-6) return 0.0f;
    // A fresh judgement of speed every so often, each off by its own share.
    if (now - judgedAt_ >= kJudgeEvery) {
        judgedAt_ = now;
        std::normal_distribution<float> off(0.0f, kSpeedError);
        for (float& m : misjudge_) m = off(rng_);
    }
    const RingSight &a = p->rings[ring], &b = q->rings[ring];
    float sum = 0.0f;
    int n = 0;
    for (const auto& [slot, angle] : a.walls) {
        auto it = b.walls.find(slot);
        if (it == b.walls.end()) continue;
        sum += angleDelta(angle, it->second);
        ++n;
    }
    if (n == 0) return 0.0f;
    return sum / static_cast<float>(n) / static_cast<float>(p->t - q->t) * (1.0f + misjudge_[ring]);
}

Forecast Memory::shotAt(double now, double fireAt) {
    Forecast f;
    const Sight* p = perceived(now);
    if (!p) {
        f.blocked = true;
        return f;
    }
    for (int r = 0; r < 2; ++r) {
        const RingSight& ring = p->rings[r];
        if (!ring.present || ring.walls.empty()) continue;
        const float speed = judgedSpeed(r, now);
        const float ahead = static_cast<float>(fireAt + ring.crossTime - p->t);
        const float margin = kBaseMargin + kDoubtMargin * std::fabs(speed) * ahead;
        for (const auto& [slot, angle] : ring.walls) {
            const float there = angleDelta(angle + speed * ahead, 0.0f);
            const float room = std::fabs(there) - ring.halfWidth - margin;
            if (room < f.nearest) f.nearest = room;
            if (room < 0.0f) f.blocked = true;
        }
    }
    return f;
}

}  // namespace vp::autoplay
