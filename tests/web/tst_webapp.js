// The page as a web app: its own strict content security policy, the single file that runs from
// file://, the site's page from file:// saying what to open instead, the manifest that makes it
// installable, and the service worker that opens it without a network and takes a new build.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const web = require('./browser.js');
const { build, site, testPage, clientArea, openMachine, state } = require('./machine.js');

let browser;
before(async () => { browser = await web.launch(); });
after(async () => { await browser?.close(); });

const clicks = async (page, id, n) => { for (let i = 0; i < n; ++i) await web.click(page, `#${id}`); };

// A purchase of a Cola, as the machine shows it after.
async function buyCola(page) {
  await clicks(page, 'B_Plus', 13);
  await web.click(page, '#B_Cola');
  assert.deepEqual((await state(page)).tray, ['Cola', '1,30 €', '0,00 €']);
}

// The page's own policy, from its meta element.
const policyOf = (page) => page.$eval('meta[http-equiv=Content-Security-Policy]', (m) => m.content);

// Whether the page may run code made from a string. What a test evaluates runs beside the page's
// policy; a callback it leaves behind runs later, from the page's own event loop, under it.
const evalAllowed = (page) => page.evaluate(() => new Promise((resolve) => {
  setTimeout(() => {
    try {
      // eslint-disable-next-line no-new-func
      new Function('return 1')();
      resolve('ran');
    } catch (e) {
      resolve(`blocked: ${e.name}`);
    }
  });
}));

test('the site\'s page runs under its own strict policy: no eval, no inline code, nothing violated', async () => {
  const server = await web.serve(site);
  try {
    const { page, problems } = await openMachine(browser, server.url, {
      before: (p) => p.evaluateOnNewDocument(() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (e) => violations.push(`${e.violatedDirective} ${e.blockedURI}`));
      }),
    });
    assert.equal(await policyOf(page), "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'");
    await buyCola(page);
    await web.click(page, '#B_Entnehmen');
    assert.deepEqual(await page.evaluate(() => violations), []);
    assert.deepEqual(problems, []);
    assert.match(await evalAllowed(page), /^blocked/);
    await page.close();
  } finally {
    await server.stop();
  }
});

test('Molvendra.html alone, from file://: the machine works, with nothing fetched and nothing inline allowed at large', async () => {
  const file = path.join(build, 'Molvendra.html');
  const url = pathToFileURL(file).href;
  const requests = [];
  const { page, problems } = await openMachine(browser, url, {
    before: (p) => p.on('request', (r) => requests.push(r.url().slice(0, 40))),
  });
  assert.equal(await page.title(), 'Molvendraautomat');
  const policy = await policyOf(page);
  assert.match(policy, /^default-src 'none'; script-src 'sha256-[A-Za-z0-9+/]{43}=' 'wasm-unsafe-eval'; style-src 'sha256-[A-Za-z0-9+/]{43}=';/);
  assert.doesNotMatch(policy, /unsafe-inline|'self'/);
  // The fonts are the page's own, not the browser's.
  assert.deepEqual(await page.evaluate(() => [...document.fonts].map((f) => `${f.family} ${f.weight} ${f.status}`)),
                   ['Arial normal loaded', 'Arial bold loaded']);
  await buyCola(page);
  assert.equal(await page.evaluate(() => document.querySelectorAll('script[src], link[rel=stylesheet], link[rel=preload]').length), 0);
  // It looks as the site does, to the pixel.
  await page.mouse.move(clientArea.width - 1, clientArea.height - 1);
  const picture = await page.screenshot();
  const server = await web.serve(site);
  try {
    const served = await openMachine(browser, server.url);
    await buyCola(served.page);
    await served.page.mouse.move(clientArea.width - 1, clientArea.height - 1);
    assert.ok(picture.equals(await served.page.screenshot()), 'the single file looks other than the site');
    assert.deepEqual(served.problems, []);
    await served.page.close();
  } finally {
    await server.stop();
  }
  assert.deepEqual(requests.filter((r) => !r.startsWith('data:')), [url.slice(0, 40)]);
  assert.deepEqual(problems, []);
  assert.match(await evalAllowed(page), /^blocked/);
  await page.close();
});

test('the site\'s index.html from file:// says in the page what to open instead', async () => {
  const { page } = await web.open(browser, pathToFileURL(path.join(site, 'index.html')).href);
  await page.waitForSelector('main.notice');
  const notice = await page.$eval('main.notice', (e) => e.innerText);
  assert.match(notice, /Webserver/);
  assert.match(notice, /Molvendra\.html/);
  assert.equal(await page.$('.form'), null);
  await page.close();
});

test('the manifest: installable, with the window colour and the icon at 192 and 512 pixels, one maskable', async () => {
  const server = await web.serve(site);
  try {
    const { page, problems } = await openMachine(browser, server.url);
    const session = await page.createCDPSession();
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.deepEqual([data.name, data.short_name, data.display, data.theme_color, data.lang],
                     ['Molvendraautomat', 'Molvendra', 'standalone', '#d4d0c8', 'de']);
    const sizes = [];
    for (const icon of data.icons) {
      const bytes = await page.evaluate(async (src) => Array.from(new Uint8Array(await (await fetch(src)).arrayBuffer())), icon.src);
      const { width, height } = web.pngSize(Buffer.from(bytes));
      assert.equal(`${width}x${height}`, icon.sizes, icon.src);
      sizes.push(`${icon.sizes} ${icon.purpose}`);
    }
    assert.deepEqual(sizes, ['192x192 any', '512x512 any', '512x512 maskable']);
    // Chromium's own verdict, once the service worker runs.
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    await server.stop();
  }
});

test('offline: after one visit the page opens without its server, and a new build served replaces the kept one', async () => {
  // A copy of the site, an hour old, so that a new build can be put in its place. The server
  // tells files apart by their time to the second.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'molvendra-site-'));
  fs.cpSync(site, folder, { recursive: true });
  const hourAgo = Date.now() / 1000 - 3600;
  for (const file of fs.readdirSync(folder))
    fs.utimesSync(path.join(folder, file), hourAgo, hourAgo);
  let server = await web.serve(folder);
  const port = new URL(server.url).port;
  const context = await browser.createBrowserContext();
  // Each time the page is opened anew, in a tab of its own, as a user comes back to it.
  const problems = [];
  const visit = async () => {
    const opened = await openMachine(context, server.url);
    problems.push(...opened.problems);
    return opened.page;
  };
  try {
    let page = await visit();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.close();
    await server.stop();

    // No server: the page comes from the worker's cache, and works.
    page = await visit();
    await web.click(page, '#B_Plus');
    assert.equal((await state(page)).credit, '0,10 €');
    await page.close();

    // A new build (another program) on the same address is taken at the next visit, and kept.
    fs.rmSync(folder, { recursive: true });
    fs.cpSync(testPage('throwing'), folder, { recursive: true });
    server = await web.serve(folder, port);
    page = await visit();
    assert.notEqual(await page.$('#B_Go'), null);
    // The new build's worker keeps it whole, and what the old one kept goes.
    const build = /const build = '([^']+)'/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];
    await page.waitForFunction((b) => caches.keys().then((names) => names.join() === b), {}, build);
    await page.close();
    await server.stop();
    page = await visit();
    assert.notEqual(await page.$('#B_Go'), null);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

// What the page carries, each with its licence: ours, the library that reads the layout, the
// compiler's run-time code in the program, and the font, renamed as its licence asks.
const notices = ['Copyright 2026 The Molvendra developers', 'nlohmann-json', 'The Emscripten Authors', 'musl',
                 'Apache License', 'Molvendra Sans', 'Reserved Font Name Liberation', 'SIL OPEN FONT LICENSE Version 1.1'];

test('the licences: the site\'s link opens its page of them, the single file shows them in itself', async () => {
  assert.deepEqual(fs.readdirSync(site).filter((f) => /Liberation|Arimo/.test(f)), []);
  const server = await web.serve(site);
  try {
    const { page, problems } = await openMachine(browser, server.url);
    await Promise.all([page.waitForNavigation(), page.click('footer.licences a')]);
    assert.equal(new URL(page.url()).pathname, '/notices.html');
    const text = await page.$eval('main', (e) => e.innerText);
    for (const notice of notices)
      assert.ok(text.includes(notice), `the site's notices lack "${notice}"`);
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    await server.stop();
  }

  const url = pathToFileURL(path.join(build, 'Molvendra.html')).href;
  const requests = [];
  const { page, problems } = await openMachine(browser, url, {
    before: (p) => p.on('request', (r) => requests.push(r.url().slice(0, 40))),
  });
  const shown = () => page.$eval('#notices', (e) => getComputedStyle(e).display !== 'none');
  assert.equal(await shown(), false);
  await page.click('footer.licences a');
  assert.equal(await shown(), true);
  const text = await page.$eval('#notices', (e) => e.innerText);
  for (const notice of notices)
    assert.ok(text.includes(notice), `the single file's notices lack "${notice}"`);
  await page.click('#notices a[href="#"]');
  assert.equal(await shown(), false);
  assert.deepEqual(requests.filter((r) => !r.startsWith('data:')), [url.slice(0, 40)]);
  assert.deepEqual(problems, []);
  await page.close();
});

// What the server was asked for, from its log: the paths, from line `from` on.
const asked = (server, from = 0) => server.log().split('\n').slice(from).map((l) => /"GET (\S+) HTTP/.exec(l)?.[1]).filter(Boolean);

// A file of the site as the server sends it to a client that takes `encodings`.
const fetchRaw = (url, encodings) => new Promise((resolve, reject) => {
  require('node:http').get(url, { headers: encodings ? { 'Accept-Encoding': encodings } : {} }, (answer) => {
    const chunks = [];
    answer.on('data', (c) => chunks.push(c));
    answer.on('end', () => resolve({ headers: answer.headers, body: Buffer.concat(chunks) }));
  }).on('error', reject);
});

test('hosted as a web app: files named by their hash kept for good and sent compressed; a second visit asks for the page alone', async (t) => {
  const zlib = require('node:zlib');
  const names = fs.readdirSync(site);
  const program = names.find((n) => /^Molvendra\.[0-9a-f]{8}\.wasm$/.test(n));
  assert.ok(program, names.join(' '));
  assert.deepEqual(names.filter((n) => !/\.(br|gz)$/.test(n) && !/\.[0-9a-f]{8}\.[a-z0-9]+$/.test(n)).sort(),
                   ['index.html', 'notices.html', 'sw.js']);
  const server = await web.serve(site);
  try {
    // Each encoding as asked for, the same bytes once decoded; the hashed file kept for good, the page asked for again.
    const bytes = fs.readFileSync(path.join(site, program));
    for (const [accepted, encoding, decode] of [['gzip, deflate, br', 'br', zlib.brotliDecompressSync],
                                                ['gzip, deflate', 'gzip', zlib.gunzipSync], [null, undefined, (b) => b]]) {
      const { headers, body } = await fetchRaw(server.url + program, accepted);
      assert.equal(headers['content-encoding'], encoding, accepted);
      assert.equal(headers['content-type'], 'application/wasm');
      assert.equal(headers['cache-control'], 'public, max-age=31536000, immutable');
      assert.ok(decode(body).equals(bytes), accepted);
    }
    for (const page of ['', 'index.html', 'sw.js']) {
      const { headers } = await fetchRaw(server.url + page, 'br');
      assert.deepEqual([headers['content-encoding'], headers['cache-control']], ['br', 'no-cache'], page);
    }

    const context = await browser.createBrowserContext();
    try {
      let from = server.log().split('\n').length - 1;
      const first = await openMachine(context, server.url);
      await first.page.evaluate(() => navigator.serviceWorker.ready);
      await first.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await first.page.close();
      const firstAsked = asked(server, from);
      from = server.log().split('\n').length - 1;
      const second = await openMachine(context, server.url);
      await web.click(second.page, '#B_Plus');
      assert.equal((await state(second.page)).credit, '0,10 €');
      // The worker's check of itself comes once the page is in.
      const deadline = Date.now() + web.wait;
      while (!asked(server, from).includes('/sw.js') && Date.now() < deadline)
        await new Promise((resolve) => setTimeout(resolve, 20));
      t.diagnostic(`first visit: ${firstAsked.length} requests; second visit: ${asked(server, from).join(' ')}`);
      assert.deepEqual(asked(server, from).sort(), ['/', '/sw.js']);
      assert.deepEqual([...first.problems, ...second.problems], []);
    } finally {
      await context.close();
    }
  } finally {
    await server.stop();
  }
});
