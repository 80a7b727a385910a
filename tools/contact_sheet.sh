#!/usr/bin/env bash
# Writes one PNG showing every model picture of a built data folder (pic/ and boxpic/), each
# with its name, so a reviewer can see at a glance that every model reads well.
#   tools/contact_sheet.sh DATA-FOLDER OUT.png [COLUMNS]
set -euo pipefail
data=${1:?usage: contact_sheet.sh DATA-FOLDER OUT.png [COLUMNS]}
out=${2:?usage: contact_sheet.sh DATA-FOLDER OUT.png [COLUMNS]}
cols=${3:-12}
command -v rsvg-convert > /dev/null || { echo "contact_sheet: rsvg-convert missing (scripts/setup.sh)" >&2; exit 1; }

shopt -s nullglob
pics=("$data"/pic/*.png "$data"/boxpic/*.png)
[ ${#pics[@]} -gt 0 ] || { echo "contact_sheet: no pictures under $data/pic or $data/boxpic" >&2; exit 1; }

tile=180 img=160 label=18
rows=$(( (${#pics[@]} + cols - 1) / cols ))
w=$(( cols * tile )) h=$(( rows * (tile + label) + 40 ))
svg=$(mktemp /tmp/contact_sheet.XXXXXX.svg)
trap 'rm -f "$svg"' EXIT
{
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"$w\" height=\"$h\">"
  echo "<rect width=\"$w\" height=\"$h\" fill=\"#eef3fa\"/>"
  echo "<text x=\"12\" y=\"28\" font-family=\"WenQuanYi Micro Hei\" font-size=\"20\" fill=\"#2b2d5c\">${#pics[@]} model pictures from $(basename "$(cd "$data" && pwd)")</text>"
  i=0
  for p in "${pics[@]}"; do
    x=$(( (i % cols) * tile + (tile - img) / 2 ))
    y=$(( (i / cols) * (tile + label) + 40 ))
    name=$(basename "$(dirname "$p")")/$(basename "$p" .png)
    # A checker under each picture shows where it is transparent.
    echo "<rect x=\"$x\" y=\"$y\" width=\"$img\" height=\"$img\" rx=\"10\" fill=\"#ffffff\" stroke=\"#c5d2e6\"/>"
    echo "<image x=\"$x\" y=\"$y\" width=\"$img\" height=\"$img\" preserveAspectRatio=\"xMidYMid meet\" xlink:href=\"data:image/png;base64,$(base64 -w0 "$p")\"/>"
    echo "<text x=\"$(( x + img / 2 ))\" y=\"$(( y + img + 14 ))\" text-anchor=\"middle\" font-family=\"WenQuanYi Micro Hei\" font-size=\"12\" fill=\"#2b2d5c\">$name</text>"
    i=$(( i + 1 ))
  done
  echo "</svg>"
} > "$svg"
rsvg-convert --format=png -o "$out" "$svg"
echo "contact_sheet: ${#pics[@]} pictures -> $out"
