#pragma once
// The island's touch gestures: a one-finger drag turns the island and tilts the camera (or drags
// the selected model), a two-finger drag slides the view, a pinch zooms, a tap selects; and the
// viewport reset that brings the camera back to a standard view or near one model.
#include <functional>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/Gesture.h"

class RealtimeRotate;
class CameraMovement;
class FocusRoot;

class FingerGestureController : public eng::Component {
public:
    static inline FingerGestureController* inst = nullptr;

    eng::Ref<RealtimeRotate> islandRealtimeRotate;
    eng::Ref<RealtimeRotate> mainCameraRealtimeRotate;
    eng::Ref<CameraMovement> mainCameraMovement;
    eng::Ref<FocusRoot> focusRoot;
    float rotateSpeed = 10.0f;
    float islandRotateSpeedScale = 0.25f;
    float mainCameraRotateSpeedScale = 0.25f;
    glm::vec3 lastRotateDirection{0.0f};
    float zoomSpeed = 40.0f;
    float minZoomAmount = -145.0f;
    float maxZoomAmount = -50.0f;
    float standardZoomAmount = -85.0f;
    float nearZoomAmount = -35.0f;
    // The near zoom on this screen: nearZoomAmount, backed off on screens narrower than 3:4.
    float nearZoom() const;
    float currentZoomPercent = 0.0f;
    float moveSpeed = 0.1f;
    glm::vec3 moveEdge{15.0f, 15.0f, 0.0f};
    bool gestureEnableState = true;
    bool viewportResetState = false;
    bool viewportStandardState = false;
    bool modelDraggingState = false;
    // While a model is dragged near the screen's edge the view follows it (units per second at
    // the far edge of the band, the band as a share of the screen).
    float dragFollowSpeed = 30.0f;
    float dragFollowBand = 0.18f;
    float dragFollowDelay = 0.3f;
    glm::vec2 dragStart_{0.0f};
    double edgeSince_ = 0.0;
    glm::vec2 edgeAt_{0.0f};
    double timeoutclick = 0.0;
    // Where the last gesture touched, in screen pixels (the island's pointer rays start here).
    glm::vec2 pointerPosition{0.0f};

    std::shared_ptr<eng::input::TapRecognizer> tapGesture;
    std::shared_ptr<eng::input::PanRecognizer> singleFingerPan;
    std::shared_ptr<eng::input::PanRecognizer> twoFingerPan;
    std::shared_ptr<eng::input::PinchRecognizer> pinchGesture;

    FingerGestureController();
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void bringDraggedModelIntoView();

    float currentZoomAmount() const { return currentZoomAmount_; }
    void currentZoomAmount(float z);
    glm::vec3 currentMoveAmount() const { return currentMoveAmount_; }
    void currentMoveAmount(const glm::vec3& v);

    void SetGestureEnableState(bool on) { gestureEnableState = on; }
    void resetClickTime();
    void MainCameraViewportReset(const glm::vec3& targetRootPosition, bool isnear, std::function<void()> completeCallBack);
    void MainCameraViewportRestMust(const glm::vec3& targetRootPosition);
    float CalculateCurrentZoomPercent() const;

    // The recogniser handlers (public for tests that drive them through real touches).
    void OnTap(eng::input::GestureRecognizer& g);
    void OnSingleFingerPan(eng::input::GestureRecognizer& g);
    void OnTwoFingerPan(eng::input::GestureRecognizer& g);
    void OnPinch(eng::input::GestureRecognizer& g);

private:
    eng::Seq viewportReset(glm::vec3 target, bool isnear, bool beMust, std::function<void()> cb);
    // A reset asked for while one runs follows it; the newest target wins and every callback
    // is called (a model chosen meanwhile still gets its operation panel).
    struct PendingReset {
        glm::vec3 target;
        bool isnear = false, beMust = false;
        std::function<void()> cb;
    };
    std::optional<PendingReset> pendingReset_;
    void queueReset(const glm::vec3& target, bool isnear, bool beMust, std::function<void()> cb);
    void setRecognizersEnabled(bool on);
    bool islandShown() const;
    float currentZoomAmount_ = 0.0f;
    glm::vec3 currentMoveAmount_{0.0f};
    bool registered_ = false;
};
