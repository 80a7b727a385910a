#pragma once
// The rewarded-video facade: a screen asks for a video with a reward type, the facade plays
// one (or waits up to 5 s for one, with the loading overlay) and calls the screen back with
// 1 (watched), 0 (failed) or -1 (the revive given up).
#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

class NetLiving;

class CMorvel : public eng::Component {
public:
    static inline CMorvel* inst = nullptr;

    int rewardType = -1;
    bool autoPlay = false;
    eng::Ref<NetLiving> hero;
    float waitTime = 5.0f;

    void awake() override;
    void onDestroy() override;

    bool OnShowRewardVideo(int type);
    void OnCancelRewardVideo(int type);
    void initMorvel(NetLiving* player);
    void closeLoading();
    // The full-screen advert pacing starts here; this game never shows one.
    void InitAdsTime();
    double adsTimeBegin = 0.0;
    // Full-screen adverts are never shown in play.
    bool OnShowInterstitial() { return false; }

    // The screen that gets the results of a reward type (the requesting screen).
    void setRewardTarget(int type, std::function<void(int)> onResult);

    void onAdsState(const std::string& state);
    void rewardFinish();
    void rewardFailed(int type);
    void rewardGiveup(int type);

    // Developer test hooks of the test canvas.
    void OnClickShowSoftKeyboard();
    void OnClickHideSoftKeyboard();
    void OnkeyEventTextChange(const std::string& text);

    bool waiting() const { return waiting_; }

private:
    void stopAutoPlay();
    eng::Seq wait(int type);
    void dispatch(int type, int result);
    void showLoading(bool on);
    int mission() const;

    std::map<int, std::function<void(int)>> targets_;
    bool waiting_ = false;
};
