#pragma once
namespace vp {
// Dump sections of the economy screens (store, skins, free diamonds) under their class names:
// what a player sees on each.
void registerEconomyScriptCommands();
}  // namespace vp
