#pragma once
// The remotely tunable values. Each is copied into the preference store whenever the
// remote-settings service reports new values, so a run uses the last values ever fetched.
#include <string>

#include "engine/core/Object.h"

class RemoteConfig : public eng::Component {
public:
    static constexpr int defaultAdsRewardLevel = 2;
    static constexpr int defaultLvupRewardNum = 100;
    static constexpr int kMaxLvupRewardNum = 10000;  // diamonds for one video, at most
    static inline const std::string defaultSign = "0,100|0,50|1,1|2,1|3,1|0,100|9,1|0,200";

    static int adsRewardLevel();
    static void adsRewardLevel(int v);
    static int lvupRewardNum();
    static void lvupRewardNum(int v);
    static std::string sign();
    static void sign(const std::string& v);

    // Subscribes to the service's update notification.
    void InitRemote();
    void OnRemoteUpdate();

    void update() override;
    void onDestroy() override;

private:
    int subscription_ = 0;
};
