// The page for web accessibility tools and for high contrast: axe-core finds no violation, best
// practices included, through a purchase; in forced colours every button and the credit box keep
// their edges, in the system's colours; the focus ring shows once the keyboard is in use.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const web = require('./browser.js');
const { clientArea, openMachine, serveMachine, state } = require('./machine.js');

const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const served = serveMachine();

const clicks = async (page, id, n) => { for (let i = 0; i < n; ++i) await web.click(page, `#${id}`); };

// Every rule axe-core has but the experimental ones, best practices included; the violations as
// "rule: element" lines, and which rules passed.
async function axe(page) {
  if (!await page.evaluate(() => typeof axe !== 'undefined'))
    await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await axe.run(document, { resultTypes: ['violations'] });
    return {
      violations: result.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')}`)),
      passed: result.passes.map((p) => p.id),
    };
  });
}

test('axe-core: no violation at start, at 1,30, after a purchase and after the take-out', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  const steps = [
    ['at start', async () => {}],
    ['at 1,30', () => clicks(page, 'B_Plus', 13)],
    ['after a purchase', () => web.click(page, '#B_Cola')],
    ['after the take-out', () => web.click(page, '#B_Entnehmen')],
  ];
  const expected = ['0,00 €', '1,30 €', '0,00 €', '0,00 €'];
  for (const [i, [name, step]] of steps.entries()) {
    await step();
    assert.equal((await state(page)).credit, expected[i], name);
    const { violations, passed } = await axe(page);
    assert.deepEqual(violations, [], name);
    // The best practices the page once failed were checked, and held.
    for (const rule of ['landmark-one-main', 'page-has-heading-one', 'region', 'html-has-lang', 'document-title'])
      assert.ok(passed.includes(rule), `${name}: ${rule} did not run`);
  }
  assert.equal(await page.$eval('html', (e) => e.lang), 'de');
  assert.match(await page.$eval('meta[name=description]', (e) => e.content), /Getränkeautomat/);
  assert.deepEqual(await page.$eval('[role=heading]', (e) => [e.id, e.getAttribute('aria-level'), e.closest('main') !== null]),
                   ['Label1', '1', true]);
  assert.deepEqual(problems, []);
  await page.close();
});

// The outline a focused button shows, "none" without one.
const ring = (page) => page.evaluate(() => {
  const style = getComputedStyle(document.activeElement);
  return `${document.activeElement.id} ${style.outlineStyle}`;
});

test('the focus ring: not after presses by the mouse, from the first key on', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  await web.click(page, '#B_Plus');
  assert.equal(await ring(page), 'B_Plus none');
  await web.click(page, '#B_Minus');
  assert.equal(await ring(page), 'B_Minus none');
  await page.keyboard.press('Tab');
  assert.equal(await ring(page), 'E_Geldeinwurf none');
  await page.keyboard.press('Tab');
  assert.equal(await ring(page), 'B_Plus dotted');
  // Once the keyboard is in use, a press by the mouse shows it too, as on the desktop.
  await web.click(page, '#B_Minus');
  assert.equal(await ring(page), 'B_Minus dotted');
  assert.deepEqual(problems, []);
  await page.close();
});

test('forced colours: every button and the credit box show their edges in the system\'s colours', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  // As DevTools turn it on (puppeteer's own call does not know the feature).
  const session = await page.createCDPSession();
  await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
  assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
  await clicks(page, 'B_Plus', 13);
  const { system, edges } = await page.evaluate(() => {
    // The system colours as this browser resolves them (several may be one colour).
    const probe = document.createElement('div');
    document.body.append(probe);
    const system = {};
    for (const name of ['ButtonText', 'ButtonFace', 'GrayText', 'CanvasText', 'Field']) {
      probe.style.color = name;
      system[name] = getComputedStyle(probe).color;
    }
    probe.remove();
    const edges = Array.from(document.querySelectorAll('.form > button, .form > input'), (e) => {
      const s = getComputedStyle(e);
      return `${e.id} ${s.borderTopStyle} ${s.borderTopWidth} ${s.borderTopColor} on ${s.backgroundColor}`;
    });
    return { system, edges };
  });
  const edge = (id, line, face) => `${id} solid 1px ${system[line]} on ${system[face]}`;
  assert.deepEqual(edges, [
    edge('E_Geldeinwurf', 'CanvasText', 'Field'),
    edge('B_Plus', 'ButtonText', 'ButtonFace'),
    edge('B_Minus', 'ButtonText', 'ButtonFace'),
    edge('B_Cola', 'ButtonText', 'ButtonFace'),
    edge('B_Fanta', 'ButtonText', 'ButtonFace'),
    edge('B_Sprite', 'GrayText', 'ButtonFace'),
    edge('B_Wasser', 'ButtonText', 'ButtonFace'),
    edge('B_Bier', 'GrayText', 'ButtonFace'),
    edge('B_Entnehmen', 'GrayText', 'ButtonFace'),
  ]);
  // And drawn: an edge pixel of each kind stands out from the page beside it.
  const png = await page.screenshot();
  const points = [];
  for (const id of ['E_Geldeinwurf', 'B_Plus', 'B_Bier']) {
    const r = await web.rect(page, `#${id}`);
    const y = Math.round(r.top + r.height / 2);
    points.push([Math.round(r.left), y], [Math.round(r.left) - 3, y]);
  }
  const colours = await web.colours(served.browser, png, points);
  for (let i = 0; i < colours.length; i += 2)
    assert.notDeepEqual(colours[i], colours[i + 1], `edge ${i / 2}`);
  assert.equal(web.pngSize(png).width, clientArea.width);
  assert.deepEqual(problems, []);
  await page.close();
});
