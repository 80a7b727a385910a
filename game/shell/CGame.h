#pragma once
// Moves the launcher from one platform to the next after a won level, in two straight legs
// (to 40 units behind the platform, then to 20 units behind it facing its forward axis), while
// the model-cleared effect plays over the finished model.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"

class NetLiving;

class CGame : public eng::Component {
public:
    eng::Ref<NetLiving> hero;
    eng::Ref<eng::GameObject> shooter;
    eng::Ref<eng::GameObject> movetarget;
    glm::vec3 targetpos{0.0f}, targetdir{0, 0, 1};
    int movestat = 0;
    glm::vec3 beginv3{0.0f}, begindir{0, 0, 1};
    glm::quat beginq{1, 0, 0, 0};
    glm::vec3 nowv3{0.0f}, nowdir{0, 0, 1};
    double movebegintime = 0.0;
    float movespeed = 0.6f;
    float rotspeed = 1.0f;
    int scaleStat = 0;
    double startScaleTime = 0.0;
    // The model-cleared effect object of the scene.
    eng::Ref<eng::GameObject> voxClearAni;

    void InitGame(NetLiving* player);
    void resetPos();
    void move(eng::GameObject* to);
    void breakContinue();

    void update() override;

private:
    void beginLeg(double now);
};
