#pragma once
// The keyboard for a text field: typed text, backspace, confirm and cancel as edits the focused
// field takes. On the desktop they come from SDL's text input (so an IME's committed text and
// every script arrive whole); in the browser a phone shows its keyboard only for a real HTML
// input, so the page focuses one over the field and hands its value over as it changes.
// Scripts feed the same edits. Owns the edits and the keyboard's opening; the field (engine/ui)
// owns the text.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng::TextInput {

enum class EditKind {
    Insert,     // text typed (or an IME's composition committed) at the caret
    Replace,    // the page's input holds this whole text now
    Backspace,  // one character before the caret
    Confirm,    // Enter
    Cancel,     // Escape
    Blur,       // the page's input lost the focus (a tap elsewhere)
};
struct Edit {
    EditKind kind = EditKind::Insert;
    std::string text;
};

// Opens the keyboard for a field showing `text`; `area` is the field's box as fractions of the
// drawable (left, top, right, bottom), where the IME's window and the page's input go.
void begin(const std::string& text, glm::vec4 area, int maxChars);
// The field's text changed from the game's side (a cut to the limit): the page's input follows.
void sync(const std::string& text);
void end();
// Whether a field has the keyboard: the window then sends keys to it, not to the game.
bool active();

void push(Edit e);
std::vector<Edit> take();
// A script's typing: through the window's own events when there is a window (so its key
// handling is what runs), else straight to the edits.
void type(const Edit& e);

}  // namespace eng::TextInput
