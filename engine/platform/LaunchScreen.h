#pragma once
// The launch screen a host shows before the game draws its first frame: the page's loading
// screen shows the game's logo while the files download. Owns asking the host only.
namespace eng::LaunchScreen {

// Seconds the host has shown the game's logo so far; 0 where it showed none (the desktop).
double logoSeconds();

}  // namespace eng::LaunchScreen
