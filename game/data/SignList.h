#pragma once
// The daily sign-in reward list as the remote setting spells it: "kind,amount" entries separated
// by "|". The remote configuration parses it to refuse a broken list, its read-only face to use it.
#include <string>
#include <utility>
#include <vector>

struct SignList {
    using Entry = std::pair<int, int>;  // kind, amount
    static constexpr int kMaxAmount = 100000;  // one day's reward, before the week factor

    // Eight or more entries; `out` gets them only when the whole text is good.
    static bool parse(const std::string& text, std::vector<Entry>* out);
};
