#include "game/island/FingerGestureController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/guide/CGuideClip.h"
#include "game/island/CameraMovement.h"
#include "game/island/FocusRoot.h"
#include "game/island/IslandController.h"
#include "game/island/IslandUIController.h"
#include "game/island/PlacingVoxelModel.h"
#include "game/island/RealtimeRotate.h"
#include "game/island/UIIslandTopIcon.h"
#include "game/screens/UIMain.h"

using eng::input::GestureRecognizer;
using eng::input::GestureState;

namespace {
constexpr int kGestureFps = 60;
constexpr int kIdleFps = 30;
// Pan thresholds are given in hundredths of the screen height.
float screenFractionInCm(float fraction) {
    // For 0.01 on a screen 2000 pixels high the distance is 20 pixels, which at 160 pixels per
    // centimetre is 0.125 cm. The floor of 1 covers a height not yet known.
    const float h = static_cast<float>(std::max(1, eng::Screen::height));
    return fraction * h / eng::input::GestureSystem::pixelsPerCm();
}
}  // namespace

FingerGestureController::FingerGestureController() {
    currentZoomAmount_ = minZoomAmount;
    currentMoveAmount_ = glm::vec3(0.0f);
}

void FingerGestureController::awake() { inst = this; }

void FingerGestureController::onDestroy() {
    // A newer instance may already have taken the slot, so it is cleared only if it is still this
    // one.
    if (inst == this) inst = nullptr;
    for (GestureRecognizer* r : {static_cast<GestureRecognizer*>(tapGesture.get()), static_cast<GestureRecognizer*>(singleFingerPan.get()),
                                 static_cast<GestureRecognizer*>(twoFingerPan.get()), static_cast<GestureRecognizer*>(pinchGesture.get())})
        if (r) eng::input::GestureSystem::remove(r);
}

// The range is -145 (far) to -50 (near), and values beyond it are held at the limit.
void FingerGestureController::currentZoomAmount(float z) { currentZoomAmount_ = std::clamp(z, minZoomAmount, maxZoomAmount); }

void FingerGestureController::currentMoveAmount(const glm::vec3& v) {
    currentMoveAmount_ = glm::vec3(std::clamp(v.x, -moveEdge.x, moveEdge.x), std::clamp(v.y, -moveEdge.y, moveEdge.y), 0.0f);
}

void FingerGestureController::start() {
    if (registered_) return;
    registered_ = true;
    using namespace eng::input;
    tapGesture = std::make_shared<TapRecognizer>();
    singleFingerPan = std::make_shared<PanRecognizer>();
    singleFingerPan->minTouches = singleFingerPan->maxTouches = 1;
    singleFingerPan->threshold = screenFractionInCm(0.01f);
    twoFingerPan = std::make_shared<PanRecognizer>();
    twoFingerPan->minTouches = 2;
    twoFingerPan->maxTouches = 10;
    twoFingerPan->threshold = screenFractionInCm(0.01f);
    pinchGesture = std::make_shared<PinchRecognizer>();
    pinchGesture->threshold = 0.05f;
    tapGesture->handler = [this](GestureRecognizer& g) { OnTap(g); };
    singleFingerPan->handler = [this](GestureRecognizer& g) { OnSingleFingerPan(g); };
    twoFingerPan->handler = [this](GestureRecognizer& g) { OnTwoFingerPan(g); };
    pinchGesture->handler = [this](GestureRecognizer& g) { OnPinch(g); };
    // These pairs may run together, so two fingers can slide and zoom at once and a one-finger
    // drag does not block the gesture it grows into.
    twoFingerPan->allowSimultaneous(pinchGesture.get());
    twoFingerPan->allowSimultaneous(singleFingerPan.get());
    pinchGesture->allowSimultaneous(singleFingerPan.get());
    GestureSystem::add(tapGesture, this);
    GestureSystem::add(singleFingerPan, this);
    GestureSystem::add(twoFingerPan, this);
    GestureSystem::add(pinchGesture, this);
    // An onEnable that came before this point found no recognisers to switch, so the current state
    // is applied here.
    setRecognizersEnabled(isActiveAndEnabled());
}

// The recognisers listen only while the island is shown, so level play never meets them.
void FingerGestureController::onEnable() { setRecognizersEnabled(true); }
void FingerGestureController::onDisable() { setRecognizersEnabled(false); }

// A model let go of near or past the screen's edge: the view glides over to it.
void FingerGestureController::bringDraggedModelIntoView() {
    IslandController* c = IslandController::Instance;
    PlacingVoxelModel* m = c ? c->currentSelectedModel.get() : nullptr;
    eng::Camera* cam = c ? c->islandCamera.get() : nullptr;
    if (!m || !cam || !focusRoot) return;
    const glm::vec2 size(static_cast<float>(std::max(1, eng::Screen::width)), static_cast<float>(std::max(1, eng::Screen::height)));
    const glm::vec3 at = cam->WorldToScreenPoint(m->transform().position());
    const glm::vec2 band = dragFollowBand * size;
    if (at.z > 0.0f && at.x >= band.x && at.x <= size.x - band.x && at.y >= band.y && at.y <= size.y - band.y) return;
    // The ground point in the middle of the screen, at the model's height.
    const glm::vec3 model = m->transform().position();
    const eng::Ray ray = cam->ScreenPointToRay(0.5f * size);
    if (std::abs(ray.direction.y) < 1e-4f) return;
    const float t = (model.y - ray.origin.y) / ray.direction.y;
    if (t <= 0.0f) return;
    const glm::vec3 middle = ray.origin + t * ray.direction;
    const glm::vec3 f = focusRoot->transform().position();
    focusRoot->AnimMoveFocusRoot(f + glm::vec3(model.x - middle.x, 0.0f, model.z - middle.z), 0.4f);
}

// A dragged model that nears the edge of the screen pulls the view after it, so the whole board
// can be reached in one drag; the model stays under the resting finger as the view moves.
void FingerGestureController::update() {
    if (!modelDraggingState || !gestureEnableState || viewportResetState || !focusRoot) return;
    IslandController* c = IslandController::Instance;
    PlacingVoxelModel* m = c ? c->currentSelectedModel.get() : nullptr;
    eng::Camera* cam = c ? c->islandCamera.get() : nullptr;
    if (!m || !cam) return;
    const glm::vec2 size(static_cast<float>(std::max(1, eng::Screen::width)), static_cast<float>(std::max(1, eng::Screen::height)));
    // How deep into the edge band the finger is, -1..1 on each axis (0 inside the calm middle);
    // only toward an edge the finger has moved to since the drag began, so a model picked up
    // near the edge and brought inwards does not drag the view along.
    auto push = [&](float v, float from, float n) {
        const float band = dragFollowBand * n;
        if (v < band && v < from - 1.0f) return -std::min(1.0f, (band - v) / band);
        if (v > n - band && v > from + 1.0f) return std::min(1.0f, (v - (n - band)) / band);
        return 0.0f;
    };
    const glm::vec2 k(push(pointerPosition.x, dragStart_.x, size.x), push(pointerPosition.y, dragStart_.y, size.y));
    // A finger moving through the band carries the model itself; one held still there a moment
    // moves the view.
    if (k == glm::vec2(0.0f) || glm::distance(pointerPosition, edgeAt_) > 6.0f) {
        edgeSince_ = eng::Time::now;
        edgeAt_ = pointerPosition;
        return;
    }
    if (eng::Time::now - edgeSince_ < dragFollowDelay) return;
    // Screen right and down as directions on the ground.
    const glm::vec3 right = cam->transform().rotation() * glm::vec3(1, 0, 0);
    glm::vec3 down = cam->transform().rotation() * glm::vec3(0, -1, 0);
    glm::vec3 r(right.x, 0.0f, right.z), d(down.x, 0.0f, down.z);
    if (glm::length(r) > 1e-4f) r = glm::normalize(r);
    if (glm::length(d) > 1e-4f) d = glm::normalize(d);
    eng::GameObject* focus = focusRoot->gameObject();
    const glm::vec3 step = (r * k.x + d * k.y) * dragFollowSpeed * eng::Time::deltaTime;
    // The model is held on the board, so the view never leaves the board's neighbourhood.
    glm::vec3 p = focus->transform.position() + step;
    const glm::vec3 centre = c->transform().position();
    const float limit = 30.0f;
    p.x = std::clamp(p.x, centre.x - limit, centre.x + limit);
    p.z = std::clamp(p.z, centre.z - limit, centre.z + limit);
    focus->transform.setPosition(p);
    c->OnPlacingVoxelModelDragging();
}

void FingerGestureController::setRecognizersEnabled(bool on) {
    for (GestureRecognizer* r : {static_cast<GestureRecognizer*>(tapGesture.get()), static_cast<GestureRecognizer*>(singleFingerPan.get()),
                                 static_cast<GestureRecognizer*>(twoFingerPan.get()), static_cast<GestureRecognizer*>(pinchGesture.get())})
        if (r) {
            r->enabled = on;
            // Resetting drops a half-finished gesture, so it cannot resume when the island is
            // shown again.
            if (!on) r->reset();
        }
}

bool FingerGestureController::islandShown() const {
    IslandUIController* ui = IslandUIController::Instance;
    return ui && ui->gameObject()->activeInHierarchy();
}

// Taps are ignored for the next 0.3 seconds.
void FingerGestureController::resetClickTime() { timeoutclick = eng::Time::now + 0.3; }

float FingerGestureController::CalculateCurrentZoomPercent() const {
    // Zoom runs from 0 at -145 to 1 at -50, and the root raises the middle: -85 gives 60/95 =
    // 0.63, then about 0.79. The floor of 0 keeps the root defined.
    const float t = (currentZoomAmount_ - minZoomAmount) / (maxZoomAmount - minZoomAmount);
    return std::sqrt(std::max(0.0f, t));
}

void FingerGestureController::OnTap(GestureRecognizer& g) {
    CGuideClip::report(GuideEvent::IslandTouch);
    if (!gestureEnableState || viewportResetState || eng::Time::now < timeoutclick) return;
    if (UIIslandTopIcon* top = UIMain::inst ? UIMain::inst->uiIslandTopIcon.get() : nullptr) top->Close();
    if (g.state() != GestureState::Ended) return;
    pointerPosition = g.position();
    IslandController* c = IslandController::Instance;
    if (c && c->gameObject()->activeInHierarchy()) c->RayCastDetectTapGestureTarget();
}

void FingerGestureController::OnSingleFingerPan(GestureRecognizer& gr) {
    if (!islandShown() || !gestureEnableState || viewportResetState) return;
    auto& g = static_cast<eng::input::PanRecognizer&>(gr);
    IslandController* c = IslandController::Instance;
    pointerPosition = g.position();
    switch (g.state()) {
    case GestureState::Began:
        eng::Time::targetFrameRate = kGestureFps;
        if (c) c->RayCastDetectSingleFingerPanGestureTarget();
        dragStart_ = pointerPosition;
        edgeSince_ = eng::Time::now;
        edgeAt_ = pointerPosition;
        if (!modelDraggingState) {
            if (islandRealtimeRotate) islandRealtimeRotate->angularVelocity = glm::vec3(0.0f);
            if (mainCameraRealtimeRotate) mainCameraRealtimeRotate->angularVelocity = glm::vec3(0.0f);
            lastRotateDirection = glm::vec3(0.0f);
        }
        break;
    case GestureState::Executing: {
        if (modelDraggingState) {
            if (c) c->OnPlacingVoxelModelDragging();
            break;
        }
        const glm::vec2 d = g.deltaMove();
        const float H = static_cast<float>(std::max(1, eng::Screen::height));
        // Screen y grows downwards here: a finger moving up tilts the camera down toward the sea.
        glm::vec3 v(mainCameraRotateSpeedScale * (d.y / H) * 1000.0f, -islandRotateSpeedScale * (d.x / H) * 1000.0f, 0.0f);
        v *= rotateSpeed * eng::Time::deltaTime;
        v += lastRotateDirection;
        currentZoomPercent = CalculateCurrentZoomPercent();
        v *= 0.75f - 0.2f * currentZoomPercent;
        if (islandRealtimeRotate) islandRealtimeRotate->angularVelocity = glm::vec3(0.0f, v.y, 0.0f);
        if (mainCameraRealtimeRotate) mainCameraRealtimeRotate->angularVelocity = glm::vec3(v.x, 0.0f, 0.0f);
        lastRotateDirection = v;
        break;
    }
    case GestureState::Ended:
        eng::Time::targetFrameRate = kIdleFps;
        if (modelDraggingState) {
            if (c) c->OnPlacingVoxelModelEndDrag();
            modelDraggingState = false;
            bringDraggedModelIntoView();
        }
        break;
    default: break;
    }
}

void FingerGestureController::OnTwoFingerPan(GestureRecognizer& gr) {
    if (!islandShown() || !gestureEnableState || viewportResetState) return;
    auto& g = static_cast<eng::input::PanRecognizer&>(gr);
    switch (g.state()) {
    case GestureState::Began: eng::Time::targetFrameRate = kGestureFps; break;
    case GestureState::Executing: {
        // Marks the view as moved, so the next ordinary reset is not skipped as already done.
        viewportStandardState = false;
        // The touches' speed in pixels per second: the movement of one update times the frame
        // time would move a whole-screen swipe by a fifth of a unit.
        const float dt = std::max(eng::Time::deltaTime, 1e-4f);
        // The frame time divides here and multiplies below, so the slide depends on the distance
        // moved. A 100-pixel update gives 100 * 0.1 * 0.6 = 6 units at the farthest zoom and 1
        // unit fully zoomed in.
        const glm::vec2 d = g.deltaMove() / dt;
        currentZoomPercent = CalculateCurrentZoomPercent();
        // Screen y grows downwards; the slide follows the touches on screen.
        const glm::vec3 step = glm::vec3(-d.x, d.y, 0.0f) * moveSpeed * dt * (0.6f - 0.5f * currentZoomPercent);
        currentMoveAmount(currentMoveAmount_ + step);
        if (mainCameraMovement) mainCameraMovement->SetRootMoveAmount(currentMoveAmount_);
        break;
    }
    case GestureState::Ended: eng::Time::targetFrameRate = kIdleFps; break;
    default: break;
    }
}

void FingerGestureController::OnPinch(GestureRecognizer& gr) {
    if (!islandShown() || !gestureEnableState || viewportResetState) return;
    auto& g = static_cast<eng::input::PinchRecognizer&>(gr);
    switch (g.state()) {
    case GestureState::Began:
        eng::Time::targetFrameRate = kGestureFps;
        if (IslandController* c = IslandController::Instance) c->ModelFreeOperationEnd();
        break;
    case GestureState::Executing:
        viewportStandardState = false;
        // A scale of 1.1 since the last update adds 40 * 0.1 = 4 units, for example from -85 to
        // -81. Pinching inward gives a scale below 1 and moves the camera away.
        currentZoomAmount(currentZoomAmount_ + zoomSpeed * (g.deltaScale() - 1.0f));
        if (mainCameraMovement) mainCameraMovement->SetTargetLocalZ(currentZoomAmount_);
        break;
    case GestureState::Ended: eng::Time::targetFrameRate = kIdleFps; break;
    default: break;
    }
}

void FingerGestureController::MainCameraViewportReset(const glm::vec3& target, bool isnear, std::function<void()> cb) {
    if (viewportResetState) return queueReset(target, isnear, false, std::move(cb));
    startSequence(viewportReset(target, isnear, false, std::move(cb)));
}

void FingerGestureController::MainCameraViewportRestMust(const glm::vec3& target) {
    if (viewportResetState) return queueReset(target, false, true, nullptr);
    startSequence(viewportReset(target, false, true, nullptr));
}

void FingerGestureController::queueReset(const glm::vec3& target, bool isnear, bool beMust, std::function<void()> cb) {
    if (pendingReset_) {
        std::function<void()> before = std::move(pendingReset_->cb);
        if (before) {
            cb = [before = std::move(before), after = std::move(cb)] {
                before();
                if (after) after();
            };
        }
        beMust = beMust || pendingReset_->beMust;
    }
    pendingReset_ = PendingReset{target, isnear, beMust, std::move(cb)};
}

float FingerGestureController::nearZoom() const {
    // The near view is framed for a 3:4 screen; a narrower one backs off by as much, so a phone
    // shows the board round a model as a tablet does instead of a corner of it.
    const float aspect = static_cast<float>(std::max(1, eng::Screen::width)) / static_cast<float>(std::max(1, eng::Screen::height));
    return nearZoomAmount * std::max(1.0f, 0.75f / aspect);
}

eng::Seq FingerGestureController::viewportReset(glm::vec3 target, bool isnear, bool beMust, std::function<void()> cb) {
    if (!beMust && viewportStandardState && focusRoot &&
        glm::distance(target, focusRoot->transform().position()) < 0.1f) {
        if (cb) cb();
        co_return;
    }
    viewportResetState = true;
    const float zoom = isnear ? nearZoom() : standardZoomAmount;
    if (mainCameraMovement) {
        mainCameraMovement->AnimSetTargetLocalZ(zoom, 0.7f);
        mainCameraMovement->AnimSetRootMoveAmount(glm::vec3(0.0f), 0.01f);
    }
    if (mainCameraRealtimeRotate) mainCameraRealtimeRotate->AnimSetMaxClampRotation(0.7f);
    if (focusRoot) focusRoot->AnimMoveFocusRoot(target, 0.7f);
    co_await eng::WaitSeconds(0.7);
    currentZoomAmount(zoom);
    currentMoveAmount(glm::vec3(0.0f));
    viewportResetState = false;
    viewportStandardState = true;
    // The next reset starts before the callback runs, so one the callback asks for queues behind it.
    if (pendingReset_) {
        PendingReset next = std::move(*pendingReset_);
        pendingReset_.reset();
        startSequence(viewportReset(next.target, next.isnear, next.beMust, std::move(next.cb)));
    }
    if (cb) cb();
}
