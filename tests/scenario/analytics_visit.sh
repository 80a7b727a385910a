#!/usr/bin/env bash
# A new player's first visit (start, tap to start, hold to fire, win, next, revive, retry,
# back) writes exactly the events of the analytics design, in order; the same visit after a
# restart sends no first-action event again.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml

visit() { run_script "$1" --ads videoLength=1,closeDelay=0.2 <<EOS
wait-loaded 30
tap ImageBegin
wait-shown uiGameing 5
press uiGameingCenterBack
wait-level lastFailStat 0 60
release uiGameingCenterBack
wait-shown btnBeginNext 30
tap btnBeginNext
wait 1
tap ImageBegin
wait 1
result-panel 2
wait-shown btnRelife 5
tap btnRelife
wait-video loading 10
wait 0.5
result-panel 2
wait-shown btnRetryDead 10
tap btnRetryDead
wait 1
tap ImageBegin
wait 1
tap btnReturnMain
wait 0.3
tap bOkBut
wait 1
# The player leaves the app: the record (with its first-action list) is saved, and again at quit.
focus-lost
wait 0.1
quit
EOS
}
# The queue's events and user calls from line $2 on, one "kind name" a line.
calls() { python3 -c "
import json,sys
lines=open(sys.argv[1]).read().splitlines()[int(sys.argv[2]):]
for l in lines:
    e=json.loads(l)
    print(e['kind'], e['name'] or ','.join(e['properties']))
" "$WORK/home/analytics_queue.jsonl" "$1"; }

visit first || fail "first visit: $(tail -3 "$WORK/first.err")"
calls 0 > "$WORK/first.calls"
# Start-up: new user (profile once, then NewPlayer), the account id, the login properties.
# The level: tap to start, hold to fire; the win raises the profile's level and saves; next;
# the revive with its video.
cat > "$WORK/want.calls" <<'EOF'
userOnce accountid,chapingnum,jilinum,level,regtime,regtimeUTC,logintime,sysset1,sysset2,diamond,onlinetime,skill_1,skill_2,skill_3,skill_4,fpsgame,fpslobby,levelbegin,deadcount,dayloginavg,daylinkavg,onlinesecavg,rewardcountavg,releaseno,useskin,nUseItemSum,channel
event NewPlayer
user accountid
user logintime
user dayloginavg,daylinkavg,releaseno
event TapToStart
event HoldToFire
user level
user onlinesecavg,rewardcountavg,onlinetime
event FirstFinishNext
user onlinesecavg,rewardcountavg,onlinetime
event FirstRevive
adjust hv2dxe
event SHOW_RE
event ShowVideoAds
event VideoAdsOver
user jilinum
event relife
event VideoAdsOver
user onlinesecavg,rewardcountavg,onlinetime
event FirstReviveRestart
user onlinesecavg,rewardcountavg,onlinetime
event Firstback
user onlinesecavg,rewardcountavg,onlinetime
user onlinesecavg,rewardcountavg,onlinetime
EOF
diff "$WORK/want.calls" "$WORK/first.calls" > "$WORK/diff" || fail "first visit calls differ:
$(cat "$WORK/diff")"

n=$(wc -l < "$WORK/home/analytics_queue.jsonl")
visit again || fail "second visit: $(tail -3 "$WORK/again.err")"
calls "$n" > "$WORK/again.calls"
! grep -E '^event (First|TapToStart|HoldToFire|NewPlayer)' "$WORK/again.calls" > /dev/null \
  || fail "a restart sent a first-time event again: $(grep -E '^event (First|Tap|Hold|New)' "$WORK/again.calls" | tr '\n' ' ')"
grep -q '^event relife$' "$WORK/again.calls" || fail "the second visit's revive was not reported"
# The attribution track name: asked for every 10 s until known, then kept in the record.
rm -rf "$WORK/home"; mkdir -p "$WORK/home"
printf '{"analytics.trackDelay":0,"analytics.trackName":"campaign-7"}' > "$WORK/home/prefs.json"
run_script track <<EOS || fail "track: $(tail -3 "$WORK/track.err")"
wait-loaded 30
wait 11
dump $WORK/track.json
quit
EOS
[ "$(json_get "$WORK/track.json" "['userData']['trackName']")" = campaign-7 ] || fail "track: no track name in the record"
grep -q '"properties":{"trackName":"campaign-7"}' "$WORK/home/analytics_queue.jsonl" || fail "track: no trackName property"
echo "analytics visit ok"
