#pragma once
// The order of the gallery's tiles: later levels first, and a level-locked level (whose display
// order is its anchor's plus one) just before its anchor.

struct FavoriteSortData {
    int idx = 0;        // level id
    int showidx = 0;    // the level's display order
    int showlevel = 0;  // the mission that lists it
    int hide = 0;       // 1 for a level-locked level
};

struct CFSort {
    // Negative when x comes first. Keys are -(10 * showidx + hide), smaller first.
    static int Compare(const FavoriteSortData& x, const FavoriteSortData& y) {
        const long long kx = -(10LL * x.showidx + x.hide), ky = -(10LL * y.showidx + y.hide);
        return kx < ky ? -1 : kx > ky ? 1 : 0;
    }
    bool operator()(const FavoriteSortData& x, const FavoriteSortData& y) const { return Compare(x, y) < 0; }
};
