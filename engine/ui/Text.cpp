// SDL2_ttf faces, rich-text runs, wrapping and the text texture (see Text.h). It must not lay out
// its part; RectTransform gives it its box.
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace eng::ui {

namespace {

// The build's font holds only the characters of the game's texts; without a resources folder
// the full system font serves.
std::string fontPath() {
    std::string p = Paths::resourcesFolder() + "/fonts/ui.ttf";
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
        std::fclose(f);
        return p;
    }
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

struct OpenFont {
    TTF_Font* font = nullptr;
    unsigned long long lastUse = 0;
};
std::map<long long, OpenFont>& openFonts() {
    static std::map<long long, OpenFont> fonts;
    return fonts;
}
unsigned long long g_fontUses = 0;

// The font file's bytes, read once: every face opens from memory instead of reading the file
// again (in the browser the file is itself in memory).
const std::string& fontBytes() {
    static std::string bytes;
    static bool read = false;
    if (!read) {
        read = true;
        if (FILE* f = std::fopen(fontPath().c_str(), "rb")) {
            char buf[65536];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
            std::fclose(f);
        }
    }
    return bytes;
}

// Texts drawn at many sizes (pops, pulses) would keep a face open for each; between two texts,
// once the set grows past what the screens use at rest, the faces used longest ago are closed
// (they reopen on demand), so the sizes in use stay open.
void trimFonts() {
    auto& fonts = openFonts();
    if (fonts.size() <= 24) return;
    std::vector<std::pair<unsigned long long, long long>> byUse;
    for (auto& [k, f] : fonts) byUse.push_back({f.lastUse, k});
    std::sort(byUse.begin(), byUse.end());
    for (size_t i = 0; i + 16 < byUse.size(); ++i) {
        TTF_CloseFont(fonts[byUse[i].second].font);
        fonts.erase(byUse[i].second);
    }
}

// Fonts by pixel size, style and outline width.
TTF_Font* font(int px, int style, int outlinePx) {
    static bool inited = false, failed = false;
    auto& fonts = openFonts();
    if (failed) return nullptr;
    if (!inited) {
        if (TTF_Init() != 0) {
            Log::error(std::string("UI: TTF_Init failed: ") + TTF_GetError());
            failed = true;
            return nullptr;
        }
        inited = true;
        // Fonts stay open for the run; closed at exit so leak checks stay quiet.
        std::atexit([] {
            for (auto& [k, f] : openFonts()) TTF_CloseFont(f.font);
            openFonts().clear();
            TTF_Quit();
        });
    }
    px = std::clamp(px, 1, 1000);
    long long key = (long long)px * 100000 + style * 1000 + outlinePx;
    if (auto it = fonts.find(key); it != fonts.end()) {
        it->second.lastUse = ++g_fontUses;
        return it->second.font;
    }
    const std::string& bytes = fontBytes();
    TTF_Font* f = bytes.empty() ? nullptr
                                : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, px);
    if (!f) {
        Log::error("UI: cannot open font " + fontPath());
        failed = true;
        return nullptr;
    }
    TTF_SetFontStyle(f, style);
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    fonts[key] = OpenFont{f, ++g_fontUses};
    return f;
}

struct Style {
    float size = 40;
    glm::vec4 color{1.0f};
    int ttfStyle = 0;
};

struct Atom {
    std::string s;
    Style st;
    bool space = false, newline = false;
};

bool parseColor(const std::string& v, glm::vec4& out) {
    static const std::map<std::string, glm::vec4> named = {
        {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}}, {"green", {0, 0.5f, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"blue", {0, 0, 1, 1}}, {"orange", {1, 0.65f, 0, 1}}};
    if (auto it = named.find(v); it != named.end()) {
        out = it->second;
        return true;
    }
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    unsigned vals[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        unsigned x = 0;
        for (int k = 0; k < 2; ++k) {
            char c = v[1 + i * 2 + k];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            x = x * 16 + unsigned(d);
        }
        vals[i] = x;
    }
    out = glm::vec4(vals[0], vals[1], vals[2], vals[3]) / 255.0f;
    return true;
}

size_t utf8Len(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }

// A character the font lacks draws as an empty box: said once per character, so a text added
// outside the font's cut shows in the log.
void checkGlyph(const std::string& text, size_t i, size_t n) {
    static std::set<uint32_t> checked;
    uint32_t cp = static_cast<unsigned char>(text[i]) & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (!checked.insert(cp).second) return;
    TTF_Font* f = font(16, TTF_STYLE_NORMAL, 0);
    if (f && !TTF_GlyphIsProvided32(f, cp)) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
        Log::warning(std::string("UI: the font has no glyph for ") + hex + " in \"" + text + "\"");
    }
}

// Splits text into wrap atoms: Latin words stay whole, every CJK character stands alone.
std::vector<Atom> atomise(const std::string& text, const Style& base, bool rich) {
    std::vector<Atom> atoms;
    std::vector<Style> stack{base};
    std::string word;
    auto flush = [&] {
        if (!word.empty()) atoms.push_back(Atom{word, stack.back()});
        word.clear();
    };
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        if (rich && c == '<') {
            size_t end = text.find('>', i);
            if (end != std::string::npos) {
                std::string tag = text.substr(i + 1, end - i - 1);
                flush();  // the word so far keeps the style it was written in
                bool handled = true;
                Style s = stack.back();
                if (tag.rfind("size=", 0) == 0) {
                    try {
                        s.size = std::stof(tag.substr(5));
                    } catch (...) {
                        handled = false;
                    }
                    if (handled) stack.push_back(s);
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
                    handled = parseColor(v, s.color);
                    if (handled) stack.push_back(s);
                } else if (tag == "b" || tag == "i") {
                    s.ttfStyle |= tag == "b" ? TTF_STYLE_BOLD : TTF_STYLE_ITALIC;
                    stack.push_back(s);
                } else if (tag == "/size" || tag == "/color" || tag == "/b" || tag == "/i") {
                    if (stack.size() > 1) stack.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = end + 1;
                    continue;
                }
            }
        }
        size_t n = std::min(utf8Len(c), text.size() - i);
        if (n >= 2) checkGlyph(text, i, n);
        if (c == '\n') {
            flush();
            atoms.push_back(Atom{"", stack.back(), false, true});
        } else if (c == ' ' || c == '\t') {
            flush();
            atoms.push_back(Atom{" ", stack.back(), true});
        } else if (n >= 3) {  // CJK and other wide scripts break anywhere
            flush();
            atoms.push_back(Atom{text.substr(i, n), stack.back()});
        } else {
            word.append(text, i, n);
        }
        i += n;
    }
    flush();
    return atoms;
}

struct Piece {
    std::string s;
    Style st;
    float x = 0, w = 0;
};
struct Line {
    std::vector<Piece> pieces;
    float width = 0, ascent = 0, height = 0;
};

int pxOf(const Style& s, float scale) { return std::max(1, int(std::lround(s.size * scale))); }

// Lays atoms into lines (pixel units).
std::vector<Line> layoutLines(const std::vector<Atom>& atoms, float scale, float wrapPx, float lineSpacing) {
    std::vector<Line> lines(1);
    auto measure = [&](const Atom& a) {
        int w = 0, h = 0;
        if (TTF_Font* f = font(pxOf(a.st, scale), a.st.ttfStyle, 0)) TTF_SizeUTF8(f, a.s.c_str(), &w, &h);
        return float(w);
    };
    auto account = [&](Line& l, const Style& st) {
        if (TTF_Font* f = font(pxOf(st, scale), st.ttfStyle, 0)) {
            l.ascent = std::max(l.ascent, float(TTF_FontAscent(f)));
            l.height = std::max(l.height, float(TTF_FontLineSkip(f)) * lineSpacing);
        }
    };
    for (const Atom& a : atoms) {
        Line* l = &lines.back();
        if (a.newline) {
            account(*l, a.st);
            lines.emplace_back();
            continue;
        }
        float w = measure(a);
        if (wrapPx > 0 && l->width + w > wrapPx && !l->pieces.empty()) {
            if (a.space) continue;  // a break swallows the space
            lines.emplace_back();
            l = &lines.back();
        }
        if (a.space && l->pieces.empty() && lines.size() > 1) continue;
        account(*l, a.st);
        Piece* last = l->pieces.empty() ? nullptr : &l->pieces.back();
        if (last && last->st.size == a.st.size && last->st.color == a.st.color && last->st.ttfStyle == a.st.ttfStyle) {
            last->s += a.s;
            if (TTF_Font* f = font(pxOf(a.st, scale), a.st.ttfStyle, 0)) {
                int tw = 0, th = 0;
                TTF_SizeUTF8(f, last->s.c_str(), &tw, &th);
                l->width = last->x + float(tw);
                last->w = float(tw);
            }
        } else {
            l->pieces.push_back(Piece{a.s, a.st, l->width, w});
            l->width += w;
        }
    }
    // Trailing spaces do not count for alignment.
    for (Line& l : lines) {
        if (!l.pieces.empty()) {
            Piece& p = l.pieces.back();
            size_t keep = p.s.find_last_not_of(' ');
            if (keep != std::string::npos && keep + 1 < p.s.size()) {
                int tw = 0, th = 0;
                std::string trimmed = p.s.substr(0, keep + 1);
                if (TTF_Font* f = font(pxOf(p.st, scale), p.st.ttfStyle, 0)) TTF_SizeUTF8(f, trimmed.c_str(), &tw, &th);
                l.width = p.x + float(tw);
            }
        }
        if (l.height <= 0) {
            Style st;
            st.size = atoms.empty() ? 40 : atoms.front().st.size;
            account(l, st);
        }
    }
    return lines;
}

void blit(eng::Image& img, SDL_Surface* s, int ox, int oy, glm::vec4 color) {
    if (!s) return;
    SDL_Surface* conv = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return;
    for (int y = 0; y < conv->h; ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= img.height) continue;
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + size_t(y) * conv->pitch);
        for (int x = 0; x < conv->w; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= img.width) continue;
            float a = float(row[x] >> 24) / 255.0f * color.a;
            if (a <= 0.0f) continue;
            uint8_t* d = &img.rgba[(size_t(ty) * img.width + tx) * 4];
            float da = d[3] / 255.0f;
            float oa = a + da * (1.0f - a);
            for (int k = 0; k < 3; ++k) {
                float src = color[k], dst = d[k] / 255.0f;
                float v = oa > 0 ? (src * a + dst * da * (1.0f - a)) / oa : 0.0f;
                d[k] = uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            d[3] = uint8_t(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    if (conv != s) SDL_FreeSurface(conv);
}

}  // namespace

bool fontAvailable() { return font(20, 0, 0) != nullptr; }

FontMemory fontMemory() { return {fontBytes().size(), static_cast<int>(openFonts().size())}; }

std::string Text::plainText() const {
    if (!richText) return text_;
    std::string out;
    for (const Atom& a : atomise(text_, Style{}, true)) out += a.newline ? "\n" : a.s;
    return out;
}

glm::vec2 Text::preferredSizeAt(int size, float wrapWidth) const {
    Style base;
    base.size = float(size);
    auto lines = layoutLines(atomise(text_, base, richText), 1.0f, wrapWidth, lineSpacing);
    glm::vec2 s(0.0f);
    for (auto& l : lines) {
        s.x = std::max(s.x, l.width);
        s.y += l.height;
    }
    if (outline) s += glm::vec2(2.0f * outlineWidth);
    return s;
}

int Text::shownFontSize(glm::vec2 box) const {
    const int larger = int(std::lround(float(fontSize) * sizeScale));
    if ((larger == fontSize && !shrinkToFit) || text_.empty()) return fontSize;
    if (fitText_ == text_ && fitBox_ == box && fitFrom_ == fontSize && fitScale_ == sizeScale) return fitSize_;
    auto fits = [&](int size) {
        const glm::vec2 need = preferredSizeAt(size, wrap ? box.x : 0.0f);
        return need.x <= box.x + 1.0f && need.y <= box.y + 1.0f;
    };
    // Larger text only as far as the box holds it; below the design size only when allowed.
    const int lowest = shrinkToFit ? std::max(1, fontSize * 3 / 5) : fontSize;
    int size = std::max(larger, fontSize);
    while (size > lowest && !fits(size)) size -= std::max(1, size / 40);
    fitText_ = text_;
    fitBox_ = box;
    fitFrom_ = fontSize;
    fitScale_ = sizeScale;
    fitSize_ = std::max(size, lowest);
    return fitSize_;
}

void Text::fitFontSize(float width, int maxSize, int minSize) {
    fontSize = maxSize;
    const float need = preferredSize().x;
    if (need <= width || need <= 0.0f) return;
    // Width grows with the size: one estimate, then step down for rounding and kerning.
    fontSize = std::max(minSize, static_cast<int>(static_cast<float>(maxSize) * width / need));
    while (fontSize > minSize && preferredSize().x > width) --fontSize;
}

void Text::populate(DrawContext& ctx, const Rect& r) {
    // Glyphs are drawn at the pixel size they show at: the canvas scale times every scale above
    // the text (the score's pulse, a pop-in). While that scale animates the texture is kept until
    // it is a quarter off; once it rests, the text is drawn again at its exact size.
    const glm::mat4& m = ctx.toPixels;
    float shown = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
    if (!(shown > 1e-4f)) shown = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1.0f;
    const bool resting = std::abs(shown - lastShown_) <= 1e-4f * shown;
    lastShown_ = shown;
    float scale = built_.scale;
    if (!tex_ || scale <= 0.0f || (resting ? scale != shown : (shown > scale * 1.25f || shown < scale * 0.8f)))
        scale = shown;
    // Compared in place: the common case (nothing changed) must not copy the text.
    Key k;
    const int size = shownFontSize(r.size());
    k.size = size;
    k.color = glm::vec4(glm::vec3(color), 1.0f);
    k.outline = outline;
    k.outlineColor = outlineColor;
    k.outlineWidth = outlineWidth;
    k.rich = richText;
    k.wrap = wrap;
    k.lineSpacing = lineSpacing;
    k.align = int(alignment);
    k.wrapPx = wrap ? int(std::lround(r.size().x * scale)) : 0;
    k.scale = scale;
    bool same = tex_ && !tex_->refill && k.sameLook(built_) && built_.text == text_;
    if (!same) {
        trimFonts();
        built_ = k;
        built_.text = text_;
        ++rebuilds_;
        if (!tex_) {
            tex_ = std::make_shared<Texture>();
            tex_->dropPixelsAfterUpload = true;  // drawn again from the text whenever needed
        }
        eng::Image img;
        if (!text_.empty()) {
            Style base;
            base.size = float(size);
            base.color = glm::vec4(glm::vec3(color), 1.0f);  // alpha goes on the quad
            int olPx = outline ? std::max(1, int(std::lround(outlineWidth * scale))) : 0;
            auto lines = layoutLines(atomise(text_, base, richText), scale, float(k.wrapPx), lineSpacing);
            float w = 0, h = 0;
            for (auto& l : lines) {
                w = std::max(w, l.width);
                h += l.height;
            }
            // A runaway text must not ask for a giant texture; what does not fit is cut off.
            constexpr int kMaxPx = 4096;
            img.width = std::min(kMaxPx, int(std::ceil(w)) + 2 * olPx);
            img.height = std::min(kMaxPx, int(std::ceil(h)) + 2 * olPx);
            if (img.width > 0 && img.height > 0) {
                img.rgba.assign(size_t(img.width) * img.height * 4, 0);
                int hAlign = int(alignment) % 3;
                for (int pass = outline ? 0 : 1; pass < 2; ++pass) {
                    float y = 0.0f;
                    for (auto& l : lines) {
                        float x0 = hAlign == 0 ? 0.0f : hAlign == 1 ? (w - l.width) * 0.5f : (w - l.width);
                        for (auto& p : l.pieces) {
                            if (p.s.find_first_not_of(' ') == std::string::npos) continue;
                            TTF_Font* plain = font(pxOf(p.st, scale), p.st.ttfStyle, 0);
                            TTF_Font* f = pass == 0 ? font(pxOf(p.st, scale), p.st.ttfStyle, olPx) : plain;
                            if (!f || !plain) continue;
                            SDL_Surface* surf = TTF_RenderUTF8_Blended(f, p.s.c_str(), SDL_Color{255, 255, 255, 255});
                            // An outlined glyph is olPx larger on every side.
                            int shift = pass == 0 ? olPx : 0;
                            int ox = int(std::lround(x0 + p.x)) + olPx - shift;
                            int oy = int(std::lround(y + l.ascent - float(TTF_FontAscent(plain)))) + olPx - shift;
                            blit(img, surf, ox, oy, pass == 0 ? outlineColor : p.st.color);
                            if (surf) SDL_FreeSurface(surf);
                        }
                        y += l.height;
                    }
                }
            } else {
                img = eng::Image{};
            }
        }
        texSizePx_ = glm::vec2(img.width, img.height);
        tex_->setImage(std::move(img));
    }
    if (texSizePx_.x <= 0 || texSizePx_.y <= 0) return;
    glm::vec2 s = texSizePx_ / scale;
    int hA = int(alignment) % 3, vA = int(alignment) / 3;
    float x = hA == 0 ? r.min.x : hA == 1 ? r.center().x - s.x * 0.5f : r.max.x - s.x;
    float yTop = vA == 0 ? r.max.y : vA == 1 ? r.center().y + s.y * 0.5f : r.min.y + s.y;
    // Whole pixels keep glyphs sharp: move the quad so its corner lands on one (unless turned).
    if (m[0][1] == 0.0f && m[1][0] == 0.0f && m[0][0] != 0.0f && m[1][1] != 0.0f) {
        const glm::vec2 p(m * glm::vec4(x, yTop, 0.0f, 1.0f));
        const glm::vec2 d = (glm::round(p) - p) / glm::vec2(m[0][0], m[1][1]);
        x += d.x;
        yTop += d.y;
    }
    Rect q{{x, yTop - s.y}, {x + s.x, yTop}};
    glm::vec4 c = stateTint;
    c.a *= ctx.alpha * color.a;
    if (c.a <= 0.0f) return;
    ctx.quad(q, glm::vec2(0), glm::vec2(1), tex_.get(), c);
}

}  // namespace eng::ui
