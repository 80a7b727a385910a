#pragma once
// The one door through which a screen asks for a rewarded video. Until the ads facade is in the
// scene this takes the ads-off path: the screen's own callback is called at once with success.
// The facade replaces the body of RequestRewardVideo; the screens do not change.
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

// Asks for a video of `type`. `onResult` is the screen's own callback: with ads off it is called
// at once with Watched; with the facade it is the dispatch target for this request.
void RequestRewardVideo(RewardType type, const std::function<void(int)>& onResult);

// Whether a video could play now (the ad icons wait for it). With ads off there is nothing to
// wait for.
bool RewardVideoReady();
