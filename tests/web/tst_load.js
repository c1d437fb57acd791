// The page whose program cannot load: its WebAssembly blocked, missing or never answered, or its
// script missing, the page says so in the window's place and offers to load again, and a click
// kept on the drawn window is given to no program; and the service worker, with a server that takes the connection and never
// answers, gives the page from what it kept within a few seconds.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const net = require('node:net');
const web = require('./browser.js');
const { clientArea, openMachine, serveMachine, setLanguage, state } = require('./machine.js');

const served = serveMachine();

const notice = 'main.notice.unloaded';

// What the notice in the window's place shows, and what is left of the window.
function noticeShown(page) {
  return page.$eval(notice, (n) => ({
    role: n.getAttribute('role'),
    heading: n.querySelector('h1').textContent,
    reason: n.querySelector('p').textContent,
    button: n.querySelector('button').textContent,
    focus: document.activeElement.textContent,
    window: document.querySelectorAll('.form, .prerendered').length,
    started: performance.getEntriesByName('molvendra-shown').length,
    before: n.nextElementSibling?.className,
  }));
}

// Each way the program's file fails to come: `answer` does it to the held request, or nothing.
const failures = [
  { name: 'blocked', answer: (r) => r.abort('failed'), reason: /^Die Verbindung zum Server ist abgebrochen\.$/ },
  { name: 'answered 404', answer: (r) => r.respond({ status: 404, contentType: 'text/plain', body: 'Not found' }),
    reason: /^Der Server hat das Programm nicht gefunden \(Fehler 404\)\.$/ },
  { name: 'never answered', answer: null, reason: /^Der Server hat nach 10 Sekunden noch nicht geantwortet\.$/ },
];

for (const failure of failures) {
  test(`the program's file ${failure.name}: the page says so, offers to load again, and drops the kept click`, async (t) => {
    const context = await served.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      page.setDefaultTimeout(web.wait);
      await page.setViewport(clientArea);
      await setLanguage(page, 'de-DE');
      const uncaught = [];
      page.on('pageerror', (e) => uncaught.push(e.message));
      let holding = true;
      let held = null;
      await page.setRequestInterception(true);
      page.on('request', (r) => {
        if (holding && r.url().endsWith('.wasm'))
          held = r;
        else
          r.continue();
      });
      await page.goto(served.url, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => performance.getEntriesByName('molvendra-interactive').length > 0);
      await page.waitForFunction(() => window.performance && document.querySelector('.prerendered'));
      assert.ok(held, 'the program was asked for');
      // Not ready yet: busy for a screen reader, the pointer says it is loading; a click is kept.
      assert.equal(await page.$eval('.form', (f) => f.getAttribute('aria-busy')), 'true');
      assert.equal(await page.$eval('#B_Plus', (b) => getComputedStyle(b).cursor), 'progress');
      await web.click(page, '#B_Plus');

      const from = Date.now();
      if (failure.answer)
        await failure.answer(held);
      await page.waitForSelector(`${notice} button`, { timeout: 20000 });
      t.diagnostic(`the notice showed ${Date.now() - from} ms after the program's file failed`);
      const { before, ...shown } = await noticeShown(page);
      assert.match(shown.reason, failure.reason);
      assert.deepEqual({ ...shown, reason: '' }, {
        role: 'alert', heading: 'Der Automat konnte nicht geladen werden.', reason: '', button: 'Neu laden',
        focus: 'Neu laden', window: 0, started: 0,
      });

      // "Neu laden", with the server answering now: the machine runs from its start, without the
      // click kept before.
      holding = false;
      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click(`${notice} button`)]);
      await page.waitForFunction(() => performance.getEntriesByName('molvendra-shown').length > 0);
      assert.equal((await state(page)).credit, '0,00 €');
      await web.click(page, '#B_Plus');
      assert.equal((await state(page)).credit, '0,10 €');
      assert.deepEqual(uncaught, []);
    } finally {
      await context.close();
    }
  });
}

test("the program's script answered 404: the page says so in the window's place and offers to load again", async () => {
  const context = await served.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.setDefaultTimeout(web.wait);
    await page.setViewport(clientArea);
    const uncaught = [];
    page.on('pageerror', (e) => uncaught.push(e.message));
    let failing = true;
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (failing && /\/Molvendra\.[0-9a-f]{8}\.js$/.test(r.url()))
        r.respond({ status: 404, contentType: 'text/plain', body: 'Not found' });
      else
        r.continue();
    });
    await page.goto(served.url, { waitUntil: 'load' });
    await page.waitForSelector(`${notice} button`);
    const { started, ...shown } = await noticeShown(page);
    assert.deepEqual(shown, {
      role: 'alert', heading: 'Der Automat konnte nicht geladen werden.',
      reason: 'Der Server hat das Programm nicht gefunden (Fehler 404).', button: 'Neu laden',
      focus: 'Neu laden', window: 0, before: 'licences',
    });

    failing = false;
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click(`${notice} button`)]);
    await page.waitForFunction(() => performance.getEntriesByName('molvendra-shown').length > 0);
    await web.click(page, '#B_Plus');
    assert.match((await state(page)).credit, /^0[,.]10 €$/);
    assert.equal(await page.$$eval(notice, (n) => n.length), 0);
    assert.deepEqual(uncaught, []);
  } finally {
    await context.close();
  }
});

test('the service worker gives the kept page within seconds when the server takes the connection and never answers', async (t) => {
  const server = await web.serve(require('./machine.js').site);
  const port = Number(new URL(server.url).port);
  const context = await served.browser.createBrowserContext();
  const sockets = [];
  let silent = null;
  try {
    const { page } = await openMachine(context, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.close();
    await server.stop();

    silent = net.createServer((socket) => sockets.push(socket));
    await new Promise((resolve, reject) => silent.once('error', reject).listen(port, '127.0.0.1', resolve));
    const from = Date.now();
    const { page: again, problems } = await openMachine(context, server.url);
    t.diagnostic(`the page was shown ${Date.now() - from} ms after it was asked for`);
    assert.ok(sockets.length > 0, 'the server was asked');
    await web.click(again, '#B_Plus');
    assert.equal((await state(again)).credit, '0,10 €');
    assert.deepEqual(problems.filter((p) => !/sw\.js/.test(p)), []);
  } finally {
    await context.close();
    sockets.forEach((s) => s.destroy());
    await new Promise((resolve) => (silent ? silent.close(resolve) : resolve()));
    await server.stop();
  }
});
