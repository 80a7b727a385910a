#pragma once
namespace vp {
// The UI's part of the game: prefab components of the shared pop-ups, the pooled message
// template behind Fun::Msg, script input by part name (tap/press/release NAME, and the point
// forms tap/press/release X Y) and the "screens" dump section.
void installUi();
}  // namespace vp
