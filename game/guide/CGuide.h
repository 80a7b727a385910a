#pragma once
// The elements of one tutorial step: a text box, an animated arrow, the spotlight, and the
// hand and event kinds that no step uses yet.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

class CGuide {
public:
    enum class Kind { Readme, Movie, BlackGround, Hand, Event };
    int guidetype = 0;
    virtual ~CGuide() = default;
    virtual Kind kind() const = 0;
};

class CGuideReadme : public CGuide {
public:
    std::string readme;
    glm::vec3 at{0.0f};
    bool showBG = true;
    Kind kind() const override { return Kind::Readme; }
};

class CGuideMovie : public CGuide {
public:
    std::string perfabPath = "perfab/guide_arrow";
    glm::vec3 at{0.0f};
    glm::vec3 rot{0.0f};
    eng::Ref<eng::GameObject> obj;
    int zone = 0;
    Kind kind() const override { return Kind::Movie; }
};

class CGuideBlackGround : public CGuide {
public:
    glm::vec2 at{0.0f};
    glm::vec2 size{0.5f};
    float radius = 0.1f;
    int zone = 0;
    Kind kind() const override { return Kind::BlackGround; }
};

class CGuideHand : public CGuide {
public:
    glm::vec3 placeFrom{0.0f}, placeTo{0.0f};
    Kind kind() const override { return Kind::Hand; }
};

class CGuideEvent : public CGuide {
public:
    int eventId = 0;
    Kind kind() const override { return Kind::Event; }
};

struct CGuideStep {
    std::vector<std::shared_ptr<CGuide>> clips;
    int guidefinish = 0;
    int opentype = 0;
    float delayTime = 0.0f;
    int nextblack = 0;
    int nextrdmbg = 0;
    int guidesave = 1;
    int guidestepsaveAdd = 0;
    // The part the step points at ("name", or "prefix*" for the first shown match). The arrow
    // and the spotlight follow it wherever our layout puts it, keeping their offsets.
    std::string target;
};
