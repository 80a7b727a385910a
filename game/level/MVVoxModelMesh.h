#pragma once
// Marks a scene object that holds a generated model mesh, so a reload can find and remove it.
#include "engine/core/Object.h"

class MVVoxModelMesh : public eng::Component {};
