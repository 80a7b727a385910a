#pragma once
namespace vp {
// Fills the script command table and the dump sections, in the order the help lists them.
// Registers only: no scene, window or device is needed, so `--script-help` can call it.
void registerScriptCommands();
}  // namespace vp
