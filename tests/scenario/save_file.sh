#!/usr/bin/env bash
# The save file through whole runs: written on the cadence and on focus loss, read back on the
# next start, migrated when old, replaced when damaged; a broken table stops the start.
set -u
. "$(dirname "$0")/lib.sh"
need_data Lang/en.xml
SAVE="$WORK/home/ud.dat"
decoded() { "$TOOL" save decode "$SAVE" > "$WORK/ud.json" || fail "voxtool cannot decode the save"; }
field() { json_get "$WORK/ud.json" "['$1']"; }

# Every save sends the at-save user report; the queue counts the saves. Nothing is written in
# the first 120 seconds but by the quit, the cadence writes after that.
saves() { grep -c '"kind":"user","name":"","properties":{"onlinesecavg"' "$WORK/home/analytics_queue.jsonl"; }
run_script early <<EOS || fail "early: $(cat "$WORK/early.err")"
wait-loaded 30
wait 100
player-set diamond 777
quit
EOS
[ -f "$SAVE" ] || fail "quitting did not save"
decoded
[ "$(field diamond)" = 777 ] || fail "quitting did not save the last change"
[ "$(saves)" = 1 ] || fail "saved before 120 seconds: $(saves) saves"
rm -f "$SAVE" "$SAVE.1" "$WORK/home/analytics_queue.jsonl"
run_script cadence <<EOS || fail "cadence: $(cat "$WORK/cadence.err")"
wait-loaded 30
wait 125
quit
EOS
[ -f "$SAVE" ] || fail "no save after 125 seconds in the lobby"
[ "$(saves)" = 2 ] || fail "cadence and quit: $(saves) saves"
decoded
[ "$(field isNew)" = 0 ] || fail "isNew not cleared"
[ "$(field diamond)" = 100 ] || fail "fresh diamonds"
[ "$(field releaseno)" = 6 ] || fail "releaseno"
[ "$(field logoutTime)" != 0001-01-01T00:00:00 ] || fail "logoutTime not set"
reg=$(field regTime)

# The next start reads it (no repair) and focus loss saves at once. Remote settings present at
# start arrive in the preference store.
echo '{"lvupRewardNum_android":250,"sign_android":"broken"}' > "$WORK/home/remote_settings.json"
run_script again <<EOS || fail "again: $(cat "$WORK/again.err")"
wait-loaded 30
expect-log "InitNetLinging - "
focus-lost
log $WORK/again.log
quit
EOS
grep -q "for repair" "$WORK/again.log" && fail "a good save was repaired"
decoded
[ "$(field regTime)" = "$reg" ] || fail "the record was not kept"
[ "$(field loginTime)" != 0001-01-01T00:00:00 ] || fail "loginTime not set"
[ "$(json_get "$WORK/home/prefs.json" "['lvupRewardNum']")" = 250 ] || fail "remote value not stored"
grep -q "malformed sign_android" "$WORK/again.log" || fail "a broken sign list was not reported"

# The tool's own key round-trips; the build's key does not read it.
"$TOOL" save encode "$WORK/ud.json" "$WORK/k7.dat" --key 7 || fail "encode --key"
"$TOOL" save decode "$WORK/k7.dat" --key 0x07 | cmp -s - "$WORK/ud.json" || fail "--key 7 round trip"
"$TOOL" save decode "$WORK/k7.dat" | cmp -s - "$WORK/ud.json" && fail "another key read the save"
"$TOOL" save decode "$WORK/k7.dat" --key 256 2>/dev/null && fail "a key beyond a byte was taken"

# A crafted old record is migrated.
cat > "$WORK/old.json" <<'EOJ'
{"regTime":"2019-01-02T03:04:05+08:00","releaseno":3,"diamond":777,"keynum":2,"guide":3,"nowLv":12,"trackName":"ads","islandDict":{"1":{"idx":1,"pos_x":2}}}
EOJ
"$TOOL" save encode "$WORK/old.json" "$SAVE" || fail "voxtool cannot encode"
run_script old <<EOS || fail "old: $(cat "$WORK/old.err")"
wait-loaded 30
focus-lost
quit
EOS
decoded
[ "$(field diamond)" = 777 ] || fail "diamonds lost in migration"
[ "$(field releaseno)" = 6 ] || fail "not migrated"
[ "$(field keynum)" = 0 ] || fail "keys kept"
[ "$(field guide)" = -1 ] || fail "guide kept"
[ "$(field trackName)" = ads ] || fail "trackName lost"
[ "$(field islandDict)" = "{}" ] || fail "old island kept"

# Damaged generations are moved aside, never overwritten, with an error line naming the damaged
# file and the one loaded: the previous generation is loaded; a new player only when none reads.
run_script keep <<EOS || fail "keep: $(cat "$WORK/keep.err")"
wait-loaded 30
player-set diamond 4321
focus-lost
player-set diamond 5432
quit
EOS
[ -f "$SAVE.1" ] || fail "no previous generation kept"
python3 - "$SAVE" <<'EOP' > "$WORK/padded"
import sys
d = open(sys.argv[1], "rb").read()
sys.stdout.buffer.write(d + b" " * (9 << 20))
EOP
i=0
for damage in truncated empty random padded; do
  i=$((i + 1))
  cp "$SAVE" "$WORK/good.dat"
  case $damage in
    truncated) head -c 40 "$WORK/good.dat" > "$SAVE" ;;
    empty) : > "$SAVE" ;;
    random) head -c 3000 /dev/urandom > "$SAVE" ;;
    padded) cp "$WORK/padded" "$SAVE" ;;
  esac
  cp "$SAVE" "$WORK/damaged.dat"
  run_script damaged$i <<EOS || fail "$damage: $(cat "$WORK/damaged$i.err")"
wait-loaded 30
log $WORK/damaged$i.log
quit
EOS
  grep -q "存档文件失败: .*ud.dat (.*) moved to .*ud.dat.bad-$i; loaded .*ud.dat.1" "$WORK/damaged$i.log" ||
    fail "$damage: no error line naming both files: $(grep 存档 "$WORK/damaged$i.log")"
  cmp -s "$WORK/damaged.dat" "$SAVE.bad-$i" || fail "$damage: the damaged file was not kept aside"
  decoded
  [ "$(field diamond)" = 4321 ] || fail "$damage: the previous generation was not loaded ($(field diamond))"
  # The next run finds the record it saved at quit; put the newer good one back for the next case.
  cp "$WORK/good.dat" "$SAVE"
done
# No generation reads: a new player, both damaged files kept.
rm -f "$SAVE".bad-*
head -c 3000 /dev/urandom > "$SAVE"; head -c 3000 /dev/urandom > "$SAVE.1"
run_script nogood <<EOS || fail "nogood: $(cat "$WORK/nogood.err")"
wait-loaded 30
expect-log "no save can be read, a new player starts"
quit
EOS
decoded
[ "$(field diamond)" = 100 ] || fail "no good generation: not a fresh record"
[ -f "$SAVE.bad-1" ] && [ -f "$SAVE.1.bad-1" ] || fail "no good generation: the damaged files were not kept"
rm -f "$SAVE".bad-* "$SAVE".1*

# Unreadable (a folder in its place): moved aside like damage. A save that cannot replace the
# file is logged and the game still goes on.
rm -f "$SAVE"; mkdir -p "$SAVE"
run_script unreadable <<EOS || fail "unreadable: $(cat "$WORK/unreadable.err")"
wait-loaded 30
expect-log 存档文件失败
quit
EOS
[ -d "$SAVE.bad-1" ] || fail "the folder in the save's place was not moved aside"
rm -rf "$SAVE.1"; mkdir -p "$SAVE.1/x"
run_script unwritable <<EOS || fail "unwritable: $(cat "$WORK/unwritable.err")"
wait-loaded 30
focus-lost
expect-log "save failed"
wait 1
quit
EOS
rm -rf "$SAVE.1" "$SAVE.bad-1"

# A broken table stops the start with a line naming file, record and attribute.
cp -r "$DATA" "$WORK/data"
sed -i '0,/showid="[0-9]*"/s//showid="x"/' "$WORK/data/xml/en/level.xml"
printf 'wait-loaded 30\nquit\n' > "$WORK/broken.txt"
if "$GAME" --headless --home "$WORK/home2" --data "$WORK/data" --script "$WORK/broken.txt" > "$WORK/broken.out" 2> "$WORK/broken.err"; then
  fail "a broken level table did not fail the run"
fi
grep -q 'xml/en/level.xml: record 1 <level id="[0-9]*">: attribute "showid" is not an integer' "$WORK/broken.err" ||
  fail "no error line naming the table: $(tail -3 "$WORK/broken.err")"
echo ok
