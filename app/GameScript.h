#pragma once
namespace vp {
// Script commands and dump sections of the game itself (set-up actions, host messages, state).
void registerGameScriptCommands();
}
