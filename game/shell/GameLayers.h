#pragma once
// The game's layers: which objects rays and sweeps can hit, and which a camera draws. The
// engine knows only its own (0..7); these are named for it at start-up.

namespace GameLayer {
constexpr int NPC = 8;         // the enemy rings' wall slots
constexpr int BonusPoint = 9;  // the rings' bonus slots
constexpr int Model = 10;      // voxel models (level and island)
constexpr int Ground = 11;     // the island's ground

// Gives the engine these layers' names ("NPC", "BonusPoint", "Model", "Ground").
void nameLayers();
}  // namespace GameLayer
