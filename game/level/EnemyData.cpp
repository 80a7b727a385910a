/*
 * Moves one ring through a chain of constant-acceleration segments and answers which groups it
 * still has. setLists comes first, since it sizes dead to the groups it keeps and makes the two
 * motion lists equally long. beginMotion then prepares the first segment, and run takes the
 * current time once per frame. Between frames the motion lives in step, round, lastPoint and
 * nowV0, from which computeSegment derives the next target and acceleration.
 */
#include "game/level/EnemyData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/data/globalData.h"

namespace {
// Keeps a speed's direction through v² = v0² + 2as: going from -10 to -20 over 30 degrees gives
// (-400 + 100) / 60 = -5, an acceleration pointing backward.
float signedSquare(float v) { return v < 0 ? -v * v : v * v; }
}  // namespace

bool EnemyData::setLists(const std::vector<enemyXML::Group>& groups, const std::vector<float>& speeds,
                         const std::vector<float>& positions, std::string* fault) {
    bool ok = true;
    // The first fault wins, because a string that already holds text is left alone; with a null
    // fault the caller still gets the false result.
    auto note = [&](const std::string& why) {
        if (fault && fault->empty()) *fault = why;
        ok = false;
    };
    nList.clear();
    int lastEnd = 0;
    for (enemyXML::Group g : groups) {
        const int first = std::clamp(g[0], 0, globalData::MaxWall), end = std::clamp(g[1], 0, globalData::MaxWall);
        if (first != g[0] || end != g[1]) note("a group outside the ring");
        // Groups are expected in ascending order: {0, 10} followed by {8, 12} leaves {10, 12}, and
        // one lying wholly before lastEnd is dropped as empty.
        g[0] = std::max(first, lastEnd);
        g[1] = end;
        if (g[0] != first) note("overlapping groups");
        if (g[1] <= g[0]) {
            note("an empty group");
            continue;
        }
        lastEnd = g[1];
        nList.push_back(g);
    }
    speedList = speeds;
    disList = positions;
    const size_t n = std::min(speedList.size(), disList.size());
    if (speedList.size() != disList.size()) note("speed and position lists of different lengths");
    speedList.resize(n);
    disList.resize(n);
    if (!nList.empty() && n < 2) note("fewer than two speeds and positions");
    // Starts at 0 because beginMotion puts the ring there. These checks report a fault but leave
    // the values as they are.
    float prev = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (disList[i] == prev) note("two consecutive positions are equal");
        else if ((disList[i] > prev) != (speedList[i] > 0.0f)) note("a speed points away from its position");
        prev = disList[i];
    }
    dead.assign(nList.size(), 0);
    return ok;
}

void EnemyData::beginMotion(double now) {
    round = 0;
    step = 0;
    lastPoint = 0.0f;
    btime = now;
    freezetime = 0.0;
    euler = glm::vec3(0.0f);
    stat = 1;
    if (!moving()) return;
    // The pattern is cyclic, so the first segment is entered at the speed the last one ends with.
    nowV0 = speedList.back();
    nowVT = speedList.front();
    computeSegment();
}

void EnemyData::computeSegment() {
    const size_t n = disList.size();
    if (n == 0) return;
    nextPoint = disList[step] + disList[n - 1] * static_cast<float>(round);
    nowVT = speedList[step];
    const float len = std::fabs(nextPoint - lastPoint);
    runForward = nextPoint > lastPoint;
    // Right after beginMotion there is no earlier yaw to compare with; the extreme value keeps the
    // first frame from looking like a turn back.
    lastPass = runForward ? -3.4e38f : 3.4e38f;
    brokenSegment = false;
    if (len <= 0.0f || !std::isfinite(len)) {
        nowA = 0.0f;
        brokenSegment = true;
        return;
    }
    nowA = (signedSquare(nowVT) - signedSquare(nowV0)) / (2.0f * len);
    // Without acceleration a start speed that is zero or points away never arrives.
    const float towards = runForward ? nowV0 : -nowV0;
    if (nowA == 0.0f && towards <= 0.0f) brokenSegment = true;
}

float EnemyData::run(double now) {
    if (!moving()) return euler.y;
    const float t = static_cast<float>(now - btime - freezetime);
    float p = lastPoint + nowV0 * t + nowA * t * t * 0.5f;
    // A segment ends past its target, or when a braking ring starts to turn back: one slowing to
    // speed 0 peaks at the target and may not pass it.
    bool ended;
    if (runForward)
        ended = p > nextPoint || (nowA < 0 && p < lastPass);
    else
        ended = p < nextPoint || (nowA > 0 && p > lastPass);
    if (ended || brokenSegment || !std::isfinite(p)) {
        // Snapping to the target keeps overshoot from adding up over the rounds. nowV0 must be
        // read before step advances, and computeSegment needs the updated lastPoint, step and
        // round.
        p = nextPoint;
        lastPoint = nextPoint;
        btime = now;
        freezetime = 0.0;
        nowV0 = speedList[step];
        step += 1;
        if (step >= static_cast<int>(disList.size())) {
            step = 0;
            round += 1;
        }
        computeSegment();
    }
    lastPass = p;
    euler.y = p;
    return p;
}

// Counts groups marked 0, so one targeted by a bomb (2) is already left out.
int EnemyData::aliveCount() const { return static_cast<int>(std::count(dead.begin(), dead.end(), 0)); }

// The end slot is exclusive: {3, 6} holds slots 3, 4 and 5.
int EnemyData::groupOfSlot(int slot) const {
    for (size_t i = 0; i < nList.size(); ++i)
        if (slot >= nList[i][0] && slot < nList[i][1]) return static_cast<int>(i);
    return -1;
}

int EnemyData::groupOfTag(int tag) const {
    for (size_t i = 0; i < nList.size(); ++i)
        if (nList[i][2] == tag) return static_cast<int>(i);
    return -1;
}
