#include "app/autoplay/Sight.h"

#include <algorithm>
#include <cmath>

namespace vp::autoplay {

float angleDelta(float to, float from) {
    float d = std::fmod(to - from, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Memory::Memory(double reactionSeconds, unsigned seed) : reaction_(reactionSeconds), rng_(seed) {}


void Memory::forget() { seen_.clear(); }

const Sight* Memory::at(double t) const {
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
        if (it->t <= t + 1e-9) return &*it;
    return nullptr;
}

const Sight* Memory::perceived(double now) const { return at(now - reaction_); }

float Memory::motion(const Sight* p, const Sight* q, int ring) const {
    if (!p || !q || p == q || p->t - q->t < 1e-6 || !p->playing || !q->playing || p->level != q->level ||
        p->run != q->run)
        return 0.0f;
    const RingSight &a = p->rings[ring], &b = q->rings[ring];
    float sum = 0.0f;
    int n = 0;
    for (const auto& [slot, angle] : a.walls) {
        auto it = b.walls.find(slot);
        if (it == b.walls.end()) continue;
        sum += angleDelta(angle, it->second);
        ++n;
    }
    return n ? sum / static_cast<float>(n) / static_cast<float>(p->t - q->t) : 0.0f;
}

float Memory::judgedSpeedUp(int ring, double now) const {
    const Sight* p = perceived(now);
    const Sight* q = p ? at(p->t - kLook) : nullptr;
    const Sight* r = q ? at(q->t - kLook) : nullptr;
    if (!r || q == r || !r->playing || r->level != p->level || r->run != p->run) return 0.0f;
    return (motion(p, q, ring) - motion(q, r, ring)) / static_cast<float>(p->t - q->t);
}

void Memory::see(const Sight& s) {
    seen_.push_back(s);
    // Keep what a judgement can still reach back to.
    while (seen_.size() > 2 && seen_.front().t < s.t - reaction_ - 2 * kLook - 1.0) seen_.pop_front();
    // A fresh judgement of speed every so often, each off by its own share.
    if (s.t - judgedAt_ >= kJudgeEvery) {
        judgedAt_ = s.t;
        std::normal_distribution<float> off(0.0f, kSpeedError);
        for (float& m : misjudge_) m = off(rng_);
    }
}

float Memory::judgedSpeed(int ring, double now) const {
    const Sight* p = perceived(now);
    const Sight* q = p ? at(p->t - kLook) : nullptr;
    return motion(p, q, ring) * (1.0f + misjudge_[ring]);
}

Forecast Memory::shotAt(double now, double fireAt) const {
    Forecast f;
    const Sight* p = perceived(now);
    if (!p) {
        f.blocked = true;
        return f;
    }
    for (int r = 0; r < 2; ++r) {
        const RingSight& ring = p->rings[r];
        if (!ring.present || ring.walls.empty()) continue;
        // Walls not yet watched for a moment are not fired past.
        const Sight* q = at(p->t - kLook);
        if (!q || q == p || !q->playing || q->level != p->level || q->run != p->run) {
            f.blocked = true;
            f.nearest = std::min(f.nearest, 0.0f);
            continue;
        }
        // Standing in ice, walls stay put; cracking, they are about to go and are given room.
        const float speed = p->frozen ? 0.0f : judgedSpeed(r, now);
        if (p->thawing)
            for (const auto& [slot, angle] : ring.walls)
                if (std::fabs(angleDelta(angle, 0.0f)) < ring.halfWidth + kThawRoom) f.blocked = true;
        // Speeding up or slowing down is sensed in part. A wall seen slowing down may keep its
        // pace or swing back: both are kept clear of. A wall moving off the line is trusted to
        // be gone only once it is seen gone: the player fires again after watching it clear.
        const float change = p->frozen ? 0.0f : std::clamp(kSpeedUpSense * judgedSpeedUp(r, now), -kMaxSpeedUp, kMaxSpeedUp);
        const bool slowing = change * speed < 0.0f;
        const float ahead = static_cast<float>(fireAt + ring.crossTime - p->t);
        const float margin = kBaseMargin + kDoubtMargin * std::fabs(speed) * ahead;
        for (const auto& [slot, angle] : ring.walls) {
            const bool leaving = angle * speed > 0.0f;
            if (leaving && std::fabs(angleDelta(angle, 0.0f)) < ring.halfWidth + kBaseMargin) f.blocked = true;
            // Where the wall is when the shot crosses, and a moment later: a wall about to
            // sweep into the line is not raced.
            for (const float t : {ahead, ahead + static_cast<float>(kCaution)})
                for (const float a : {slowing ? 0.0f : change, change}) {
                    const float there = angleDelta(angle + speed * t + 0.5f * a * t * t, 0.0f);
                    const float room = std::fabs(there) - ring.halfWidth - margin;
                    if (room < f.nearest) f.nearest = room;
                    if (room < 0.0f) f.blocked = true;
                }
            const float crossed = angleDelta(angle + speed * (ahead + static_cast<float>(kCaution)), 0.0f);
            const float before = angleDelta(angle + speed * ahead, 0.0f);
            if (std::fabs(before) < 90.0f && (before > 0.0f) != (crossed > 0.0f)) f.blocked = true;
        }
    }
    return f;
}

}  // namespace vp::autoplay
