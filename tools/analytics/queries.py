"""The report's queries, one text for both stores (plain SQL that SQLite and ClickHouse read
alike), and the figures made from their rows. Rows come back as text from either store."""

QUERIES = {
    "totals": "SELECT count(*), count(DISTINCT device) FROM events",
    "player_days": "SELECT device, day, count(*) FROM events GROUP BY device, day ORDER BY device, day",
    "first_actions": "SELECT name, count(DISTINCT device) FROM events WHERE kind = 'event' GROUP BY name ORDER BY name",
    "first_steps": ("SELECT device, name FROM events WHERE kind = 'event' AND name IN "
                    "('NewPlayer', 'TapToStart', 'HoldToFire', 'FirstFinishNext') GROUP BY device, name "
                    "ORDER BY device, name"),
    "reached": "SELECT device, max(mission) FROM events GROUP BY device ORDER BY device",
    "videos": ("SELECT day, name, type, count(*) FROM events WHERE kind = 'event' AND name IN "
               "('relife', 'VideoAdsOver', 'ShowVideoAds') GROUP BY day, name, type ORDER BY day, name, type"),
    "diamonds_earned": ("SELECT reason, sum(num), count(*) FROM events WHERE kind = 'event' AND name = 'diamond' "
                        "AND num > 0 GROUP BY reason ORDER BY reason"),
    "diamonds_spent": ("SELECT reason, sum(num), count(*) FROM events WHERE kind = 'event' AND name = 'diamond' "
                       "AND num < 0 GROUP BY reason ORDER BY reason"),
    "chests": ("SELECT name, count(*), count(DISTINCT device) FROM events WHERE kind = 'event' AND name IN "
               "('box_in', 'box_nothx') GROUP BY name ORDER BY name"),
    "ids": "SELECT id FROM events ORDER BY id",
}

# The first session as the game leads a new player through it; each step counts the players
# who did it and every step before it.
FIRST_SESSION = ["NewPlayer", "TapToStart", "HoldToFire", "FirstFinishNext"]
# Every first-time action the game reports, in the order of its screens.
FIRST_ACTIONS = ["TapToStart", "HoldToFire", "Firstback", "FirstFavoriteClose", "FirstFavorite", "FirstFavoriteModel",
                 "FirstFavoriteBack", "FirstFavoriteRestart", "FirstFinishNext", "FirstFinishRestart",
                 "FirstReviveRestart", "FirstRevive", "FirstSetting", "FirstSettingClose", "FirstSettingSound",
                 "FirstSettingVibration", "FirstStore", "FirstStoreBuy", "FirstStoreClose", "FirstStoreDiamond"]
MISSIONS = 99


def _days_between(a, b):
    import datetime
    return (datetime.date.fromisoformat(b) - datetime.date.fromisoformat(a)).days


def run_all(store):
    return {name: store.query(sql) for name, sql in QUERIES.items()}


def figures(rows):
    """The report's numbers from the query rows: the same rows give the same figures."""
    events, players = (int(v) for v in rows["totals"][0])
    active = {}  # device -> sorted days
    for device, day, _ in rows["player_days"]:
        active.setdefault(device, []).append(day)
    all_days = sorted({d for ds in active.values() for d in ds})
    first, last = (all_days[0], all_days[-1]) if all_days else ("", "")
    install = {dev: ds[0] for dev, ds in active.items()}
    span = _days_between(first, last) + 1 if all_days else 0
    import datetime
    day_list = [(datetime.date.fromisoformat(first) + datetime.timedelta(days=i)).isoformat() for i in range(span)]

    new_per_day = {d: 0 for d in day_list}
    for d in install.values():
        new_per_day[d] += 1
    dau = {d: 0 for d in day_list}
    for ds in active.values():
        for d in ds:
            dau[d] += 1

    # Day-N retention: of the players installed on a day with N days seen after it, the share
    # active N days after installing.
    def retention(n, per_day=False):
        by_day = {}
        for dev, d0 in install.items():
            if _days_between(d0, last) < n:
                continue
            back = any(_days_between(d0, d) == n for d in active[dev])
            a, b = by_day.get(d0, (0, 0))
            by_day[d0] = (a + back, b + 1)
        if per_day:
            return {d: round(a / b, 4) for d, (a, b) in sorted(by_day.items())}
        a = sum(v[0] for v in by_day.values())
        b = sum(v[1] for v in by_day.values())
        return {"share": round(a / b, 4) if b else None, "players": b}

    curve = {}
    for n in range(1, span):
        r = retention(n)
        if r["players"]:
            curve[str(n)] = r["share"]

    did = {name: int(c) for name, c in rows["first_actions"]}
    steps = {}
    for device, name in rows["first_steps"]:
        steps.setdefault(device, set()).add(name)
    funnel = []
    for k, step in enumerate(FIRST_SESSION):
        n = sum(1 for s in steps.values() if all(x in s for x in FIRST_SESSION[:k + 1]))
        funnel.append({"step": step, "players": n, "share": round(n / players, 4) if players else 0})

    reached = [max(1, int(m)) for _, m in rows["reached"]]
    mission_funnel = []
    for m in range(1, MISSIONS + 1):
        k = sum(1 for r in reached if r >= m)
        mission_funnel.append(round(k / players, 4) if players else 0)

    per_day = {d: {"revives": 0, "revive_offers": 0, "videos": 0, "video_requests": 0} for d in day_list}
    for day, name, typ, c in rows["videos"]:
        c, typ = int(c), int(typ)
        slot = per_day.setdefault(day, {"revives": 0, "revive_offers": 0, "videos": 0, "video_requests": 0})
        if name == "relife":
            slot["revive_offers"] += c
            if typ == 1:
                slot["revives"] += c
        elif name == "VideoAdsOver" and typ == 1:
            slot["videos"] += c
        elif name == "ShowVideoAds" and typ in (1, 3):
            slot["video_requests"] += c
    per_player_day = {}
    for d in day_list:
        a = dau.get(d, 0)
        per_player_day[d] = {k: round(v / a, 4) if a else 0 for k, v in per_day[d].items()}
    pd_total = sum(dau.values())

    earned = {r: int(s) for r, s, _ in rows["diamonds_earned"]}
    spent = {r: -int(s) for r, s, _ in rows["diamonds_spent"]}
    chests = {name: {"events": int(c), "players": int(p)} for name, c, p in rows["chests"]}

    # Delivery: every run's events are numbered from 1; a run whose numbers have holes lost
    # events on the way. The primary key keeps each id once.
    runs = {}
    for (eid,) in rows["ids"]:
        run, _, seq = eid.rpartition("-")
        if seq.isdigit() and run:
            lo_hi = runs.setdefault(run, [0, 0])
            lo_hi[0] += 1
            lo_hi[1] = max(lo_hi[1], int(seq))
    missing = sum(hi - n for n, hi in runs.values())

    return {
        "events": events,
        "players": players,
        "first_day": first,
        "last_day": last,
        "days": day_list,
        "new_players": new_per_day,
        "active_players": dau,
        "retention": {"d1": retention(1), "d7": retention(7), "d1_by_install_day": retention(1, True),
                      "d7_by_install_day": retention(7, True), "curve": curve},
        "first_session_funnel": funnel,
        "first_actions": {name: did.get(name, 0) for name in FIRST_ACTIONS},
        "mission_funnel": mission_funnel,
        "per_player_day": per_player_day,
        "player_days": pd_total,
        "totals": {k: sum(per_day[d][k] for d in day_list) for k in ("revives", "revive_offers", "videos",
                                                                      "video_requests")},
        "diamonds": {"earned": earned, "spent": spent},
        "chests": chests,
        "delivery": {"runs": len(runs), "missing": missing},
    }
