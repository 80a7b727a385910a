#pragma once
// What the window backend needs from the page around the canvas. Browser only.
// Owns the page's calls; nothing outside engine/platform may include it.
#include <functional>
#include <string>

namespace eng::web {

// The canvas's laid-out size in CSS pixels (0 x 0 before the page has laid it out).
void canvasCssSize(int& width, int& height);
// Calls `onHidden(true)` the moment the page is hidden or closed and `onHidden(false)` when it
// shows again. The frame loop does not run while the page is hidden, so this cannot wait for
// the next frame's events.
void watchPage(std::function<void(bool hidden)> onHidden);
// Whether the document has the keyboard focus.
bool pageHasFocus();
// Full screen is the page's: browsers grant it only inside a key press or a tap, which the
// game sees a frame later. F11 and the page's full-screen button switch it; this reads it.
bool isFullScreen();
// The data folders the page downloads after the game starts (Module.lateFolders, the model
// pictures) are held until the page says they are in; reads of them wait meanwhile.
void holdLateData();
// Runs the loader of the data package NAME (NAME.data.js, which downloads NAME.data and unpacks
// it into the file system), once per package.
void loadDataPackage(const std::string& name);

}  // namespace eng::web
