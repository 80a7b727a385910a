#pragma once
// Marks a scene object that holds one individually built cube, so a reload can find and remove it.
#include "engine/core/Object.h"

class MVVoxModelVoxel : public eng::Component {};
