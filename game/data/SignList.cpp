#include "game/data/SignList.h"

#include <string_view>

#include "game/data/NumText.h"

bool SignList::parse(const std::string& text, std::vector<Entry>* out) {
    std::vector<Entry> list;
    std::string_view rest = text;
    for (;;) {
        const size_t bar = rest.find('|');
        const std::string_view entry = rest.substr(0, bar);
        const size_t comma = entry.find(',');
        if (comma == std::string_view::npos) return false;
        const std::string_view second = entry.substr(comma + 1);
        Entry e;
        if (!NumText::toInt(entry.substr(0, comma), e.first) || !NumText::toInt(second.substr(0, second.find(',')), e.second))
            return false;
        // The sign-in screen multiplies the amount by the week of signing.
        if (e.second < 0 || e.second > kMaxAmount) return false;
        list.push_back(e);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    // The sign-in screen reads the video bonus and all seven days.
    if (list.size() < 8) return false;
    if (out) *out = std::move(list);
    return true;
}
