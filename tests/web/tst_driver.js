// The web tests' own tools, on a small page of their own: the server on a free port, rectangles,
// clicks by mouse and keyboard, screenshots, and that every kind of problem a page can report is
// seen, so that a page test that finds none has looked.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const web = require('./browser.js');

let server, browser;
before(async () => {
  server = await web.serve(path.join(__dirname, 'fixture'));
  browser = await web.launch();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

const count = (page) => page.$eval('#count', (e) => e.value);

test('the server listens on 127.0.0.1 on a port of its own and stops by its process id', async () => {
  const other = await web.serve(path.join(__dirname, 'fixture'));
  assert.match(other.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  assert.notEqual(other.url, server.url);
  const answer = await fetch(other.url);
  assert.equal(answer.status, 200);
  await other.stop();
  assert.throws(() => process.kill(other.pid, 0), { code: 'ESRCH' });
  await assert.rejects(fetch(other.url));
});

test('rectangles are those of the page', async () => {
  const { page, problems } = await web.open(browser, server.url);
  assert.deepEqual(await web.rect(page, '#plus'), { left: 20, top: 30, width: 100, height: 25 });
  assert.deepEqual(await web.rect(page, '#count'), { left: 140, top: 30, width: 60, height: 25 });
  assert.deepEqual(problems, []);
  await page.close();
});

test('mouse clicks reach an enabled button only', async () => {
  const { page, problems } = await web.open(browser, server.url);
  await web.click(page, '#plus');
  await web.click(page, '#plus');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'plus');
  await web.click(page, '#off');
  assert.equal(await count(page), '2');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the keyboard: Tab focuses, Space and Enter click, Tab passes the disabled button', async () => {
  const { page, problems } = await web.open(browser, server.url);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'plus');
  await page.keyboard.press('Space');
  await page.keyboard.press('Enter');
  assert.equal(await count(page), '2');
  await page.keyboard.press('Tab');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'off');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a screenshot shows the page', async () => {
  const { page } = await web.open(browser, server.url, { viewport: { width: 240, height: 120 } });
  const png = await page.screenshot();
  assert.deepEqual(web.pngSize(png), { width: 240, height: 120 });
  const [background, field] = await web.colours(browser, png, [[5, 5], [170, 42]]);
  assert.deepEqual(background, [0xd4, 0xd0, 0xc8]);
  assert.deepEqual(field, [0xff, 0xff, 0xff]);
  await page.close();
});

test('every kind of problem is seen: console error, uncaught exception, missing file, missing icon', async () => {
  const { page, problems } = await web.open(browser, `${server.url}broken.html`);
  const expected = [/console error: something went wrong/, /uncaught: thrown later/, /HTTP 404: .*\/missing\.png/,
                    /HTTP 404: .*\/favicon\.ico/];
  const seen = () => problems.join('\n');
  // The exception comes after the load, the browser's own request for the icon at any time.
  for (const start = Date.now(); Date.now() - start < web.wait && !expected.every((e) => e.test(seen()));)
    await new Promise((r) => setTimeout(r, 50));
  for (const e of expected)
    assert.match(seen(), e);
  await page.close();
});
