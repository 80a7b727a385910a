/*
 * Decides whether a reward request is granted on the spot or handed to CMorvel. Both functions
 * test the same three conditions, so readiness is reported wherever a request would be granted
 * without a video.
 */
#include "game/services/RewardVideo.h"

#include "game/services/AdsManager.h"
#include "game/services/CMorvel.h"
#include "game/data/globalData.h"

bool RequestRewardVideo(RewardType type, const std::function<void(int)>& onResult) {
    CMorvel* morvel = CMorvel::inst;
    // Without the SDK no video can ever come; the reward is granted as with ads off.
    const bool sdk = AdsManager::instance && AdsManager::instance->hasSdk();
    if (!globalData::adShow || !morvel || !sdk) {
        if (onResult) onResult(static_cast<int>(RewardResult::Watched));
        return true;
    }
    // Set before the show call, so a result that arrives during it finds this callback.
    morvel->setRewardTarget(static_cast<int>(type), onResult);
    return morvel->OnShowRewardVideo(static_cast<int>(type));
}

bool RewardVideoReady() {
    const bool sdk = AdsManager::instance && AdsManager::instance->hasSdk();
    if (!globalData::adShow || !CMorvel::inst || !sdk) return true;
    return AdsManager::instance->IsAvailableRewardVideo();
}

