#pragma once
// A board square: row along the board's z axis, column along its x axis.
struct SquareIndex {
    int row = 0;
    int column = 0;
    bool operator==(const SquareIndex&) const = default;
};
