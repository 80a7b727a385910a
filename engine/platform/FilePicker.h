#pragma once
// A file chooser for opening a model: zenity's on the desktop when it is installed and there is
// a display (none in a headless run); in the browser the page's own file input, which hands the
// files to the game itself. The desktop chooser runs beside the game, which keeps drawing; the
// chosen path is picked up by `take`.
#include <string>

namespace eng::FilePicker {

bool available();
// A file can be dropped on the game: the desktop window takes drops, and so does the page in a
// browser with a mouse; a touch-only screen cannot drop files, nor can a headless run.
bool dropsFiles();
// Opens the chooser (a no-op while one is open). `title` and `pattern` ("*.vox") are shown.
void open(const std::string& title, const std::string& pattern);
bool isOpen();
// The path chosen since the last call, if any.
bool take(std::string& path);
// The headless runner has no display: no chooser even where zenity is installed.
void setHeadless(bool headless);

}  // namespace eng::FilePicker
