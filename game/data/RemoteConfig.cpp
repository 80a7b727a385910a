#include "game/data/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RemoteSettings.h"
#include "game/data/SignList.h"
#include "game/data/globalData.h"

int RemoteConfig::adsRewardLevel() { return eng::Prefs::getInt("adsRewardLevel", defaultAdsRewardLevel); }
void RemoteConfig::adsRewardLevel(int v) { eng::Prefs::setInt("adsRewardLevel", v); }
int RemoteConfig::lvupRewardNum() { return eng::Prefs::getInt("lvupRewardNum", defaultLvupRewardNum); }
void RemoteConfig::lvupRewardNum(int v) { eng::Prefs::setInt("lvupRewardNum", v); }
std::string RemoteConfig::sign() { return eng::Prefs::getString("sign", defaultSign); }
void RemoteConfig::sign(const std::string& v) { eng::Prefs::setString("sign", v); }

void RemoteConfig::InitRemote() {
    if (subscription_) return;
    subscription_ = eng::RemoteSettings::subscribe([this] { OnRemoteUpdate(); });
}

namespace {
// A missing key resets the value to its default; a value of the wrong type or out of range is
// a fault of the remote data, so the last good value stays.
void takeInt(const char* remoteKey, int def, int lo, int hi, int (*get)(), void (*set)(int)) {
    if (!eng::RemoteSettings::hasKey(remoteKey)) return set(def);
    int v = 0;
    if (!eng::RemoteSettings::readInt(remoteKey, v) || v < lo || v > hi) {
        eng::Log::warning(std::string("RemoteConfig: ") + remoteKey + " is not a whole number from " +
                          std::to_string(lo) + " to " + std::to_string(hi) + "; keeping " + std::to_string(get()));
        return;
    }
    set(v);
}
}  // namespace

void RemoteConfig::OnRemoteUpdate() {
    takeInt("adsRewardLevel_android", defaultAdsRewardLevel, 0, globalData::MaxLevel + 1, &adsRewardLevel,
            &adsRewardLevel);
    takeInt("lvupRewardNum_android", defaultLvupRewardNum, 0, kMaxLvupRewardNum, &lvupRewardNum, &lvupRewardNum);
    std::string s = defaultSign;
    if (eng::RemoteSettings::hasKey("sign_android") && !eng::RemoteSettings::readString("sign_android", s)) {
        eng::Log::warning("RemoteConfig: sign_android is not text; keeping \"" + sign() + "\"");
        return;
    }
    // A broken list would leave the sign-in screen without rewards: keep the last good one.
    if (SignList::parse(s, nullptr)) sign(s);
    else eng::Log::warning("RemoteConfig: malformed sign_android \"" + s + "\" ignored; keeping \"" + sign() + "\"");
}

void RemoteConfig::update() { eng::RemoteSettings::poll(); }

void RemoteConfig::onDestroy() {
    if (subscription_) eng::RemoteSettings::unsubscribe(subscription_);
    subscription_ = 0;
}
