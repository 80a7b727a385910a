#pragma once
// The game's named events. The level and the player raise them; the screens listen, so level
// code never writes a screen's fields. Listeners connect with themselves as owner and are
// dropped when destroyed. Screens still call into the level's public operations (fire, leave).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "game/shell/LevelCodes.h"

// A level of the current mission starts: `modelIndex` is its place in the mission (0 first).
struct LevelBegun {
    int lv;
    int modelIndex;
    std::string title;
};

// A cube of the level's model became visible: `index` in the build order, `prog` percent built.
struct CubeRevealed {
    int index;
    int prog;
};

// A level ended (the end sequence may still play). `missionUp` when it raised the player's
// highest mission, `islandWaiting` when island models then wait to be placed.
struct LevelEnded {
    int lv;
    LevelEndReason reason;
    bool missionUp;
    bool islandWaiting;
};

// The end sequence is over: the result of level `lv`, model `modelIndex` of its mission, is to
// be shown.
struct LevelResult {
    int lv;
    LevelEndReason reason;
    int modelIndex;
};

// The player obtained island model `idx`: as a chest prize (`prize`) or by progress.
struct IslandModelGained {
    int idx;
    bool prize;
};

// Level `id` of gallery group `type` has been looked at: `groupSeen` when no level of its group
// is new any more, `allSeen` when none at all is.
struct LevelSeen {
    int type;
    int id;
    bool groupSeen;
    bool allSeen;
};

// The island's marks in the lobby: `incomeBadge` the income badge alone, `models` models wait to
// be placed, `income` the income waits to be collected.
struct IslandMarks {
    bool incomeBadge;
    bool models;
    bool income;
};

class NetLiving;

struct GameEvents {
    static inline eng::Signal<const LevelBegun&> levelBegun;
    static inline eng::Signal<const CubeRevealed&> cubeRevealed;
    // The level's score (`scoreNow`).
    static inline eng::Signal<int> scoreChanged;
    // The keys being earned in this level may have changed.
    static inline eng::Signal<> keyProgress;
    static inline eng::Signal<const LevelEnded&> levelEnded;
    // A revive: the level that ended by a wall hit goes on.
    static inline eng::Signal<> levelRevived;
    static inline eng::Signal<const LevelResult&> levelResult;
    // A skill took effect (skill id).
    static inline eng::Signal<int> skillUsed;
    // The player's economy: the diamond count, the lucky-skin marks, island models, seen levels.
    static inline eng::Signal<> diamondsChanged;
    static inline eng::Signal<> skinMarksChanged;
    static inline eng::Signal<const IslandModelGained&> islandModelGained;
    static inline eng::Signal<const LevelSeen&> levelSeen;
    // The add-time skill's bonus shows while its time flies in (true), and goes once banked.
    static inline eng::Signal<bool> addTimeShown;

    // The game root's start, as the services and screens follow it: the player object exists
    // (its record not yet read), the player is made, its record is loaded, the start's day check
    // is done, the island has marks to show, the login is over (the logo goes), the first levels'
    // guide may begin; the window lost focus.
    static inline eng::Signal<NetLiving*> playerCreated;
    static inline eng::Signal<> playerMade;
    static inline eng::Signal<NetLiving*> playerLoaded;
    static inline eng::Signal<> startDayChecked;
    static inline eng::Signal<const IslandMarks&> islandMarks;
    static inline eng::Signal<> loginFinished;
    static inline eng::Signal<NetLiving*> guideMayBegin;
    static inline eng::Signal<> focusLost;
    // The advertising service told the device's advertising id.
    static inline eng::Signal<const std::string&> advertisingId;
    // The rewarded-video facade waits for a video (true) or stops (false); a revive video could
    // not be shown, so the revive countdown starts again.
    static inline eng::Signal<bool> videoLoading;
    static inline eng::Signal<> reviveVideoMissing;
};

// The HUD parts level effects fly from and to, as the HUD gives them while it exists: the
// button of a skill id and the time text. Either may be empty or answer none.
struct HudAnchors {
    static inline std::function<eng::GameObject*(int skillId)> skillButton;
    static inline std::function<eng::GameObject*()> timeText;
};

// The screens' reward pop-up, as it gives itself once made: shows gained items (icon name and
// "+n" text) of a kind. Empty while the scene has none.
struct RewardPopup {
    using Entry = std::pair<std::string, std::string>;
    static inline std::function<void(const std::vector<Entry>& entries, int kind)> show;
};
