#!/usr/bin/env bash
# Unpacks Debian's arm64 Qt development packages, everything they depend on and the fonts the suites
# measure with into a folder, for the arm64 cross build (docs/cross-build-arm64.md). It uses apt with
# a state of its own and an empty package database: nothing is installed into the host, no host
# package is upgraded or removed, and the host's dpkg architectures stay as they are.
#   SYSROOT  the folder to fill (default build-arm64/sysroot)
set -euo pipefail
cd "$(dirname "$0")/.."
sysroot="$(realpath -m "${SYSROOT:-build-arm64/sysroot}")"
work="$(realpath -m "$sysroot/../apt-arm64")"
mkdir -p "$work/state/lists/partial" "$work/cache/archives/partial" "$work/debs" "$sysroot"
: >"$work/status"

apt_arm64=(apt-get -q -o APT::Architecture=arm64 -o APT::Architectures::=arm64
  -o Dir::State="$work/state" -o Dir::State::status="$work/status" -o Dir::Cache="$work/cache"
  -o Debug::NoLocking=1 -o APT::Sandbox::User=root)

"${apt_arm64[@]}" update >"$work/update.log"
# With an empty database the resolver names the whole closure, libc included, as a sysroot needs it.
mapfile -t wanted < <(scripts/setup.sh --list arm64-sysroot)
"${apt_arm64[@]}" -s install --no-install-recommends "${wanted[@]}" \
  | awk '/^Inst /{ v=$3; gsub(/[()]/, "", v); print $2 "=" v }' >"$work/packages"
echo "$(wc -l <"$work/packages") arm64 packages"
(cd "$work/debs" && "${apt_arm64[@]}" download $(cat "$work/packages") >/dev/null)
for deb in "$work/debs"/*.deb; do
  dpkg-deb -x "$deb" "$sysroot"
done
# Absolute symbolic links inside the sysroot point into the host: make them relative to the sysroot.
find "$sysroot" -type l -lname '/*' | while read -r link; do
  target="$(readlink "$link")"
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
done
echo "sysroot: $sysroot"
