"""The collector's two stores behind one interface: SQLite (one file, no server) and ClickHouse
(its HTTP interface). Both hold the same table and answer the same report queries; a store is
chosen by one option, `sqlite:PATH` or `clickhouse:URL` (e.g. clickhouse:http://127.0.0.1:8123)."""
import datetime
import json
import re
import sqlite3
import threading
import urllib.error
import urllib.parse
import urllib.request

# Columns, in order, with their SQLite and ClickHouse types. The typed columns are lifted out of
# the properties at ingest so that the report queries need no JSON functions (which the two
# stores spell differently).
COLUMNS = [
    ("id", "TEXT", "String"),          # the game's event id: unique per install, run and event
    ("device", "TEXT", "String"),      # the install
    ("ts", "INTEGER", "Int64"),        # the device clock, ms since 1970 (UTC)
    ("day", "TEXT", "String"),         # its UTC date, YYYY-MM-DD
    ("kind", "TEXT", "String"),        # event, user, userOnce, adjust, dropped, rejected
    ("name", "TEXT", "String"),
    ("mission", "INTEGER", "Int32"),   # idx, lv, nLevel or level of the properties; 0 when none
    ("reason", "TEXT", "String"),      # reason or sReason, as text
    ("type", "INTEGER", "Int32"),
    ("num", "INTEGER", "Int64"),       # a diamond change; the count of a dropped or rejected line
    ("props", "TEXT", "String"),       # the properties as the game sent them (JSON)
    ("received", "INTEGER", "Int64"),  # the collector's clock, ms
]
NAMES = [c[0] for c in COLUMNS]

# Lines the game writes in place of events it had to let go: how many is their "count".
COUNT_KINDS = ("dropped", "rejected")

MAX_ID = 128
ID_CHARS = re.compile(r"^[A-Za-z0-9_.:-]+$")
TIME_FORM = re.compile(r"^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,6}))?Z$")
MISSION_KEYS = ("idx", "lv", "nLevel", "level")
INT32 = 2**31


class BadEvent(ValueError):
    pass


def _int(v, lo=-INT32, hi=INT32 - 1):
    # JSON booleans are ints in Python; the game's ints are never booleans.
    if isinstance(v, bool) or not isinstance(v, int):
        return None
    return v if lo <= v <= hi else None


def row_of(e, received_ms):
    """One event of a batch as a table row; raises BadEvent naming what is wrong."""
    if not isinstance(e, dict):
        raise BadEvent("not an object")
    eid = e.get("id")
    if not isinstance(eid, str) or not eid or len(eid) > MAX_ID or not ID_CHARS.match(eid):
        raise BadEvent("no usable id")
    device = e.get("device", "")
    if not isinstance(device, str) or len(device) > MAX_ID or (device and not ID_CHARS.match(device)):
        raise BadEvent("bad device")
    m = TIME_FORM.match(e.get("time", "") if isinstance(e.get("time"), str) else "")
    if not m:
        raise BadEvent("bad time")
    try:
        y, mo, d, h, mi, s = (int(x) for x in m.groups()[:6])
        frac = (m.group(7) or "0").ljust(6, "0")
        when = datetime.datetime(y, mo, d, h, mi, s, int(frac), tzinfo=datetime.timezone.utc)
    except ValueError:
        raise BadEvent("bad time")
    kind = e.get("kind")
    if not isinstance(kind, str) or not kind or len(kind) > 32:
        raise BadEvent("bad kind")
    name = e.get("name", "")
    if name is None:
        name = ""
    if not isinstance(name, str) or len(name) > 200:
        raise BadEvent("bad name")
    props = e.get("properties")
    if props is not None and not isinstance(props, (dict, str)):
        raise BadEvent("bad properties")
    p = props if isinstance(props, dict) else {}
    mission = next((v for v in (_int(p.get(k), 0, 100000) for k in MISSION_KEYS) if v is not None), 0)
    reason = p.get("reason", p.get("sReason", ""))
    reason = "" if reason is None or isinstance(reason, (dict, list)) else str(reason)
    typ = _int(p.get("type"))
    num = _int(p.get("num")) if kind not in COUNT_KINDS else _int(e.get("count"), 0, 2**62)
    return (eid, device, int(when.timestamp() * 1000), when.strftime("%Y-%m-%d"), kind, name, mission,
            reason[:200], typ if typ is not None else 0, num if num is not None else 0,
            json.dumps(props, ensure_ascii=False, separators=(",", ":")), received_ms)


def rows_of(batch, received_ms):
    """A whole batch as rows, or BadEvent for the first event that is not one (nothing of a bad
    batch is stored: the game splits a refused batch and finds the bad event itself)."""
    if not isinstance(batch, list):
        raise BadEvent("the body is not a JSON array")
    rows, seen = [], set()
    for i, e in enumerate(batch):
        try:
            r = row_of(e, received_ms)
        except BadEvent as err:
            raise BadEvent("event %d: %s" % (i, err))
        if r[0] in seen:
            continue
        seen.add(r[0])
        rows.append(r)
    return rows


class SqliteStore:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        self.db = sqlite3.connect(path, check_same_thread=False, isolation_level=None)
        self.db.execute("PRAGMA journal_mode=WAL")
        self.db.execute("PRAGMA synchronous=NORMAL")
        cols = ", ".join("%s %s%s" % (n, t, " PRIMARY KEY" if n == "id" else " NOT NULL") for n, t, _ in COLUMNS)
        self.db.execute("CREATE TABLE IF NOT EXISTS events (%s) WITHOUT ROWID" % cols)

    def add(self, rows):
        """Stores the rows whose ids are new, in one transaction; returns how many were new."""
        with self.lock:
            before = self.db.total_changes
            self.db.execute("BEGIN")
            try:
                self.db.executemany("INSERT OR IGNORE INTO events VALUES (%s)" % ",".join("?" * len(NAMES)), rows)
                self.db.execute("COMMIT")
            except BaseException:
                self.db.execute("ROLLBACK")
                raise
            return self.db.total_changes - before

    def query(self, sql):
        with self.lock:
            return [[str(v) for v in r] for r in self.db.execute(sql).fetchall()]

    def close(self):
        self.db.close()


class ClickHouseError(RuntimeError):
    pass


def _ch_string(s):
    return "'" + s.replace("\\", "\\\\").replace("'", "\\'") + "'"


class ClickHouseStore:
    def __init__(self, url, database="voxpaint", timeout=30):
        self.url = url.rstrip("/")
        self.database = database
        self.timeout = timeout
        self.lock = threading.Lock()
        if not re.match(r"^[A-Za-z_][A-Za-z0-9_]*$", database):
            raise ValueError("bad database name")
        self._run("CREATE DATABASE IF NOT EXISTS " + database, use_db=False)
        cols = ", ".join("%s %s" % (n, t) for n, _, t in COLUMNS)
        # Replacing on the id: a second net under the collector's own check for ids it has.
        self._run("CREATE TABLE IF NOT EXISTS events (%s) ENGINE = ReplacingMergeTree() ORDER BY id" % cols)

    def _run(self, sql, body=None, use_db=True):
        params = {"query": sql, "output_format_json_quote_64bit_integers": "1"}
        if use_db:
            params["database"] = self.database
        req = urllib.request.Request(self.url + "/?" + urllib.parse.urlencode(params),
                                     data=body if body is not None else b"", method="POST")
        try:
            with urllib.request.urlopen(req, timeout=self.timeout) as r:
                return r.read()
        except urllib.error.HTTPError as e:
            raise ClickHouseError("ClickHouse: %s" % e.read().decode("utf-8", "replace").strip()[:500])
        except OSError as e:
            raise ClickHouseError("ClickHouse unreachable at %s: %s" % (self.url, e))

    def add(self, rows):
        with self.lock:
            if not rows:
                return 0
            have = set()
            ids = [r[0] for r in rows]
            for at in range(0, len(ids), 500):
                part = ids[at:at + 500]
                out = self._run("SELECT id FROM events WHERE id IN (%s) FORMAT TabSeparated" %
                                ",".join(_ch_string(i) for i in part))
                have.update(out.decode().split())
            fresh = [r for r in rows if r[0] not in have]
            if fresh:
                body = "\n".join(json.dumps(dict(zip(NAMES, r)), ensure_ascii=False) for r in fresh).encode()
                self._run("INSERT INTO events FORMAT JSONEachRow", body)
            return len(fresh)

    def query(self, sql):
        out = self._run(sql + " FORMAT JSONCompact")
        return [[str(v) for v in r] for r in json.loads(out)["data"]]

    def close(self):
        pass


def open_store(spec):
    kind, _, where = spec.partition(":")
    if kind == "sqlite" and where:
        return SqliteStore(where)
    if kind == "clickhouse" and where:
        return ClickHouseStore(where)
    raise ValueError("store must be sqlite:PATH or clickhouse:URL, not %r" % spec)


def events_of(st):
    """The stored events back in the game's form (to move them into another store)."""
    out = []
    for eid, device, ts, kind, name, props, num in st.query(
            "SELECT id, device, ts, kind, name, props, num FROM events ORDER BY id"):
        when = datetime.datetime.fromtimestamp(int(ts) / 1000, datetime.timezone.utc)
        e = {"id": eid, "device": device, "time": when.strftime("%Y-%m-%dT%H:%M:%S.") + "%03dZ" % (int(ts) % 1000),
             "kind": kind, "name": name, "properties": json.loads(props)}
        if kind in COUNT_KINDS:
            e["count"] = int(num)
        out.append(e)
    return out
