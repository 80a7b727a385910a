#!/usr/bin/env python3
"""Writes the game's tables (assets/xml/<lang>/*.xml) from content.py and enemies.py.

    python3 tools/tables/make_tables.py [--vox DATA/vox | --counts FILE]

With --vox (or the counts file the model build writes) the cube counts and sizes come
from the built models, so `cubesum`,
`scale`, `longtime` and `maxscore` match what the player builds; without it the
previous table values are kept for models already listed there, else estimates.
"""
import argparse
import importlib.util
import math
import re
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
import enemies  # noqa: E402
import simulate  # noqa: E402
import texts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
XML = os.path.join(ROOT, "assets", "xml")
LANGS = tuple(re.findall(r'VP_LANG\("([^"]+)"', open(os.path.join(ROOT, "game", "data", "Languages.def"),
                                                        encoding="utf-8").read()))
_L10N = {}


def l10n(lang):
    """The translation module tools/tables/l10n/<lang>.py of a language beside en and zh."""
    if lang not in _L10N:
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "l10n", lang + ".py")
        spec = importlib.util.spec_from_file_location("l10n_" + lang.replace("-", "_"), path)
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        _L10N[lang] = mod
    return _L10N[lang]


def tr(lang, en, zh, untranslated_ok=False):
    """The text of a content entry in `lang`; the other languages translate the English. An
    imported model's name has no translation until one is written; it shows in English."""
    if lang == "en":
        return en
    if lang == "zh":
        return zh
    out = l10n(lang).NAMES.get(en)
    if out is None and untranslated_ok:
        return en
    if out is None:
        sys.exit("tools/tables/l10n/%s.py: no translation of %r" % (lang, en))
    return out


def tr_text(lang, tid, en, zh):
    if lang in ("en", "zh"):
        return (en, zh)[lang == "zh"]
    if 1200 < tid < 1210:
        return tr(lang, en, zh)
    out = l10n(lang).TEXTS.get(tid)
    if out is None:
        sys.exit("tools/tables/l10n/%s.py: no text %d" % (lang, tid))
    return out

MAX_CUBES = 2708
MODEL_HEIGHT = 11.6       # scene units a level model stands: a quarter of the screen on every shape
MODEL_RADIUS = 6.0        # widest a model may turn inside the inner ring (7.5)
MODEL_SPAN = 4.8          # estimate for a model not built yet
SHOTS_PER_SECOND = 13.0   # what a player averages with the finger lifted now and then
SKILL_UNLOCK_ITEMS = {s + 1: row[4] for s, row in enumerate(content.STORE)}  # skill -> mission


def read_vox(path):
    """(cube count, (width, height, depth)) of a MagicaVoxel file (its z is up)."""
    data = open(path, "rb").read()
    if data[:4] != b"VOX ":
        raise ValueError(path + ": not a VOX file")
    pos, size, count = 8, None, 0
    while pos + 12 <= len(data):
        cid, n, m = data[pos:pos + 4], *struct.unpack_from("<ii", data, pos + 4)
        body = pos + 12
        if cid == b"MAIN":
            pos = body + n
            continue
        if cid == b"SIZE":
            size = struct.unpack_from("<iii", data, body)
        elif cid == b"XYZI":
            count += struct.unpack_from("<i", data, body)[0]
        pos = body + n + m
    return count, (size[0], size[2], size[1]) if size else (0, 0, 0)


def previous_levels():
    """scene -> (cubesum, scale) from the English level table already written."""
    path = os.path.join(XML, "en", "level.xml")
    out = {}
    if os.path.exists(path):
        for m in re.finditer(r'scene="([^"]*)" scale="([^"]*)".*?cubesum="(\d+)"', open(path, encoding="utf-8").read()):
            out[m.group(1)] = (int(m.group(3)), float(m.group(2)))
    return out


def read_counts(path):
    """name -> (cubes, (width, height, depth)) from the model build's tab-separated counts."""
    out = {}
    for line in open(path, encoding="utf-8").read().splitlines()[1:]:
        kind, name, cubes, size = line.split("\t")[:4]
        out[name] = (int(cubes), tuple(int(v) for v in size.split("x")))
    return out


def scale_for(dims):
    """Cube size that stands the model MODEL_HEIGHT tall, unless its footprint would then
    turn wider than MODEL_RADIUS."""
    w, h, d = (max(v, 1) for v in dims)
    return round(min(0.6, max(0.08, min(MODEL_HEIGHT / h, 2 * MODEL_RADIUS / math.hypot(w, d)))), 3)


def model_facts(vox_dir, counts_file=None):
    prev = previous_levels()
    counted = read_counts(counts_file) if counts_file else {}
    facts = {}
    for table in (content.LEVEL_MODELS, content.BONUS_MODELS, content.IMPORTED_LEVELS):
        for name, row in table.items():
            path = os.path.join(vox_dir, name + ".vox") if vox_dir else None
            if path and os.path.exists(path):
                cubes, dims = read_vox(path)
                scale = scale_for(dims)
            elif name in counted:
                cubes, dims = counted[name]
                scale = scale_for(dims)
            elif name in prev:
                cubes, scale = prev[name]
            else:
                cubes = row[5]
                scale = round(min(0.3, max(0.08, MODEL_SPAN / (2.4 * cubes ** (1 / 3)))), 3)
            facts[name] = (cubes, scale)
    return facts


def levels_in_mission(m):
    if m <= 4:
        return 1
    if m <= 20:
        return 2 if m % 3 == 0 else 1
    if m % 10 == 0:
        return 3
    return 2 if m % 3 == 0 or m % 7 == 0 else 1


_stats = {}


def stats(row):
    """(usable share of time to fire, bonus share of shots, mean open window) of an enemy row."""
    if row not in _stats:
        _stats[row] = simulate.row_stats(enemies.ROWS[row - 1])
    return _stats[row]


# Enemy rows from gentlest to sharpest, by the share of time they leave to fire.
RANKED = sorted(range(2, len(enemies.ROWS) + 1), key=lambda r: (-stats(r)[0], r))


def enemy_row(mission, index):
    """Enemy row id for the index-th level of a mission: harder along the missions, the
    first level of a mission a notch gentler, every tenth mission a notch sharper."""
    if mission == 1:
        return 1
    base = (mission - 2) * (len(RANKED) - 1) / 97.0
    step = round(base) - (1 if index == 0 and mission > 3 else 0) + (1 if mission % 10 == 0 else 0)
    return RANKED[max(0, min(len(RANKED) - 1, step))]


def time_limit(cubes, row, mission):
    usable = stats(row)[0]
    ease = 1.7 - 0.5 * (mission - 1) / 98.0    # gentle early, tight near the summit
    seconds = 8 + cubes / SHOTS_PER_SECOND / usable * ease
    return int(math.ceil(seconds / 5.0) * 5)


def combo_points(run):
    """Combo points of `run` hits in one press: the i-th hit adds i div 3."""
    full, rest = divmod(run, 3)
    return 3 * full * (full - 1) // 2 + rest * full


def reference_score(cubes, row):
    """Score whose 40 % is grade "s": what a player earns firing through every opening,
    bonus slots included, with one press per opening. Rounded down, so a level without
    enemies gives "s" to one unbroken press."""
    _, bonus, window = stats(row)
    run = max(1, int(min(cubes, SHOTS_PER_SECOND * max(0.0, window - simulate.REACTION))))
    presses = cubes / run
    score = cubes * (10 + 100 * bonus) + presses * combo_points(run)
    return int(score / 0.4 // 100 * 100)


def fmt(v):
    if isinstance(v, float):
        return ("%.1f" % v) if v == int(v) else ("%g" % v)
    return str(v)


def esc(text):
    return (str(text).replace("&", "&amp;").replace('"', "&quot;")
            .replace("<", "&lt;").replace(">", "&gt;"))


def element(tag, attrs, children=None):
    body = " ".join('%s="%s"' % (k, esc(fmt(v))) for k, v in attrs)
    if not children:
        return "  <%s %s/>" % (tag, body)
    inner = "\n".join("    " + c.strip() for c in children)
    return "  <%s %s>\n%s\n  </%s>" % (tag, body, inner, tag)


def write(lang, name, rows):
    os.makedirs(os.path.join(XML, lang), exist_ok=True)
    text = '<?xml version="1.0" encoding="utf-8"?>\n<root>\n' + "\n".join(rows) + "\n</root>\n"
    with open(os.path.join(XML, lang, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def plan(facts):
    """Missions with their levels; the first pass shows every model once, smallest first,
    the second pass brings them back against harder rings."""
    order = sorted(content.LEVEL_MODELS, key=lambda n: (facts[n][0], n))
    slots = [(m, i) for m in range(1, 100) for i in range(levels_in_mission(m))]
    levels, missions = [], {m: [] for m in range(1, 100)}
    for k, (m, i) in enumerate(slots):
        scene = order[k % len(order)]
        lid = k + 1
        levels.append(dict(id=lid, scene=scene, mission=m, index=i, npc=enemy_row(m, i)))
        missions[m].append(lid)
    return levels, missions


def bonus_prefix(lang, kind):
    if not kind:
        return ""
    return {"en": "Bonus: ", "zh": "奖励关："}.get(lang) or l10n(lang).BONUS


def level_rows(lang, facts, levels):
    unlock_at = {mission - 1: skill for skill, mission in SKILL_UNLOCK_ITEMS.items()}
    rows, per_type = [], {}
    for lv in levels:
        cat, en, zh, den, dzh, _ = content.LEVEL_MODELS[lv["scene"]]
        cubes, scale = facts[lv["scene"]]
        shown = tr(lang, en, zh)
        per_type.setdefault(cat, []).append(lv)
        rows.append(element("level", [
            ("id", lv["id"]), ("name", shown), ("type", cat), ("desc", tr(lang, den, dzh)),
            ("scene", lv["scene"]), ("scale", scale), ("npc", lv["npc"]),
            ("longtime", time_limit(cubes, lv["npc"], lv["mission"])),
            ("modelname", shown), ("cubesum", cubes), ("maxscore", reference_score(cubes, lv["npc"])),
            ("itemunlock", unlock_at.get(lv["id"], 0)), ("locklevel", 0), ("showid", lv["id"] * 2)]))
    # Locked levels (the bonus models, then the imported ones) sit right after an anchor: the
    # game makes every third level of a category an anchor, locked ones counted, and gives
    # each locked level the oldest free one. One locked level after each anchor keeps the
    # locked ones off the anchor counts, so the k-th of a category follows its 2k+3rd level.
    locked = [(10001 + k, scene, row, "bonus")
              for k, (scene, row) in enumerate(content.BONUS_MODELS.items())]
    locked += [(row[6], scene, row, "") for scene, row in content.IMPORTED_LEVELS.items()]
    taken = {}
    for lid, scene, row, prefix in locked:
        cat, en, zh, den, dzh = row[:5]
        imported = scene in content.IMPORTED_LEVELS
        cubes, scale = facts[scene]
        k = taken[cat] = taken.get(cat, -1) + 1
        if 2 + 2 * k >= len(per_type.get(cat, [])):
            sys.exit("%s: category %d has no anchor level left for another locked level" % (scene, cat))
        anchor = per_type[cat][2 + 2 * k]
        rows.append(element("level", [
            ("id", lid), ("name", bonus_prefix(lang, prefix) + tr(lang, en, zh, imported)), ("type", cat),
            ("desc", tr(lang, den, dzh, imported)),
            ("scene", scene), ("scale", scale), ("npc", anchor["npc"]),
            ("longtime", time_limit(cubes, anchor["npc"], anchor["mission"]) + 10),
            ("modelname", tr(lang, en, zh, imported)), ("cubesum", cubes), ("maxscore", reference_score(cubes, anchor["npc"])),
            ("itemunlock", 0), ("locklevel", 1), ("showid", anchor["id"] * 2 + 1)]))
    return rows


def mission_rows(lang, missions):
    given = {mission - 1: skill for skill, mission in SKILL_UNLOCK_ITEMS.items()}
    rows = []
    for m in range(1, 100):
        ch = content.CHAPTERS[(m - 1) // 10]
        name = "%s %d" % (tr(lang, ch[0], ch[1]), (m - 1) % 10 + 1)
        kids = []
        for i, lid in enumerate(missions[m]):
            # the chain of platforms bends gently left and right
            fwd = 0 if i == 0 else ((m * 37 + i * 53) % 61) - 30
            kids.append('<lv levelid="%d" forward="%d"/>' % (lid, fwd))
        rows.append(element("mission", [("id", m), ("name", name), ("desc", tr(lang, ch[2], ch[3])),
                                        ("itemunlock", given.get(m, 0))], kids))
    return rows


def enemy_rows():
    rows = []
    for rid, (label, r1, r2) in enumerate(enemies.ROWS, start=1):
        attrs = [("id", rid), ("name", label)]
        for w, ring in ((1, r1), (2, r2)):
            if not ring:
                attrs.append(("n%d" % w, "0"))
                continue
            groups, motion = ring
            attrs.append(("n%d" % w, "|".join("%d,%d,%d,0" % (a, b, t + 1) for t, (a, b) in enumerate(groups))))
            attrs.append(("speed%d" % w, ",".join(fmt(float(s)) for _, s in motion)))
            attrs.append(("dis%d" % w, ",".join(fmt(float(d)) for d, _ in motion)))
        rows.append(element("enemy", attrs))
    return rows


def island_rows(lang):
    return [element("island", [("id", i), ("type", t), ("name", tr(lang, en, zh)), ("desc", tr(lang, den, dzh)),
                               ("model", model), ("size_x", sx), ("size_z", sz), ("d", d)])
            for i, (model, t, sx, sz, d, en, zh, den, dzh) in enumerate(content.ISLANDS, start=1)]


def box_rows(lang):
    return [element("box", [("id", i), ("name", tr(lang, en, zh)), ("type", t), ("rewardtype", rt),
                            ("rewardid", rid), ("data", data), ("rand", w), ("pic", pic)])
            for i, t, rt, rid, data, w, pic, en, zh in content.BOX]


def store_rows(lang):
    rows = []
    for sid, (icon, colour, price, cd, unlock, nen, nzh, den, dzh, sen, szh) in enumerate(content.STORE, start=1):
        rows.append(element("store", [("id", sid), ("name", tr(lang, nen, nzh)), ("desc", tr(lang, den, dzh)),
                                      ("desc1", tr(lang, sen, szh)), ("icon", icon), ("iconcolor", colour),
                                      ("price", price), ("skillcd", cd), ("unlocklv", unlock)]))
    return rows


def skin_rows(lang):
    return [element("skin", [("id", i), ("name", tr(lang, en, zh)), ("desc", tr(lang, den, dzh)), ("voxname", vox),
                             ("lucktype", lt), ("lucknum", ln), ("scale", float(sc))])
            for i, (vox, lt, ln, sc, en, zh, den, dzh) in enumerate(content.SKINS)]


def write_texts():
    lang_dir = os.path.join(ROOT, "assets", "Lang")
    os.makedirs(lang_dir, exist_ok=True)
    for lang in LANGS:
        rows = [element("text", [("id", tid), ("name", tr_text(lang, tid, en, zh))]) for tid, _, _, en, zh in texts.TEXTS]
        text = '<?xml version="1.0" encoding="utf-8"?>\n<root>\n' + "\n".join(rows) + "\n</root>\n"
        with open(os.path.join(lang_dir, lang + ".xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    lines = ["# Text ids the game uses", "",
             "One line per id: `id | arguments the caller passes as {0}, {1}, ... | where it shows`.",
             "A text may leave arguments out but never uses a placeholder beyond them.",
             "Written by tools/tables/make_tables.py from tools/tables/texts.py; edit those.", ""]
    for tid, args, where, _, _ in texts.TEXTS:
        shown = ", ".join("{%d} %s" % (i, a) for i, a in enumerate(args)) or "none"
        lines.append("%d | %s | %s" % (tid, shown, where))
    with open(os.path.join(lang_dir, "TEXT_IDS.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--vox", help="folder of built level models")
    ap.add_argument("--counts", help="counts file written by assets/models/build_models.py")
    args = ap.parse_args()
    facts = model_facts(args.vox, args.counts)
    too_big = [n for n, (c, _) in facts.items() if c > MAX_CUBES]
    if too_big:
        sys.exit("models over %d cubes: %s" % (MAX_CUBES, ", ".join(too_big)))
    levels, missions = plan(facts)
    for lang in LANGS:
        write(lang, "enemy.xml", enemy_rows())
        write(lang, "level.xml", level_rows(lang, facts, levels))
        write(lang, "mission.xml", mission_rows(lang, missions))
        write(lang, "island.xml", island_rows(lang))
        write(lang, "box.xml", box_rows(lang))
        write(lang, "store.xml", store_rows(lang))
        write(lang, "skin.xml", skin_rows(lang))
    write_texts()
    locked = len(content.BONUS_MODELS) + len(content.IMPORTED_LEVELS)
    print("%d levels (%d bonus, %d imported), 99 missions, %d enemy rows" % (
        len(levels) + locked, len(content.BONUS_MODELS), len(content.IMPORTED_LEVELS), len(enemies.ROWS)))


if __name__ == "__main__":
    main()
