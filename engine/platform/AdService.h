#pragma once
// The desktop stand-in for the host's rewarded-video SDK. It loads a "video" after a delay,
// reports availability, plays it as a full-screen overlay (an animated card with a countdown
// and a close button) and sends its state strings back as host messages ("Callback" to the
// receiver object), exactly as the phone SDK does. Its behaviour comes from the preference
// store and the command line so tests can force every path.
// Owns the stand-in's state and its overlay; it must not know the game's rewards, which come back
// only as messages.
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace eng {

struct AdServiceSettings {
    bool available = true;     // false: the SDK is unreachable (no instance)
    double loadTime = 1.0;     // seconds from a request to a loaded video
    float fillRate = 1.0f;     // chance that a load gives a video (0..1)
    bool showFails = false;    // showing fails with "REWARD_FAILED" instead of playing
    double videoLength = 4.0;  // seconds of the video's countdown
    double earlyClose = -1.0;  // the viewer closes this many seconds after the open; < 0 never
    double closeDelay = 1.0;   // after completion the overlay closes itself; < 0 waits for the tap
    bool autoPlay = true;      // honour the game's "play when loaded" switch
    double retryTime = 10.0;   // after a failed load, the next attempt
    std::string advertisingId;  // the id answered to getGoogleID; empty: made once and kept
    double idDelay = 0.0;      // seconds before that answer
};

// Texts of the overlay; the game fills them in its language.
struct AdServiceCaptions {
    // `body` while the video plays, `bodyEarned` once it has been watched to the end.
    std::string title, body, bodyEarned, earned, close, skip;
    std::function<std::string(int seconds)> countdown;
    std::string art;  // sprite resource of the card's picture
};

class AdService {
public:
    enum class VideoState { None, Loading, Ready, Playing };

    static AdService& instance();

    AdServiceSettings settings;
    AdServiceCaptions captions;

    // Settings from the preference store ("ads.loadTime" ...), then "key=value,..." overrides
    // from the command line. Unknown keys are logged and ignored.
    void configure(const std::string& overrides = {});
    bool set(const std::string& key, const std::string& value);

    // The SDK calls.
    bool reachable() const { return settings.available; }
    void init(const std::string& receiverObject, bool debugLog);
    void getGoogleID();
    void requestRewardVideo();
    bool hasRewardVideo() const { return state_ == VideoState::Ready; }
    void showRewardVideo();
    void setRewardVideoAutoPlayWhenLoadedStatus(bool enable);
    void requestInterstitial();

    // The viewer's close button (also the script's way to close a video early).
    void closeVideo();
    // Drops a loaded video and starts a fresh load (tests: a video that arrives later).
    void reload();

    // Advances the service's own clock (real time, not the game's scale).
    void tick(float dt);

    VideoState state() const { return state_; }
    bool autoPlayWhenLoaded() const { return autoPlayWhenLoaded_; }
    double playTime() const { return playTime_; }
    bool completed() const { return completed_; }
    const std::string& receiver() const { return receiver_; }
    void reset();  // tests: back to a fresh service

private:
    void send(const std::string& state);
    void beginLoad();
    void open();
    void finish();
    void buildOverlay();
    void updateOverlay();

    std::string receiver_;
    bool inited_ = false, debug_ = false;
    VideoState state_ = VideoState::None;
    bool autoPlayWhenLoaded_ = false;
    double loadLeft_ = 0.0, playTime_ = 0.0, closeLeft_ = -1.0, idLeft_ = -1.0;
    bool completed_ = false;
    unsigned rng_ = 12345u;
    Ref<GameObject> overlay_;
};

}  // namespace eng
