#pragma once
namespace vp {
// Script actions for playing levels (start a mission or a level, hold and release fire) and
// the "level" dump section.
void registerLevelScriptCommands();
}
