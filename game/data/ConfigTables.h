#pragma once
// The configuration tables the game root owns, filled by the table readers at start-up.
// Record types and readers live in game/data.
struct ConfigTables {};
