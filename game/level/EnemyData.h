#pragma once
// Run-time state of one enemy ring: its groups, which are still alive, and its motion through
// the speed and position lists (constant acceleration per segment, the pattern repeating
// shifted by the last position on every pass).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "game/data/enemyXML.h"

class CEnemyObject;

class EnemyData {
public:
    eng::Ref<CEnemyObject> enemyObject;
    int way = 0;
    std::vector<enemyXML::Group> nList;
    std::vector<float> speedList;
    std::vector<float> disList;
    std::vector<int> dead;  // per group: 0 alive, 2 targeted by a bomb, 1 destroyed
    int step = 0;
    int round = 0;
    float lastPoint = 0.0f, nextPoint = 0.0f;
    float nowV0 = 0.0f, nowVT = 0.0f, nowA = 0.0f;
    bool runForward = true;
    float lastPass = -3.4e38f;
    double btime = 0.0;
    double freezetime = 0.0;
    glm::vec3 euler{0.0f};
    int stat = 0;
    float nowDis = 0.0f;
    // Set for a segment the lists cannot drive (zero length, or a speed that never gets there):
    // it ends on the next frame instead of dividing by zero or running away.
    bool brokenSegment = false;

    // Takes the lists of one ring and mends what would break the motion (unequal lengths,
    // groups outside the ring or overlapping). Returns false and names the fault when it had to.
    bool setLists(const std::vector<enemyXML::Group>& groups, const std::vector<float>& speeds,
                  const std::vector<float>& positions, std::string* fault);
    // Starts the motion at `now`: yaw 0, first segment.
    void beginMotion(double now);
    // Segment k from lastPoint, entered at speed nowV0.
    void computeSegment();
    // One frame of motion; returns the yaw.
    float run(double now);
    bool moving() const { return speedList.size() >= 1 && disList.size() >= 1 && !nList.empty(); }

    int aliveCount() const;
    // The group holding wall slot `slot`, or -1.
    int groupOfSlot(int slot) const;
    int groupOfTag(int tag) const;
    static int middleSlot(const enemyXML::Group& g) { return g[0] + (g[1] - g[0]) / 2; }
};
