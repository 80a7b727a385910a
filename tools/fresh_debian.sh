#!/usr/bin/env bash
# Before a release: does the README's test command pass on a brand-new Debian 12? Builds a
# minimal Debian root with debootstrap, gives it this machine's package sources, npm's global
# settings and the certificate files those and the environment's *_CA_* / NODE_EXTRA_CA_CERTS
# variables name (as every new machine here has them), puts a clean clone of HEAD in it and runs
# ./test.sh there in a chroot, as root. Nothing but the clone comes from the checkout, so only
# committed work is tested. Needs root; not part of CI (it takes a long while).
#   tools/fresh_debian.sh [ROOT]     ROOT (made anew) defaults to /var/tmp/voxpaint-fresh-debian,
#                                    outside the checkout so that nothing walks into it
# VP_FRESH_CPUS=LIST runs the test command on those cores only (taskset -c LIST), so nproc and
# every -j inside see that many; VP_JOBS and VP_WEB_TESTS are passed on.
# VP_FRESH_REUSE=1 keeps an existing root (with what earlier runs installed) and replaces only
# the clone: quicker, but no longer a brand-new machine.
set -euo pipefail
{ # read whole before it runs: editing the file during a run must not change the run
[ "$(id -u)" -eq 0 ] || { echo "fresh_debian: run as root (debootstrap, chroot and mounts)" >&2; exit 1; }
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
head=$(git -C "$repo" rev-parse HEAD)
root=$(realpath -m "${1:-/var/tmp/voxpaint-fresh-debian}")
log=$root.log
suite=bookworm
t0=$SECONDS

# Everything mounted below the root, deepest first.
mounts_below() { awk -v r="$root/" 'index($2 "/", r) == 1 { print $2 }' /proc/self/mounts | sort -r; }
# Processes running inside the root (a test that outlived the run) hold its mounts.
procs_inside() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
  done
  return 0
}
cleanup() {
  local p m
  for p in $(procs_inside); do kill -TERM "$p" 2>/dev/null || true; done
  sleep 1
  for p in $(procs_inside); do kill -KILL "$p" 2>/dev/null || true; done
  for m in $(mounts_below); do umount "$m" 2>/dev/null || umount -l "$m" || true; done
}
trap cleanup EXIT
cleanup

if ! command -v debootstrap >/dev/null; then
  echo "fresh_debian: installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq debootstrap ||
    { apt-get -o DPkg::Lock::Timeout=600 update -qq &&
      DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq debootstrap; }
fi

# The apt files this machine reads (apt ignores other names in sources.list.d).
sources=()
[ -f /etc/apt/sources.list ] && sources+=(/etc/apt/sources.list)
for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sources+=("$f")
done
[ ${#sources[@]} -gt 0 ] || { echo "fresh_debian: no package sources in /etc/apt" >&2; exit 1; }
# The mirror for debootstrap: the first entry that carries the release itself.
mirror=$(awk -v s="$suite" '
  /^[[:space:]]*#/ { next }
  /^deb[[:space:]]/ { u = $2; if (u ~ /^\[/) { for (i = 2; i <= NF && $i !~ /\]$/; i++); u = $(i + 1); n = i + 2 } else n = 3
                      if ($n == s) { print u; exit } next }
  /^URIs:/ { uris = $2 } /^Types:/ { deb = / deb( |$)/ }
  /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s && deb) { print uris; exit } }
  /^[[:space:]]*$/ { uris = ""; deb = 0 }' "${sources[@]}")
[ -n "$mirror" ] || { echo "fresh_debian: no '$suite' entry in the package sources" >&2; exit 1; }

if [ "${VP_FRESH_REUSE:-0}" = 1 ] && [ -x "$root/bin/bash" ]; then
  echo "fresh_debian: reusing $root"
else
  rm -rf --one-file-system "$root"
  mkdir -p "$root"
  echo "fresh_debian: debootstrap $suite from $mirror into $root (log: $log)"
  keyring=()
  [ -f /usr/share/keyrings/debian-archive-keyring.gpg ] && keyring=(--keyring=/usr/share/keyrings/debian-archive-keyring.gpg)
  debootstrap --variant=minbase "${keyring[@]}" "$suite" "$root" "$mirror" >"$log" 2>&1 ||
    { tail -n 30 "$log"; echo "fresh_debian: debootstrap failed" >&2; exit 1; }
fi
t_boot=$((SECONDS - t0))

# The machine's apt set-up, replacing debootstrap's single entry, with the keyrings it names.
rm -f "$root/etc/apt/sources.list"
mkdir -p "$root/etc/apt/sources.list.d" "$root/etc/apt/apt.conf.d"
for f in "${sources[@]}"; do cp "$f" "$root$f"; done
for f in /etc/apt/apt.conf /etc/apt/apt.conf.d/*; do [ -f "$f" ] && cp "$f" "$root$f"; done
for k in $(grep -hoE '(Signed-By:|signed-by=)[[:space:]]*/[^] ]+' "${sources[@]}" | sed -E 's/^[^/]*//'); do
  [ -f "$k" ] && [ ! -f "$root$k" ] && install -D -m 644 "$k" "$root$k"
done
cat /etc/resolv.conf >"$root/etc/resolv.conf"
cp /etc/hosts "$root/etc/hosts"

# npm's global settings and the certificates named there and in the environment. Each is also
# put where update-ca-certificates looks, so that installing ca-certificates later keeps it in
# the bundle it writes.
certs=()
if [ -f /etc/npmrc ]; then
  cp /etc/npmrc "$root/etc/npmrc"
  while IFS= read -r f; do certs+=("$f"); done < <(sed -nE 's/^[[:space:]]*cafile[[:space:]]*=[[:space:]]*//p' /etc/npmrc)
fi
cert_vars=()
while IFS= read -r v; do
  cert_vars+=("$v=${!v}")
  certs+=("${!v}")
done < <(compgen -e | grep -E '_CA_|^NODE_EXTRA_CA_CERTS$' || true)
mkdir -p "$root/usr/local/share/ca-certificates"
n=0
declare -A copied=()
for f in "${certs[@]}"; do
  [ -f "$f" ] && [ -z "${copied[$f]:-}" ] || continue
  copied[$f]=1
  install -D -m 644 "$f" "$root$f"
  n=$((n + 1))
  cp "$f" "$root/usr/local/share/ca-certificates/machine-$n.crt"
done

# A clean clone of HEAD.
rm -rf "$root/root/voxpaint"
git clone -q --no-hardlinks "$repo" "$root/root/voxpaint"
git -C "$root/root/voxpaint" checkout -q --detach "$head"
echo "fresh_debian: testing $(git -C "$repo" log -1 --format='%h %s' "$head")"

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"

cpus=()
[ -n "${VP_FRESH_CPUS:-}" ] && cpus=(taskset -c "$VP_FRESH_CPUS")
pass=()
for v in VP_JOBS VP_WEB_TESTS; do [ -n "${!v:-}" ] && pass+=("$v=${!v}"); done
t1=$SECONDS
rc=0
"${cpus[@]}" chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${cert_vars[@]}" "${pass[@]}" \
  /bin/bash -c 'cd /root/voxpaint && ./test.sh' </dev/null 2>&1 | tee -a "$log" || rc=$?
t_test=$((SECONDS - t1))
verdict=passed
[ "$rc" = 0 ] || verdict="FAILED (exit $rc)"
echo "fresh_debian: $verdict in $((SECONDS - t0)) s: root $t_boot s, set-up and tests $t_test s ($head)"
exit "$rc"
}
