#pragma once
namespace vp {
// The tutorial's script command (an island event reported out of order, for tests) and the
// "guide" dump section.
void registerGuideScriptCommands();
}  // namespace vp
