/*
 * Keeps one line of UTF-8 text, edits it from the platform's keyboard input and draws a blinking
 * caret after it. At most one field has the focus, held in g_focused; focus() opens the TextInput
 * session and blur() closes it. While focused, update() feeds the waiting edits to edit(), which
 * changes the text or ends the focus and calls the listeners concerned. show() then pushes the
 * text to the Text part and places the caret.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace eng::ui {
namespace {

Ref<InputField> g_focused;

// Bytes of the form 10xxxxxx continue a UTF-8 character; any other byte counts as the start of
// one.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Typed text keeps what can be shown on one line: no control characters.
std::string printable(const std::string& s) {
    std::string out;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
    return out;
}

}  // namespace

size_t InputField::length(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !continuation(c); }));
}

// Stops at the start byte of character n + 1, so no character is split. Cutting "añb" to 2 stops
// at the b, at byte 3, and keeps the three bytes of "añ".
std::string InputField::cut(const std::string& s, size_t n) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (!continuation(s[i]) && seen++ == n) return s.substr(0, i);
    return s;
}

InputField* InputField::focused() { return g_focused.get(); }

void InputField::awake() {
    GameObject* go = gameObject();
    if (!textComponent)
        for (auto& ch : go->children())
            if (auto* t = ch->getComponent<Text>()) {
                textComponent = Ref<Text>(t);
                break;
            }
    if (!textComponent) {
        GameObject* t = GameObject::create("Text", &go->transform);
        auto* rt = t->addComponent<RectTransform>();
        rt->stretchFull();
        rt->sizeDelta = {-2.0f * padding, 0.0f};
        auto* txt = t->addComponent<Text>();
        txt->color = {0.17f, 0.2f, 0.27f, 1.0f};
        textComponent = Ref<Text>(txt);
    }
    if (Text* t = textComponent.get()) {
        t->richText = false;  // what is typed shows as typed
        t->wrap = false;
        t->shrinkToFit = true;
    }
    if (!caret) {
        GameObject* c = GameObject::create("Caret", &go->transform);
        c->addComponent<RectTransform>();
        auto* img = c->addComponent<Image>();
        img->setSprite(loadSprite("builtin/white"));
        img->raycastTarget = false;
        if (Text* t = textComponent.get()) img->color = t->color;
        caret = Ref<Graphic>(img);
    }
    show();
}

void InputField::setText(const std::string& t) {
    // Control characters go first, so they don't use up the limit.
    std::string s = printable(t);
    if (characterLimit > 0) s = cut(s, size_t(characterLimit));
    text_ = s;
    show();
}

void InputField::focus() {
    if (isFocused()) return;
    // The other field must blur before g_focused changes: blur() does nothing for a field that
    // isn't focused, and its TextInput::end() must not follow the begin() below.
    if (InputField* other = focused()) other->blur();
    g_focused = Ref<InputField>(this);
    focusTime_ = Time::realtimeSinceStartup;
    // Where the field is on screen, for the IME's window and the page's own input.
    glm::vec4 area(0.0f, 0.0f, 1.0f, 1.0f);
    if (auto* rt = RectTransform::of(gameObject())) {
        const Rect r = rt->rect();
        const glm::mat4 m = Layout::toPixels(gameObject());
        const glm::vec2 a(m * glm::vec4(r.min, 0.0f, 1.0f)), b(m * glm::vec4(r.max, 0.0f, 1.0f));
        const glm::vec2 px(Layout::pixelSize());
        // Fractions of the screen, smaller corner first whichever way the transform runs. On 1000
        // by 2000 pixels, corners (100, 1800) and (900, 1700) give 0.1, 0.85, 0.9, 0.9.
        if (px.x > 0 && px.y > 0)
            area = {std::min(a.x, b.x) / px.x, std::min(a.y, b.y) / px.y, std::max(a.x, b.x) / px.x, std::max(a.y, b.y) / px.y};
    }
    TextInput::begin(text_, area, characterLimit);
    show();
}

void InputField::blur() {
    // Lets onDisable() and onDestroy() call this at any time: a field without the focus leaves
    // another field's session alone.
    if (!isFocused()) return;
    g_focused = {};
    TextInput::end();
    show();
}

void InputField::onDisable() { blur(); }
void InputField::onDestroy() { blur(); }

void InputField::edit(int kind, const std::string& typed) {
    using K = TextInput::EditKind;
    const std::string before = text_;
    switch (static_cast<K>(kind)) {
        case K::Insert: setText(text_ + typed); break;
        case K::Replace:
            setText(typed);
            if (text_ != typed) TextInput::sync(text_);  // the page's input keeps what the field kept
            break;
        case K::Backspace:
            if (!text_.empty()) {
                // Steps back over continuation bytes to the start byte, so one backspace removes a
                // whole code point.
                size_t at = text_.size() - 1;
                while (at > 0 && continuation(text_[at])) --at;
                text_.erase(at);
                show();
            }
            break;
        case K::Confirm: {
            // The text and the listener list are copied and the focus is given up first, so a
            // listener may change either or focus another field.
            const std::string done = text_;
            blur();
            auto listeners = onSubmit;
            for (auto& f : listeners) f(done);
            return;
        }
        case K::Cancel: {
            blur();
            auto listeners = onCancel;
            for (auto& f : listeners) f();
            return;
        }
        case K::Blur: blur(); return;
    }
    if (text_ != before) {
        focusTime_ = Time::realtimeSinceStartup;  // the caret shows while typing
        auto listeners = onValueChanged;
        for (auto& f : listeners) f(text_);
    }
}

void InputField::update() {
    if (isFocused()) {
        Ref<InputField> self(this);
        for (const TextInput::Edit& e : TextInput::take()) {
            // A listener may destroy the field or end its focus; the rest of the edits are then
            // dropped.
            if (!self || !isFocused()) break;
            edit(static_cast<int>(e.kind), e.text);
        }
        if (!self) return;
    }
    show();
}

// The text and the caret after its last character, blinking twice a second while focused.
void InputField::show() {
    Text* t = textComponent.get();
    if (t) t->setText(text_);
    Graphic* c = caret.get();
    if (!c) return;
    // Shown for the first half of each second since focusTime_: on at 0.3, off at 0.7, on again at
    // 1.2.
    const bool on = isFocused() && std::fmod(Time::realtimeSinceStartup - focusTime_, 1.0) < 0.5;
    if (c->gameObject()->activeSelf() != on) c->gameObject()->setActive(on);
    if (!on || !t) return;
    auto* crt = RectTransform::of(c->gameObject());
    auto* trt = RectTransform::of(t->gameObject());
    if (!crt || !trt) return;
    const Rect box = trt->rect();
    const int size = t->shownFontSize(box.size());
    const float w = std::min(text_.empty() ? 0.0f : t->preferredSizeAt(size, 0.0f).x, box.size().x);
    const glm::vec2 centre = trt->anchoredPosition();
    const int a = static_cast<int>(t->alignment) % 3;  // 0 left, 1 centre, 2 right
    // Where the text ends depends on its alignment. In a box from -200 to 200, text 100 wide ends
    // at -100, 50 or 200.
    const float x = a == 0 ? box.min.x + w : a == 1 ? 0.5f * w : box.max.x;
    crt->setAnchoredPosition({centre.x + x + caretWidth, centre.y});
    crt->setSize({caretWidth, static_cast<float>(size) * 1.15f});
}

}  // namespace eng::ui
