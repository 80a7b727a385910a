// The rewarded-video stand-in: its settings, load and play timing, the overlay and the state
// messages (see AdService.h). It must not reach into the game; every result is a host message.
#include "engine/platform/AdService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Matches the listed lower-case spellings exactly, so "True" is refused; on a refusal `out` keeps
// what it held.
bool parseBool(const std::string& v, bool& out) {
    if (v == "1" || v == "true" || v == "on" || v == "yes") out = true;
    else if (v == "0" || v == "false" || v == "off" || v == "no") out = false;
    else return false;
    return true;
}

// Accepts only text that strtod consumes to its end, so "4s" fails, and isfinite turns away "inf"
// and "nan". The empty check is needed because an empty string also leaves `end` on the
// terminator. `out` is written even on failure, so callers parse into a local first.
bool parseNumber(const std::string& v, double& out) {
    char* end = nullptr;
    out = std::strtod(v.c_str(), &end);
    return !v.empty() && end && *end == '\0' && std::isfinite(out);
}

// The settings by name: the preference key is "ads." followed by the name.
struct Field {
    const char* name;
    enum { Bool, Number, Rate, Text } kind;
    // Untyped, so `kind` must match the member it points to: set() casts by it, to double for
    // Number but to float for Rate.
    void* at;
};

// The rows point into `s` itself, so a write through them changes the caller's settings, and they
// hold only while `s` stays where it is. A new row is enough for both set() and configure() to
// know a setting.
std::vector<Field> fieldsOf(AdServiceSettings& s) {
    return {{"available", Field::Bool, &s.available},   {"loadTime", Field::Number, &s.loadTime},
            {"fillRate", Field::Rate, &s.fillRate},      {"showFails", Field::Bool, &s.showFails},
            {"videoLength", Field::Number, &s.videoLength}, {"earlyClose", Field::Number, &s.earlyClose},
            {"closeDelay", Field::Number, &s.closeDelay}, {"autoPlay", Field::Bool, &s.autoPlay},
            {"retryTime", Field::Number, &s.retryTime},  {"advertisingId", Field::Text, &s.advertisingId},
            {"idDelay", Field::Number, &s.idDelay}};
}

// Lays two random 64-bit numbers out as a version 4 UUID: the fixed 4 is the version, and 0x8000
// over 14 random bits makes the fourth group start with 8, 9, a or b. The text is 36 characters,
// so it fits the buffer with its terminator.
std::string makeAdvertisingId() {
    std::random_device rd;
    std::mt19937_64 g((static_cast<uint64_t>(rd()) << 32) ^ rd());
    const uint64_t a = g(), b = g();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xfff),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return buf;
}

}  // namespace

AdService& AdService::instance() {
    static AdService s;
    return s;
}

void AdService::reset() {
    // The overlay goes first, because the assignment below replaces the reference to it. No
    // "REWARD_CLOSE" is sent for a video cut off this way.
    if (GameObject* o = overlay_.get()) GameObject::destroy(o);
    *this = AdService();
}

bool AdService::set(const std::string& key, const std::string& value) {
    for (const Field& f : fieldsOf(settings)) {
        if (key != f.name) continue;
        double d = 0;
        bool b = false;
        switch (f.kind) {
        case Field::Bool:
            if (!parseBool(value, b)) return false;
            *static_cast<bool*>(f.at) = b;
            return true;
        case Field::Number:
            if (!parseNumber(value, d)) return false;
            *static_cast<double*>(f.at) = d;
            return true;
        case Field::Rate:
            // A rate outside 0..1 is refused and the old one stays. Plain numbers have no range
            // check, since a negative earlyClose or closeDelay has a meaning of its own.
            if (!parseNumber(value, d) || d < 0 || d > 1) return false;
            *static_cast<float*>(f.at) = static_cast<float>(d);
            return true;
        case Field::Text:
            *static_cast<std::string*>(f.at) = value;
            return true;
        }
    }
    return false;
}

// Preferences are applied first and the overrides second, so the command line wins. The
// advertising id is settled last, once both had their chance to supply one.
void AdService::configure(const std::string& overrides) {
    for (const Field& f : fieldsOf(settings)) {
        const std::string key = std::string("ads.") + f.name;
        if (!Prefs::hasKey(key)) continue;
        // Written by hand as a number, a boolean or as text ("0.5", true, "true"); a value of
        // another kind keeps the setting's default.
        const std::optional<std::string> v = Prefs::getText(key);
        if (!v || !set(f.name, *v)) Log::warning("ads: bad preference " + key + "; its default is kept");
    }
    size_t at = 0;
    while (at < overrides.size()) {
        size_t comma = overrides.find(',', at);
        // The last item has no comma after it; taking the end of the text puts `at` one past the
        // size, which ends the loop.
        if (comma == std::string::npos) comma = overrides.size();
        const std::string item = overrides.substr(at, comma - at);
        at = comma + 1;
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        // A bare name counts as switched on: "loadTime=0,,showFails" sets loadTime to 0, skips the
        // empty item and sets showFails from "1". The split is at the first '=', so a value may
        // hold another '=' but not a comma.
        const std::string key = item.substr(0, eq), value = eq == std::string::npos ? "1" : item.substr(eq + 1);
        if (!set(key, value)) Log::warning("ads: ignored setting " + item);
    }
    // The advertising id stays the same across runs, as a device's does.
    if (settings.advertisingId.empty()) {
        // The kept id has a key of its own, apart from the "ads.advertisingId" setting, so an id
        // forced for one run does not overwrite it.
        settings.advertisingId = Prefs::getString("ads.deviceId");
        if (settings.advertisingId.empty()) {
            settings.advertisingId = makeAdvertisingId();
            Prefs::setString("ads.deviceId", settings.advertisingId);
        }
    }
}

void AdService::send(const std::string& state) {
    if (debug_) Log::info("ads service: " + state);
    Messages::post(receiver_, "Callback", state);
}

// The receiver must be stored before the first send(), which posts to it. No load starts here;
// that waits for requestRewardVideo().
void AdService::init(const std::string& receiverObject, bool debugLog) {
    receiver_ = receiverObject;
    debug_ = debugLog;
    inited_ = true;
    send("INIT_SUCCEED");
}

void AdService::getGoogleID() {
    if (!inited_) return;
    // A negative idLeft_ means that no answer is due, so a negative delay is raised to 0. Even
    // then the answer comes from tick(), not from this call, and asking again restarts the wait.
    idLeft_ = std::max(0.0, settings.idDelay);
}

void AdService::beginLoad() {
    state_ = VideoState::Loading;
    // With a loadTime of 0 the video still arrives in the next tick(), so "REWARD_REQUESTING" is
    // posted before any result.
    loadLeft_ = std::max(0.0, settings.loadTime);
    send("REWARD_REQUESTING");
}

void AdService::requestRewardVideo() {
    // A request during a load neither restarts it nor shortens the wait after a failed one, as the
    // state stays Loading through retries.
    if (!inited_ || state_ != VideoState::None) return;
    beginLoad();
}

void AdService::reload() {
    if (state_ == VideoState::Playing) return;
    beginLoad();
}

void AdService::setRewardVideoAutoPlayWhenLoadedStatus(bool enable) {
    // Asked while a video plays, the wish is already met: the next load must not play by itself.
    if (enable && state_ == VideoState::Playing) return;
    // tick() reads this at the moment a load succeeds, so switching it on does not start a video
    // that is already Ready.
    autoPlayWhenLoaded_ = enable;
}

void AdService::requestInterstitial() {
    // Interstitials are loaded but never shown in this game.
    if (inited_) send("INTERSTITIAL_REQUESTING");
}

void AdService::showRewardVideo() {
    if (!inited_ || state_ == VideoState::Playing) return;
    // The state is left alone, so a load under way carries on after the error.
    if (state_ != VideoState::Ready) {
        send("REWARD_PLAY_ERROR");
        return;
    }
    // The loaded video is used up: the game gets "REWARD_FAILED", then "REWARD_REQUESTING" for the
    // next load. open() is not reached, so an auto-play wish stays set.
    if (settings.showFails) {
        state_ = VideoState::None;
        send("REWARD_FAILED");
        beginLoad();
        return;
    }
    open();
}

void AdService::open() {
    state_ = VideoState::Playing;
    autoPlayWhenLoaded_ = false;  // the switch covers the next video only
    // These resets must come before buildOverlay(), whose first updateOverlay() draws from
    // playTime_ and completed_.
    playTime_ = 0.0;
    closeLeft_ = -1.0;
    completed_ = false;
    buildOverlay();
    send("REWARD_OPEN");
}

void AdService::closeVideo() {
    // Keeps a call with no video open from sending a stray "REWARD_CLOSE" and starting another
    // load.
    if (state_ != VideoState::Playing) return;
    finish();
}

// The viewer leaves the video, watched to the end or not; the game learns which from
// whether "REWARD_COMPLETE" came first.
void AdService::finish() {
    // The overlay may already be gone with its scene, hence the check. playTime_ and completed_
    // are not cleared here, so they describe the last video until the next open().
    if (GameObject* o = overlay_.get()) GameObject::destroy(o);
    overlay_ = {};
    state_ = VideoState::None;
    send("REWARD_CLOSE");
    // Like the phone SDK, the next video starts loading as soon as one is closed.
    beginLoad();
}

void AdService::tick(float dt) {
    if (!inited_) return;
    if (idLeft_ >= 0.0) {
        // Dropping below zero both triggers the answer and marks it as given, so each question
        // gets one reply.
        idLeft_ -= dt;
        if (idLeft_ < 0.0) Messages::post(receiver_, "GetIDCallback", settings.advertisingId);
    }
    switch (state_) {
    case VideoState::Loading:
        loadLeft_ -= dt;
        if (loadLeft_ > 0.0) break;
        // A linear congruential step from a fixed seed, so the same settings give the same run of
        // hits and misses; the unsigned overflow is well defined.
        rng_ = rng_ * 1103515245u + 12345u;
        // Sixteen bits over 65536 give 0 up to just below 1, so a fillRate of 1 always fills and 0
        // never does. The first draw from seed 12345 is about 0.86, so a rate of 0.8 misses on the
        // first load.
        if (static_cast<float>((rng_ >> 8) & 0xffff) / 65536.0f < settings.fillRate) {
            state_ = VideoState::Ready;
            send("REWARD_LOADED");
            if (autoPlayWhenLoaded_ && settings.autoPlay) showRewardVideo();
        } else {
            send("REWARD_FAILED");
            // The state remains Loading, so the same countdown runs the retry, without another
            // "REWARD_REQUESTING".
            loadLeft_ = std::max(0.0, settings.retryTime);  // tries again later
        }
        break;
    case VideoState::Playing:
        if (!overlay_) {  // the scene it stood in is gone
            finish();
            break;
        }
        playTime_ += dt;
        // Tested before completion: with earlyClose and videoLength both 4 the video closes
        // unrewarded. An earlyClose of 5 normally has no effect, as the video completes at 4
        // first.
        if (settings.earlyClose >= 0.0 && !completed_ && playTime_ >= settings.earlyClose) {
            finish();
            break;
        }
        if (!completed_ && playTime_ >= settings.videoLength) {
            completed_ = true;
            send("REWARD_COMPLETE");
            closeLeft_ = settings.closeDelay;
        }
        // The completing tick counts towards the delay too, so a closeDelay of 0 closes at once. A
        // negative one never enters here and waits for the button.
        if (completed_ && closeLeft_ >= 0.0) {
            closeLeft_ -= dt;
            if (closeLeft_ < 0.0) {
                finish();
                break;
            }
        }
        updateOverlay();
        break;
    default: break;
    }
}

// ---- The overlay ----

void AdService::buildOverlay() {
    GameObject* root = GameObject::create("AdVideoService");
    auto* canvas = root->addComponent<ui::Canvas>();
    canvas->sortingOrder = 1000;  // above every screen of the game
    canvas->overrideSorting = true;
    root->addComponent<ui::RectTransform>();
    GameObject* card = ui::Prefab::instantiate("adVideo", &root->transform);
    if (!card) {
        // Without its layout the video still plays; the state strings are what the game needs.
        Log::warning("ads service: no adVideo prefab");
    }
    // The root is kept even without a card, because tick() takes an empty reference for a lost
    // scene and would close the video.
    overlay_ = Ref<GameObject>(root);
    if (auto b = ui::partOf<ui::Button>(root, "adVideoClose")) b->addListener([this] { closeVideo(); });
    auto setText = [root](const char* part, const std::string& t) {
        if (auto x = ui::partOf<ui::Text>(root, part)) x->setText(t);
    };
    setText("adVideoTitle", captions.title);
    setText("adVideoBody", captions.body);
    if (!captions.art.empty())
        if (auto img = ui::partOf<ui::Image>(root, "adVideoArt")) img->setSprite(captions.art);
    updateOverlay();
}

void AdService::updateOverlay() {
    GameObject* root = overlay_.get();
    if (!root) return;
    // Keeps the division below defined when videoLength is 0.
    const double length = std::max(0.001, settings.videoLength);
    const float t = static_cast<float>(std::min(1.0, playTime_ / length));
    if (auto bar = ui::partOf<ui::Image>(root, "adVideoBar")) bar->fillAmount = t;
    // Rounds up, so at 1.2 of 4 seconds the 2.8 left show as 3, and 0 appears only at the end.
    const int left = static_cast<int>(std::ceil(std::max(0.0, settings.videoLength - playTime_)));
    if (auto x = ui::partOf<ui::Text>(root, "adVideoCountdown"))
        x->setText(completed_ ? captions.earned : (captions.countdown ? captions.countdown(left) : std::to_string(left)));
    if (auto x = ui::partOf<ui::Text>(root, "adVideoCloseText")) x->setText(completed_ ? captions.close : captions.skip);
    if (auto x = ui::partOf<ui::Text>(root, "adVideoBody"))
        x->setText(completed_ && !captions.bodyEarned.empty() ? captions.bodyEarned : captions.body);
    // The "video": the picture bobs and turns, the stars twinkle.
    const float s = static_cast<float>(playTime_);
    if (GameObject* art = ui::findPart(root, "adVideoArt")) {
        art->transform.localScale = glm::vec3(1.0f + 0.08f * std::sin(s * 5.0f));
        art->transform.setLocalEulerAngles({0.0f, 0.0f, 10.0f * std::sin(s * 2.5f)});
    }
    // The 1.3 radian shift per star keeps them from pulsing together; each scales between 0.6 and
    // 1.
    for (int i = 0; i < 3; ++i)
        if (GameObject* star = ui::findPart(root, ("adVideoStar" + std::to_string(i)).c_str()))
            star->transform.localScale = glm::vec3(0.6f + 0.4f * std::fabs(std::sin(s * 3.0f + static_cast<float>(i) * 1.3f)));
}

}  // namespace eng
