#pragma once
#include <string>

namespace eng {
class GameObject;
}

namespace vp {
// The UI's part of the game: prefab components of the shared pop-ups and the pooled message
// template behind Fun::Msg.
void installUi();
// Script input by part name or window point (tap/press/release, tap-over), the shared pop-ups
// with literal texts and the "screens" dump section.
void registerUiScriptCommands();
// A shown UI part by name or path in any canvas; null with an error naming it when it is
// missing or hidden.
eng::GameObject* findShownPart(const std::string& nameOrPath, std::string& error);
}  // namespace vp
