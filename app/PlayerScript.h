#pragma once
namespace vp {
// Script actions for the player (skills, revive, set-up of progress and unlocks) and the
// "player" dump section with the run state.
void registerPlayerScriptCommands();
}
