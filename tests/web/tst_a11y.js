// The page for web accessibility tools and for high contrast: axe-core finds no violation, best
// practices included, through a purchase, in the light scheme and the dark; in forced colours every
// button and the credit box keep their edges, in the system's colours; the focus ring follows the
// last input; a user's text spacing cuts no text; the elements are in reading order, the credit box
// labelled and the heading an h1; a tap on the credit box brings no screen keyboard.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const web = require('./browser.js');
const { clientArea, openMachine, serveMachine, state } = require('./machine.js');
const scenarios = require('./scenarios.js');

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
  assert.deepEqual(await page.$$eval('h1, [role=heading]', (all) => all.map((e) => [e.tagName, e.id, e.closest('main') !== null])),
                   [['H1', 'Label1', true]]);
  assert.deepEqual(problems, []);
  await page.close();
});

// The outline a focused button shows, "none" without one.
const ring = (page) => page.evaluate(() => {
  const style = getComputedStyle(document.activeElement);
  return `${document.activeElement.id} ${style.outlineStyle}`;
});

test('the focus ring follows the last input: hidden after a press by the mouse, shown from a key on', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  const steps = [
    ['click +', () => web.click(page, '#B_Plus'), 'B_Plus none'],
    ['click -', () => web.click(page, '#B_Minus'), 'B_Minus none'],
    ['Tab', () => page.keyboard.press('Tab'), 'E_Geldeinwurf none'],
    ['Tab', () => page.keyboard.press('Tab'), 'B_Plus dotted'],
    ['click -', () => web.click(page, '#B_Minus'), 'B_Minus none'],
    ['Shift+Tab', async () => { await page.keyboard.down('Shift'); await page.keyboard.press('Tab'); await page.keyboard.up('Shift'); },
     'B_Plus dotted'],
    ['a touch', async () => { const r = await web.rect(page, '#B_Minus'); await page.touchscreen.tap(r.left + 5, r.top + 5); },
     'B_Minus none'],
    // Past the credit box, which shows no ring, and disabled buttons, which Tab passes by.
    ['Tab twice', async () => { await page.keyboard.press('Tab'); await page.keyboard.press('Tab'); }, 'B_Plus dotted'],
  ];
  for (const [name, step, expected] of steps) {
    await step();
    assert.equal(await ring(page), expected, name);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

// The spacing a user's style sheet gives all text (line height 1.5, letters 0.12 em, words
// 0.16 em, paragraphs 2 em after): the controls whose text it cuts, as "id: text". A control cuts
// when its text is wider or higher than its box and it hides what overflows; the edit box, which
// always does, must grow instead.
const userSpacing = {
  'line height': '* { line-height: 1.5 !important; }',
  'letter spacing': '* { letter-spacing: 0.12em !important; }',
  'word spacing': '* { word-spacing: 0.16em !important; }',
  'all four': '* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }'
              + ' p { margin-bottom: 2em !important; }',
};
const cutTexts = (page) => page.evaluate(() => Array.from(document.querySelectorAll('.form > [id]'), (e) => {
  const s = getComputedStyle(e);
  const over = e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight;
  const cut = e.tagName === 'INPUT' ? e.scrollWidth > e.clientWidth : over && (s.overflowX !== 'visible' || s.overflowY !== 'visible');
  return cut ? `${e.id}: ${e.value || e.textContent}` : null;
}).filter(Boolean));

test('a user\'s text spacing cuts no control\'s text, at start, at 5,00 € and after a purchase', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  // Without it, the window is as laid out: the credit box at its own width.
  assert.equal((await web.rect(page, '#E_Geldeinwurf')).width, 49);
  await clicks(page, 'B_Plus', 50);
  assert.equal((await web.rect(page, '#E_Geldeinwurf')).width, 49);
  for (const [name, css] of Object.entries(userSpacing)) {
    // A sheet of the user's, which the page's policy does not govern.
    await page.evaluate((css) => {
      const sheet = new CSSStyleSheet();
      sheet.replaceSync(css);
      document.adoptedStyleSheets = [sheet];
    }, css);
    for (const [state, step] of [['at 5,00 €', async () => {}], ['after a purchase', () => web.click(page, '#B_Cola')]]) {
      await step();
      assert.deepEqual(await cutTexts(page), [], `${name}, ${state}`);
    }
    await clicks(page, 'B_Entnehmen', 1);
    await clicks(page, 'B_Plus', 50);
  }
  // The spacing is there: the credit box grew to show "5,00 €".
  assert.ok((await web.rect(page, '#E_Geldeinwurf')).width > 49);
  assert.deepEqual(problems, []);
  await page.close();
});

test('read as laid out for the eye: the elements in reading order, "Einwurf:" labels the credit box', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  assert.deepEqual(await page.$$eval('.form > [id]', (all) => all.map((e) => e.id)), scenarios.window.readingOrder);
  // Each at its place all the same.
  for (const name of ['Label4', 'B_Entnehmen', 'E_Geldeinwurf'])
    assert.deepEqual(await web.rect(page, `#${name}`), scenarios.rect(name), name);
  assert.equal(await page.$eval('#E_Geldeinwurf', (e) => e.getAttribute('aria-labelledby')), 'Label2');
  const box = await page.accessibility.snapshot({ root: await page.$('#E_Geldeinwurf') });
  assert.deepEqual([box.role, box.name], ['textbox', scenarios.control('E_Geldeinwurf').accessible]);
  assert.equal(scenarios.control('Label2').text, scenarios.control('E_Geldeinwurf').accessible);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the credit box takes a tap without the screen\'s keyboard, and typing from a keyboard', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  assert.equal(await page.$eval('#E_Geldeinwurf', (e) => e.inputMode), 'none');
  await web.click(page, '#E_Geldeinwurf');
  await page.keyboard.press('End');
  await page.keyboard.type('7');
  assert.equal((await state(page)).credit, '0,00 €7');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the dark scheme: the window\'s colours dark, axe-core finds no violation, contrast included', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  const colours = () => page.evaluate(() => ['body', '#B_Plus', '#E_Geldeinwurf', '#Label4'].map((s) => {
    const c = getComputedStyle(document.querySelector(s));
    return `${s} ${c.color} on ${c.backgroundColor}`;
  }));
  assert.deepEqual(await colours(), ['body rgb(242, 242, 242) on rgb(43, 43, 43)', '#B_Plus rgb(242, 242, 242) on rgb(43, 43, 43)',
                                     '#E_Geldeinwurf rgb(242, 242, 242) on rgb(28, 28, 28)', '#Label4 rgb(242, 240, 236) on rgb(77, 77, 77)']);
  for (const [name, step] of [['at 1,30', () => clicks(page, 'B_Plus', 13)], ['after a purchase', () => web.click(page, '#B_Cola')]]) {
    await step();
    const { violations, passed } = await axe(page);
    assert.deepEqual(violations, [], name);
    assert.ok(passed.includes('color-contrast'), `${name}: color-contrast did not run`);
  }
  // And light again, as laid out.
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
  assert.deepEqual((await colours())[0], 'body rgb(0, 0, 0) on rgb(212, 208, 200)');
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
