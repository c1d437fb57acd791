// The machine in headless Chromium, as a user meets it: every control where the layout puts it,
// purchases by mouse and by keyboard with the texts of the other builds, what a screen reader is
// told and called, the decimal separator of the browser's language, and a page without a single
// console error or failed request.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const web = require('./browser.js');
const { clientArea, openMachine, serveMachine, setLanguage, state } = require('./machine.js');
const scenarios = require('./scenarios.js');

const served = serveMachine();

const EMPTY = scenarios.purchases.emptyTray;
const FANTA = scenarios.drink('B_Fanta');
// What the controls need: the rightmost right edge but the heading's (the tray labels'), the lowest
// bottom edge ("Bier").
const needed = scenarios.window.controls.reduce(([width, height], c) => [
  c.sizing === 'heading' ? width : Math.max(width, c.rect[0] + c.rect[2]), Math.max(height, c.rect[1] + c.rect[3])], [0, 0]);
// Keys one after the other; "Shift+Tab" with Shift held.
async function press(page, ...keys) {
  for (const key of keys) {
    const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
    if (modifier)
      await page.keyboard.down(modifier);
    await page.keyboard.press(name);
    if (modifier)
      await page.keyboard.up(modifier);
  }
}
const clicks = async (page, id, n) => { for (let i = 0; i < n; ++i) await web.click(page, `#${id}`); };

test('the window: its caption, and the edit box and every button at its layout rectangle', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  assert.equal(await page.title(), scenarios.window.caption);
  // The credit box is 26 high (its font's line of 18 and 8 thin borders) instead of the stored 33.
  for (const { name } of scenarios.window.controls.filter((c) => c.class !== 'label'))
    assert.deepEqual(await web.rect(page, `#${name}`), scenarios.rect(name), name);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the labels: where the other builds put them, sized by the browser\'s own text measurement', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  // Left and top as in the layout. A self-sizing label takes its caption's advance width rounded up
  // and its font's line height. Chromium lays text out with the font's own advances, unhinted, as
  // the caption's laid-out text shows here: "Einwurf:" is 57.8 px wide and its label 58, where the
  // Linux build's fully hinted advances give the layout's 55 ("Wechselgeld:" 96 against 94,
  // "Sorte:" 43 against 42). Heights: 18 at 16 px as everywhere; 31 at 27 px as in the Linux build
  // (classic Windows' 32); the heading 61 at 53 px (Linux 60), Chromium rounding ascent, descent and
  // line gap each.
  // Wider here than in the layout, by the unhinted advances.
  const widths = { Label2: 58, Label3: 43, Label6: 96 };
  const labels = Object.fromEntries(scenarios.window.controls.filter((c) => c.sizing === 'caption').map((c) => {
    const { left, top, width, height } = scenarios.rect(c.name);
    return [c.name, [left, top, c.text, c.name.startsWith('L_') ? '27px' : '16px', widths[c.name] ?? width, height]];
  }));
  for (const [id, [left, top, caption, size, width, height]] of Object.entries(labels)) {
    // The caption as the page lays it out in the label, in the label's own font.
    const [text, font, advance] = await page.$eval(`#${id}`, (e) => {
      const range = document.createRange();
      range.selectNodeContents(e.firstChild);
      return [e.firstChild.textContent, getComputedStyle(e).fontSize, range.getBoundingClientRect().width];
    });
    assert.deepEqual([text, font], [caption, size], id);
    assert.equal(width, Math.ceil(advance), `${id}: ${advance}`);
    assert.deepEqual(await web.rect(page, `#${id}`), { left, top, width, height }, id);
  }
  // Not self-sizing: 201 x 19 as stored, its caption centred on the dark workspace colour.
  assert.deepEqual(await web.rect(page, '#Label4'), scenarios.rect('Label4'));
  const label4 = await page.$eval('#Label4', (e) => [getComputedStyle(e).backgroundColor, getComputedStyle(e).textAlign]);
  assert.deepEqual(label4, ['rgb(106, 104, 100)', 'center']);
  // The heading spans the client area, its caption centred.
  assert.deepEqual(await web.rect(page, '#Label1'), { left: 0, top: 0, width: clientArea.width, height: 61 });
  assert.equal(await page.$eval('#Label1', (e) => getComputedStyle(e).textAlign), 'center');
  assert.deepEqual(problems, []);
  await page.close();
});

test('resizing: the heading spans any width; a smaller page shows the whole window shrunk to fit', async () => {
  const { page, problems } = await openMachine(served.browser, served.url, { viewport: { width: 800, height: 500 } });
  assert.equal((await web.rect(page, '#Label1')).width, 800);
  assert.deepEqual(await web.rect(page, '#B_Plus'), scenarios.rect('B_Plus'));
  // What the controls need is wider than 600 and higher than 250: at 600 x 250 the window shrinks
  // by the height's ratio, to a thousandth below. Nothing scrolls, and the heading still spans
  // the page (to the pixel it rounds to).
  await page.setViewport({ width: 600, height: 250 });
  await page.waitForFunction(() => document.querySelector('main').style.zoom !== '');
  const scale = Math.floor(250 / needed[1] * 1000) / 1000;
  assert.equal(Number(await page.$eval('main', (e) => e.style.zoom)), scale);
  const scrolled = () => page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
  assert.deepEqual(await scrolled(), [600, 250]);
  const near = (actual, expected, what) => assert.ok(Math.abs(actual - expected) < 1, `${what}: ${actual} against ${expected}`);
  near((await web.rect(page, '#Label1')).width, 600, 'heading');
  const plus = await web.rect(page, '#B_Plus');
  for (const [key, value] of Object.entries(scenarios.rect('B_Plus')))
    near(plus[key], value * scale, `B_Plus ${key}`);
  // Large enough again, the window is at its designed size.
  await page.setViewport({ width: 504, height: 329 });
  await page.waitForFunction(() => document.querySelector('main').style.zoom === '');
  assert.deepEqual(await web.rect(page, '#B_Plus'), scenarios.rect('B_Plus'));
  assert.equal((await web.rect(page, '#Label1')).width, 504);
  assert.deepEqual(problems, []);
  await page.close();
});

// What a purchase by mouse shows and tells is the behaviour table's (tst_behaviour.js); here what the
// page's own input and layout add to it. The tray's name label sizes itself to its text.
test('a purchase by mouse: the credit box selected at start, a double click two clicks, the tray\'s name label sized to the drink', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  // The credit box holds the focus with its text selected, as after activation.
  assert.deepEqual(await page.$eval('#E_Geldeinwurf', (e) => [e.selectionStart, e.selectionEnd]), [0, 6]);

  // A double click is two clicks.
  const plus = await web.rect(page, '#B_Plus');
  await page.mouse.click(plus.left + plus.width / 2, plus.top + plus.height / 2, { count: 2 });
  assert.equal((await state(page)).credit, '0,20 €');
  await clicks(page, 'B_Plus', 11);

  await web.click(page, '#B_Cola');
  const { credit, enabled, focus } = await state(page);
  assert.deepEqual({ credit, enabled, focus }, { credit: '0,00 €', enabled: ['B_Entnehmen'], focus: 'BODY' });
  // To "Cola", and it still begins where it did; to the dashes again after the take-out.
  const sorte = await web.rect(page, '#L_Warensorte');
  assert.equal(sorte.left, scenarios.rect('L_Warensorte').left);
  assert.ok(sorte.width < scenarios.rect('L_Warensorte').width, `${sorte.width}`);

  await web.click(page, '#B_Entnehmen');
  assert.equal((await web.rect(page, '#L_Warensorte')).width, scenarios.rect('L_Warensorte').width);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a purchase by keyboard: Tab order over enabled controls, Space and Enter press, no Escape', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  // From the credit box: "+", "-", and round again, the disabled buttons passed over.
  await press(page, 'Tab');
  assert.equal((await state(page)).focus, 'B_Plus');
  await press(page, 'Tab', 'Tab');
  assert.equal((await state(page)).focus, 'E_Geldeinwurf');
  await press(page, 'Shift+Tab');
  assert.equal((await state(page)).focus, 'B_Minus');
  await press(page, 'ArrowLeft');
  assert.equal((await state(page)).focus, 'B_Plus');

  for (let i = 0; i < 10; ++i)
    await press(page, 'Space');
  await press(page, 'Enter', 'Enter', 'Escape');
  assert.deepEqual(await state(page), {
    credit: '1,20 €', tray: [EMPTY, EMPTY, EMPTY], enabled: ['B_Plus', 'B_Minus', 'B_Fanta', 'B_Wasser'],
    focus: 'B_Plus', said: scenarios.said('coin 12'),
  });
  await press(page, 'Tab', 'Tab');
  assert.equal((await state(page)).focus, 'B_Fanta');
  await press(page, 'Enter');
  assert.deepEqual(await state(page), {
    credit: '0,00 €', tray: [FANTA.name, FANTA.price, '0,00 €'], enabled: ['B_Entnehmen'], focus: 'BODY',
    said: scenarios.said('Fanta at 1,20 €'),
  });
  // From the window itself: Tab goes to the credit box, its text selected; Shift+Tab to the last.
  await press(page, 'Tab');
  assert.equal((await state(page)).focus, 'E_Geldeinwurf');
  assert.deepEqual(await page.$eval('#E_Geldeinwurf', (e) => [e.selectionStart, e.selectionEnd]), [0, 6]);
  await press(page, 'Shift+Tab');
  assert.equal((await state(page)).focus, 'B_Entnehmen');
  await press(page, 'Space');
  assert.deepEqual(await state(page), {
    credit: '0,00 €', tray: [EMPTY, EMPTY, EMPTY], enabled: ['B_Plus', 'B_Minus'], focus: 'BODY',
    said: scenarios.said('take-out'),
  });
  // Typing into the credit box changes nothing else; the next refresh replaces the text.
  await press(page, 'Tab');
  await page.keyboard.type('7');
  assert.equal((await state(page)).credit, '7');
  await press(page, 'Tab', 'Space');
  assert.equal((await state(page)).credit, '0,10 €');
  assert.deepEqual(problems, []);
  await page.close();
});

test('what a screen reader finds: every control by the name the other builds give it', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  const tree = await page.accessibility.snapshot();
  assert.equal(tree.name, scenarios.window.caption);
  const names = [];
  const walk = (node) => { if (node !== tree && node.name) names.push(`${node.role} ${node.name}`); (node.children || []).forEach(walk); };
  walk(tree);
  // The tray's captions are read with their values and not again on their own, an empty value as
  // "leer" where the screen shows dashes, as on Linux. The heading, the window's caption, is the
  // page's heading.
  const roles = { label: 'StaticText', edit: 'textbox', button: 'button' };
  const role = (c) => (c.sizing === 'heading' ? 'heading' : roles[c.class]);
  // Before the window, how to leave it; its controls in their reading order; after the window, the
  // link to the licences.
  const note = await page.$eval('header', (e) => e.textContent);
  assert.match(note, /Tabulatortaste.*F6/);
  assert.deepEqual(names.filter((n) => !n.startsWith('status')),
    [`StaticText ${note}`,
     ...scenarios.window.readingOrder.map(scenarios.control).filter((c) => !c.readerHidden).map((c) => `${role(c)} ${c.accessible}`),
     'link Lizenzen', 'StaticText Lizenzen']);
  const described = await page.evaluate(() => ['B_Plus', 'B_Minus'].map((id) => document.getElementById(id).getAttribute('aria-description')));
  assert.deepEqual(described, ['B_Plus', 'B_Minus'].map((name) => scenarios.control(name).description));
  assert.deepEqual(await page.$eval('[role=status]', (e) => [e.getAttribute('aria-live'), e.textContent]), ['polite', '']);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the decimal separator is the browser language\'s: de-DE "0,10 €", en-US "0.10 €", ar-EG "0٫10 €"', async () => {
  // One character is used as it is, the Arabic decimal sign as well (Egyptian Arabic's: the
  // browser's number formats have none of their own for Pashto).
  for (const [language, after] of [['de-DE', '0,10 €'], ['en-US', '0.10 €'], ['fr-FR', '0,10 €'], ['en-GB', '0.10 €'],
    ['ar-EG', '0٫10 €']]) {
    const { page, problems } = await openMachine(served.browser, served.url, { language });
    // The layout's own texts keep their comma.
    assert.equal((await state(page)).credit, '0,00 €', language);
    assert.equal(await page.$eval('#B_Cola', (e) => e.textContent), scenarios.control('B_Cola').text);
    await web.click(page, '#B_Plus');
    assert.equal((await state(page)).credit, after, language);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test('the credit box takes text of any length: 40,000 characters pasted in and one typed', async () => {
  const { page, problems } = await openMachine(served.browser, served.url);
  // Ten digits 4,000 times over: a text cut short anywhere reads otherwise. Inserted as a paste
  // inserts it, in place of the whole text.
  const pasted = '0123456789'.repeat(4000);
  await page.$eval('#E_Geldeinwurf', (e) => { e.focus(); e.select(); });
  await page.keyboard.sendCharacter(pasted);
  await page.keyboard.type('x');
  const credit = (await state(page)).credit;
  assert.equal(credit.length, 40001);
  assert.ok(credit === `${pasted}x`, 'the pasted and typed text, whole');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a change of the browser\'s language applies from the next refresh on', async () => {
  const { page, problems } = await openMachine(served.browser, served.url, { language: 'de-DE' });
  await web.click(page, '#B_Plus');
  // Headless Chromium has no settings page to change the language in: the language is changed as
  // DevTools change it, and the browser's notice of it, which that does not send, is sent here.
  await setLanguage(page, 'en-US');
  await page.evaluate(() => dispatchEvent(new Event('languagechange')));
  assert.equal((await state(page)).credit, '0,10 €');
  await web.click(page, '#B_Plus');
  assert.equal((await state(page)).credit, '0.20 €');
  // Without the notice the separator read last stays.
  await setLanguage(page, 'de-DE');
  await web.click(page, '#B_Plus');
  assert.equal((await state(page)).credit, '0.30 €');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the page: its icon is the program\'s, and the time from load to the window shown', async (t) => {
  const { page, problems } = await openMachine(served.browser, served.url);
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=icon]');
    const answer = await fetch(link.href);
    return [new URL(link.href).pathname, answer.status, (await answer.arrayBuffer()).byteLength];
  });
  assert.match(icon[0], /^\/favicon\.[0-9a-f]{8}\.ico$/);
  assert.deepEqual(icon.slice(1), [200, 766]);
  const shown = await page.evaluate(() => performance.getEntriesByName('molvendra-shown')[0].startTime);
  t.diagnostic(`window shown ${shown.toFixed(1)} ms after the page began to load`);
  assert.deepEqual(problems, []);
  await page.close();
});
