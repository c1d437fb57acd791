// The page's weight, and how soon it answers a tap against a plain page, side by side in one run
// of headless Chromium, on a desktop and on a phone (360 x 740, touch, the processor four times
// slower). The plain page is the machine's own once it runs, its 18 elements, style sheet and
// fonts as the program leaves them, written out as static HTML with a click handler of a line that
// writes "0,10 €" into the credit box: what the browser needs at the least to answer the same tap.
// Answered: from the start of the navigation to the moment a tap on "+" changes the credit box's
// text. On both pages "+" is tapped where it shows, from the navigation on, again and again (a
// mouse click or a touch, each awaited, then 5 ms): a tap the page is not yet ready for is lost on
// the plain page and kept on the drawn one, and either way only the one that changes the box
// counts. The change is seen by a listener of the window's clicks, which runs after the button's
// own, and on every animation frame. Each load in a fresh browser context (nothing cached), the
// four loads of a round in turn; medians of RUNS rounds (default 20) after two warm-up rounds.
// Usage: node measure.js [--markdown FILE] SITE_FOLDER [SINGLE_FILE]
//   --markdown  also writes the figures, as a part of docs/measurements.md, into FILE
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('./browser.js');

const args = process.argv.slice(2);
const markdownAt = args.indexOf('--markdown');
const markdown = markdownAt < 0 ? null : args.splice(markdownAt, 2)[1];
const [site, single] = args;
// The lines of the page's part, written once everything is measured.
const section = [];
const runs = Number(process.env.RUNS || 20);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

function weigh(folder, names) {
  return names.map((name) => {
    const bytes = fs.readFileSync(path.join(folder, name));
    return { name, raw: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const profiles = [
  { name: 'desktop', file: 'index.html', viewport: { width: 504, height: 329 }, slower: 1,
    tap: (page, at) => page.mouse.click(at.x, at.y) },
  { name: 'phone', file: 'phone.html', viewport: { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 3 }, slower: 4,
    tap: (page, at) => page.touchscreen.tap(at.x, at.y) },
];

async function tab(context, profile) {
  const page = await context.newPage();
  await page.setViewport(profile.viewport);
  if (profile.slower > 1)
    await page.emulateCPUThrottling(profile.slower);
  return page;
}

// The machine once it runs, on `profile`'s screen, as a static page in FOLDER (the profile's file): the
// program's elements with their styles, without the program, its policy (the styles are
// attributes now), its preloaded WebAssembly and its worker; and where "+" is, to tap.
async function plainPage(browser, url, folder, profile) {
  const context = await browser.createBrowserContext();
  const page = await tab(context, profile);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('molvendra-shown').length > 0);
  const [html, elements, at] = await page.evaluate((name) => {
    const b = document.getElementById('B_Plus').getBoundingClientRect();
    // The credit box's text is its value, which a copy of the elements leaves behind.
    document.querySelectorAll('input').forEach((e) => e.setAttribute('value', e.value));
    const root = document.documentElement.cloneNode(true);
    root.querySelectorAll('script, .ruler, meta[http-equiv], link[rel=manifest], link[href$=".wasm"]').forEach((e) => e.remove());
    root.querySelector('head').insertAdjacentHTML('beforeend', '<script src="plain.js" defer></script>');
    return [`<!DOCTYPE html>\n${root.outerHTML}\n`, root.querySelectorAll('.form > :not(.spoken)').length,
            { x: b.left + b.width / 2, y: b.top + b.height / 2 }];
  }, profile.name);
  await context.close();
  fs.writeFileSync(path.join(folder, profile.file), html);
  return { elements, at };
}

// In every document of the tab before its own scripts: the first time the credit box shows another
// text than at start, reported with the time since the navigation began.
function watch() {
  let seen = false;
  const check = () => {
    const box = document.getElementById('E_Geldeinwurf');
    if (seen || !box || box.value === '0,00 €')
      return;
    seen = true;
    window.molvendraAnswered(performance.now(), box.value);
  };
  addEventListener('click', check);
  const everyFrame = () => { check(); if (!seen) requestAnimationFrame(everyFrame); };
  requestAnimationFrame(everyFrame);
}

async function answered(browser, url, profile, at) {
  const context = await browser.createBrowserContext();
  try {
    const page = await tab(context, profile);
    let answer = null;
    await page.exposeFunction('molvendraAnswered', (time, text) => { answer = answer || { time, text }; });
    await page.evaluateOnNewDocument(watch);
    const loaded = page.goto(url, { waitUntil: 'load' });
    const until = Date.now() + 30000;
    while (!answer && Date.now() < until) {
      // A click cut off by the navigation leaves its button pressed, and every later one would fail;
      // one sent while the document changes may never be acknowledged: the next is sent after 1 s.
      await Promise.race([profile.tap(page, at).catch(() => page.mouse.reset().catch(() => {})), sleep(1000)]);
      await sleep(5);
    }
    await loaded;
    if (!answer)
      throw new Error(`${url} on the ${profile.name}: no tap on "+" answered within 30 s`);
    if (!/^0[,.٫]10 €$/.test(answer.text))
      throw new Error(`${url} on the ${profile.name}: the credit box showed "${answer.text}" first`);
    return answer.time;
  } finally {
    await context.close();
  }
}

(async () => {
  // The files as they are; their Brotli and gzip encodings beside them are the same files once more.
  const files = weigh(site, fs.readdirSync(site).filter((n) => !/\.(br|gz)$/.test(n)).sort());
  const sum = (list, key) => list.reduce((s, f) => s + f[key], 0);
  console.log('The site, every file (raw and gzipped):');
  for (const f of files)
    console.log(`  ${f.name.padEnd(30)} ${String(f.raw).padStart(7)} bytes ${String(f.gzipped).padStart(7)} gzipped`);
  console.log(`  ${'in all'.padEnd(30)} ${String(sum(files, 'raw')).padStart(7)} bytes ${String(sum(files, 'gzipped')).padStart(7)} gzipped`
              + ` (${kb(sum(files, 'raw'))}, ${kb(sum(files, 'gzipped'))}; at most 150 KiB gzipped)`);
  const fonts = files.filter((f) => /\.(woff2|ttf)$/.test(f.name));
  console.log(`  of which fonts ${sum(fonts, 'raw')} bytes (${sum(fonts, 'gzipped')} gzipped)`);
  let weight = `The site weighs ${kb(sum(files, 'raw'))} in all (${kb(sum(files, 'gzipped'))} gzipped), `
               + `${kb(sum(fonts, 'raw'))} of it the fonts`;
  if (single) {
    const [one] = weigh(path.dirname(single), [path.basename(single)]);
    console.log(`The single file ${one.name}: ${one.raw} bytes (${one.gzipped} gzipped; ${kb(one.raw)}, ${kb(one.gzipped)};`
                + ' at most 150 KiB gzipped)');
    weight += `, the single file ${kb(one.raw)} (${kb(one.gzipped)} gzipped)`;
  }
  section.push(`${weight}; at most 150 KiB gzipped each.`, '');

  const plain = fs.mkdtempSync(path.join(os.tmpdir(), 'molvendra-plain-'));
  const server = await web.serve(site);
  const browser = await web.launch();
  let plainServer;
  try {
    for (const file of fs.readdirSync(site))
      if (/\.(css|woff2|ttf|ico)$/.test(file))
        fs.copyFileSync(path.join(site, file), path.join(plain, file));
    fs.writeFileSync(path.join(plain, 'plain.js'), `document.getElementById('B_Plus').addEventListener('click', function () {
  document.getElementById('E_Geldeinwurf').value = '0,10 €';
});\n`);
    const shapes = [];
    for (const profile of profiles)
      shapes.push(await plainPage(browser, server.url, plain, profile));
    plainServer = await web.serve(plain);
    const pages = (profile) => [['page', server.url], ['plain', `${plainServer.url}${profile.file}`]];
    const times = Object.fromEntries(profiles.map((p) => [p.name, { page: [], plain: [] }]));
    for (let i = 0; i < runs + 2; ++i)
      for (const [n, profile] of profiles.entries())
        for (const [name, url] of pages(profile)) {
          const time = await answered(browser, url, profile, shapes[n].at);
          if (i >= 2)
            times[profile.name][name].push(time);
        }
    const range = (list) => `${Math.min(...list).toFixed(1)} to ${Math.max(...list).toFixed(1)}`;
    console.log(`A tap on "+" answered after the navigation began, medians of ${runs}, against a plain page of the same`
                + ` ${shapes[0].elements} elements, style sheet and fonts:`);
    const goals = { desktop: 1.3, phone: 1.6 };
    section.push(`A tap on "+" answered, medians of ${runs} (fastest to slowest):`, '',
              '| | the page | the plain page | ratio | goal |', '|---|---|---|---|---|');
    for (const profile of profiles) {
      const t = times[profile.name];
      const [m, p] = [median(t.page), median(t.plain)];
      console.log(`  ${profile.name.padEnd(8)} the page ${m.toFixed(1)} ms (${range(t.page)}), the plain page ${p.toFixed(1)} ms`
                  + ` (${range(t.plain)}): ${(m / p).toFixed(2)} times (goal at most ${goals[profile.name]})`);
      section.push(`| ${profile.name} | ${m.toFixed(1)} ms (${range(t.page)}) | ${p.toFixed(1)} ms (${range(t.plain)})`
                + ` | **${(m / p).toFixed(2)} times** | ${goals[profile.name]} |`);
    }
    if (markdown)
      fs.writeFileSync(markdown, `${section.join('\n')}\n`);
  } finally {
    await browser.close();
    await server.stop();
    await plainServer?.stop();
    fs.rmSync(plain, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e.message); process.exitCode = 1; });
