/*
 * Forwards two remote values and turns the remote sign text into a reward list, cached until that
 * text changes.
 */
#include "game/data/AnddroidParm.h"

#include "engine/core/Log.h"
#include "game/data/RemoteConfig.h"

int AnddroidParm::adsRewardLevel() { return RemoteConfig::adsRewardLevel(); }
int AnddroidParm::lvupRewardNum() { return RemoteConfig::lvupRewardNum(); }

void AnddroidParm::awake() { inst = this; }
void AnddroidParm::onDestroy() {
    // A later instance may already have taken over inst, so only its current holder clears it.
    if (inst == this) inst = nullptr;
}

const std::vector<AnddroidParm::SignEntry>& AnddroidParm::GetSignData() {
    const std::string current = RemoteConfig::sign();
    if (parsed_ && current == signStr) return signList;
    // Remembering the rejected text keeps repeated calls from parsing and logging it again.
    if (hasRejected_ && current == rejected_) return signList;
    // Parsed into a local list, so a malformed text cannot disturb the last good signList.
    std::vector<SignEntry> list;
    if (parseSign(current, &list)) {
        signStr = current;
        signList = std::move(list);
        parsed_ = true;
        hasRejected_ = false;
        return signList;
    }
    rejected_ = current;
    hasRejected_ = true;
    eng::Log::warning("AnddroidParm: malformed sign \"" + current + "\"; using " + (parsed_ ? "the last good list" : "the built-in list"));
    if (!parsed_) {
        parseSign(RemoteConfig::defaultSign, &signList);
        signStr = RemoteConfig::defaultSign;
        parsed_ = true;
    }
    return signList;
}
