#pragma once
// Touch gesture recognisers: tap, pan (with touch-count limits and a movement threshold) and
// pinch (with a scale threshold). A recogniser reports every state change to its handler, and
// every update while executing. Recognisers are exclusive: one may begin only while no other
// is running, unless the pair has been allowed to run together.
//
// Distances for thresholds are in centimetres on the screen (pixels / pixelsPerCm).
// Owns recognition; it must not move anything itself (handlers do) and must not read the UI.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace eng::input {

enum class GestureState { Ready, Possible, Began, Executing, Ended, Failed };

struct GestureTouch {
    int id = 0;
    glm::vec2 position{0.0f};  // pixels, top-left origin
    glm::vec2 start{0.0f};
    double startTime = 0.0;
    bool overUi = false;  // began on a UI part; recognisers ignore it
    bool ended = false;   // lifted since the last update
    bool seen = false;    // the recognisers have had one update with it
};

class GestureRecognizer {
public:
    virtual ~GestureRecognizer() = default;

    std::function<void(GestureRecognizer&)> handler;
    bool enabled = true;
    int minTouches = 1;
    int maxTouches = 1;
    bool ignoreTouchesOverUi = true;

    GestureState state() const { return state_; }
    glm::vec2 position() const { return position_; }  // centroid of the touches, pixels
    int touchCount() const { return touchCount_; }

    // Lets this and `other` run at the same time (both ways).
    void allowSimultaneous(GestureRecognizer* other);
    bool allowsSimultaneous(const GestureRecognizer* other) const;
    bool isActive() const { return state_ == GestureState::Began || state_ == GestureState::Executing; }

    // The two halves of one update: ends and running updates first, then begins, so a gesture
    // ending this frame does not block one that begins.
    virtual void updateEnds(const std::vector<const GestureTouch*>& touches) = 0;
    virtual void updateBegins(const std::vector<const GestureTouch*>& touches) = 0;
    virtual void reset();

protected:
    void setState(GestureState s, bool report = true);
    bool canBegin() const;
    static glm::vec2 centroid(const std::vector<const GestureTouch*>& t);

    GestureState state_ = GestureState::Ready;
    glm::vec2 position_{0.0f};
    int touchCount_ = 0;
    bool waitRelease_ = false;  // after an end or a failure, until every finger is up
    std::vector<GestureRecognizer*> simultaneous_;
};

// Ends when a single touch is lifted within `maxDuration` seconds and `moveTolerance` cm of
// where it went down.
class TapRecognizer : public GestureRecognizer {
public:
    float maxDuration = 0.5f;
    float moveTolerance = 0.5f;

    void updateEnds(const std::vector<const GestureTouch*>& touches) override;
    void updateBegins(const std::vector<const GestureTouch*>& touches) override;

private:
    glm::vec2 start_{0.0f};
    double startTime_ = 0.0;
    bool lifted_ = false;
    int touchId_ = -1;
};

// Begins once the centroid of minTouches..maxTouches touches has moved `threshold` cm.
class PanRecognizer : public GestureRecognizer {
public:
    float threshold = 0.1f;
    glm::vec2 deltaMove() const { return delta_; }  // pixels since the previous update
    glm::vec2 totalMove() const { return position_ - start_; }

    void updateEnds(const std::vector<const GestureTouch*>& touches) override;
    void updateBegins(const std::vector<const GestureTouch*>& touches) override;

private:
    glm::vec2 start_{0.0f}, last_{0.0f}, delta_{0.0f};
    int lastCount_ = 0;
};

// Two touches; begins when their distance has changed by `threshold` (a ratio) since they
// went down. deltaScale() is the distance now over the distance at the previous update.
class PinchRecognizer : public GestureRecognizer {
public:
    float threshold = 0.05f;
    PinchRecognizer() { minTouches = maxTouches = 2; }
    float deltaScale() const { return deltaScale_; }
    float gap() const { return last_; }

    void updateEnds(const std::vector<const GestureTouch*>& touches) override;
    void updateBegins(const std::vector<const GestureTouch*>& touches) override;

private:
    float start_ = 0.0f, last_ = 0.0f, deltaScale_ = 1.0f;
    int ids_[2] = {-1, -1};
};

namespace GestureSystem {
// Registers a recogniser; it lives until `owner` is destroyed or it is removed.
void add(std::shared_ptr<GestureRecognizer> r, const Object* owner = nullptr);
void remove(GestureRecognizer* r);
void clear();
// Raw touches in pixels.
void touchDown(int id, glm::vec2 pos, bool overUi = false);
void touchMove(int id, glm::vec2 pos);
void touchUp(int id, glm::vec2 pos);
// Runs every recogniser once; the scene's TouchRouter calls it each frame after feeding touches.
void update();
const std::vector<GestureTouch>& touches();
float pixelsPerCm();
void setPixelsPerCm(float v);
}  // namespace GestureSystem

}  // namespace eng::input
