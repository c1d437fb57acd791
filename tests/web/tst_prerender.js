// The window drawn into the page at build time: shown before the program has loaded (the program
// held back), to the pixel as the program shows it at start; a click on it kept for the program;
// and a drawn window that does not match the program's (another scale, other texts and states, a
// control too many) set right by the program once it runs.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const web = require('./browser.js');
const { build, site, testPage, clientArea, openMachine, serveMachine, setLanguage, state } = require('./machine.js');
const scenarios = require('./scenarios.js');

const served = serveMachine();

// The page opened with its program held back: every request for the WebAssembly waits until
// `release` is called. Resolves once the drawn window's texts show in their fonts and its clicks
// are kept. In a browser context of its own, where no service worker of an earlier page answers in
// the page's stead.
async function openHeld(url, options = {}) {
  const context = await served.browser.createBrowserContext();
  const page = await context.newPage();
  page.setDefaultTimeout(web.wait);
  await page.setViewport(options.viewport || clientArea);
  await setLanguage(page, 'de-DE');
  const problems = [];
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  const held = [];
  let holding = true;
  await page.setRequestInterception(true);
  page.on('request', (r) => (holding && r.url().endsWith('.wasm') ? held.push(r) : r.continue()));
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => document.fonts.status === 'loaded' && document.querySelector('.prerendered')
                                   && performance.getEntriesByName('molvendra-interactive').length > 0);
  const release = async () => {
    assert.ok(held.length > 0, 'the program was fetched');
    holding = false;
    held.splice(0).forEach((r) => r.continue());
    await page.waitForFunction(() => performance.getEntriesByName('molvendra-shown').length > 0);
  };
  return { page, problems, release, close: () => context.close() };
}

// What the window shows (machine.js), each control's rectangle, and the page's ids, which must
// each be there once.
async function look(page) {
  const controls = await page.$$eval('.form > [id]', (all) => all.map((e) => {
    const r = e.getBoundingClientRect();
    return [e.id, [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 64) / 64), e.textContent];
  }));
  const ids = await page.$$eval('[id]', (all) => all.map((e) => e.id));
  // The focus is left out: the program, once shown in the active page, gives it to the credit box.
  const { focus, ...shown } = await state(page);
  return { state: shown, controls, ids };
}

// How many pixels of two pictures of one size differ.
async function differing(a, b) {
  const page = await served.browser.newPage();
  try {
    return await page.evaluate(async (pictures) => {
      const data = await Promise.all(pictures.map(async (png) => {
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height).data;
      }));
      if (data[0].length !== data[1].length)
        return Infinity;
      let count = 0;
      for (let i = 0; i < data[0].length; i += 4)
        if (data[0][i] !== data[1][i] || data[0][i + 1] !== data[1][i + 1] || data[0][i + 2] !== data[1][i + 2])
          ++count;
      return count;
    }, [a, b].map((p) => Buffer.from(p).toString('base64')));
  } finally {
    await page.close();
  }
}

// The pointer out of the way, and no focus: the program gives it to the credit box once it has
// shown its window in the active page, where it selects the credit.
const picture = async (page) => {
  await page.mouse.move(0, 0);
  await page.evaluate(() => document.activeElement.blur());
  return page.screenshot();
};

test('before the program runs, the page shows its window to the pixel, at the window\'s size and wider', async () => {
  for (const viewport of [clientArea, { width: 800, height: 480 }]) {
    const { page, problems, release, close } = await openHeld(served.url, { viewport });
    const drawn = await look(page);
    const drawnPicture = await picture(page);
    // The start state: "0,00 €", the empty tray, only "+" and "-" to press, the heading.
    assert.equal(drawn.state.credit, '0,00 €');
    assert.deepEqual(drawn.state.tray, Array(3).fill(scenarios.purchases.emptyTray));
    assert.deepEqual(drawn.state.enabled, ['B_Plus', 'B_Minus']);
    assert.equal(await page.title(), scenarios.window.caption);
    for (const { name } of scenarios.window.controls.filter((c) => c.class !== 'label'))
      assert.deepEqual(await web.rect(page, `#${name}`), scenarios.rect(name), name);
    assert.equal(await page.$eval('#Label1', (e) => e.getBoundingClientRect().width), viewport.width);

    await release();
    const shown = await look(page);
    assert.deepEqual(shown, drawn, `${viewport.width} wide`);
    assert.equal(await differing(await picture(page), drawnPicture), 0, `${viewport.width} wide`);
    assert.equal(await page.$('.prerendered'), null);
    assert.deepEqual(problems, []);
    await close();
  }
});

test('a click on the drawn "+" before the program runs is kept and counted once it runs; a disabled drink is not', async () => {
  const { page, problems, release, close } = await openHeld(served.url);
  await web.click(page, '#B_Plus');
  await web.click(page, '#B_Plus');
  await web.click(page, '#B_Cola');
  // Drawn only: nothing answers yet.
  assert.equal((await state(page)).credit, '0,00 €');
  await release();
  await page.waitForFunction(() => document.getElementById('E_Geldeinwurf').value === '0,20 €');
  const after = await state(page);
  assert.deepEqual(after.tray, Array(3).fill(scenarios.purchases.emptyTray));
  assert.ok(after.enabled.includes('B_Minus') && !after.enabled.includes('B_Cola'), after.enabled.join(' '));
  assert.deepEqual(problems, []);
  await close();
});

// Each control's rectangle in the page, in CSS pixels.
const rects = (page) => page.$$eval('.form > [id]:not(.spoken)', (all) => Object.fromEntries(all.map((e) => {
  const r = e.getBoundingClientRect();
  return [e.id, [r.left, r.top, r.width, r.height]];
})));

// The controls in `after` that lie more than `within` pixels from where `before` has them.
const moved = (before, after, within) => Object.keys(after).filter((id) => !before[id]
  || before[id].some((v, i) => Math.abs(v - after[id][i]) > within)).map((id) => `${id}: ${before[id]} -> ${after[id]}`);

test('upright, the drawn window already has the program\'s columns, places and scale: nothing moves when it runs', async () => {
  const portrait = scenarios.window.portrait;
  // The phones of the scenarios, the edges of the widths drawn ahead, widths at either side of a
  // change of the targets' size, and a page lower than the stacked rows need, which the program
  // moves closer once it runs, or narrower than the narrowest drawn ahead: there only the columns
  // and the whole window in view are drawn ahead.
  const high = [[390, 844], [320, 700], [466, 1000], [385, 900], [386, 900], [412, 915]];
  const low = [[360, 740], [400, 560], [466, 480], [240, 900]];
  for (const [width, height] of [...portrait.pages, ...high, ...low]) {
    const viewport = { width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
    const { page, problems, release, close } = await openHeld(served.url, { viewport });
    const what = `${width} x ${height}`;
    const drawn = await rects(page);
    assert.equal(Object.keys(drawn).length, 18, what);
    const [money, tray] = portrait.columns;
    const bottom = Math.max(...money.map((n) => drawn[n][1] + drawn[n][3]));
    assert.ok(bottom <= Math.min(...tray.map((n) => drawn[n][1])), `${what}: the money column above the tray`);
    const outside = Object.entries(drawn).filter(([, [l, t, w, h]]) => l < 0 || t < 0 || l + w > width + 0.01 || t + h > height + 0.01);
    assert.deepEqual(outside, [], `${what}: the drawn window in view`);
    await release();
    const shown = await rects(page);
    if (!low.some(([w, h]) => w === width && h === height))
      assert.deepEqual(moved(drawn, shown, 1), [], what);
    assert.deepEqual(problems, [], what);
    await close();
  }
});

// The site with its drawn window changed as `change` changes the page's and the style sheet's text.
async function changedSite(change) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'molvendra-drawn-'));
  fs.cpSync(site, folder, { recursive: true });
  const sheet = /href="(molvendra\.[0-9a-f]{8}\.css)"/.exec(fs.readFileSync(path.join(folder, 'index.html'), 'utf8'))[1];
  const [html, css] = ['index.html', sheet].map((f) => fs.readFileSync(path.join(folder, f), 'utf8'));
  const [newHtml, newCss] = change(html, css);
  assert.notEqual(newHtml, html);
  fs.writeFileSync(path.join(folder, 'index.html'), newHtml);
  fs.writeFileSync(path.join(folder, sheet), newCss);
  // Their encodings beside them would be served in their stead.
  for (const file of ['index.html', sheet])
    for (const encoded of ['.br', '.gz'])
      fs.rmSync(path.join(folder, file + encoded), { force: true });
  return folder;
}

test('a drawn window that does not match the program\'s is set right by the program once it runs', async () => {
  // The program's window at start, from the page as built.
  const { page: built } = await openMachine(served.browser, served.url);
  const expected = await look(built);
  const expectedPicture = await picture(built);
  await built.close();

  // Drawn at another scale (every pixel measure 5/4, as at 120 dpi), with other texts and states
  // and a control that the program does not have.
  const folder = await changedSite((html, css) => {
    const [sheet, drawn] = css.split('/* The window as the program shows it at start');
    return [html.replace('value="0,00 €"', 'value="9,99 €"').replace('<button type="button" id="B_Cola" disabled>',
                                                                      '<button type="button" id="B_Cola">')
              .replace('>Molvendraautomat</span>', '>Alter Automat</span>')
              .replace('</main>', '<button type="button" id="B_Alt">Alt</button></main>'),
            sheet + '/* The window as the program shows it at start' + drawn.replace(/(\d+)px/g, (_, n) => `${Math.round(n * 5 / 4)}px`)];
  });
  const server = await web.serve(folder);
  try {
    const { page, problems, release, close } = await openHeld(server.url);
    assert.equal((await state(page)).credit, '9,99 €');
    assert.notDeepEqual(await web.rect(page, '#B_Plus'), scenarios.rect('B_Plus'));
    await release();
    assert.deepEqual(await look(page), expected);
    assert.equal(await differing(await picture(page), expectedPicture), 0);
    assert.deepEqual(problems, []);
    await close();
  } finally {
    await server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the single file carries the same drawn window, and with scripts off neither page shows it; no window, none drawn', async () => {
  const drawn = (html) => /<main class="form prerendered"[^\n]*<\/main>/.exec(html)?.[0];
  const single = fs.readFileSync(path.join(build, 'Molvendra.html'), 'utf8');
  const siteDrawn = drawn(fs.readFileSync(path.join(site, 'index.html'), 'utf8'));
  assert.ok(siteDrawn);
  assert.equal(drawn(single), siteDrawn);
  // A program whose layout fails shows no window: its page draws none.
  assert.equal(drawn(fs.readFileSync(path.join(testPage('broken-layout'), 'index.html'), 'utf8')), undefined);

  // Without scripts a window that never comes to life is not shown: the notice says why.
  for (const url of [pathToFileURL(path.join(build, 'Molvendra.html')).href, served.url]) {
    const context = await served.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(url, { waitUntil: 'load' });
    assert.deepEqual(await page.$eval('.prerendered', (e) => getComputedStyle(e).display), 'none', url);
    assert.match(await page.$eval('noscript', (e) => e.textContent), /JavaScript/, url);
    assert.ok(await page.$eval('body', (b) => b.innerText.includes('Molvendra läuft nur mit eingeschaltetem JavaScript')), url);
    await context.close();
  }
});
