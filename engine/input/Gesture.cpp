// The recognisers' state machines and their exclusivity (see Gesture.h). They read touches from
// the touch router; they must not move anything themselves.
#include "engine/input/Gesture.h"

#include <algorithm>
#include <cmath>

#include "engine/input/GestureInput.h"
#include "engine/core/Time.h"

namespace eng::input {

namespace {

// hasOwner tells "never had an owner" from "owner destroyed", because an empty weak_ptr reports
// expired in both cases.
struct Entry {
    std::shared_ptr<GestureRecognizer> r;
    std::weak_ptr<char> owner;
    bool hasOwner;
};
std::vector<Entry> gRecognizers;
std::vector<GestureTouch> gTouches;
float gPixelsPerCm = 63.0f;  // about 160 dpi, a phone's base density

void ensureRunner() { ensureTouchRouter(); }

std::vector<GestureRecognizer*> activeOthers(const GestureRecognizer* self) {
    std::vector<GestureRecognizer*> out;
    // Entries with a dead owner linger until the next runOnce() erases them, so they are passed
    // over here and cannot block others.
    for (auto& e : gRecognizers)
        if (e.r.get() != self && e.r->isActive() && !(e.hasOwner && e.owner.expired())) out.push_back(e.r.get());
    return out;
}

}  // namespace

// Recorded on both sides because canBegin() consults only the asking recogniser's own list.
// Repeated calls add no duplicates.
void GestureRecognizer::allowSimultaneous(GestureRecognizer* o) {
    if (!o || o == this) return;
    if (!allowsSimultaneous(o)) simultaneous_.push_back(o);
    if (!o->allowsSimultaneous(this)) o->simultaneous_.push_back(this);
}

bool GestureRecognizer::allowsSimultaneous(const GestureRecognizer* o) const {
    return std::find(simultaneous_.begin(), simultaneous_.end(), o) != simultaneous_.end();
}

bool GestureRecognizer::canBegin() const {
    for (GestureRecognizer* o : activeOthers(this))
        if (!allowsSimultaneous(o)) return false;
    return true;
}

// The state is stored before the handler runs, so the handler reads the new one. Passing false for
// report changes it silently, as the tap does when it fails.
void GestureRecognizer::setState(GestureState s, bool report) {
    state_ = s;
    if (report && handler) handler(*this);
}

void GestureRecognizer::reset() {
    state_ = GestureState::Ready;
    waitRelease_ = false;
    touchCount_ = 0;
}

glm::vec2 GestureRecognizer::centroid(const std::vector<const GestureTouch*>& t) {
    glm::vec2 c(0.0f);
    for (auto* x : t) c += x->position;
    return t.empty() ? c : c / float(t.size());
}

// --- tap ---------------------------------------------------------------------------------------

void TapRecognizer::updateEnds(const std::vector<const GestureTouch*>& t) {
    int n = int(t.size());
    touchCount_ = n;
    // Ended and Failed last until the next update. If fingers are still down then, the recogniser
    // waits for all of them to lift, so the rest of the same touch cannot start another tap.
    if (state_ == GestureState::Ended || state_ == GestureState::Failed) {
        state_ = GestureState::Ready;
        waitRelease_ = n > 0;
    }
    if (waitRelease_) {
        if (n == 0) waitRelease_ = false;
        return;
    }
    if (state_ == GestureState::Ready && n == 1) {
        touchId_ = t[0]->id;
        start_ = t[0]->position;
        startTime_ = t[0]->startTime;
        position_ = start_;
        lifted_ = false;
        setState(GestureState::Possible);
        return;
    }
    if (state_ != GestureState::Possible) return;
    if (n > 1) {
        setState(GestureState::Failed, false);
        waitRelease_ = true;
        return;
    }
    if (n == 1) {
        position_ = t[0]->position;
    } else {
        // A lifted finger is no longer in t, so its final position is looked up by id in the full
        // touch list, where it stays until the update finishes.
        for (auto& x : GestureSystem::touches())
            if (x.id == touchId_) position_ = x.position;  // where it was lifted
    }
    // Tolerance scales with screen density: at 63 pixels per cm, a moveTolerance of 0.5 allows
    // 31.5 pixels.
    float tol = moveTolerance * GestureSystem::pixelsPerCm();
    bool tooFar = glm::distance(position_, start_) > tol;
    // Measured on the unscaled clock, so a time scale of 0 does not stretch the allowed duration.
    bool tooLong = Time::realtimeSinceStartup - startTime_ > maxDuration;
    if (tooFar || tooLong) {
        setState(GestureState::Failed, false);
        waitRelease_ = n > 0;
        return;
    }
    // Only noted here. updateBegins() decides, after the enabled recognisers have had their chance
    // to end in this pass.
    lifted_ = n == 0;
}

void TapRecognizer::updateBegins(const std::vector<const GestureTouch*>&) {
    if (state_ != GestureState::Possible || !lifted_) return;
    lifted_ = false;
    // A completed tap that another active gesture blocks fails silently and is not retried.
    if (canBegin()) setState(GestureState::Ended);
    else setState(GestureState::Failed, false);
}

// --- pan ---------------------------------------------------------------------------------------

void PanRecognizer::updateEnds(const std::vector<const GestureTouch*>& t) {
    int n = int(t.size());
    touchCount_ = n;
    bool inRange = n >= minTouches && n <= maxTouches;
    if (state_ == GestureState::Ended || state_ == GestureState::Failed) {
        state_ = GestureState::Ready;
        waitRelease_ = n > 0;
    }
    if (waitRelease_) {
        if (n == 0) waitRelease_ = false;
        else return;
    }
    if (isActive()) {
        if (!inRange) {
            // Cleared so that a handler adding up delta does not count the last movement twice
            // when the pan ends.
            delta_ = glm::vec2(0.0f);
            setState(GestureState::Ended);
            waitRelease_ = n > 0;
            return;
        }
        glm::vec2 c = centroid(t);
        // With one finger at x = 100, a second landing at 200 moves the centroid to 150. Resetting
        // last_ gives a delta of 0 where it would have been 50.
        if (n != lastCount_) last_ = c;  // a finger added or lifted must not jump the pan
        delta_ = c - last_;
        last_ = c;
        position_ = c;
        lastCount_ = n;
        setState(GestureState::Executing);
        return;
    }
    if (state_ == GestureState::Possible && !inRange) {
        state_ = GestureState::Ready;
        // Too few fingers simply returns to Ready, but too many must all lift before a new pan can
        // be measured.
        waitRelease_ = n > maxTouches;
        if (waitRelease_) return;
    }
    if (state_ == GestureState::Ready && inRange) {
        start_ = last_ = position_ = centroid(t);
        lastCount_ = n;
        setState(GestureState::Possible);
        return;
    }
    if (state_ == GestureState::Possible) {
        glm::vec2 c = centroid(t);
        if (n != lastCount_) {
            // Shifting the start by the same jump preserves the distance: start 100 and last 110
            // with a new centroid of 150 gives start 140, still 10 apart.
            start_ += c - last_;  // keep the measured movement continuous
            lastCount_ = n;
        }
        last_ = position_ = c;
    }
}

void PanRecognizer::updateBegins(const std::vector<const GestureTouch*>&) {
    if (state_ != GestureState::Possible) return;
    if (glm::distance(position_, start_) < threshold * GestureSystem::pixelsPerCm()) return;
    // A blocked pan stays Possible, so it can still begin on a later update once the other gesture
    // ends.
    if (!canBegin()) return;
    // The first delta covers all movement since the start, so the distance spent reaching the
    // threshold is not lost.
    delta_ = position_ - start_;
    last_ = position_;
    setState(GestureState::Began);
}

// --- pinch -------------------------------------------------------------------------------------

void PinchRecognizer::updateEnds(const std::vector<const GestureTouch*>& t) {
    int n = int(t.size());
    touchCount_ = n;
    if (state_ == GestureState::Ended || state_ == GestureState::Failed) {
        state_ = GestureState::Ready;
        // Two fingers left on the screen may start a new pinch at once; with more, it waits until
        // no more than two remain.
        waitRelease_ = n > 2;
    }
    if (waitRelease_) {
        if (n <= 2) waitRelease_ = false;
        else return;
    }
    // Needs two touches in t, so call it only after n has been checked to be 2.
    auto gapOf = [&]() { return glm::distance(t[0]->position, t[1]->position); };
    if (isActive()) {
        // Swapping one finger for another ends the pinch even though the count is still two, since
        // the gap would jump.
        if (n != 2 || t[0]->id != ids_[0] || t[1]->id != ids_[1]) {
            deltaScale_ = 1.0f;
            setState(GestureState::Ended);
            waitRelease_ = n > 0;
            return;
        }
        float g = gapOf();
        // A per-update ratio: a gap growing from 100 to 110 gives 1.1. A previous gap of zero
        // gives 1, avoiding a division by zero.
        deltaScale_ = last_ > 0.0f ? g / last_ : 1.0f;
        last_ = g;
        position_ = centroid(t);
        setState(GestureState::Executing);
        return;
    }
    if (n != 2) {
        state_ = GestureState::Ready;
        return;
    }
    // A changed pair of fingers restarts the measurement from its own gap.
    if (state_ == GestureState::Ready || t[0]->id != ids_[0] || t[1]->id != ids_[1]) {
        ids_[0] = t[0]->id;
        ids_[1] = t[1]->id;
        start_ = last_ = gapOf();
        position_ = centroid(t);
        setState(GestureState::Possible);
        return;
    }
    last_ = gapOf();
    position_ = centroid(t);
}

void PinchRecognizer::updateBegins(const std::vector<const GestureTouch*>&) {
    // Fingers that started on the same point give no usable ratio, so this pair cannot begin a
    // pinch.
    if (state_ != GestureState::Possible || start_ <= 0.0f) return;
    // The threshold is relative: a gap going from 100 to 120 counts as 0.2, and so does one
    // shrinking to 80.
    if (std::abs(last_ / start_ - 1.0f) < threshold || !canBegin()) return;
    // Holds the whole change since the start, so multiplying the successive deltas yields the
    // total scale.
    deltaScale_ = last_ / start_;
    setState(GestureState::Began);
}

// --- system ------------------------------------------------------------------------------------

namespace GestureSystem {

void add(std::shared_ptr<GestureRecognizer> r, const Object* owner) {
    ensureRunner();
    gRecognizers.push_back(Entry{std::move(r), owner ? owner->token() : std::weak_ptr<char>(), owner != nullptr});
}

void remove(GestureRecognizer* r) {
    gRecognizers.erase(std::remove_if(gRecognizers.begin(), gRecognizers.end(), [&](const Entry& e) { return e.r.get() == r; }),
                       gRecognizers.end());
}

void clear() {
    gRecognizers.clear();
    gTouches.clear();
}

void touchDown(int id, glm::vec2 pos, bool overUi) {
    ensureRunner();
    // Closing the older touch keeps at most one open touch per id, which touchMove() and touchUp()
    // rely on.
    for (auto& t : gTouches)
        if (t.id == id && !t.ended) t.ended = true;  // a lost release
    GestureTouch t;
    t.id = id;
    t.position = t.start = pos;
    t.startTime = Time::realtimeSinceStartup;
    t.overUi = overUi;
    gTouches.push_back(t);
}

void touchMove(int id, glm::vec2 pos) {
    for (auto& t : gTouches)
        if (t.id == id && !t.ended) t.position = pos;
}

void touchUp(int id, glm::vec2 pos) {
    for (auto& t : gTouches)
        if (t.id == id && !t.ended) {
            t.position = pos;
            t.ended = true;
        }
}

namespace {
void runOnce(bool includeUnseenEnded) {
    // Drop recognisers whose owner is gone.
    gRecognizers.erase(std::remove_if(gRecognizers.begin(), gRecognizers.end(),
                                      [](const Entry& e) { return e.hasOwner && e.owner.expired(); }),
                       gRecognizers.end());
    // The copied entries share ownership, so a recogniser removed by a handler stays alive and
    // finishes this pass.
    auto list = gRecognizers;  // handlers may add or remove recognisers
    std::vector<std::vector<const GestureTouch*>> sets(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        for (auto& t : gTouches) {
            // An ended touch counts as still down only in the extra pass, and only if no update
            // has seen it.
            if (t.ended && !(includeUnseenEnded && !t.seen)) continue;
            if (t.overUi && list[i].r->ignoreTouchesOverUi) continue;
            sets[i].push_back(&t);
        }
    // All endings run before any beginnings, so a gesture that ends in this pass no longer blocks
    // one that wants to begin. Among beginnings, the recogniser added first gets the first chance.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].r->enabled) list[i].r->updateEnds(sets[i]);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].r->enabled) list[i].r->updateBegins(sets[i]);
}
}  // namespace

void update() {
    // For a quick tap, the extra pass counts the finished touch as one finger and the tap becomes
    // Possible. The normal pass then counts none, finds the lift position and can end the tap, all
    // in one update.
    bool unseenEnded = std::any_of(gTouches.begin(), gTouches.end(), [](const GestureTouch& t) { return t.ended && !t.seen; });
    // A touch that went down and up between two updates still gets one update.
    if (unseenEnded) runOnce(true);
    for (auto& t : gTouches) t.seen = true;
    // Lifted touches stay listed (not counted) during this update, so a tap can see where the
    // finger left.
    runOnce(false);
    gTouches.erase(std::remove_if(gTouches.begin(), gTouches.end(), [](const GestureTouch& t) { return t.ended; }),
                   gTouches.end());
}

const std::vector<GestureTouch>& touches() { return gTouches; }
float pixelsPerCm() { return gPixelsPerCm; }
// Zero or a negative density is ignored and the previous value kept, since the movement thresholds
// are multiplied by it.
void setPixelsPerCm(float v) { gPixelsPerCm = v > 0 ? v : gPixelsPerCm; }

}  // namespace GestureSystem

}  // namespace eng::input
