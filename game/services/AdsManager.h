#pragma once
// The thin bridge to the host's rewarded-video SDK: the calls the game makes and the state
// strings, permission answers and advertising id that come back by message.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class AdService;
}

// The SDK's state strings; each value is its own name.
namespace AdsState {
inline const std::string INIT_SUCCEED = "INIT_SUCCEED", NEED_SHOW_GDPR = "NEED_SHOW_GDPR",
                         BANNER_SHOW = "BANNER_SHOW", BANNER_CLICK = "BANNER_CLICK", BANNER_FAILED = "BANNER_FAILED",
                         BANNER_HIDE = "BANNER_HIDE", INTERSTITIAL_REQUESTING = "INTERSTITIAL_REQUESTING",
                         INTERSTITIAL_LOADED = "INTERSTITIAL_LOADED", INTERSTITIAL_FAILED = "INTERSTITIAL_FAILED",
                         INTERSTITIAL_OPEN = "INTERSTITIAL_OPEN", INTERSTITIAL_CLOSE = "INTERSTITIAL_CLOSE",
                         INTERSTITIAL_CLICK = "INTERSTITIAL_CLICK",
                         OTHER_INTERSTITIAL_REQUESTING = "OTHER_INTERSTITIAL_REQUESTING",
                         OTHER_INTERSTITIAL_LOADED = "OTHER_INTERSTITIAL_LOADED",
                         OTHER_INTERSTITIAL_OPEN = "OTHER_INTERSTITIAL_OPEN",
                         OTHER_INTERSTITIAL_CLOSE = "OTHER_INTERSTITIAL_CLOSE",
                         OTHER_INTERSTITIAL_CLICK = "OTHER_INTERSTITIAL_CLICK", REWARD_REQUESTING = "REWARD_REQUESTING",
                         REWARD_LOADED = "REWARD_LOADED", REWARD_FAILED = "REWARD_FAILED", REWARD_OPEN = "REWARD_OPEN",
                         REWARD_CLOSE = "REWARD_CLOSE", REWARD_PLAY_ERROR = "REWARD_PLAY_ERROR",
                         REWARD_COMPLETE = "REWARD_COMPLETE", REWARD_CLICK = "REWARD_CLICK";
}

// Listeners keyed by their owner, so an owner can unsubscribe itself.
template <class Arg>
struct AdsListeners {
    std::vector<std::pair<const void*, std::function<void(Arg)>>> list;
    void add(const void* owner, std::function<void(Arg)> f) { list.emplace_back(owner, std::move(f)); }
    void remove(const void* owner) { std::erase_if(list, [owner](const auto& e) { return e.first == owner; }); }
    void call(Arg a) const {
        const auto copy = list;  // a listener may unsubscribe while it runs
        for (const auto& e : copy)
            if (e.second) e.second(a);
    }
};

enum class PermissionState : int { GRANTED_ALBUM = 0, REFUSE_ALBUM = 1, GRANTED_CAMERA = 2, REFUSE_CAMERA = 3 };

class AdsManager : public eng::Component {
public:
    // The scene object the SDK sends its messages to.
    static inline const std::string receiverName = "AdsManager";
    static inline AdsManager* instance = nullptr;

    bool debug = false;
    AdsListeners<const std::string&> onAdsStateChange;
    AdsListeners<const std::string&> onGetID;
    AdsListeners<PermissionState> onPermissionState;

    void awake() override;
    void onDestroy() override;
    void onMessage(const std::string& method, const std::string& text) override;

    void InitAdsManager(bool debugLog);
    void RequestRewardVideo();
    bool IsAvailableRewardVideo();
    void ShowRewardVideo();
    void SetRewardVideoAutoPlayWhenLoadedStatus(bool enable);
    void RequestInterstitial();

    // The host's calls into the game.
    void Callback(const std::string& state);
    void RequestPermissionCallback(const std::string& state);
    void GetIDCallback(const std::string& id);

    bool hasSdk() const { return AndroidAdsManager != nullptr; }

private:
    eng::AdService* AndroidAdsManager = nullptr;
};
