#pragma once
// The player's result for one level reached (saved under scoreDicts).
struct LevelData {
    int score = 0;
    int usetime = 0;  // best completion time in seconds, 0 for none yet
    int isnew = 0;
    int locklevelbuy = 0;

    template <class F>
    void eachField(F&& f) {
        f("score", score);
        f("usetime", usetime);
        f("isnew", isnew);
        f("locklevelbuy", locklevelbuy);
    }
    bool operator==(const LevelData&) const = default;
};
