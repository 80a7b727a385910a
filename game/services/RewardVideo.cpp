#include "game/services/RewardVideo.h"

void RequestRewardVideo(RewardType /*type*/, const std::function<void(int)>& onResult) {
    if (onResult) onResult(static_cast<int>(RewardResult::Watched));
}

bool RewardVideoReady() { return true; }
