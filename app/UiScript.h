#pragma once
#include <string>

namespace eng {
class GameObject;
}

namespace vp {
// The UI's part of the game: prefab components of the shared pop-ups, the pooled message
// template behind Fun::Msg, script input by part name (tap/press/release NAME, and the point
// forms tap/press/release X Y) and the "screens" dump section.
void installUi();
// A shown UI part by name or path in any canvas; null with an error naming it when it is
// missing or hidden.
eng::GameObject* findShownPart(const std::string& nameOrPath, std::string& error);
}  // namespace vp
