/*
 * Runs one rewarded-video request at a time, from the screen's call to its result.
 * OnShowRewardVideo plays a video that is ready, or starts a timed wait during which the SDK may
 * play one as soon as it loads. The states coming from AdsManager then end the request through
 * rewardFinish, rewardFailed or rewardGiveup, which reset rewardType to -1 and dispatch the result
 * to the callback set for that type. The autoPlay flag tells the wait whether the request is still
 * open.
 */
#include "game/services/CMorvel.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Text.h"
#include "game/data/Language.h"
#include "game/services/AdsManager.h"
#include "game/shell/CAnalytics.h"
#include "game/fx/CommomUtils.h"
#include "game/services/RewardVideo.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"

namespace Log = eng::Log;

namespace {
AdsManager* ads() { return AdsManager::instance; }
}  // namespace

void CMorvel::awake() {
    inst = this;
    GameEvents::playerCreated.connect(this, [this](NetLiving* player) { initMorvel(player); });
    GameEvents::startDayChecked.connect(this, [this] { InitAdsTime(); });
    // This subscribes only if the ad manager has already set its instance, so that component must
    // awake before this one for ad states to arrive here.
    if (AdsManager* a = ads()) a->onAdsStateChange.add(this, [this](const std::string& s) { onAdsState(s); });
}

void CMorvel::onDestroy() {
    if (AdsManager* a = ads()) a->onAdsStateChange.remove(this);
    if (inst == this) inst = nullptr;
}

void CMorvel::initMorvel(NetLiving* player) { hero = player; }

void CMorvel::InitAdsTime() { adsTimeBegin = eng::Time::now; }

int CMorvel::mission() const { return hero ? hero->userData.mission : 0; }

// One callback is kept per type; setting another replaces it.
void CMorvel::setRewardTarget(int type, std::function<void(int)> onResult) { targets_[type] = std::move(onResult); }

void CMorvel::showLoading(bool on) { GameEvents::videoLoading.emit(on); }

void CMorvel::closeLoading() { showLoading(false); }

// Returns true only when a video was started at once. False means the wait has taken over and the
// result comes later through the callback.
bool CMorvel::OnShowRewardVideo(int type) {
    CAnalytics::LogAdjustEvent("hv2dxe");
    rewardType = type;
    AdsManager* a = ads();
    bool started = false;
    if (a && a->IsAvailableRewardVideo()) {
        a->ShowRewardVideo();
        CAnalytics::analyticRewardOpen(mission(), type, 1);
        started = true;
    } else {
        autoPlay = true;
        showLoading(true);
        // A new request replaces a running wait. The stopped sequence can no longer reset waiting_
        // itself, so that is done here.
        stopAllSequences();
        waiting_ = false;
        startSequence(wait(type));
    }
    if (a) a->SetRewardVideoAutoPlayWhenLoadedStatus(true);
    return started;
}

eng::Seq CMorvel::wait(int type) {
    waiting_ = true;
    co_await eng::WaitSeconds(waitTime);
    waiting_ = false;
    closeLoading();
    // Still true only if no ad state has opened, completed, failed or closed a video during the
    // wait. The manager is then asked one last time before the request is cancelled with result 0.
    if (autoPlay) {
        autoPlay = false;
        AdsManager* a = ads();
        if (a && a->IsAvailableRewardVideo()) {
            CAnalytics::analyticRewardOpen(mission(), type, 3);
            a->ShowRewardVideo();
            co_return;
        }
        if (type == static_cast<int>(RewardType::Relife)) GameEvents::reviveVideoMissing.emit();
        OnCancelRewardVideo(type);
        CAnalytics::analyticRewardOpen(mission(), type, 0);
    } else {
        CAnalytics::analyticRewardOpen(mission(), type, 2);
    }
}

void CMorvel::OnCancelRewardVideo(int type) {
    rewardFailed(type);
    if (AdsManager* a = ads()) a->SetRewardVideoAutoPlayWhenLoadedStatus(false);
}

void CMorvel::onAdsState(const std::string& state) {
    Log::info("AdsState " + state);
    // Without a player no state is acted on, so initMorvel has to come before the first video.
    if (!hero) return;
    if (state == AdsState::REWARD_OPEN) {
        Log::info("AdsState.REWARD_OPEN");
        autoPlay = false;
    } else if (state == AdsState::REWARD_COMPLETE) {
        Log::info("AdsState.REWARD_COMPLETE");
        rewardFinish();
    } else if (state == AdsState::REWARD_FAILED) {
        Log::info("AdsState.REWARD_FAILED");
        rewardFailed(rewardType);
    } else if (state == AdsState::REWARD_CLOSE) {
        // After a completed video nobody waits any more: the close gave nothing up.
        Log::info(rewardType == -1 ? "AdsState.REWARD_CLOSE" : "AdsState.REWARD_CLOSE,可能手动关闭,没播放完");
        autoPlay = false;
        // rewardGiveup sets rewardType to -1, so the type is kept for the analytics. After a
        // completed video it is -1 already and dispatch drops the call.
        const int pending = rewardType;
        rewardGiveup(rewardType);
        CAnalytics::analyticRewardClose(mission(), pending, 2);
    } else if (state == AdsState::OTHER_INTERSTITIAL_OPEN) {
        closeLoading();
    }
}

// A video has ended: the SDK must not go on to play the next one it loads by itself, which
// would show the player an advert nobody asked for and that pays nothing.
void CMorvel::stopAutoPlay() {
    if (AdsManager* a = ads()) a->SetRewardVideoAutoPlayWhenLoadedStatus(false);
}

void CMorvel::rewardFinish() {
    Log::info("奖励类型rewardFinish:" + std::to_string(rewardType));
    autoPlay = false;
    stopAutoPlay();
    CAnalytics::analyticRewardClose(mission(), rewardType, 1);
    closeLoading();
    if (hero) hero->RewardSuccess();
    const int type = rewardType;
    // Cleared before the call: the screen may ask for its next video from it.
    rewardType = -1;
    dispatch(type, 1);
}

// `type` is a copy, so it still names the request after rewardType is cleared, also when the
// caller passed rewardType itself.
void CMorvel::rewardFailed(int type) {
    Log::info("奖励类型rewardFailed:" + std::to_string(rewardType));
    autoPlay = false;
    stopAutoPlay();
    closeLoading();
    rewardType = -1;
    dispatch(type, 0);
}

void CMorvel::rewardGiveup(int type) {
    Log::info("奖励类型rewardGiveup:" + std::to_string(rewardType));
    autoPlay = false;
    stopAutoPlay();
    closeLoading();
    rewardType = -1;
    // Only the revive type hears of a give-up as -1; the others get the same 0 as for a failure.
    dispatch(type, type == static_cast<int>(RewardType::Relife) ? -1 : 0);
}

void CMorvel::dispatch(int type, int result) {
    // Only the reward types of the table have a screen; any other code reaches nobody.
    static const int known[] = {1, 2, 4, 5, 6, 7, 8};
    // A type of 3, or the -1 of a request already settled, stops here.
    if (std::find(std::begin(known), std::end(known), type) == std::end(known)) return;
    auto it = targets_.find(type);
    if (it == targets_.end() || !it->second) return;
    const auto target = it->second;  // the callback may ask for the next video
    target(result);
}

void CMorvel::OnClickShowSoftKeyboard() { CommomUtils::ShowSoftKeyboard("TestCanvas", "OnkeyEventTextChange"); }
void CMorvel::OnClickHideSoftKeyboard() { CommomUtils::HideSoftKeyboard(); }
void CMorvel::OnkeyEventTextChange(const std::string& text) { Log::error("监听到的键盘输入" + text); }
