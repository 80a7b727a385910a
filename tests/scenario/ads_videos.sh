#!/usr/bin/env bash
# Rewarded videos through the facade and the desktop video service: a ready video pays once,
# no video within 5 s fails (the revive still goes on, with its countdown restarted), a video
# that loads during the wait plays by itself, an early close gives up, and the advertising id
# reaches the record whether it comes before or after the player.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml

# The queue file's events as "name {properties}" lines, oldest first.
events() { python3 -c "
import json,sys
for l in open(sys.argv[1]):
    e=json.loads(l)
    if e['kind']=='event': print(e['name'], json.dumps(e['properties'],separators=(',',':')) if e['properties'] is not None else '')
" "$1/analytics_queue.jsonl"; }
video_events() { events "$1" | grep -E '^(ShowVideoAds|VideoAdsOver|SHOW_RE|relife) ' | tr '\n' ';'; }
ud() { json_get "$1" "['userData']$2"; }

# The dead panel of mission 3, where the revive is offered with a video.
DEAD='wait-loaded 30
player-set nowLv 3
tap ImageBegin
wait 1
result-panel 2
wait-shown btnRelife 5'

# 1. A ready video plays at once and pays once: COMPLETE then CLOSE.
run_script ready --ads loadTime=0.5,videoLength=1,closeDelay=0.3 <<EOS || fail "ready: $(tail -3 "$WORK/ready.err")"
$DEAD
dump $WORK/before.json
tap btnRelife
dump $WORK/playing.json
wait-video loading 10
wait 0.5
dump $WORK/paid.json
quit
EOS
[ "$(ud "$WORK/before.json" "['ADRewardNum']")" = 0 ] || fail "ready: ADRewardNum before the video"
has() { python3 -c "
import json,sys
d=json.load(open(sys.argv[1]))
names=[p for s in d['screens'] for p in [s['name']]+s['parts']]
sys.exit(0 if sys.argv[2] in names else 1)" "$1" "$2"; }
has "$WORK/playing.json" adVideoCard || fail "ready: no video overlay"
# While it counts down the card asks to watch on; no reward is promised yet.
python3 -c "
import json,sys
t={x['part']: x['text'] for s in json.load(open(sys.argv[1]))['screens'] for x in s['texts']}
sys.exit(0 if t.get('adVideoBody') == 'Watch to the end to get your reward.' else 'card says: %r' % t.get('adVideoBody'))" "$WORK/playing.json" \
  || fail "ready: the playing card's message"
! has "$WORK/playing.json" btnRelife || fail "ready: btnRelife still shown while the video plays"
! has "$WORK/playing.json" AdLoading || fail "ready: the loading overlay showed for a ready video"
[ "$(ud "$WORK/paid.json" "['ADRewardNum']")" = 1 ] || fail "ready: ADRewardNum is not 1"
[ "$(json_get "$WORK/paid.json" "['player']['reliveNum']")" = 99 ] || fail "ready: the revive was not spent"
[ "$(json_get "$WORK/paid.json" "['level']['finished']")" = 0 ] || fail "ready: the level did not go on"
want='SHOW_RE ;ShowVideoAds {"idx":3,"reason":1,"type":1};VideoAdsOver {"idx":3,"reason":1,"type":1};relife {"idx":3,"type":1,"reason":1,"prog":0};VideoAdsOver {"idx":3,"reason":-1,"type":2};'
[ "$(video_events "$WORK/home")" = "$want" ] || fail "ready: events $(video_events "$WORK/home")"
grep -q '"jilinum":1' "$WORK/home/analytics_queue.jsonl" || fail "ready: no jilinum user property"
grep -q '"kind":"adjust","name":"hv2dxe"' "$WORK/home/analytics_queue.jsonl" || fail "ready: no attribution event"

# 2. No video within 5 s: the loading overlay for 5 s, then the failure call (0, the revive
#    still goes on) after the countdown restarted.
rm -rf "$WORK/home"
run_script none --ads loadTime=60 <<EOS || fail "none: $(tail -3 "$WORK/none.err")"
$DEAD
tap btnRelife
wait 4.5
dump $WORK/waiting.json
wait 1
dump $WORK/failed.json
quit
EOS
has "$WORK/waiting.json" AdLoading || fail "none: no loading overlay during the wait"
! has "$WORK/failed.json" AdLoading || fail "none: the loading overlay stayed"
grep -q "奖励类型rewardFailed:1" "$WORK/none.err" "$WORK/none.out" || fail "none: no failure"
[ "$(json_get "$WORK/failed.json" "['hud']['menu']['showrelife']")" = True ] || fail "none: the revive countdown was not restarted"
python3 -c "
import json,sys
w=json.load(open(sys.argv[1]))['hud']['menu']['relifeTime']; f=json.load(open(sys.argv[2]))['hud']['menu']['relifeTime']
sys.exit(0 if f - w > 4 else 1)" "$WORK/waiting.json" "$WORK/failed.json" || fail "none: countdown start did not move"
[ "$(json_get "$WORK/failed.json" "['player']['reliveNum']")" = 99 ] || fail "none: result 0 still revives"
[ "$(ud "$WORK/failed.json" "['ADRewardNum']")" = 0 ] || fail "none: paid without a video"
[ "$(video_events "$WORK/home")" = 'relife {"idx":3,"type":0,"reason":1,"prog":0};ShowVideoAds {"idx":3,"reason":1,"type":0};' ] \
  || fail "none: events $(video_events "$WORK/home")"

# 3. A video that loads during the wait plays by itself; the wait then records result 2.
rm -rf "$WORK/home"
run_script late --ads loadTime=2,videoLength=1,closeDelay=0.2 <<EOS || fail "late: $(tail -3 "$WORK/late.err")"
$DEAD
ads-reload
tap btnRelife
wait-video playing 4
dump $WORK/autoplay.json
wait 4
dump $WORK/late.json
quit
EOS
has "$WORK/autoplay.json" adVideoCard || fail "late: the video did not open by itself"
[ "$(json_get "$WORK/autoplay.json" "['ads']['autoPlay']")" = False ] || fail "late: REWARD_OPEN did not clear autoPlay"
[ "$(ud "$WORK/late.json" "['ADRewardNum']")" = 1 ] || fail "late: not paid"
video_events "$WORK/home" | grep -q 'ShowVideoAds {"idx":3,"reason":1,"type":2};$' || fail "late: events $(video_events "$WORK/home")"

# 4. Closed early: -1 for the revive (the panel stays, the button comes back), 0 for a chest key.
rm -rf "$WORK/home"
run_script early --ads loadTime=0.2,earlyClose=0.5,videoLength=3 <<EOS || fail "early: $(tail -3 "$WORK/early.err")"
$DEAD
tap btnRelife
wait-video loading 5
wait 0.2
dump $WORK/gaveup.json
wait-video ready 5
reward-video 8
wait-video loading 5
wait 0.2
expect-log "reward video 8 result 0"
quit
EOS
has "$WORK/gaveup.json" btnRelife || fail "early: btnRelife not shown again"
# ...and says why nothing happened.
python3 -c "
import json, sys
d = json.load(open(sys.argv[1]))
sys.exit(0 if 'Watch the whole video to revive.' in [t['text'] for s in d['screens'] for t in s['texts']] else 'no word on the early close')" \
  "$WORK/gaveup.json" || fail "early: no message"
[ "$(json_get "$WORK/gaveup.json" "['player']['reliveNum']")" = 100 ] || fail "early: revived after giving up"
[ "$(ud "$WORK/gaveup.json" "['ADRewardNum']")" = 0 ] || fail "early: paid for a closed video"
video_events "$WORK/home" | grep -q 'relife {"idx":3,"type":-1,"reason":1,"prog":0};VideoAdsOver {"idx":3,"reason":1,"type":2};' \
  || fail "early: events $(video_events "$WORK/home")"

# 5. The host's messages as they come: COMPLETE then CLOSE pays once; a failed show fails.
rm -rf "$WORK/home"
run_script host --ads loadTime=60 <<EOS || fail "host: $(tail -3 "$WORK/host.err")"
wait-loaded 30
reward-video 5
send AdsManager Callback REWARD_OPEN
send AdsManager Callback REWARD_COMPLETE
send AdsManager Callback REWARD_CLOSE
wait 0.2
expect-log "reward video 5 result 1"
dump $WORK/host.json
quit
EOS
run_script showfail --ads loadTime=0.1,showFails=1 <<EOS || fail "show fails: $(tail -3 "$WORK/showfail.err")"
wait-loaded 30
wait-video ready 5
reward-video 2
wait 0.2
expect-log "reward video 2 result 0"
quit
EOS
# No fill: the SDK's REWARD_FAILED ends the wait at once as a failure.
run_script nofill --ads fillRate=0,loadTime=0.5,retryTime=30 <<EOS || fail "no fill: $(tail -3 "$WORK/nofill.err")"
wait-loaded 30
wait 1
ads-reload
reward-video 8
wait 1
expect-log "reward video 8 result 0"
dump $WORK/nofill.json
quit
EOS
[ "$(json_get "$WORK/nofill.json" "['ads']['waiting']")" = True ] || fail "no fill: the wait should still run its 5 s"
[ "$(json_get "$WORK/nofill.json" "['ads']['rewardType']")" = -1 ] || fail "no fill: a type still pending"
[ "$(grep -c 'reward video 5 result' "$WORK/host.out" "$WORK/host.err" | awk -F: '{s+=$2} END {print s}')" = 1 ] || fail "host: more than one call for one video"
[ "$(ud "$WORK/host.json" "['ADRewardNum']")" = 1 ] || fail "host: paid more than once"

# 6. The advertising id reaches the record when it comes before the player and after it.
for when in before after; do
  rm -rf "$WORK/home"
  delay=0; [ $when = after ] && delay=3
  run_script id_$when --ads advertisingId=dev-$when,idDelay=$delay <<EOS || fail "id $when: $(tail -3 "$WORK/id_$when.err")"
wait-loaded 30
wait 4
dump $WORK/id_$when.json
quit
EOS
  [ "$(ud "$WORK/id_$when.json" "['accountId']")" = dev-$when ] || fail "id $when: accountId $(ud "$WORK/id_$when.json" "['accountId']")"
  grep -q "\"accountid\":\"dev-$when\"" "$WORK/home/analytics_queue.jsonl" || fail "id $when: no accountid property"
done
rm -rf "$WORK/home"
# Once it has ended, the next video the service loads is not played by itself (nobody asked).
run_script again --ads loadTime=0.5,videoLength=1,closeDelay=0.3 <<EOS || fail "again: $(tail -3 "$WORK/again.err")"
wait-loaded 30
wait-video ready 10
reward-video 2
wait 6
log $WORK/again.log
quit
EOS
[ "$(grep -c 'AdsState REWARD_OPEN' "$WORK/again.log")" = 1 ] || fail "another video played by itself after the watched one"
# Closing a video watched to the end is no give-up.
grep -q 'AdsState REWARD_CLOSE' "$WORK/again.log" || fail "the watched video never closed"
! grep -q '可能手动关闭' "$WORK/again.log" || fail "a video watched to the end was logged as closed early"
echo "ads videos ok"
