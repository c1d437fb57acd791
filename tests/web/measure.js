// The page's weight and its time from the start of the load to the window shown, in headless
// Chromium, each load in a fresh browser context (nothing cached). Medians of RUNS loads (default
// 20) after two warm-up loads. Usage: node measure.js SITE_FOLDER
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('./browser.js');

const site = process.argv[2];
const runs = Number(process.env.RUNS || 20);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const files = fs.readdirSync(site);
  const weigh = (names) => names.reduce((sum, name) => {
    const bytes = fs.readFileSync(path.join(site, name));
    return [sum[0] + bytes.length, sum[1] + zlib.gzipSync(bytes, { level: 9 }).length];
  }, [0, 0]);
  const [bare, bareZipped] = weigh(files.filter((f) => !f.endsWith('.ttf')));
  const [all, allZipped] = weigh(files);
  console.log(`page weight without the font ${bare} bytes (${bareZipped} gzipped), with it ${all} (${allZipped} gzipped)`);

  const server = await web.serve(site);
  const browser = await web.launch();
  try {
    const shown = [], loaded = [];
    for (let i = 0; i < runs + 2; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 504, height: 329 });
      await page.goto(server.url, { waitUntil: 'load' });
      await page.waitForFunction(() => performance.getEntriesByName('molvendra-shown').length > 0);
      const [s, l] = await page.evaluate(() => [performance.getEntriesByName('molvendra-shown')[0].startTime,
                                                 performance.getEntriesByType('navigation')[0].loadEventEnd]);
      if (i >= 2) {
        shown.push(s);
        loaded.push(l);
      }
      await context.close();
    }
    console.log(`load event ${median(loaded).toFixed(1)} ms, window shown ${median(shown).toFixed(1)} ms `
                + `after the load began (medians of ${runs}; shown from ${Math.min(...shown).toFixed(1)} to ${Math.max(...shown).toFixed(1)})`);
  } finally {
    await browser.close();
    await server.stop();
  }
})();
