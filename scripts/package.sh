#!/usr/bin/env bash
# Builds the Debian package and checks it with lintian (no error, no warning). Installs what that
# needs if anything is missing (scripts/setup.sh package). The build runs in a copy of the source
# under BUILD_DIR/package, so the clone stays clean, showing its progress; the package lands in
# BUILD_DIR/package/, and the command that installs it, for this user (with sudo but as root), is
# printed last.
#   BUILD_DIR build directory (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD_DIR:-build}

scripts/setup.sh package

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
build=$(mkdir -p "$build" && cd "$build" && pwd)
out=$build/package
src="$out/molvendra-$version"
rm -rf "$out"
mkdir -p "$src"
# The source as it is in the working tree, without build folders or the repository itself.
excludes=(--exclude=./.git --exclude='./build*' --exclude=./out)
[[ $build == "$root"/* ]] && excludes+=(--exclude="./${build#"$root"/}")
tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$src" -xf -
# The files' times are those of the release, as the package's build takes them (SOURCE_DATE_EPOCH,
# else the changelog's): dpkg keeps a file's own time where it is older, so a clone of last week
# and one of today gave two packages.
release=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l debian/changelog -S Timestamp)}
find "$src" -exec touch -h -d "@$release" {} +

log="$out/build.log"
echo "Building molvendra $version in $src ..."
# The build's progress lines shown, everything into the log.
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc -b) 2>&1 | scripts/progress.sh "$log" ||
  { tail -40 "$log"; echo "package build failed; log: $log" >&2; exit 1; }

deb="$out/molvendra_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "no $deb after the build; log: $log" >&2; exit 1; }
# Errors and warnings fail; informational tags are shown. Named from their folder: lintian misreads
# a path with a character beyond ASCII (as in "Automat ä") and then finds no files beside the changes.
(cd "$out" && lintian --fail-on error,warning --info --display-info "molvendra_${version}_${arch}.deb" \
  "molvendra_${version}_${arch}.changes") | tee "$out/lintian.txt"
echo "Package: $deb"
# The path in single quotes, whatever folder it is in (none with a quote: debian/rules).
sudo="sudo "
[ "$(id -u)" -ne 0 ] || sudo=""
echo "Install it with: ${sudo}apt install '$deb'"
