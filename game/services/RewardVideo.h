#pragma once
// The one door through which a screen asks for a rewarded video. With ads off (or no ads
// facade in the scene) the screen's own callback is called at once with success; otherwise
// the facade plays a video and calls the screen back with the result.
#include <functional>

// Reward type codes of the video requests. The values are sent to analytics, so they never change.
enum class RewardType : int {
    None = -1,
    Relife = 1,          // the revive offer of the dead panel
    FreeDiamond = 2,     // skins screen, free-diamond pop-up, store
    FavoriteUnlock = 4,  // a locked level in the gallery
    SignBonus = 5,       // the daily sign-in video bonus
    IslandGet = 6,       // the island yield with a bonus
    IslandBuy = 7,       // an island ground section
    BoxKey = 8,          // a chest key
};

// Result codes passed to a screen's video callback.
enum class RewardResult : int { GaveUp = -1, Failed = 0, Watched = 1 };

// Asks for a video of `type`. `onResult` is the screen's own callback and the dispatch target
// of this type's results. True when a video started (or the reward was granted) at once, false
// while the facade waits for one.
bool RequestRewardVideo(RewardType type, const std::function<void(int)>& onResult);

// True when a rewarded video is ready to play now (screens that offer a video only then).
bool RewardVideoReady();
