#!/usr/bin/env python3
"""Cuts the UI font down to the characters the game can show.

The full CJK font is about 5 MB, most of the browser download and of every open face's tables;
the game's texts use a few hundred characters. The set is read from the text tables, data
tables and prefabs in assets/, from the string literals of the code (messages written there),
plus printable ASCII and the common punctuation of both languages, so numbers, names typed
into the tables later and formatting keep their glyphs.

  fontsubset.py --font FONT.ttc --out OUT.ttf --chars OUT.txt ASSETS_DIR SOURCE_DIR...

The output is rewritten only when the character set or the source font changed.
"""
import argparse
import os
import re
import sys

TEXT_SUFFIXES = (".xml", ".json", ".txt")
CODE_SUFFIXES = (".cpp", ".h", ".def")  # .def: the language list names each language in its own words
# Always kept: printable ASCII, Latin-1 signs, general punctuation, arrows and maths signs the
# UI may format (×, ∞, …), CJK punctuation and full-width forms.
ALWAYS = [
    (0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x2030, 0x205E), (0x2190, 0x21FF),
    (0x2200, 0x22FF), (0x25A0, 0x25FF), (0x2600, 0x26FF), (0x3000, 0x303F), (0xFF00, 0xFFEF),
]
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


def collect(assets, sources):
    """(characters the texts use, every character kept)"""
    used = set()
    for path in walk(assets, TEXT_SUFFIXES):
        used |= text_chars(path)
    for root in sources:
        for path in walk(root, CODE_SUFFIXES):
            used |= code_chars(path)
    used = {c for c in used if ord(c) >= 0x20 and c != "\ufffd"}
    kept = set(used)
    for lo, hi in ALWAYS:
        kept.update(chr(c) for c in range(lo, hi + 1))
    return used, sorted(kept)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--font", required=True)
    ap.add_argument("--font-number", type=int, default=0)
    ap.add_argument("--out", required=True)
    ap.add_argument("--chars", required=True)
    ap.add_argument("assets")
    ap.add_argument("sources", nargs="*")
    a = ap.parse_args()

    used, chars = collect(a.assets, a.sources)
    listing = "".join(chars)
    # The stamp also names this script's version of the cut, so changing its options remakes it.
    stamp = f"{os.path.getsize(a.font)} {int(os.path.getmtime(a.font))} {os.path.getsize(__file__)}\n{listing}"
    if os.path.exists(a.out) and os.path.exists(a.chars):
        with open(a.chars, encoding="utf-8") as f:
            if f.read() == stamp:
                return 0

    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.font_number = a.font_number
    options.layout_features = ["*"]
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
    print(f"fontsubset: {len(chars)} characters, {os.path.getsize(a.out)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
