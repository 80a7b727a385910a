#pragma once
// What the process's memory is made of, by kind: the resident size, the heap, the game's own
// textures, meshes, sounds and font, and the GL driver's libraries. The dump's "memory" section.
#include <nlohmann/json.hpp>

namespace vp {

nlohmann::ordered_json memoryReport();

}  // namespace vp
