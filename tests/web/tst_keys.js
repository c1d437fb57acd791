// The shared key table (tests/scenarios/keys.json) on the page in headless Chromium: each key with
// its modifiers pressed through the browser's own input, from a fresh start, and the focus and the
// credit box read afterwards, as the core suite and the other builds check the same rows. And where
// the focus goes when the browser's window is left and come back to.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const web = require('./browser.js');
const { leaveAndComeBack, openMachine, press, reload, serveMachine, state } = require('./machine.js');

const table = JSON.parse(fs.readFileSync(path.join(web.root, 'tests/scenarios/keys.json'), 'utf8'));
const served = serveMachine();

// One tab for the rows, loaded again for each: a fresh start without a new renderer each time, and
// each row's own problems.
let tab;
async function freshStart() {
  if (!tab)
    return (tab = await openMachine(served.browser, served.url));
  tab.problems.length = 0;
  await reload(tab.page);
  return tab;
}

for (const row of table.cases) {
  test(`${row.key} in ${row.focus}`, async () => {
    const { page, problems } = await freshStart();
    assert.equal((await state(page)).focus, 'E_Geldeinwurf', 'the focus at the start');
    for (let tabs = 0; (await state(page)).focus !== row.focus && tabs < 20; ++tabs)
      await press(page, 'Tab');
    assert.equal((await state(page)).focus, row.focus, 'reached with Tab');
    await press(page, row.key);
    const after = await state(page);
    assert.deepEqual({ focus: after.focus, credit: after.credit }, { focus: row.then, credit: row.credit });
    assert.deepEqual(problems, []);
  });
}

const selection = (page) => page.$eval('#E_Geldeinwurf', (e) => [e.selectionStart, e.selectionEnd]);

test('coming back to the window: the focus returns where it was, else to the credit box, selected', async () => {
  await tab?.page.close();
  const { page, problems } = await openMachine(served.browser, served.url);
  // A button that had the focus gets it back.
  await press(page, 'Tab');
  await leaveAndComeBack(served.browser, page);
  await page.waitForFunction(() => document.activeElement.id === 'B_Plus');
  // The credit box that had it keeps its selection as it was left.
  await press(page, 'Shift+Tab');
  await page.$eval('#E_Geldeinwurf', (e) => e.setSelectionRange(1, 3));
  await leaveAndComeBack(served.browser, page);
  await page.waitForFunction(() => document.activeElement.id === 'E_Geldeinwurf');
  assert.deepEqual(await selection(page), [1, 3]);
  // After a purchase the window itself holds the focus: the credit box takes it, its text selected.
  for (let i = 0; i < 13; ++i)
    await web.click(page, '#B_Plus');
  await web.click(page, '#B_Cola');
  assert.equal((await state(page)).focus, 'BODY');
  await leaveAndComeBack(served.browser, page);
  await page.waitForFunction(() => document.activeElement.id === 'E_Geldeinwurf');
  assert.deepEqual(await selection(page), [0, 6]);
  assert.deepEqual(problems, []);
  await page.close();
});
