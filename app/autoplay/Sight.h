#pragma once
// What the autoplay player sees of a level on one frame, and its memory of what it saw: a delay
// line that hands back the picture of `reaction` seconds ago, from which it judges where the
// walls will be when a shot fired now reaches them. It never looks at the rings' tables, only
// at positions it has seen.
#include <deque>
#include <map>
#include <random>

namespace vp::autoplay {

// One ring as seen: the angle of each shown wall (by its slot, so a wall can be followed from
// one look to the next), in degrees around the ring from the point where the line of fire
// crosses it; 0 is in the line, positive to the right.
struct RingSight {
    bool present = false;
    std::map<int, float> walls;
    float crossTime = 0.0f;  // seconds from the muzzle to this ring's crossing
    float halfWidth = 0.0f;  // degrees either side of a wall's centre that a shot would touch
};

struct Sight {
    double t = 0.0;          // the player's clock when this was on screen
    bool playing = false;    // a level runs and takes fire
    int level = 0;           // which level the picture is of
    int run = 0;             // counts the level's starts and revives (the rings start over)
    float timeLeft = 0.0f, timeLimit = 0.0f;
    int built = 0, cubes = 0;
    bool frozen = false;     // the rings stand in ice
    bool thawing = false;    // the ice cracks: they move again soon
    bool rapidFire = false;  // the launcher fires by itself
    int enemiesLeft = 0;
    RingSight rings[2];
};

// A wall's predicted angle at a moment, with the player's doubt about it.
struct Forecast {
    bool blocked = false;
    float nearest = 1e9f;  // smallest |angle| - halfWidth - margin over the walls (degrees)
};

class Memory {
public:
    explicit Memory(double reactionSeconds, unsigned seed);

    void see(const Sight& s);
    void forget();
    // The latest picture at least `reaction` old (null until there is one).
    const Sight* perceived(double now) const;
    // Turn rate (degrees per second) of a ring as the player judges it from the pictures it has
    // perceived by `now`: the motion of the same walls over the last look, with the player's
    // misjudgement of speed.
    float judgedSpeed(int ring, double now) const;
    // Change of that speed over the last two looks (degrees per second squared).
    float judgedSpeedUp(int ring, double now) const;
    // Whether a shot fired at `fireAt` would meet a wall of either ring, judged at `now`.
    Forecast shotAt(double now, double fireAt) const;
    double reaction() const { return reaction_; }

    // Tuning of the person: how long a look at the motion is, how far off a speed judgement is
    // (a share of the speed), and the room kept from a wall, fixed and per degree of doubt.
    static constexpr double kLook = 0.12;
    static constexpr double kJudgeEvery = 0.25;
    static constexpr float kSpeedError = 0.10f;
    static constexpr float kBaseMargin = 1.5f;
    static constexpr float kDoubtMargin = 0.30f;
    static constexpr float kSpeedUpSense = 0.5f;
    static constexpr float kMaxSpeedUp = 150.0f;
    static constexpr double kCaution = 0.12;
    static constexpr float kThawRoom = 20.0f;

private:
    const Sight* at(double t) const;
    float motion(const Sight* p, const Sight* q, int ring) const;
    double reaction_;
    std::deque<Sight> seen_;
    std::mt19937 rng_;
    float misjudge_[2] = {0.0f, 0.0f};
    double judgedAt_ = -1e9;
};

// Signed difference of two angles in degrees, in (-180, 180].
float angleDelta(float to, float from);

}  // namespace vp::autoplay
