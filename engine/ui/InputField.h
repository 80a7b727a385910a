#pragma once
// A one-line text field: shows its text with a blinking caret at the end, takes the focus on a
// tap and then the keyboard's edits (engine/platform/TextInput: typed text of any script or
// IME, backspace by code point, Enter to confirm, Escape to cancel), up to a length limit in
// characters. It draws with a Text child (the game's fonts and style: set it like any label)
// and a caret bar, made when the prefab gives none.
// Owns the text and the focus; what a confirmed text means is the listener's.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace eng::ui {

class InputField : public UiComponent, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> caret;
    int characterLimit = 0;  // code points; 0 for none
    float caretWidth = 4.0f;  // canvas units
    float padding = 20.0f;    // between the box's sides and the text

    std::vector<std::function<void(const std::string&)>> onSubmit;  // Enter
    std::vector<std::function<void()>> onCancel;                     // Escape
    std::vector<std::function<void(const std::string&)>> onValueChanged;

    const std::string& text() const { return text_; }
    // Sets the text (control characters dropped, cut to the limit) without calling listeners.
    void setText(const std::string& t);
    bool isFocused() const { return focused() == this; }
    // Takes the keyboard (another field loses it).
    void focus();
    // Gives the keyboard back; the text stays.
    void blur();
    static InputField* focused();

    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void onPointerClick(PointerEventData&) override { focus(); }

    // Code points of UTF-8 text, and the text cut to at most `n` of them.
    static size_t length(const std::string& s);
    static std::string cut(const std::string& s, size_t n);

private:
    void edit(int kind, const std::string& text);
    void show();
    std::string text_;
    double focusTime_ = 0.0;
};

}  // namespace eng::ui
