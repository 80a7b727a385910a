#pragma once
namespace vp {
// Script commands for the island (touch a node, a block or a model, drag a model to a node,
// two-finger slides, the clock for midnight tests) and the "island" dump section.
void registerIslandScriptCommands();
}
