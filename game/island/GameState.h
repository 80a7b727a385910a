#pragma once
// The island's editing state.
enum class GameState : int {
    ModelCreating = 0,  // a new model floats over a free footprint, not yet placed
    ModelEditting = 1,  // a placed model has been lifted to be moved or turned
    Free = 2,           // browsing; a tap selects a model
};
