#pragma once
// The frame loop shared by the window and the headless runner: boot, one game frame, the run
// until its end, shut-down. Owns the order of a frame's steps; it must not know about windows,
// GL or screenshots (the window brings those in through a run's hooks).
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/ScriptRunner.h"

namespace vp {

// Registers the scenes and enters the logo scene.
void bootGame(const Options& opt);
// One frame: engine frame, the render hook, end of frame.
void stepFrame(float dt);
void setRenderHook(std::function<void()> hook);
void shutdownGame();

// Non-zero when start-up failed for good (a broken table); the message is in the log.
int fatalStatus();
const std::string& fatalMessage();

// The game time of one frame in headless and fixed-step runs.
constexpr float kFixedStep = 1.0f / 60.0f;

// One run of the game, window or headless. It lives on the heap: in the browser the frame loop
// returns at once and the run goes on from the page's frame callback.
struct GameRun {
    Options opt;
    ScriptRunner script;
    bool haveScript = false;
    int status = 0;
    // Before each frame; false ends the run (the window was closed).
    std::function<bool()> beforeFrame;
    // Without a script, asked before each frame; true ends the run ("quit" on standard input).
    std::function<bool()> quitAsked;
    // After each frame (the window shows it).
    std::function<void()> afterFrame;
    // Once, after the game has shut down.
    std::function<void()> finished;
};

// Loads `opt.script` when there is one; false (with the error printed) when it cannot be read.
bool loadRunScript(GameRun& run);
// The one frame loop of both modes: steps the game until the script ends, `--seconds` of game
// time have passed, start-up fails for good or a hook ends the run; then shuts the game down.
// Headless and `--fixed-step` runs give every frame 1/60 s of game time and run frames back to
// back; a window otherwise runs on real time at the target frame rate. Returns the exit status
// where the loop blocks (the desktop), 0 in the browser.
int runGameLoop(std::shared_ptr<GameRun> run);

}  // namespace vp
