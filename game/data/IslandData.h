#pragma once
// One island model placed on the island (saved under islandDict).
struct IslandData {
    int idx = 0;
    int zone = 0;
    int pos_x = 0;
    int pos_y = 0;
    int rot = 0;

    template <class F>
    void eachField(F&& f) {
        f("idx", idx);
        f("zone", zone);
        f("pos_x", pos_x);
        f("pos_y", pos_y);
        f("rot", rot);
    }
    bool operator==(const IslandData&) const = default;
};
