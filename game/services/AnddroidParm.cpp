/*
 * Keeps the sign-in reward list parsed from the remote configuration's text, and forwards two
 * other remote values. GetSignData parses again only when the text changes; a malformed text
 * leaves the last good list, or the built-in one, in use.
 */
#include "game/services/AnddroidParm.h"

#include <string_view>

#include "engine/core/Log.h"
#include "game/data/NumText.h"
#include "game/services/RemoteConfig.h"

int AnddroidParm::adsRewardLevel() { return RemoteConfig::adsRewardLevel(); }
int AnddroidParm::lvupRewardNum() { return RemoteConfig::lvupRewardNum(); }

void AnddroidParm::awake() { inst = this; }
void AnddroidParm::onDestroy() {
    if (inst == this) inst = nullptr;
}

// Entries are split at bars and their fields at commas, with fields after the second ignored:
// "3,20,x" gives 3 and 20. A trailing bar leaves an empty entry, which has no comma and fails the
// parse. `out` is written only on success.
bool AnddroidParm::parseSign(const std::string& text, std::vector<SignEntry>* out) {
    std::vector<SignEntry> list;
    std::string_view rest = text;
    for (;;) {
        const size_t bar = rest.find('|');
        const std::string_view entry = rest.substr(0, bar);
        const size_t comma = entry.find(',');
        if (comma == std::string_view::npos) return false;
        const std::string_view second = entry.substr(comma + 1);
        SignEntry e;
        if (!NumText::toInt(entry.substr(0, comma), e.first) || !NumText::toInt(second.substr(0, second.find(',')), e.second))
            return false;
        // The sign-in screen multiplies the amount by the week of signing.
        if (e.second < 0 || e.second > kMaxSignAmount) return false;
        list.push_back(e);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    // The sign-in screen reads the video bonus and all seven days.
    if (list.size() < 8) return false;
    if (out) *out = std::move(list);
    return true;
}

const std::vector<AnddroidParm::SignEntry>& AnddroidParm::GetSignData() {
    const std::string current = RemoteConfig::sign();
    if (parsed_ && current == signStr) return signList;
    if (hasRejected_ && current == rejected_) return signList;
    std::vector<SignEntry> list;
    if (parseSign(current, &list)) {
        signStr = current;
        signList = std::move(list);
        parsed_ = true;
        hasRejected_ = false;
        return signList;
    }
    // Remembering the refused text keeps later calls from parsing it and logging the warning
    // again.
    rejected_ = current;
    hasRejected_ = true;
    eng::Log::warning("AnddroidParm: malformed sign \"" + current + "\"; using " + (parsed_ ? "the last good list" : "the built-in list"));
    if (!parsed_) {
        parseSign(RemoteConfig::defaultSign, &signList);
        // The list now belongs to the built-in text, so a later configuration equal to it needs no
        // parsing.
        signStr = RemoteConfig::defaultSign;
        parsed_ = true;
    }
    return signList;
}
