#pragma once
#include <string>
#include <vector>

namespace vp {

struct Options {
    bool headless = false;
    std::string home;    // private folder; empty: the platform's
    std::string data;    // data folder; empty: next to the executable
    std::string lang;    // system language override ("en", "zh", "zh-Hant", ...)
    std::string script;  // script file
    double seconds = 0;  // time limit in game seconds; 0: none
    bool fixedStep = false;  // window: every frame is 1/60 s of game time, frames back to back
    int width = 540, height = 960;
    std::string ads;     // video service settings "key=value,..."
    std::string clock;   // "YYYY-MM-DD HH:MM:SS": the calendar clock fixed at that local time
    // The autoplay player (headless): reaction time, missions, seed, island round trips, report.
    bool autoplay = false;
    double reactionMs = 250.0;
    int firstMission = 1, lastMission = 99;
    unsigned seed = 1;
    int roundTrips = 0;
    std::vector<int> levels;
    std::string report;
    bool stopOnLoss = false;
    bool scriptHelp = false;  // print the script commands and stop
};

}  // namespace vp
