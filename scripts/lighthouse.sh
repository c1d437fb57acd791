#!/usr/bin/env bash
# Rates the site with Lighthouse 12.2.3 in Debian's Chromium, headless: RUNS runs (default 3) on a
# phone (Lighthouse's own: a small touch screen, a slow link and a processor four times slower,
# simulated) and as many on a desktop, each printing its four category scores (performance,
# accessibility, best practices, SEO). The site is served on a free port of 127.0.0.1 as
# scripts/serve-web.sh serves it. Builds the site first (the preset web, into build/web).
# Lighthouse is installed with npm once into a folder of its own in the user's cache
# (LIGHTHOUSE_DIR, default ~/.cache/molvendra/lighthouse-12.2.3), not into the tree.
#   RUNS=5 scripts/lighthouse.sh        MOLVENDRA_CHROMIUM: another Chromium than /usr/bin/chromium
set -euo pipefail
cd "$(dirname "$0")/.."
version=12.2.3
runs=${RUNS:-3}
dir=${LIGHTHOUSE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/molvendra/lighthouse-$version}
chromium=${MOLVENDRA_CHROMIUM:-/usr/bin/chromium}
scripts/setup.sh web-tests >/dev/null
scripts/build.sh web:Molvendra_site
cli="$dir/node_modules/lighthouse/cli/index.js"
if [ ! -f "$cli" ]; then
  echo "Installing Lighthouse $version into $dir ..."
  mkdir -p "$dir"
  npm install --prefix "$dir" --no-audit --no-fund --loglevel=error "lighthouse@$version" >/dev/null
fi

work=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
python3 -u scripts/serve-web.py 0 build/web/site >"$work/server.log" 2>&1 &
server=$!
url=
for _ in $(seq 100); do
  url=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$work/server.log" || true)
  [ -z "$url" ] || break
  kill -0 "$server" 2>/dev/null || { cat "$work/server.log"; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "the server named no address: $(cat "$work/server.log")" >&2; exit 1; }

# Chromium refuses to run as root inside its sandbox.
flags="--headless=new --disable-gpu --no-first-run --disable-background-networking"
[ "$(id -u)" != 0 ] || flags="$flags --no-sandbox"
echo "Lighthouse $version on $url (performance, accessibility, best practices, SEO):"
for form in phone desktop; do
  preset=()
  [ "$form" = phone ] || preset=(--preset=desktop)
  for run in $(seq "$runs"); do
    report="$work/$form-$run.json"
    CHROME_PATH=$chromium node "$cli" "$url" "${preset[@]}" --quiet --output=json --output-path="$report" \
      --chrome-flags="$flags" --only-categories=performance,accessibility,best-practices,seo
    node -e '
      const r = require(process.argv[1]);
      const c = r.categories;
      const s = (k) => String(Math.round(c[k].score * 100)).padStart(3);
      const m = (k) => r.audits[k].displayValue.replace(/\u00a0/g, " ");
      console.log(`  ${process.argv[2].padEnd(7)} run ${process.argv[3]}: ${s("performance")} ${s("accessibility")}`
                  + ` ${s("best-practices")} ${s("seo")}   (first paint ${m("first-contentful-paint")},`
                  + ` largest ${m("largest-contentful-paint")}, blocked ${m("total-blocking-time")})`);
    ' "$report" "$form" "$run"
  done
done
