/*
 * Keeps three tunable values in the preferences and refreshes them from the remote settings. The
 * getters read the preferences, so values received in one run still apply in the next before any
 * update arrives. InitRemote subscribes, update polls, and a notification leads to OnRemoteUpdate,
 * which copies the remote values in through the setters.
 */
#include "game/services/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RemoteSettings.h"
#include "game/services/AnddroidParm.h"

int RemoteConfig::adsRewardLevel() { return eng::Prefs::getInt("adsRewardLevel", defaultAdsRewardLevel); }
void RemoteConfig::adsRewardLevel(int v) { eng::Prefs::setInt("adsRewardLevel", v); }
int RemoteConfig::lvupRewardNum() { return eng::Prefs::getInt("lvupRewardNum", defaultLvupRewardNum); }
void RemoteConfig::lvupRewardNum(int v) { eng::Prefs::setInt("lvupRewardNum", v); }
std::string RemoteConfig::sign() { return eng::Prefs::getString("sign", defaultSign); }
void RemoteConfig::sign(const std::string& v) { eng::Prefs::setString("sign", v); }

void RemoteConfig::InitRemote() {
    // Only one subscription id is kept, so a second subscribe would leave the first impossible to
    // release in onDestroy.
    if (subscription_) return;
    subscription_ = eng::RemoteSettings::subscribe([this] { OnRemoteUpdate(); });
}

void RemoteConfig::OnRemoteUpdate() {
    adsRewardLevel(eng::RemoteSettings::getInt("adsRewardLevel_android", defaultAdsRewardLevel));
    lvupRewardNum(eng::RemoteSettings::getInt("lvupRewardNum_android", defaultLvupRewardNum));
    const std::string s = eng::RemoteSettings::getString("sign_android", defaultSign);
    // A broken list would leave the sign-in screen without rewards: keep the last good one.
    if (AnddroidParm::parseSign(s, nullptr)) sign(s);
    else eng::Log::warning("RemoteConfig: malformed sign_android \"" + s + "\" ignored; keeping \"" + sign() + "\"");
}

void RemoteConfig::update() { eng::RemoteSettings::poll(); }

void RemoteConfig::onDestroy() {
    // The subscribed callback captures this, so it must not outlive the component.
    if (subscription_) eng::RemoteSettings::unsubscribe(subscription_);
    subscription_ = 0;
}
