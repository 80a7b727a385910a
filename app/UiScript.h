#pragma once
namespace vp {
// The UI's part of the game: prefab components of the shared pop-ups and the pooled message
// template behind Fun::Msg.
void installUi();
// Script input by part name or window point (tap/press/release, tap-over), the shared pop-ups
// with literal texts and the "screens" dump section.
void registerUiScriptCommands();
}  // namespace vp
