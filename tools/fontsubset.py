#!/usr/bin/env python3
"""Cuts a UI font down to the characters one or more languages show.

A full CJK font is 5 to 20 MB, most of the browser download and of every open face's tables;
a language's texts use a few hundred characters. The set is read from those languages' text
tables (assets/Lang/<lang>.xml) and data tables (assets/xml/<lang>/), the prefabs, the
string literals of the code (its CJK characters only with --code-cjk: they are Chinese
messages), every language's own name (the settings list them all), plus printable ASCII,
Latin, Cyrillic and the common punctuation, so numbers, names typed into the tables later and
formatting keep their glyphs. A CJK language's own font also keeps the characters its players
commonly type (names in My models): the first level of its national character set.

  fontsubset.py --font FONT.ttc [--font-number N] [--langs en,de] [--code-cjk]
                [--vertical ASCENT,DESCENT] --out OUT.ttf --chars OUT.txt ASSETS_DIR SOURCE_DIR...

A font drawn with cubic outlines (CFF, as Noto CJK) is written with TrueType outlines, the
only kind the browser's font engine reads. --vertical sets the line's ascent and descent in
ems, so a face whose own line is taller spaces its lines as the other languages' do.
The output is rewritten only when the character set, the options or the source font changed.
"""
import argparse
import os
import re
import sys

TEXT_SUFFIXES = (".xml", ".json", ".txt")
CODE_SUFFIXES = (".cpp", ".h")
# Always kept: printable ASCII, Latin with its accents, Cyrillic, general punctuation, the few
# arrows, maths signs and shapes the UI may format (×, ∞, …), CJK punctuation and full-width forms.
ALWAYS = [
    (0x20, 0x7E), (0xA0, 0x17F), (0x400, 0x45F), (0x2010, 0x2027), (0x2030, 0x205E), (0x2190, 0x2193),
    (0x2212, 0x2212), (0x221E, 0x221E), (0x25A0, 0x25CF), (0x2605, 0x2606), (0x3000, 0x303F), (0xFF01, 0xFF5E),
]
# (codec, lead bytes, trail bytes) of the rows of each national set players type from: GB2312's
# symbols and level 1, Big5's symbols and common characters, JIS X 0208's symbols, kana and level
# 1, KS X 1001's symbols, jamo (an IME shows them while composing) and the 2,350 Hangul syllables.
TYPED = {
    "zh": [("gb2312", [0xA1] + list(range(0xB0, 0xD8)), range(0xA1, 0xFF))],
    "zh-Hant": [("big5", range(0xA1, 0xA4), range(0x40, 0xFF)), ("big5", range(0xA4, 0xC7), range(0x40, 0xFF))],
    "ja": [("euc_jp", [0xA1, 0xA4, 0xA5] + list(range(0xB0, 0xD0)), range(0xA1, 0xFF))],
    "ko": [("euc_kr", [0xA1, 0xA4] + list(range(0xB0, 0xC9)), range(0xA1, 0xFF))],
}
LANG_LIST = re.compile(r'VP_LANG\("([^"]+)", "([^"]+)"\)')
STRING_LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def text_chars(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return set(f.read())


def code_chars(path):
    out = set()
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            stripped = line.lstrip()
            if stripped.startswith("//") or stripped.startswith("*"):
                continue
            for lit in STRING_LITERAL.findall(line):
                out.update(lit)
    return out


def walk(root, suffixes):
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith(suffixes):
                yield os.path.join(dirpath, name)


def languages(sources):
    """[(code, own name)] from the game's language list."""
    for root in sources:
        for dirpath, _, files in os.walk(root):
            if "Languages.def" in files:
                with open(os.path.join(dirpath, "Languages.def"), encoding="utf-8") as f:
                    return LANG_LIST.findall(f.read())
    return []


def language_of(assets, path):
    """The language a text file belongs to, or None for the shared ones (prefabs...)."""
    rel = os.path.relpath(path, assets).split(os.sep)
    if rel[0] == "Lang" and len(rel) == 2:
        return os.path.splitext(rel[1])[0]
    if rel[0] == "xml" and len(rel) > 2:
        return rel[1]
    return None


def is_cjk(c):
    return ord(c) >= 0x2E80


def collect(assets, sources, langs=None, code_cjk=True):
    """(characters the texts use, every character kept); langs None: every language"""
    used = set()
    for path in walk(assets, TEXT_SUFFIXES):
        lang = language_of(assets, path)
        if lang is None or langs is None or lang in langs:
            used |= text_chars(path)
    for root in sources:
        for path in walk(root, CODE_SUFFIXES):
            used |= {c for c in code_chars(path) if code_cjk or not is_cjk(c)}
    for _, name in languages(sources):
        used |= set(name)
    used = {c for c in used if ord(c) >= 0x20 and c != "\ufffd"}
    kept = set(used)
    for lo, hi in ALWAYS:
        kept.update(chr(c) for c in range(lo, hi + 1))
    return used, sorted(kept)


def typed_chars(langs):
    """The characters players of these languages commonly type (empty for a Latin script)."""
    out = set()
    for lang in sorted(langs or ()):
        for codec, leads, trails in TYPED.get(lang, []):
            for lead in leads:
                for trail in trails:
                    try:
                        out.update(bytes([lead, trail]).decode(codec))
                    except UnicodeDecodeError:
                        pass
    return {c for c in out if ord(c) >= 0x20}


def to_truetype_outlines(font):
    """Redraws the cubic (CFF) outlines as TrueType quadratic ones, within 1 unit."""
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import newTable

    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    font["loca"] = newTable("loca")
    font["glyf"] = glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    for g in glyphs.values():
        g.recalcBounds(glyf)
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    hmtx = font["hmtx"]
    for name, g in glyphs.items():
        if hasattr(g, "xMin"):
            hmtx[name] = (hmtx[name][0], g.xMin)
    maxp = font["maxp"] = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.numGlyphs = len(order)
    maxp.maxZones = 1
    for k in ("maxPoints", "maxContours", "maxCompositePoints", "maxCompositeContours", "maxComponentDepth",
              "maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs", "maxStackElements",
              "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, k, 0)
    maxp.recalc(font)
    font["head"].glyphDataFormat = 0
    font["post"].formatType = 3.0
    font.sfntVersion = "\0\1\0\0"


def set_vertical(font, ascent, descent):
    upem = font["head"].unitsPerEm
    asc, desc = round(ascent * upem), round(descent * upem)
    hhea, os2 = font["hhea"], font["OS/2"]
    hhea.ascent, hhea.descent, hhea.lineGap = asc, -desc, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = asc, -desc, 0
    os2.usWinAscent, os2.usWinDescent = asc, desc


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--font", required=True)
    ap.add_argument("--font-number", type=int, default=0)
    ap.add_argument("--out", required=True)
    ap.add_argument("--chars", required=True)
    ap.add_argument("--langs", help="comma-separated language codes whose texts go in (default: all)")
    ap.add_argument("--code-cjk", action="store_true", help="keep the CJK characters of the code's messages")
    ap.add_argument("--vertical", help="ASCENT,DESCENT of the line in ems")
    ap.add_argument("assets")
    ap.add_argument("sources", nargs="*")
    a = ap.parse_args()

    langs = set(a.langs.split(",")) if a.langs else None
    used, chars = collect(a.assets, a.sources, langs, a.code_cjk)
    typed = typed_chars(langs)
    chars = sorted(set(chars) | typed)
    listing = "".join(chars)
    # The stamp also names this script's version of the cut and its options, so changing either
    # remakes it.
    stamp = (f"{os.path.getsize(a.font)} {int(os.path.getmtime(a.font))} {os.path.getsize(__file__)} "
             f"{a.font_number} {a.langs} {a.code_cjk} {a.vertical}\n{listing}")
    if os.path.exists(a.out) and os.path.exists(a.chars):
        with open(a.chars, encoding="utf-8") as f:
            if f.read() == stamp:
                return 0

    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.font_number = a.font_number
    # A CJK face's other features pull in its other regions' forms and vertical forms.
    options.layout_features = ["*"] if not a.vertical else ["kern"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    # The font's own TrueType hinting stays: without it FreeType falls back to its auto-hinter,
    # which draws differently and sets itself up again for every face opened.
    options.hinting = True
    font = subset.load_font(a.font, options)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(font)
    if "CFF " in font:
        to_truetype_outlines(font)
    if a.vertical:
        set_vertical(font, *(float(x) for x in a.vertical.split(",")))
    os.makedirs(os.path.dirname(a.out) or ".", exist_ok=True)
    tmp = a.out + ".tmp"
    subset.save_font(font, tmp, options)
    os.replace(tmp, a.out)
    with open(a.chars, "w", encoding="utf-8") as f:
        f.write(stamp)

    cmap = TTFont(a.out).getBestCmap()
    missing = sorted(c for c in used if ord(c) not in cmap and not c.isspace())
    if missing:
        print("fontsubset: the font has no glyph for " + " ".join(f"U+{ord(c):04X}" for c in missing[:40]),
              file=sys.stderr)
    untyped = [c for c in typed if ord(c) not in cmap]
    if untyped:
        print(f"fontsubset: {len(untyped)} of the {len(typed)} commonly typed characters are not in the font", file=sys.stderr)
    print(f"fontsubset: {len(chars)} characters, {os.path.getsize(a.out)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
