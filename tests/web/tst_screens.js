// The machine on any screen: on a phone upright, the money column above the tray, as wide as the
// page, every target for a thumb; on its side the whole window shrunk as one to fit; every control
// and every tray text whole in view without panning, a tap a click and a double tap two; on a
// desktop the window at its designed size.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const web = require('./browser.js');
const { openMachine, serveMachine, state } = require('./machine.js');
const scenarios = require('./scenarios.js');

const served = serveMachine();

// What the controls need (the tray's right edge, Bier's bottom edge) and where the layout puts the
// take-out button.
const needed = { width: 467, height: 289 };
const entnehmen = { left: 264, top: 240, width: 201, height: 33 };

const portrait = scenarios.window.portrait;
const screens = [
  ...portrait.pages.map(([width, height]) => ({ name: 'phone upright', width, height, touch: true, upright: true })),
  { name: 'phone on its side', width: portrait.landscape[0], height: portrait.landscape[1], touch: true },
  { name: 'larger phone on its side', width: 844, height: 390, touch: true },
  { name: 'desktop', width: 1280, height: 800, touch: false },
];

// A tap in the middle of the element, or a click where there is no touch screen.
async function press(page, touch, id, times = 1) {
  const r = await web.rect(page, `#${id}`);
  const [x, y] = [r.left + r.width / 2 - await page.evaluate(() => scrollX), r.top + r.height / 2 - await page.evaluate(() => scrollY)];
  for (let i = 0; i < times; ++i) {
    if (touch)
      await page.touchscreen.tap(x, y);
    else
      await page.mouse.click(x, y);
  }
}

// Every control's rectangle lies inside the page's visible area, and every text as wide as its
// control or narrower. (A line may be higher than its button, as the minus sign's, centred on it.)
async function wholeInView(page, viewport, what) {
  const out = await page.evaluate(({ width, height }) => {
    const wrong = [];
    for (const e of document.querySelectorAll('.form > :not(.spoken)')) {
      const r = e.getBoundingClientRect();
      if (r.left < 0 || r.top < 0 || r.right > width + 0.01 || r.bottom > height + 0.01)
        wrong.push(`${e.id} at ${r.left},${r.top} to ${r.right},${r.bottom}`);
      if (e.scrollWidth > e.clientWidth)
        wrong.push(`${e.id}: text ${e.scrollWidth} wide in ${e.clientWidth}`);
    }
    const root = document.documentElement;
    if (root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight)
      wrong.push(`the page scrolls: ${root.scrollWidth} x ${root.scrollHeight}`);
    return wrong;
  }, viewport);
  assert.deepEqual(out, [], what);
}

// The window shrunk as one where the page is smaller than it, at its size where it is larger.
async function atTheLayoutsPlaces(page, screen) {
  const scale = Math.min(1, Math.floor(Math.min(screen.width / needed.width, screen.height / needed.height) * 1000) / 1000);
  const rect = await web.rect(page, '#B_Entnehmen');
  for (const key of Object.keys(entnehmen))
    assert.ok(Math.abs(rect[key] - entnehmen[key] * scale) < 0.5, `${key}: ${rect[key]} at ${scale}`);
  if (scale === 1)
    assert.deepEqual(rect, entnehmen);
}

// Upright: every button and the credit box a thumb wide and high, no control over another, the
// money column above the tray, the controls spanning most of the page's width.
async function madeForAThumb(page, screen) {
  const rects = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll('.form > :not(.spoken)')]
    .map((e) => { const r = e.getBoundingClientRect(); return [e.id, { left: r.left, top: r.top, right: r.right, bottom: r.bottom, target: e.matches('button, input') }]; })));
  const names = Object.keys(rects);
  assert.equal(names.length, 18);
  const wrong = [];
  for (const [i, name] of names.entries()) {
    const r = rects[name];
    if (r.target && (r.right - r.left < portrait.thumb || r.bottom - r.top < portrait.thumb))
      wrong.push(`${name} ${r.right - r.left} x ${r.bottom - r.top}`);
    for (const other of names.slice(i + 1)) {
      const o = rects[other];
      if (r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom)
        wrong.push(`${name} over ${other}`);
    }
  }
  assert.deepEqual(wrong, []);
  const [money, tray] = portrait.columns;
  assert.ok(Math.max(...money.map((n) => rects[n].bottom)) <= Math.min(...tray.map((n) => rects[n].top)));
  const right = Math.max(...names.filter((n) => n !== 'Label1').map((n) => rects[n].right));
  const left = Math.min(...names.map((n) => rects[n].left));
  assert.ok(right - left > 0.85 * screen.width, `the controls span ${left} to ${right}`);
}

for (const screen of screens) {
  test(`${screen.name}, ${screen.width} x ${screen.height}: the whole window, a Wasser bought by ${screen.touch ? 'taps' : 'clicks'}`, async () => {
    const viewport = { width: screen.width, height: screen.height, isMobile: screen.touch, hasTouch: screen.touch,
                       deviceScaleFactor: screen.touch ? 3 : 1 };
    const { page, problems } = await openMachine(served.browser, served.url, { viewport });
    if (screen.upright)
      await madeForAThumb(page, screen);
    else
      await atTheLayoutsPlaces(page, screen);
    await wholeInView(page, screen, 'at start');
 Math.min(1, Math.floor(Math.min(screen.width / needed.width, screen.height / needed.height) * 1000) / 1000);

    // Five double taps are ten presses, and nothing zooms.
    for (let i = 0; i < 5; ++i)
      await press(page, screen.touch, 'B_Plus', 2);
    assert.equal((await state(page)).credit, '1,00 €');
    assert.equal(await page.evaluate(() => visualViewport.scale), 1);
    await press(page, screen.touch, 'B_Wasser');
    assert.deepEqual((await state(page)).tray, ['Wasser', '1,00 €', '0,00 €']);
    await wholeInView(page, screen, 'after the purchase');
    await press(page, screen.touch, 'B_Entnehmen');
    assert.deepEqual((await state(page)).tray, ['-----------', '-----------', '-----------']);
    assert.deepEqual(problems, []);
    await page.close();
  });
}
