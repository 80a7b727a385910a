#pragma once
// Text drawn on the CPU with SDL2_ttf into a texture; the texture is rebuilt only when what it
// shows changes (text, size, colour, outline, width or screen scale). Rich text understands
// <size=N>, <color=#RRGGBB[AA]>, <b> and <i>; other tags are shown as written.
// Owns shaping and the text's texture; it must not lay out its part (RectTransform does).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    int fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;  // wrap at the rect's width; otherwise lines overflow it
    float lineSpacing = 1.0f;
    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    float outlineWidth = 2.0f;  // canvas units
    // A label whose words vary by language: drawn smaller (down to 60 %) when they would not
    // fit its box at fontSize.
    bool shrinkToFit = false;
    // The label of a disabled button: drawn grey without its outline, its own colours kept.
    bool greyed = false;
    // The player's larger-text setting: every text grows by this much where its box holds it.
    static inline float sizeScale = 1.0f;
    // Japanese: a run of katakana or of kanji (a word or a compound) is not broken across lines
    // unless it is longer than a line. Chinese breaks between any two characters.
    static inline bool keepIdeographRuns = false;
    // The font file under resources/fonts/ the texts are drawn with (each language has its own
    // cut); ui.ttf when that file is missing. Texts already drawn keep their look until redrawn.
    static void useFont(const std::string& fileName);

    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void setText(const std::string& t) {
        if (t != text_) text_ = t;
    }

    void populate(DrawContext& ctx, const Rect& r) override;
    // Size the text needs at the given wrap width (canvas units; <= 0 for no wrapping).
    glm::vec2 preferredSize(float wrapWidth = 0.0f) const { return preferredSizeAt(fontSize, wrapWidth); }
    glm::vec2 preferredSizeAt(int size, float wrapWidth) const;
    // The size the text is drawn at in a box of that size (larger text, shrinkToFit).
    int shownFontSize(glm::vec2 box) const;
    // Sets the largest font size up to `maxSize` (down to `minSize`) whose single line fits
    // `width`, for names whose length the layout cannot know.
    void fitFontSize(float width, int maxSize, int minSize);
    // The baked texture (for tests and the benchmark); rebuilt lazily by populate.
    const Texture* texture() const { return tex_.get(); }
    int rebuildCount() const { return rebuilds_; }
    // The lines the text falls into at fontSize and that wrap width (canvas units), without tags.
    std::vector<std::string> lines(float wrapWidth) const;
    // The text without rich-text tags (what a player reads).
    std::string plainText() const;

private:
    struct Key {
        std::string text;
        int size = 0;
        glm::vec4 color{0}, outlineColor{0};
        bool outline = false, rich = false, wrap = false;
        float outlineWidth = 0, lineSpacing = 0;
        int align = 0;
        int wrapPx = 0;
        float scale = 0;
        bool sameLook(const Key& o) const {  // everything but the text
            return size == o.size && color == o.color && outlineColor == o.outlineColor && outline == o.outline &&
                   rich == o.rich && wrap == o.wrap && outlineWidth == o.outlineWidth && lineSpacing == o.lineSpacing &&
                   align == o.align && wrapPx == o.wrapPx && scale == o.scale;
        }
    };
    std::string text_;
    Key built_;
    std::shared_ptr<Texture> tex_;
    glm::vec2 texSizePx_{0.0f};
    float lastShown_ = 0.0f;  // pixels per unit the text showed at last frame
    int rebuilds_ = 0;
    // shownFontSize's last answer, for the same text, size and box.
    mutable std::string fitText_;
    mutable glm::vec2 fitBox_{-1.0f};
    mutable int fitFrom_ = 0, fitSize_ = 0;
    mutable float fitScale_ = 0.0f;
};

// Whether the UI font could be opened (tests skip text pixels without it).
bool fontAvailable();
// What the UI font holds in memory: the file's bytes (every face opens from them) and the faces
// open now, one per pixel size and style in use.
struct FontMemory {
    size_t fileBytes = 0;
    int openFaces = 0;
};
FontMemory fontMemory();

}  // namespace eng::ui
