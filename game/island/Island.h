#pragma once
// The board settings of an island template: rows along z, columns along x, node edge length.
#include "engine/core/Object.h"

class Island : public eng::Component {
public:
    int chessboardRow = 9;
    int chessboardColumn = 9;
    float chessboardNodeSize = 1.0f;
};
