#!/usr/bin/env python3
"""Writes assets/art/lang/<lang>/*.svg for the languages beside en and zh from the English
pictures: the same button or prompt with the language's own words, its font size brought down
(measured with the language's UI face) until the words fit the picture. Japanese and Korean
take the Noto CJK face their texts are drawn in, so kanji show Japanese shapes.

    /usr/bin/python3 tools/art/lang_art.py
"""
import os
import re

from fontTools.ttLib import TTCollection

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "art", "lang")
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
NOTO = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
# lang -> (family the picture names, file, face)
FACES = {"ja": ("Noto Sans CJK JP", NOTO, 0), "ko": ("Noto Sans CJK KR", NOTO, 1)}
DEFAULT_FACE = ("WenQuanYi Micro Hei", FONT, 0)

# picture -> lang -> words; the logo keeps the brand name except in traditional Chinese.
WORDS = {
    "HOME": {"zh-Hant": "主頁", "ja": "ホーム", "ko": "홈", "es": "INICIO", "pt-BR": "INÍCIO",
             "fr": "ACCUEIL", "de": "MENÜ", "ru": "ДОМОЙ"},
    "bank": {"zh-Hant": "返回", "ja": "もどる", "ko": "뒤로", "es": "VOLVER", "pt-BR": "VOLTAR",
             "fr": "RETOUR", "de": "ZURÜCK", "ru": "НАЗАД"},
    "text_tts": {"zh-Hant": "點擊開始", "ja": "タップでスタート", "ko": "터치해서 시작", "es": "Toca para empezar",
                 "pt-BR": "Toque para começar", "fr": "Touchez pour jouer", "de": "Tippen zum Start",
                 "ru": "Нажмите — старт"},
    "text_htf": {"zh-Hant": "按住發射!", "ja": "長押しで発射!", "ko": "길게 눌러 발사!", "es": "¡Mantén y dispara!",
                 "pt-BR": "Segure e atire!", "fr": "Maintenez, tirez !", "de": "Halten und feuern!",
                 "ru": "Держите — огонь!"},
}
MARGIN = 0.88  # share of the picture's width the words may take

def width_em(text, lang):
    _, path, face = FACES.get(lang, DEFAULT_FACE)
    font = TTCollection(path).fonts[face]
    cmap, hmtx, upem = font.getBestCmap(), font["hmtx"], font["head"].unitsPerEm
    return sum(hmtx[cmap[ord(c)]][0] if ord(c) in cmap else upem for c in text) / upem


def main():
    for name, per_lang in WORDS.items():
        src = open(os.path.join(ART, "en", name + ".svg"), encoding="utf-8").read()
        view = float(re.search(r'width="(\d+)"', src).group(1))
        # buttons have a rim to keep clear of
        room = (view - 40 if name in ("HOME", "bank") else view) * MARGIN
        base = float(re.search(r'font-size="(\d+)"', src).group(1))
        for lang, words in per_lang.items():
            size = min(base, room / width_em(words, lang))
            out = re.sub(r'>[^<>]*</text>', ">" + words + "</text>", src)
            out = out.replace('font-family="%s"' % DEFAULT_FACE[0], 'font-family="%s"' % FACES.get(lang, DEFAULT_FACE)[0])
            out = re.sub(r'font-size="\d+"', 'font-size="%d"' % int(size), out)
            out = out.replace("(en)", "(%s)" % lang)
            os.makedirs(os.path.join(ART, lang), exist_ok=True)
            with open(os.path.join(ART, lang, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
                f.write(out)
    for lang in ("zh-Hant", "ja", "ko", "es", "pt-BR", "fr", "de", "ru"):
        if lang == "zh-Hant":
            logo = open(os.path.join(ART, "zh", "logo.svg"), encoding="utf-8").read()
            logo = logo.replace(">块<", ">塊<").replace(">涂<", ">塗<").replace(">乐<", ">樂<").replace("(zh)", "(zh-Hant)")
        else:
            logo = open(os.path.join(ART, "en", "logo.svg"), encoding="utf-8").read().replace("(en)", "(%s)" % lang)
        with open(os.path.join(ART, lang, "logo.svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(logo)


if __name__ == "__main__":
    main()
