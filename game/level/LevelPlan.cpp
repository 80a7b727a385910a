/*
 * Simulates a pair of rings frame by frame to learn how often the line of fire is open, and turns
 * that into a clock and a reference score. ringYaw produces the yaws, slotOf maps them to wall
 * slots, and lineProfile merges both rings into one state per frame, which ringStats condenses
 * into open windows. planLevel picks a listed level of similar cube count and runs its rings
 * through ringStats, whose result feeds timeLimit and referenceScore.
 */
#include "game/level/LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "game/data/ConfigTables.h"
#include "game/data/globalData.h"

namespace LevelPlan {
namespace {

constexpr int kSlots = 72;
constexpr double kDt = 1 / 60.0;

// The ring's yaw every frame, from its (position, speed) stops: each stretch accelerates evenly
// from the last stop's speed to the next one's, the list repeating a turn further each round.
std::vector<double> ringYaw(const std::vector<float>& dis, const std::vector<float>& speed, double duration) {
    // The end-of-segment rules mirror EnemyData::run; if one changes without the other, the clock
    // is worked out for rings that turn differently from the played ones.
    std::vector<double> out;
    const size_t n = std::min(dis.size(), speed.size());
    if (n == 0) return out;
    size_t k = 0;
    int rnd = 0;
    double last = 0.0, v0 = speed[n - 1], t0 = 0.0, next = 0.0, a = 0.0;
    auto segment = [&] {
        next = double(dis[k]) + double(dis[n - 1]) * rnd;
        const double v1 = speed[k];
        a = (std::copysign(v1 * v1, v1) - std::copysign(v0 * v0, v0)) / (2 * std::fabs(next - last));
    };
    segment();
    bool fwd = next > last;
    double lastPass = fwd ? -3.4e38 : 3.4e38;
    double t = 0.0;
    while (t < duration) {
        t += kDt;
        const double s = t - t0;
        double p = last + v0 * s + a * s * s / 2;
        const bool ended = fwd ? (p > next || (a < 0 && p < lastPass)) : (p < next || (a > 0 && p > lastPass));
        if (ended) {
            p = next;
            // v0 takes the reached stop's speed before k moves on; segment then reads the new
            // last, v0, k and rnd.
            last = next, t0 = t, v0 = speed[k];
            if (++k == n) k = 0, ++rnd;
            segment();
            fwd = next > last;
            lastPass = fwd ? -3.4e38 : 3.4e38;
        }
        lastPass = p;
        out.push_back(p);
    }
    return out;
}

// The slot facing the launcher moves against the yaw: -12 gives 12 / 5 = slot 2, while 10 wraps to
// 350 and gives slot 70.
int slotOf(double yaw) {
    double m = std::fmod(-yaw, 360.0);
    if (m != 0 && m < 0) m += 360.0;
    // The modulo catches a tiny negative angle that rounds to exactly 360, which would otherwise
    // give slot 72.
    return int(m / 5.0) % kSlots;
}

// Per frame: 0 the line of fire is free, 1 a bonus slot is in it, 2 a wall is.
std::vector<int> lineProfile(const enemyXML& row, double duration) {
    const size_t frames = size_t(duration / kDt);
    std::vector<int> state(frames, 0);
    auto ring = [&](const std::vector<enemyXML::Group>& groups, const std::vector<float>& speed,
                    const std::vector<float>& dis) {
        if (groups.empty()) return;
        // Flanks are the three slots beyond either end of a group, wrapped round the ring: {0, 4}
        // has walls 0 to 3 and flanks 4, 5, 6 and 71, 70, 69.
        std::set<int> walls, flanks;
        for (const auto& g : groups) {
            for (int s = g[0]; s < g[1]; ++s) walls.insert(s);
            for (int k = 1; k <= 3; ++k) {
                flanks.insert(((g[1] - 1 + k) % kSlots + kSlots) % kSlots);
                flanks.insert(((g[0] - k) % kSlots + kSlots) % kSlots);
            }
        }
        const std::vector<double> yaw = ringYaw(dis, speed, duration);
        for (size_t i = 0; i < frames && i < yaw.size(); ++i) {
            const int slot = slotOf(yaw[i]);
            // A wall outranks a bonus, within a ring and across both, so the order in which the
            // rings are merged does not matter.
            if (walls.count(slot))
                state[i] = 2;
            else if (flanks.count(slot) && state[i] == 0)
                state[i] = 1;
        }
    };
    ring(row.n1List, row.speed1List, row.dis1List);
    ring(row.n2List, row.speed2List, row.dis2List);
    return state;
}

// Sums i / 3, rounded down, over the shots i = 0 to run - 1 of one press: for 8 shots that is 0 +
// 3 * 1 + 2 * 2 = 7.
int comboPoints(int run) {
    const int full = run / 3, rest = run % 3;
    return 3 * full * (full - 1) / 2 + rest * full;
}

}  // namespace

RingStats ringStats(const enemyXML& row, double duration) {
    std::vector<int> state = lineProfile(row, duration);
    size_t open = 0, bonus = 0;
    for (int s : state)
        if (s != 2) ++open, bonus += s == 1;
    RingStats out;
    out.bonus = double(bonus) / double(std::max<size_t>(1, open));
    std::vector<double> windows;
    size_t run = 0;
    // A closing wall frame makes the loop below store a window still open at the end.
    state.push_back(2);
    for (int s : state) {
        if (s != 2)
            ++run;
        else if (run) {
            windows.push_back(double(run) / 60.0);
            run = 0;
        }
    }
    if (windows.empty()) return {};
    // A line of fire that stays open costs no reaction time, and its bonus share is reported as 0.
    if (windows.size() == 1 && windows[0] >= duration - 0.1) return {1.0, 0.0, windows[0]};
    double usable = 0, sum = 0;
    // A window shorter than the reaction counts as 0 instead of eating into the others: 1.3 s and
    // 0.2 s leave 1.0 s usable.
    for (double w : windows) usable += std::max(0.0, w - kReaction), sum += w;
    out.usable = usable / duration;
    out.window = sum / double(windows.size());
    return out;
}

float modelScale(int w, int h, int d) {
    const double W = std::max(w, 1), H = std::max(h, 1), D = std::max(d, 1);
    // The footprint's diagonal is the width a turning model sweeps. A 20 x 20 x 20 model gets
    // min(0.58, 12 / 28.28) = 0.424. The lower limit 0.08 is applied after the radius, so a huge
    // model can still turn wider.
    const double s = std::min(0.6, std::max(0.08, std::min(kModelHeight / H, 2 * kModelRadius / std::hypot(W, D))));
    return float(std::round(s * 1000.0) / 1000.0);
}

int timeLimit(int cubes, const RingStats& rings, int mission) {
    // Falls from 1.7 at mission 1 to 1.2 at mission 99. With 260 cubes, usable 0.5 and mission 1
    // the time is 8 + 20 / 0.5 * 1.7 = 76, rounded up to 80.
    const double ease = 1.7 - 0.5 * (mission - 1) / 98.0;  // gentle early, tight near the summit
    const double seconds = 8 + cubes / kShotsPerSecond / rings.usable * ease;
    return int(std::ceil(seconds / 5.0) * 5);
}

int referenceScore(int cubes, const RingStats& rings) {
    // Shots per opening, at least 1 so the division below holds. A window of 1.4 s gives 14; 140
    // cubes then take 10 presses worth 26 combo points apiece, and with bonus 0.1 the score is
    // 2800 + 260 = 3060, returned as 7600.
    const int run = std::max(1, int(std::min(double(cubes), kShotsPerSecond * std::max(0.0, rings.window - kReaction))));
    const double presses = double(cubes) / run;
    const double score = cubes * (10 + 100 * rings.bonus) + presses * comboPoints(run);
    return int(std::floor(score / 0.4 / 100) * 100);
}

bool planLevel(const ConfigTables& tables, int cubes, int w, int h, int d, levelXML& row) {
    // The first pass of the missions shows every model once: its first level.
    std::set<std::string> seen;
    const levelXML* best = nullptr;
    std::vector<int> ids;
    for (const auto& [id, lv] : tables.levelXMLDict) ids.push_back(id);
    // Ascending ids make the level that claims a scene its lowest eligible one, and the strict
    // comparison below lets the lower id win a tie.
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        const levelXML& lv = tables.levelXMLDict.at(id);
        // The insert stands last so that hidden and locked levels do not claim a scene. The checks
        // after it do not release the claim: a scene first shown too late is skipped for good.
        if (id >= globalData::hideGameLevel || lv.locklevel || !seen.insert(lv.scene).second) continue;
        if (lv.showlevel > kLastPlanMission) continue;
        if (!tables.enemyXMLDict.contains(lv.npc)) continue;
        if (!best || std::abs(lv.cubesum - cubes) < std::abs(best->cubesum - cubes)) best = &lv;
    }
    if (!best) return false;
    const RingStats rings = ringStats(tables.enemyXMLDict.at(best->npc));
    row.npc = best->npc;
    row.showlevel = best->showlevel;
    row.cubesum = cubes;
    row.scale = modelScale(w, h, d);
    row.longtime = std::min(levelXML::kMaxLongtime, timeLimit(cubes, rings, best->showlevel) + kLockedExtraSeconds);
    row.nMaxSorce = referenceScore(cubes, rings);
    return true;
}

}  // namespace LevelPlan
