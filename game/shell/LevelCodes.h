#pragma once
// Codes of the level controller. The numbers are the ones dumps, logs and scripts show, so they
// never change.

// Why a level ended (`failedStat`, `lastFailStat`).
enum class LevelEndReason : int {
    Gallery = -2,  // a gallery screen took the controller over to show a model
    None = -1,     // no level has ended yet
    Won = 0,       // every cube built
    TimeOut = 1,
    WallHit = 2,
    Home = 3,  // home from the result screen, or the island view closed
    Back = 4,  // the in-level back button
};

// `finished`: where the level is in its run.
enum class LevelState : int {
    Idle = -1,    // loading, no model, or the end sequence is over
    Running = 0,  // the model is built and the clock runs
    Ended = 1,    // ended, the end sequence may still play
};

// The launcher model in place (`beVoxelShooter` holds the text the dumps show).
enum class ShooterKind { None, Default, Skin };

// The parameter kind of `SetAnimator`; only integer parameters exist on the launcher.
enum class AnimatorParam : int { Integer = 1 };

constexpr int code(LevelEndReason r) { return static_cast<int>(r); }
constexpr int code(LevelState s) { return static_cast<int>(s); }
