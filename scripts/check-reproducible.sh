#!/usr/bin/env bash
# Builds each artefact twice, from two clones of the last commit in folders of different paths, one
# after the other, under another umask, time zone and locale, and compares their bytes:
#   deb      the Debian package (scripts/package.sh)
#   web      the page: every file of its folder, and the single file (scripts/build-web.sh)
#   windows  both executables, the installer and the zip (scripts/build-windows.sh)
#   program  the program as scripts/run.sh builds it (the preset program, build/src/app/Molvendra),
#            without SOURCE_DATE_EPOCH, as a user builds it
# Usage: scripts/check-reproducible.sh [--against-here] [deb] [web] [windows] [program]
#   (default: all four)
#   --against-here  the first build is this folder's own, already built (scripts/build.sh or
#                   scripts/test.sh), and the second one a copy of this working tree, uncommitted
#                   changes included: one build instead of two, as the web test runs it
#   BUILD_DIR  the build folder under which the clones go, in reproducible/ (default build)
# The folders' names hold a space and an "ä", as other people's do. The builds' progress is shown,
# their whole output is in the logs. Both builds but the program's take SOURCE_DATE_EPOCH from the
# last commit. Prints one line per file, "same" or
# "DIFFERS" with both checksums, and exits non-zero when any file differs or a build fails. What it
# checks is the committed state: uncommitted changes are not in the clones.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
against_here=0
if [ "${1:-}" = --against-here ]; then
  against_here=1
  shift
fi
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(deb web windows program)
for part in "${parts[@]}"; do
  case "$part" in
    deb | web | windows | program) ;;
    *) echo "usage: $0 [--against-here] [deb] [web] [windows] [program]" >&2; exit 2 ;;
  esac
done

work=$(realpath -m "${BUILD_DIR:-build}/reproducible")
rm -rf "$work"
mkdir -p "$work"
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

# The two builds' surroundings: the folders differ in name and depth, and their names hold a space
# and a character beyond ASCII.
first="$work/first clone ä/molvendra"
second="$work/second build ä/of the/machine"
if [ $against_here = 1 ]; then
  first=$root
  mkdir -p "$second"
  # The working tree as it is, without build folders or the repository itself.
  excludes=(--exclude=./.git --exclude='./build*' --exclude=./out --exclude=node_modules)
  [[ $work == "$root"/* ]] && excludes+=(--exclude="./${work#"$root"/}")
  tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$second" -xf -
else
  git clone -q --no-hardlinks "$root" "$first"
  git clone -q --no-hardlinks "$root" "$second"
fi

# build WHICH PART: builds PART in the clone WHICH (first or second) and lists its artefacts'
# checksums in WHICH-PART.sums.
build() {
  local which=$1 part=$2 clone log
  clone=${!which}
  log="$work/$which-$part.log"
  echo "Building $part in $clone ..."
  : >"$log"
  if ! (
    cd "$clone"
    if [ "$which" = second ]; then
      umask 0002
      export TZ=Pacific/Kiritimati LC_ALL=C LANG=C
    else
      umask 0022
      export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8
    fi
    case "$part" in
      deb) BUILD_DIR=build scripts/package.sh ;;
      web) scripts/build-web.sh ;;
      windows) BUILD_DIR=build scripts/build-windows.sh ;;
      program) env -u SOURCE_DATE_EPOCH scripts/build.sh program ;;
    esac
  ) 2>&1 | "$root/scripts/progress.sh" "$log" '^(Configuring|Building) '; then
    tail -30 "$log"
    echo "the $which build of $part failed; log: $log" >&2
    return 1
  fi
  sums "$which" "$part" >"$work/$which-$part.sums"
}

# sums WHICH PART: the checksums of PART's artefacts in WHICH, by their paths inside it.
sums() {
  local clone=${!1}
  (
    cd "$clone"
    case "$2" in
      deb) ls build/package/*.deb ;;
      web) find build/web/site build/web/Molvendra.html -type f ;;
      windows) printf '%s\n' build/windows/i686/src/app/Molvendra.exe build/windows/x86_64/src/app/Molvendra.exe \
        build/windows/i686/Molvendra-Setup.exe build/windows/Molvendra-windows.zip ;;
      program) echo build/src/app/Molvendra ;;
    esac | LC_ALL=C sort | xargs -r sha256sum
  )
}

status=0
for part in "${parts[@]}"; do
  if [ $against_here = 0 ] && ! build first "$part"; then
    status=1
    continue
  fi
  if ! build second "$part"; then
    status=1
    continue
  fi
  if [ $against_here = 1 ]; then
    # This folder's build stands for the first: the files the second build made, read here. A
    # file an older build left beside them is no difference between two builds.
    (cd "$first" && awk '{ print $2 }' "$work/second-$part.sums" | xargs -r sha256sum 2>/dev/null) \
      >"$work/first-$part.sums" || true
  fi
  [ -s "$work/first-$part.sums" ] || { echo "DIFFERS $part: no artefact found" >&2; status=1; continue; }
  # File by file: the same names, the same bytes.
  while read -r sum file; do
    other=$(awk -v f="$file" '$2 == f { print $1 }' "$work/second-$part.sums")
    if [ "$sum" = "$other" ]; then
      echo "same     $sum  $file"
    else
      echo "DIFFERS  $file: $sum in the first build, ${other:-none} in the second"
      [ -z "$other" ] || cmp "$first/$file" "$second/$file" | head -1 || true
      status=1
    fi
  done <"$work/first-$part.sums"
  if ! diff -q <(awk '{ print $2 }' "$work/first-$part.sums") <(awk '{ print $2 }' "$work/second-$part.sums") >/dev/null; then
    echo "DIFFERS  $part: the builds made other files: $(diff <(awk '{ print $2 }' "$work/first-$part.sums") \
      <(awk '{ print $2 }' "$work/second-$part.sums") | grep '^[<>]' | tr '\n' ' ')"
    status=1
  fi
done
[ $status -eq 0 ] && echo "reproducible: ${parts[*]}" || echo "not reproducible: see DIFFERS above" >&2
exit $status
