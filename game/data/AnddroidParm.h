#pragma once
// The read-only face of the remote values, and the parsed daily sign-in reward list.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/SignList.h"

class AnddroidParm : public eng::Component {
public:
    static constexpr int kMaxSignAmount = SignList::kMaxAmount;
    using SignEntry = SignList::Entry;

    static inline AnddroidParm* inst = nullptr;

    std::vector<SignEntry> signList;
    std::string signStr;

    static int adsRewardLevel();
    static int lvupRewardNum();

    // Entries 0 to 7 of the current sign setting; parsed again only when the text changed.
    // A malformed text keeps the last good list (or the built-in one) and is logged once.
    const std::vector<SignEntry>& GetSignData();

    // Eight or more "kind,amount" entries separated by "|".
    static bool parseSign(const std::string& text, std::vector<SignEntry>* out) { return SignList::parse(text, out); }

    void awake() override;
    void onDestroy() override;

private:
    bool parsed_ = false;
    std::string rejected_;
    bool hasRejected_ = false;
};
