#pragma once
// The colour index drawn on one face direction of every cube; 0 = no face.
#include "game/level/MVGrid3.h"

struct MVFaceCollection {
    MVGrid3 colorIndices;
};
