// The page's weight, and its time to interactive against a plain page, side by side in one run of
// headless Chromium. The plain page is the machine's own at start, its elements, style sheet and
// fonts as the program leaves them, written out as static HTML with no program: what the browser
// needs at the least to show the same window. Interactive: "0,00 €" shown in its font and a click
// on "+" handled by the program: on the page, the window drawn into it at build time once its fonts
// have loaded and its clicks are kept for the program ("molvendra-interactive"), or the program's own
// window where that comes first ("molvendra-shown"); on the plain page, its fonts loaded; on both,
// not before the browser has painted the texts (first contentful paint). Beside it, when the program
// runs (its own window shown, a click answered at once), and the first paint of the texts. Each load in a fresh browser context (nothing cached), the two pages in turn; medians of RUNS
// loads each (default 20) after two warm-up loads. Usage: node measure.js SITE_FOLDER [SINGLE_FILE]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('./browser.js');

const [site, single] = process.argv.slice(2);
const runs = Number(process.env.RUNS || 20);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

function weigh(folder, names) {
  return names.map((name) => {
    const bytes = fs.readFileSync(path.join(folder, name));
    return { name, raw: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}

// The machine at start as a static page: the program's elements with their styles, without the
// program, its policy (the styles are attributes now), its preloaded WebAssembly and its worker.
async function plainPage(browser, url, folder) {
  const page = await browser.newPage();
  await page.setViewport({ width: 504, height: 329 });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('molvendra-shown').length > 0);
  const [html, elements] = await page.evaluate(() => {
    const root = document.documentElement.cloneNode(true);
    root.querySelectorAll('script, .ruler, meta[http-equiv], link[rel=manifest], link[href$=".wasm"]').forEach((e) => e.remove());
    root.querySelector('head').insertAdjacentHTML('beforeend', '<script src="plain.js" defer></script>');
    return [`<!DOCTYPE html>\n${root.outerHTML}\n`, root.querySelectorAll('.form > :not(.spoken)').length];
  });
  await page.close();
  for (const file of fs.readdirSync(site))
    if (/\.(css|woff2|ttf|ico)$/.test(file))
      fs.copyFileSync(path.join(site, file), path.join(folder, file));
  fs.writeFileSync(path.join(folder, 'index.html'), html);
  fs.writeFileSync(path.join(folder, 'plain.js'), `Promise.all(['16px Arial', 'bold 16px Arial'].map((f) => document.fonts.load(f)))
  .then(() => performance.mark('molvendra-shown'));\n`);
  return elements;
}

(async () => {
  const files = weigh(site, fs.readdirSync(site).sort());
  const sum = (list, key) => list.reduce((s, f) => s + f[key], 0);
  console.log('The site, every file:');
  for (const f of files)
    console.log(`  ${f.name.padEnd(30)} ${String(f.raw).padStart(7)} bytes ${String(f.gzipped).padStart(7)} gzipped`);
  console.log(`  ${'in all'.padEnd(30)} ${String(sum(files, 'raw')).padStart(7)} bytes ${String(sum(files, 'gzipped')).padStart(7)} gzipped`
              + ` (${kb(sum(files, 'raw'))}, ${kb(sum(files, 'gzipped'))})`);
  const fonts = files.filter((f) => /\.(woff2|ttf)$/.test(f.name));
  console.log(`  of which fonts ${sum(fonts, 'raw')} bytes (${sum(fonts, 'gzipped')} gzipped)`);
  if (single) {
    const [one] = weigh(path.dirname(single), [path.basename(single)]);
    console.log(`The single file ${one.name}: ${one.raw} bytes (${one.gzipped} gzipped; ${kb(one.raw)}, ${kb(one.gzipped)})`);
  }

  const plain = fs.mkdtempSync(path.join(os.tmpdir(), 'molvendra-plain-'));
  const server = await web.serve(site);
  const browser = await web.launch();
  let plainServer;
  try {
    const elements = await plainPage(browser, server.url, plain);
    plainServer = await web.serve(plain);
    const times = { page: { interactive: [], running: [], painted: [] }, plain: { interactive: [], running: [], painted: [] } };
    for (let i = 0; i < runs + 2; ++i) {
      for (const [name, url] of [['page', server.url], ['plain', plainServer.url]]) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({ width: 504, height: 329 });
        await page.goto(url, { waitUntil: 'load' });
        await page.waitForFunction(() => performance.getEntriesByName('molvendra-shown').length > 0
                                         && performance.getEntriesByName('first-contentful-paint').length > 0);
        const at = await page.evaluate(() => {
          const mark = (n) => performance.getEntriesByName(n)[0]?.startTime ?? Infinity;
          // Shown: painted with its texts, which the browser draws once their fonts have loaded.
          const painted = mark('first-contentful-paint');
          return { interactive: Math.max(painted, Math.min(mark('molvendra-interactive'), mark('molvendra-shown'))),
                   running: Math.max(painted, mark('molvendra-shown')), painted };
        });
        if (i >= 2)
          for (const key of Object.keys(at))
            times[name][key].push(at[key]);
        await context.close();
      }
    }
    const range = (list) => `${Math.min(...list).toFixed(1)} to ${Math.max(...list).toFixed(1)}`;
    const both = (key) => {
      const [m, p] = [median(times.page[key]), median(times.plain[key])];
      return [`the page ${m.toFixed(1)} ms (${range(times.page[key])}), the plain page ${p.toFixed(1)} ms (${range(times.plain[key])})`,
              `${(m / p).toFixed(2)} times`];
    };
    const [interactive, ratio] = both('interactive');
    console.log(`Interactive after the load began, medians of ${runs}: ${interactive.replace('plain page', `plain page of the same ${elements} elements, style sheet and fonts`)}: ${ratio}`);
    const [running, runningRatio] = both('running');
    console.log(`The program running, its own window shown: ${running}: ${runningRatio}`);
    console.log(`First paint of the texts: ${both('painted')[0]}`);
  } finally {
    await browser.close();
    await server.stop();
    await plainServer?.stop();
    fs.rmSync(plain, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e.message); process.exitCode = 1; });
