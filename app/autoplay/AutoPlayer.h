#pragma once
// The autoplay player: plays missions headless as a person would, through the screens' buttons
// and the fire area, seeing the level only through its reaction time (Sight.h), and writes a
// report of every mission it played and of the process's memory and live objects as it went.
#include <map>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/autoplay/Sight.h"
#include "game/shell/LevelCodes.h"

class NetLiving;

namespace vp::autoplay {

struct Options {
    double reactionMs = 250.0;
    int first = 1, last = 99;  // missions, inclusive
    unsigned seed = 1;
    int roundTrips = 0;        // island/lobby round trips spread over the run
    std::vector<int> levels;   // single levels to play instead of missions (as the gallery replays them)
    std::string report;        // JSON file
    bool stopOnLoss = false;   // a player's session: a mission lost for good ends it, progress kept
};

// One mission as played: every level's end and what it took.
struct MissionPlay {
    int mission = 0;
    bool won = false;
    int revives = 0;
    std::string end;  // "won", "wall", "time", "stuck"
    float timeUsed = 0.0f, timeLimit = 0.0f;
    float worstShare = 0.0f;  // the largest share of a level's limit used
    std::string grade;        // the lowest grade of its levels when won
    int built = 0, cubes = 0; // of the level that ended the mission
    std::map<int, int> skills;  // uses by skill id, every skill of the table listed
    std::vector<int> levels;
};

// Memory and the live objects between missions.
struct Sample {
    int missions = 0;  // played so far
    int roundTrips = 0;
    long rssKb = 0;
    int objects = 0, textures = 0, meshes = 0;
};

class AutoPlayer {
public:
    explicit AutoPlayer(const Options& o);
    // One frame of the player, before the game's frame. False once done (or failed).
    bool tick(float dt);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool writeReport(std::string& err) const;

private:
    enum class Phase { Boot, Lobby, Starting, Playing, Result, ToIsland, OnIsland, Done };

    void setPhase(Phase p);
    void lobby();
    void starting();
    void playing();
    void result();
    void island();
    void steer();
    void useSkills();
    // A mission's record begins, with a count for every skill of the table.
    void newPlay(const NetLiving& hero);
    bool skillReady(int id) const;
    void levelEnded();
    void commitLevel();
    void finishMission(const std::string& end);
    bool dismissPopups();
    void sample();
    void fail(const std::string& why);

    // Taps a shown part through the pointer path once a person would have reacted to it.
    bool tapWhenSeen(const std::string& part);
    bool tapNow(const std::string& part);
    bool shown(const std::string& part) const;
    void fire(bool down);

    Options opt_;
    Memory memory_;
    std::mt19937 rng_;
    double clock_ = 0.0;
    bool wasPlaying_ = false;
    int runs_ = 0;
    Phase phase_ = Phase::Boot;
    double phaseSince_ = 0.0;
    double lastProgress_ = 0.0;
    std::map<std::string, double> seenSince_;
    double lastTap_ = -1e9;
    double lastPopupLook_ = -1e9;
    bool popup_ = false;
    std::string chestPick_;

    int mission_ = 0;
    size_t nextLevel_ = 0;
    MissionPlay play_;
    int levelId_ = 0;
    bool levelOver_ = false;
    LevelEndReason lastFail_ = LevelEndReason::None;
    float levelUsed_ = 0.0f, levelLimit_ = 0.0f;
    double lastSkillLook_ = -1e9;
    double ownSkillAt_ = -1e9;
    std::vector<std::pair<double, int>> progress_;  // perceived (time, cubes built) of this level
    double stuckSince_ = -1.0;

    bool fireHeld_ = false;
    double fireChanged_ = -1e9;
    glm::vec2 firePoint_{0.0f};

    int tripsDone_ = 0;
    double islandSince_ = 0.0;
    std::vector<MissionPlay> plays_;
    std::vector<Sample> samples_;
    std::string error_;
};

}  // namespace vp::autoplay
