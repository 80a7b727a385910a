// SDL2_ttf faces, rich-text runs, wrapping and the text texture (see Text.h). It must not lay out
// its part; RectTransform gives it its box.
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace eng::ui {

namespace {
// A greyed label's letters: light enough to read on the greyed plate, plainly not a live button.
constexpr glm::vec3 kGreyedInk{0.86f, 0.86f, 0.86f};

// Each language has its own cut of the font (resources/fonts/ui-<lang>.ttf, holding only its
// texts' characters); the Latin and Cyrillic languages share ui.ttf, the fallback. Without a
// resources folder the full system font serves.
std::string g_fontFile = "ui.ttf";

std::string fontPath() {
    for (const std::string& name : {g_fontFile, std::string("ui.ttf")}) {
        std::string p = Paths::resourcesFolder() + "/fonts/" + name;
        if (FILE* f = std::fopen(p.c_str(), "rb")) {
            std::fclose(f);
            return p;
        }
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
bool g_fontFailed = false;

// The font file's bytes, read once per font: every face opens from memory instead of reading
// the file again (in the browser the file is itself in memory).
std::string g_fontBytes;
bool g_fontRead = false;
const std::string& fontBytes() {
    if (!g_fontRead) {
        g_fontRead = true;
        if (FILE* f = std::fopen(fontPath().c_str(), "rb")) {
            char buf[65536];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) g_fontBytes.append(buf, n);
            std::fclose(f);
        }
    }
    return g_fontBytes;
}

std::set<uint32_t>& checkedGlyphs() {
    static std::set<uint32_t> checked;
    return checked;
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
    static bool inited = false;
    bool& failed = g_fontFailed;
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
    // No line break before this atom: a closing mark after its word, an opening one before it
    // (hard), or the next character of a Japanese katakana word or kanji compound (soft: given
    // up when the run is longer than a line).
    bool joinPrev = false, softJoin = false;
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

uint32_t codePoint(const std::string& text, size_t i, size_t n) {
    if (n == 1) return static_cast<unsigned char>(text[i]);
    uint32_t cp = static_cast<unsigned char>(text[i]) & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return cp;
}

// A character the font lacks draws as an empty box: said once per character, so a text added
// outside the font's cut shows in the log.
void checkGlyph(const std::string& text, uint32_t cp) {
    if (!checkedGlyphs().insert(cp).second) return;
    TTF_Font* f = font(16, TTF_STYLE_NORMAL, 0);
    if (f && !TTF_GlyphIsProvided32(f, cp)) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
        Log::warning(std::string("UI: the font has no glyph for ") + hex + " in \"" + text + "\"");
    }
}

// Line-break classes of the CJK rules: a line does not start with a closing mark, small kana or
// the long-vowel mark, nor end with an opening mark.
bool noLineStart(uint32_t c) {
    static const std::u32string marks =
        U")]}!?,.:;%\u2019\u201D\u2026\u2025\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019"
        U"\u301C\u301F\u303B\u309D\u309E\u30A0\u30FB\u30FC\u30FD\u30FE\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A"
        U"\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E\uFF61\uFF63\uFF64\uFF70"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
    return marks.find(static_cast<char32_t>(c)) != std::u32string::npos || (c >= 0x31F0 && c <= 0x31FF);
}
bool noLineEnd(uint32_t c) {
    static const std::u32string marks = U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B\uFF5B\uFF62";
    return marks.find(static_cast<char32_t>(c)) != std::u32string::npos;
}
bool isKatakana(uint32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }
bool isKanji(uint32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005;
}
// Korean writes spaces between its words, and breaks there as Latin does.
bool isHangul(uint32_t c) { return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); }
bool isCjk(uint32_t c) { return c >= 0x2E80 && !isHangul(c); }

// Splits text into wrap atoms: Latin and Korean words stay whole, every other CJK character
// stands alone, joined to its neighbour where the line-break rules forbid a break between them.
std::vector<Atom> atomise(const std::string& text, const Style& base, bool rich) {
    std::vector<Atom> atoms;
    std::vector<Style> stack{base};
    std::string word;
    bool wordJoins = false;  // the word being gathered may not start a line
    uint32_t prev = 0;       // the character placed last; 0 after a space, a newline or the start
    auto flush = [&] {
        if (!word.empty()) {
            atoms.push_back(Atom{word, stack.back()});
            atoms.back().joinPrev = wordJoins;
        }
        word.clear();
        wordJoins = false;
    };
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        if (rich && c == '<') {
            size_t end = text.find('>', i);
            if (end != std::string::npos) {
                std::string tag = text.substr(i + 1, end - i - 1);
                bool handled = true;
                Style s = stack.back();
                if (tag.rfind("size=", 0) == 0) {
                    try {
                        s.size = std::stof(tag.substr(5));
                    } catch (...) {
                        handled = false;
                    }
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
                    handled = parseColor(v, s.color);
                } else if (tag == "b" || tag == "i") {
                    s.ttfStyle |= tag == "b" ? TTF_STYLE_BOLD : TTF_STYLE_ITALIC;
                } else if (tag == "/size" || tag == "/color" || tag == "/b" || tag == "/i") {
                } else {
                    handled = false;
                }
                if (handled) {
                    flush();  // the word so far keeps the style it was written in
                    if (tag[0] == '/') {
                        if (stack.size() > 1) stack.pop_back();
                    } else {
                        stack.push_back(s);
                    }
                    i = end + 1;
                    continue;
                }
            }
        }
        size_t n = std::min(utf8Len(c), text.size() - i);
        const uint32_t cp = codePoint(text, i, n);
        if (n >= 2) checkGlyph(text, cp);
        if (c == '\n') {
            flush();
            atoms.push_back(Atom{"", stack.back(), false, true});
            prev = 0;
        } else if (c == ' ' || c == '\t') {
            flush();
            atoms.push_back(Atom{" ", stack.back(), true});
            prev = 0;
        } else if (isCjk(cp)) {
            flush();
            Atom a{text.substr(i, n), stack.back()};
            if (prev && (noLineStart(cp) || noLineEnd(prev))) {
                a.joinPrev = true;
            } else if (prev && Text::keepIdeographRuns && ((isKatakana(cp) && isKatakana(prev)) || (isKanji(cp) && isKanji(prev)))) {
                a.joinPrev = a.softJoin = true;
            }
            atoms.push_back(a);
            prev = cp;
        } else {
            // A word goes on after a style tag; after a CJK character it may start a line
            // unless it opens with a closing mark.
            if (word.empty() && prev) wordJoins = !isCjk(prev) || noLineStart(cp) || noLineEnd(prev);
            word.append(text, i, n);
            prev = cp;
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
    auto place = [&](const Atom& a, bool mayBreak) {
        Line* l = &lines.back();
        float w = measure(a);
        if (mayBreak && wrapPx > 0 && l->width + w > wrapPx && !l->pieces.empty()) {
            if (a.space) return;  // a break swallows the space
            lines.emplace_back();
            l = &lines.back();
        }
        if (a.space && l->pieces.empty() && lines.size() > 1) return;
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
    };
    // Atoms [begin, end) joined to each other go to a line together; a group longer than a line
    // gives up its soft joins first, then its hard ones.
    std::function<void(size_t, size_t, int)> placeGroup = [&](size_t begin, size_t end, int joins) {
        float width = 0;
        for (size_t k = begin; k < end; ++k) width += measure(atoms[k]);
        if (end == begin + 1 || width <= wrapPx) {
            Line& l = lines.back();
            if (l.width + width > wrapPx && !l.pieces.empty() && !atoms[begin].space) lines.emplace_back();
            for (size_t k = begin; k < end; ++k) place(atoms[k], false);
            return;
        }
        for (size_t k = begin; k < end;) {
            size_t next = k + 1;
            while (next < end && atoms[next].joinPrev && (joins == 1 ? !atoms[next].softJoin : joins == 2)) ++next;
            placeGroup(k, next, joins - 1);
            k = next;
        }
    };
    for (size_t i = 0; i < atoms.size();) {
        const Atom& a = atoms[i];
        if (a.newline) {
            account(lines.back(), a.st);
            lines.emplace_back();
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < atoms.size() && atoms[end].joinPrev) ++end;
        if (end == i + 1 || wrapPx <= 0) {
            for (; i < end; ++i) place(atoms[i], true);
        } else {
            placeGroup(i, end, 2);
            i = end;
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

void Text::useFont(const std::string& fileName) {
    if (fileName == g_fontFile && g_fontRead) return;
    // Faces read the bytes of the font they were opened from: closed before those go.
    for (auto& [k, f] : openFonts()) TTF_CloseFont(f.font);
    openFonts().clear();
    g_fontFile = fileName;
    g_fontBytes.clear();
    g_fontRead = false;
    g_fontFailed = false;
    checkedGlyphs().clear();
}

std::vector<std::string> Text::lines(float wrapWidth) const {
    Style base;
    base.size = float(fontSize);
    std::vector<std::string> out;
    for (const Line& l : layoutLines(atomise(text_, base, richText), 1.0f, wrapWidth, lineSpacing)) {
        std::string s;
        for (const Piece& p : l.pieces) s += p.s;
        out.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
    }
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
    const glm::vec3 ink = greyed ? kGreyedInk : glm::vec3(color);
    k.color = glm::vec4(ink, 1.0f);
    k.outline = outline && !greyed;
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
            base.color = glm::vec4(ink, 1.0f);  // alpha goes on the quad
            int olPx = k.outline ? std::max(1, int(std::lround(outlineWidth * scale))) : 0;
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
                for (int pass = k.outline ? 0 : 1; pass < 2; ++pass) {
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
