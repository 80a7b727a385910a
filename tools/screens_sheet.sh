#!/usr/bin/env bash
# One contact sheet of every screen and state of the game, in English and Chinese (or the
# languages named), on a 9:16 phone (540 x 960) and a 3:4 tablet (1536 x 2048): the whole game
# at a glance.
#   tools/screens_sheet.sh OUT.png [BUILD-FOLDER] [LANG...]     e.g. ... build/release de ru ja
# It plays the game in a real window under Xvfb: the lobby, a level's start, half built, the
# floating messages, the win spin and panel, a level with enemy rings and skills, both losses,
# and every pop-up and screen of the tool bar, the chests and the island.
set -euo pipefail
out=${1:?usage: screens_sheet.sh OUT.png [BUILD-FOLDER]}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$here/build/release}
shift $(( $# < 2 ? $# : 2 ))
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(en zh)
command -v xvfb-run > /dev/null || { echo "screens_sheet: xvfb-run missing (scripts/setup.sh)" >&2; exit 1; }
command -v rsvg-convert > /dev/null || { echo "screens_sheet: rsvg-convert missing (scripts/setup.sh)" >&2; exit 1; }
[ -x "$build/voxpaint" ] || { echo "screens_sheet: no $build/voxpaint (build first)" >&2; exit 1; }
work=$(mktemp -d /tmp/screens_sheet.XXXXXX)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null

# The states, in sheet order: file name and caption.
states=(lobby:Lobby start:"Level start" half:"Half built" toasts:"Floating messages" spin:"Win spin"
        win:"Win panel" rings:"Enemy rings" dead:"Wall hit" timeup:"Time up" store:Store skins:Skins
        sign:"Daily reward" free:"Free diamonds" setup:Settings gallery:Gallery yesno:"Yes / no"
        itemgain:"Item gain" island:Island chest:Chests)

langtext() {  # langtext LANG ID: the text as the game shows it
  python3 -c 'import sys, xml.etree.ElementTree as E
for e in E.parse(sys.argv[1]).getroot():
    if e.get("id") == sys.argv[2]: print(e.get("name"))' "$build/data/Lang/$1.xml" "$2"
}

shots() {  # shots DIR SIZE LANG
  local d=$1 toast yesno
  [ -f "$build/data/Lang/$3.xml" ] || { echo "screens_sheet: no language $3 in $build/data/Lang" >&2; exit 1; }
  # The floating message and the yes/no pop-up in the language's own words.
  read -r toast < <(langtext "$3" 1107 | sed 's/{0}/100/')
  yesno="\"$(langtext "$3" 2601)\" \"$(langtext "$3" 2611)\" \"$(langtext "$3" 2606)\" \"$(langtext "$3" 2607)\""
  cat > "$d/s.txt" <<SCRIPT
wait-loaded 30
island-intro-seen
wait 1.5
screenshot $d/lobby.png
tap ImageBegin
wait 1.6
screenshot $d/start.png
press uiGameingCenterBack
wait 5.5
screenshot $d/half.png
msg "$toast"
wait 0.3
msg "$toast"
wait 0.3
msg "$toast"
wait 0.3
screenshot $d/toasts.png
wait-level lastFailStat 0 90
release uiGameingCenterBack
wait 2.5
screenshot $d/spin.png
wait-shown btnBeginNext 30
wait 1.5
screenshot $d/win.png
tap btnBeginNext
wait 1.5
player-set nowLv 13
player-set keynum 3
focus-lost
quit
SCRIPT
  # The rest as a player at level 13 sees it: the save read back at start-up gives the skills
  # handed out on the way there, as playing those levels did.
  cat > "$d/s2.txt" <<SCRIPT
wait-loaded 30
island-intro-seen
wait 1
tap ImageBegin
wait 3
press uiGameingCenterBack
wait 1.2
release uiGameingCenterBack
screenshot $d/rings.png
result-panel 2
wait 0.6
screenshot $d/dead.png
result-panel 1
wait 0.6
screenshot $d/timeup.png
tap btnHome2
wait 1.5
tap btnStore
wait 1
screenshot $d/store.png
tap bClose
wait 0.5
tap btnSkin
wait 1
screenshot $d/skins.png
tap bClose
wait 0.5
tap btnSign
wait 1
screenshot $d/sign.png
tap btnSignClose
wait 0.5
tap btnFree
wait 1
screenshot $d/free.png
tap btnClose
wait 0.5
tap btnSetup
wait 1
screenshot $d/setup.png
tap btnSetupClose
wait 0.5
tap btnFavorite
wait 1.5
screenshot $d/gallery.png
tap btnReturn
wait 1
yesno $yesno
wait 0.6
screenshot $d/yesno.png
tap bOkBut
wait 0.5
itemgain 0 zs +50
wait 0.8
screenshot $d/itemgain.png
tap oBG
wait 0.5
tap btnIsland
island-wait
wait 1
screenshot $d/island.png
tap btnCommReturn
wait 1.5
tap ImageBegin
wait 1.5
result-panel 0
wait 1
tap btnBox
wait 1.5
screenshot $d/chest.png
quit
SCRIPT
  local part
  for part in s s2; do
    timeout 300 xvfb-run -a -s '-screen 0 1600x2100x24' "$build/voxpaint" --home "$d/home" --data "$build/data" \
      --size "$2" --lang "$3" --script "$d/$part.txt" > "$d/$part.out" 2>&1 \
      || { echo "screens_sheet: $3 $2 stopped: $(grep -m1 'script line' "$d/$part.out" || tail -1 "$d/$part.out")" >&2; return; }
  done
}

rows=()
for lang in "${langs[@]}"; do
  for size in 540x960 1536x2048; do
    d="$work/${lang}_$size"
    mkdir -p "$d"
    shots "$d" "$size" "$lang"
    rows+=("$d")
  done
done

# The sheet: one row per language and screen, each shot scaled to the same height.
tileH=420 gap=16 label=26 top=44
svg="$work/sheet.svg"
ncol=${#states[@]}
width=$(( gap + ncol * (tileH * 3 / 4 + gap) ))
height=$(( top + ${#rows[@]} * (tileH + label + gap) ))
{
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"$width\" height=\"$height\">"
  echo "<rect width=\"$width\" height=\"$height\" fill=\"#eef3fa\"/>"
  echo "<text x=\"$gap\" y=\"30\" font-family=\"WenQuanYi Micro Hei\" font-size=\"22\" fill=\"#2b2d5c\">VoxPaint: every screen, ${langs[*]}, phone 540 x 960 and tablet 1536 x 2048</text>"
  r=0
  for d in "${rows[@]}"; do
    y=$(( top + r * (tileH + label + gap) ))
    x=$gap
    name=$(basename "$d")
    for s in "${states[@]}"; do
      file=${s%%:*} caption=${s#*:}
      png="$d/$file.png"
      case $name in *1536x2048) w=$(( tileH * 3 / 4 ));; *) w=$(( tileH * 9 / 16 ));; esac
      echo "<text x=\"$x\" y=\"$(( y + 18 ))\" font-family=\"WenQuanYi Micro Hei\" font-size=\"15\" fill=\"#2b2d5c\">${name%%_*} · $caption</text>"
      if [ -f "$png" ]; then
        echo "<image x=\"$x\" y=\"$(( y + label ))\" width=\"$w\" height=\"$tileH\" preserveAspectRatio=\"xMidYMid meet\" xlink:href=\"${png#$work/}\"/>"
      else
        echo "<rect x=\"$x\" y=\"$(( y + label ))\" width=\"$w\" height=\"$tileH\" fill=\"#ffffff\" stroke=\"#e8424a\" stroke-dasharray=\"6 4\"/>"
        echo "<text x=\"$(( x + 10 ))\" y=\"$(( y + label + 30 ))\" font-family=\"WenQuanYi Micro Hei\" font-size=\"14\" fill=\"#e8424a\">not reached</text>"
      fi
      x=$(( x + w + gap ))
    done
    r=$(( r + 1 ))
  done
  echo "</svg>"
} > "$svg"
rsvg-convert --format=png -o "$out" "$svg"
echo "screens_sheet: ${#rows[@]} rows of ${#states[@]} states -> $out"
