#pragma once
// How a level's clock, reference score and voxel size follow from its rings and its model: the
// numbers the table generator writes into every shipped level row, and what a player's own model
// gets at run time. A unit test checks both give the shipped rows.
#include <string>

class enemyXML;
class levelXML;
struct ConfigTables;

namespace LevelPlan {

constexpr double kShotsPerSecond = 13.0;  // what a player averages with the finger lifted now and then
constexpr double kReaction = 0.3;         // seconds of each open window lost watching the next wall come
constexpr double kModelHeight = 11.6;     // scene units a level model stands
constexpr double kModelRadius = 6.0;      // widest a model may turn inside the inner ring
constexpr int kLockedExtraSeconds = 10;   // locked levels (bonus, imported) get this much more time

struct RingStats {
    double usable = 0;  // share of the time left to fire, less the reaction at each opening
    double bonus = 0;   // share of the open time a bonus slot is in the line of fire
    double window = 0;  // mean open window in seconds
};

// The rings of `row` played for `duration` seconds at 1/60 s, as the level turns them.
RingStats ringStats(const enemyXML& row, double duration = 180.0);

// Voxel size that stands a model of w x h x d cubes kModelHeight tall, unless its footprint
// would then turn wider than kModelRadius.
float modelScale(int w, int h, int d);
int timeLimit(int cubes, const RingStats& rings, int mission);
// Score whose 40 % is grade "s": firing through every opening with one press each.
int referenceScore(int cubes, const RingStats& rings);

// A model the missions do not show is played in free play, never against the summit's rings:
// those are tuned to the shipped models' shapes, and a wide scene's off-centre cubes put the
// walls in the way far more often than the line of fire at slot 0 that sets the clock.
constexpr int kLastPlanMission = 50;

// A level for a model of `cubes` cubes, w x h x d, that the tables do not list: the rings and
// mission of the shipped first-pass level (up to kLastPlanMission) whose model is nearest in
// cube count, the clock of a locked level. Leaves `row` untouched and returns false when the
// tables hold no level to follow.
bool planLevel(const ConfigTables& tables, int cubes, int w, int h, int d, levelXML& row);

}  // namespace LevelPlan
