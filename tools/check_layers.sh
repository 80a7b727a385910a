#!/usr/bin/env bash
# The layer check: every `#include "..."` (and `<...>` naming our folders) of engine/, game/ and
# app/ runs down the layers.
# engine/ includes neither game/ nor app/; game/ never includes app/; inside game/ a folder
# includes only itself and the folders below it in game/README.md's numbered list.
#   tools/check_layers.sh [--known FILE] [--pairs] [ROOT]
# ROOT defaults to this checkout. An include listed in the known file (default
# tools/layers_known.txt under ROOT, "file included-path" per line; this checkout has none) is
# allowed while its seam is built; --pairs prints the count of includes against the order per
# folder pair, known ones included, and passes.
set -euo pipefail
known="" pairs=0
while [ $# -gt 0 ]; do
  case $1 in
    --known) known=$2; shift 2 ;;
    --pairs) pairs=1; shift ;;
    -*) echo "check_layers: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
[ -n "$known" ] || known=$root/tools/layers_known.txt
order=$root/game/README.md
[ -f "$order" ] || { echo "check_layers: no $order" >&2; exit 2; }
cd "$root"
# The order: each numbered line's first `folder/`, ground first.
layers=$(sed -n 's/^[0-9][0-9]*\. *`\([A-Za-z0-9_]*\)\/`.*/\1/p' "$order" | tr '\n' ' ')
[ -n "$layers" ] || { echo "check_layers: no numbered \`folder/\` lines in $order" >&2; exit 2; }
[ -f "$known" ] || known=/dev/null
# Every folder of game/ stands somewhere in the order.
unlisted=0
for d in game/*/; do
  d=${d#game/}; d=${d%/}
  case " $layers " in *" $d "*) ;; *) echo "game/$d/: not in game/README.md's order"; unlisted=1 ;; esac
done

files=$(find engine game app -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \
  -o -name '*.inl' -o -name '*.def' -o -name '*.mm' \) 2>/dev/null | sort)
[ -n "$files" ] || { echo "check_layers: no sources under $root" >&2; exit 2; }
# shellcheck disable=SC2086
grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' $files /dev/null |
awk -v layers="$layers" -v known="$known" -v pairs="$pairs" '
function norm(p,   n, a, i, out, k) {  # folds "a/b/../c" and "./"
  n = split(p, a, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (a[i] == "" || a[i] == ".") continue
    if (a[i] == "..") { if (k > 0) k--; continue }
    out[++k] = a[i]
  }
  p = ""
  for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
  return p
}
function dir(p) { sub(/\/[^\/]*$/, "", p); return p }
function folder(p,   a) { split(p, a, "/"); return a[2] }
BEGIN {
  n = split(layers, L, " ")
  for (i = 1; i <= n; i++) rank[L[i]] = i
  while ((getline line < known) > 0) {
    if (line ~ /^[[:space:]]*(#|$)/) continue
    split(line, f, " "); allowed[f[1] " " f[2]] = 1
  }
  bad = 0; listed = 0
}
{
  # file:line:#include "x"
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2); ln = rest; sub(/:.*/, "", ln)
  angle = rest ~ /include[[:space:]]*</
  inc = rest; sub(/^[^"<]*["<]/, "", inc); sub(/[">].*/, "", inc)
  top = inc; sub(/\/.*/, "", top)
  # A quoted path not rooted at engine/, game/ or app/ is read beside the including file.
  if (top != "engine" && top != "game" && top != "app") {
    if (angle) next
    inc = norm(dir(file) "/" inc); top = inc; sub(/\/.*/, "", top)
    if (top != "engine" && top != "game" && top != "app") next
  }
  ftop = file; sub(/\/.*/, "", ftop)
  why = ""
  if (ftop == "engine" && top != "engine") why = "engine/ never includes " top "/"
  else if (ftop == "game" && top == "app") why = "game/ never includes app/"
  else if (ftop == "game" && top == "game") {
    a = folder(file); b = folder(inc)
    if (!(a in rank)) why = "game/" a "/ is not in game/README.md'"'"'s order"
    else if (!(b in rank)) why = "game/" b "/ is not in game/README.md'"'"'s order"
    else if (rank[b] > rank[a]) {
      why = b "/ (layer " rank[b] ") is above " a "/ (layer " rank[a] ") in game/README.md"
      count[a " -> " b]++
    }
  }
  if (why == "") next
  key = file " " inc
  seen[key] = 1
  if (key in allowed) { listed++; next }
  bad++
  if (!pairs) printf "%s:%s: includes %s: %s\n", file, ln, angle ? "<" inc ">" : "\"" inc "\"", why
}
END {
  if (pairs) {
    total = 0
    for (p in count) { printf "%-22s %d\n", p, count[p]; total += count[p] }
    printf "%-22s %d\n", "total", total
    exit 0
  }
  for (k in allowed) if (!(k in seen))
    printf "check_layers: note: \"%s\" is gone; drop it from the known list\n", k > "/dev/stderr"
  if (bad) { printf "check_layers: %d include(s) against the layers (order: %s)\n", bad, layers > "/dev/stderr"; exit 1 }
  printf "check_layers: includes run down the layers (%d known upward include(s) left)\n", listed
}' | { if [ "$pairs" = 1 ]; then sort; else cat; fi; }
[ "$unlisted" = 0 ] || [ "$pairs" = 1 ] || exit 1
