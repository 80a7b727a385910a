#pragma once
// The floating message: it pops, stands still for `stoptime`, then rises towards `to` and fades,
// faster as time passes, and goes back to the effect pool when it has arrived. Messages shown
// together stack upwards, the newest at the bottom, never covering each other; past
// `kMaxShown` they wait (hidden, already taken from the pool) and the oldest one leaves early.
// The same text again while it shows starts that one over. Away from the HUD one shows at a
// time, in a band of the screen where it hides no button.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

class msgBoxEffect : public eng::Component {
public:
    eng::Ref<eng::ui::Text> desc;
    float descWidth = 0.0f;  // the text's widest box (the prefab's), where it wraps
    eng::Ref<eng::ui::CanvasGroup> canvasg;
    int ResGID = 0;
    int stat = 0;  // 0 new, 1 running, 2 done
    float alphanow = 1.0f;
    glm::vec3 unitScale{1.0f, 1.0f, 1.0f};
    glm::vec3 tragetScale{1.5f, 1.5f, 1.5f};
    float biglongtime = 0.1f;
    float smalllongtime = 0.1f;
    double bigtime = 0.0, smalltime = 0.0;
    glm::vec3 to{0.0f, 500.0f, 0.0f};
    float alphaspd = 0.013f;
    float movespd = 0.02f;
    float stoptime = 1.0f;
    double waittime = 0.0, gtime = 0.0;

    static constexpr int kMaxShown = 2;
    static constexpr int kMaxWaiting = 8;  // under one parent; past it the oldest waiting one is dropped
    static constexpr float kGap = 14.0f;  // canvas units between two stacked messages
    static constexpr float kStart = 300.0f;  // local height a message pops at

    void msg(const std::string& text);
    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Fun.Msg: takes a message from the pool under the HUD's message parent and shows `text`.
    static void Show(const std::string& text);
    // The pooled template "tishi" (prefab "tishi"), registered with the scene templates.
    static void RegisterTemplate();
    static void RegisterPrefab();

    // Takes away every message under `parent`, shown or waiting (a level's messages once it restarts).
    static void ClearUnder(eng::GameObject* parent);
    // Messages on screen now (in the order they appeared) and waiting for room.
    static int shownCount();
    static int waitingCount();

private:
    void bind();
    void fitBackground();
    void showNow();
    void finish();
    int maxShown() const;  // off the HUD one at a time
    static void layoutStack();
    glm::vec3 pathPos{0.0f};  // where the rise has got to; the stack lifts it clear of newer ones
    float lift = 0.0f;
    double shownAt = 0.0;
};
