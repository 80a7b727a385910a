#pragma once
namespace vp {
// Script actions and dump sections of the chest, sign-in and settings screens: seeding the
// chest draw, moving the clock by whole days, and "UIBox", "UISign", "UISetup" with what a
// player sees on each.
void registerRewardScreensScriptCommands();
}  // namespace vp
