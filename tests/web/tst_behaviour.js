// The behaviour table (tests/scenarios/behaviour.json) on the page in headless Chromium: every row's
// steps taken through the browser's own input (mouse clicks in the middle of a control, keys with
// their modifiers, another tab in front and the page again), from a page loaded afresh, and then the
// credit box, the tray, the usable buttons, the focus and what the live region announced compared,
// as the core suite compares them on its platform double.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const util = require('node:util');
const web = require('./browser.js');
const { leaveAndComeBack, openMachine, press, reload, serveMachine, state } = require('./machine.js');
const scenarios = require('./scenarios.js');

const buttons = scenarios.window.controls.filter((c) => c.class === 'button').map((c) => c.name);
const EMPTY = scenarios.purchases.emptyTray;

// Every text the live region is given from now on, in the page: what a screen reader hears is a
// change of its content, and the page writes each message as the region's whole new text (the
// same words again with a space that is not read), so each added text is one message.
function listen(page) {
  return page.evaluate(() => {
    const region = document.querySelector('[role=status]');
    window.molvendraSaid = [];
    new MutationObserver((records) => {
      for (const r of records)
        if (r.addedNodes.length)
          window.molvendraSaid.push(Array.from(r.addedNodes, (n) => n.textContent).join('').trim());
    }).observe(region, { childList: true, characterData: true, subtree: true });
  });
}

// Until what the page was given so far has been answered: a task queued behind it has run, and
// with it every observer's notice.
const settled = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));

// The window read as the table gives it; said: the messages since the last click or key began.
async function readout(page) {
  await settled(page);
  const shown = await state(page);
  const { usable, said } = await page.evaluate((buttons) => ({
    usable: buttons.filter((id) => !document.getElementById(id).disabled),
    said: window.molvendraSaid,
  }), buttons);
  return { credit: shown.credit, tray: shown.tray, usable, focus: shown.focus === 'BODY' ? '(window)' : shown.focus, said };
}

const forget = (page) => page.evaluate(() => { window.molvendraSaid = []; });

// One step of a row, as a user takes it.
async function take(page, browser, step) {
  const [verb, what, times] = step.split(' ');
  if (verb === 'click') {
    for (let i = 0; i < Number(times || 1); ++i) {
      await forget(page);
      await web.click(page, `#${what}`);
    }
  } else if (verb === 'key') {
    await forget(page);
    await press(page, what);
  } else if (verb === 'activate') {
    await forget(page);
    await leaveAndComeBack(browser, page);
  } else {
    throw new Error(`no step "${step}"`);
  }
}

const served = serveMachine();

// One tab for the rows, loaded again for each: a fresh start without a new renderer each time, and
// each row's own problems.
let tab;
async function freshStart() {
  if (!tab)
    tab = await openMachine(served.browser, served.url);
  else {
    tab.problems.length = 0;
    await reload(tab.page);
  }
  await listen(tab.page);
  return tab;
}

const fields = ['credit', 'tray', 'usable', 'focus', 'said'];
const start = { credit: '0,00 €', tray: [EMPTY, EMPTY, EMPTY], usable: ['B_Plus', 'B_Minus'], focus: 'E_Geldeinwurf', said: [] };

// The fields the row gives, as the window shows them and as the row has them.
const given = (row, shown) => Object.fromEntries(fields.filter((f) => f in row).map((f) => [f, shown[f]]));
// What the window shows once it shows what the row expects, or after a while without.
async function awaited(page, row) {
  const until = Date.now() + bound;
  for (;;) {
    const shown = await readout(page);
    if (util.isDeepStrictEqual(given(row, shown), given(row, row)) || Date.now() > until)
      return shown;
  }
}
const bound = web.wait / 6;

for (const row of scenarios.behaviour.rows) {
  test(row.name, async () => {
    const { page, problems } = await freshStart();
    assert.deepEqual(await readout(page), start, 'the start');
    for (const step of row.do)
      await take(page, served.browser, step);
    const shown = await awaited(page, row);
    assert.deepEqual(given(row, shown), given(row, row), `row "${row.name}": ${JSON.stringify(row.do)} shows ${JSON.stringify(shown)}`);
    assert.deepEqual(problems, []);
  });
}
