/*
 * Passes the game's requests for rewarded videos and interstitials to the platform's ad service,
 * and hands what the service reports to the game's listeners. Requests do nothing until
 * InitAdsManager has found a reachable service and kept its pointer. Answers arrive in onMessage
 * as a method name and a text; the name picks the callback, and a successful initialisation
 * reported there starts the first loads.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "game/data/Language.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/GameEvents.h"

namespace Log = eng::Log;

void AdsManager::awake() {
    if (!instance) instance = this;
    InitAdsManager(debug);
}

// A duplicate component leaves the pointer to the first one alone when it is destroyed.
void AdsManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsManager::InitAdsManager(bool debugLog) {
    eng::AdService& sdk = eng::AdService::instance();
    // With no reachable service the pointer is left as it was, null at first, so later requests
    // are ignored and IsAvailableRewardVideo answers false.
    if (!sdk.reachable()) {
        Log::info("初始化广告失败");
        return;
    }
    AndroidAdsManager = &sdk;
    Log::info("初始化广告");
    AndroidAdsManager->init(receiverName, debugLog);
    AndroidAdsManager->getGoogleID();
}

void AdsManager::RequestRewardVideo() {
    if (AndroidAdsManager) AndroidAdsManager->requestRewardVideo();
}

bool AdsManager::IsAvailableRewardVideo() { return AndroidAdsManager && AndroidAdsManager->hasRewardVideo(); }

void AdsManager::ShowRewardVideo() {
    if (!AndroidAdsManager) return;
    CAnalytics::SetThinkTrackEvent("SHOW_RE", nullptr);
    // The desktop player shows its texts in the game's language.
    eng::AdServiceCaptions& c = AndroidAdsManager->captions;
    // Fetched again for each show, so a language changed since the last video is picked up.
    c.title = Language::GetLang(3802);
    c.body = Language::GetLang(3808);
    c.bodyEarned = Language::GetLang(3803);
    c.earned = Language::GetLang(3805);
    c.close = Language::GetLang(3806);
    c.skip = Language::GetLang(3807);
    c.countdown = [](int seconds) { return Language::GetLang(3804, {seconds}); };
    AndroidAdsManager->showRewardVideo();
}

void AdsManager::SetRewardVideoAutoPlayWhenLoadedStatus(bool enable) {
    if (AndroidAdsManager) AndroidAdsManager->setRewardVideoAutoPlayWhenLoadedStatus(enable);
}

void AdsManager::RequestInterstitial() {
    if (AndroidAdsManager) AndroidAdsManager->requestInterstitial();
}

void AdsManager::onMessage(const std::string& method, const std::string& text) {
    if (method == "Callback") Callback(text);
    else if (method == "RequestPermissionCallback") RequestPermissionCallback(text);
    else if (method == "GetIDCallback") GetIDCallback(text);
}

void AdsManager::Callback(const std::string& state) {
    // Listeners hear the state first; the first loads are requested after they return.
    onAdsStateChange.call(state);
    if (state == AdsState::INIT_SUCCEED) {
        RequestRewardVideo();
        RequestInterstitial();
    }
}

void AdsManager::RequestPermissionCallback(const std::string& state) {
    static const std::pair<const char*, PermissionState> words[] = {
        {"GRANTED_ALBUM", PermissionState::GRANTED_ALBUM},
        {"REFUSE_ALBUM", PermissionState::REFUSE_ALBUM},
        {"GRANTED_CAMERA", PermissionState::GRANTED_CAMERA},
        {"REFUSE_CAMERA", PermissionState::REFUSE_CAMERA},
    };
    // The text must match a word exactly; an unknown answer reaches no listener.
    for (const auto& [word, value] : words) {
        if (state != word) continue;
        onPermissionState.call(value);
        return;
    }
}

void AdsManager::GetIDCallback(const std::string& id) {
    onGetID.call(id);
    GameEvents::advertisingId.emit(id);
}
